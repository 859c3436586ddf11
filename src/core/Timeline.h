// Delayed calls by name and timed routines, on one timeline of scaled game time. Due work runs in
// due-time order in the frame's due-work stage; at time scale 0 nothing is due.
//
// Delayed calls hold the component's handle, so a removed component's calls are dropped; they keep
// running while the object is hidden. A repeating call shorter than a frame fires once for every
// interval that passed (capped), so a 0.005 s tick runs about 3 times in a 60 Hz frame. Cancel by
// name looks up that component's calls of that name only.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Object.h"
#include "core/Routine.h"

namespace mischief {

class Component;
class Time;
struct MethodInfo;

class Timeline {
  public:
    explicit Timeline(Time& time) : time_(time) {}
    ~Timeline();

    static uint32_t internName(std::string_view name);
    static std::string_view nameOf(uint32_t id);

    // interval < 0: once.
    void schedule(Component& c, const MethodInfo& method, uint32_t nameId, float delay, float interval);
    void cancel(Component& c, uint32_t nameId);
    void cancelAll(Component& c);
    bool pending(const Component& c, uint32_t nameId) const;
    // Any delayed call of `c` pending.
    bool invoking(const Component& c) const;
    size_t pendingCount() const { return liveCalls_; }

    // Runs the routine at once until its first wait.
    RoutineHandle start(Component& c, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(Component& c);
    bool running(RoutineHandle handle) const;
    size_t routineCount() const { return liveRoutines_; }

    // Frame stage 4: delayed calls and routines whose time came, then routines waiting a frame.
    void runDue();
    // After each fixed step: routines waiting for it.
    void runFixedStep();
    // Most times one repeating call fires per frame while catching up.
    static constexpr int kCatchUpCap = 64;

  private:
    struct Call {
        ObjectId component;
        const MethodInfo* method = nullptr;
        uint32_t nameId = 0;
        float interval = -1;
        uint64_t armed = 0;  // order of its entry in the due heap
        bool live = false;
        long firedFrame = -1;
        int firedThisFrame = 0;
    };
    struct RoutineSlot {
        Routine::Handle handle;
        ObjectId component;
        uint32_t generation = 0;
        uint64_t armed = 0;  // order of its entry in a due heap, while it waits on one
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        long waitFrame = 0;
    };
    struct Waiter {
        uint32_t slot;
        uint32_t generation;
    };
    enum class EntryKind : uint8_t { Call, Routine };
    // 16 bytes, so a node's four children share a cache line or two. `order` packs the sequence
    // number (ties of equal due time fire in scheduling order) over the slot and its kind. The
    // slot keeps the order of its one entry in the heaps, so an entry whose slot was cancelled or
    // reused reads as stale without a generation of its own (the sequence would have to wrap,
    // after 2^38 entries, to mistake one for another).
    static constexpr int kSlotBits = 25;
    static constexpr uint32_t kMaxSlots = 1u << kSlotBits;
    struct Entry {
        double due;
        uint64_t order;  // seq << (kSlotBits + 1) | slot << 1 | routine
        uint32_t slot() const { return static_cast<uint32_t>(order >> 1) & (kMaxSlots - 1); }
        EntryKind kind() const { return order & 1 ? EntryKind::Routine : EntryKind::Call; }
        // Without branches: with entries in random order they would be mispredicted half the time.
        bool before(const Entry& o) const { return (due < o.due) | ((due == o.due) & (order < o.order)); }
    };
    // The due lists are 4-ary min-heaps by (due, seq): half the depth of a binary heap, so a pop
    // among 100,000 pending entries touches half the cache lines. A frame that makes many of them
    // due takes those out together and sorts them instead.
    static void siftUp(std::vector<Entry>& heap, size_t at);
    static void siftDown(std::vector<Entry>& heap, size_t at);
    static Entry popFirst(std::vector<Entry>& heap);
    static void makeHeap(std::vector<Entry>& heap);
    static void sortByDue(std::vector<Entry>& entries, std::vector<Entry>& scratch);
    static uint64_t key(ObjectId c, uint32_t nameId) { return (uint64_t(c.index) << 32) | nameId; }

    void push(std::vector<Entry>& heap, double due, uint32_t slot, EntryKind kind);
    void fireCall(uint32_t slot, double due);
    // `base`: when the wait that just ended was due, so chained waits do not drift with frame length.
    void resume(uint32_t slot, double base);
    void enqueue(uint32_t slot, double base);
    bool valid(const Entry& e) const;
    void releaseCall(uint32_t slot);
    void forgetName(uint32_t componentIndex, uint32_t nameId);
    void releaseRoutine(uint32_t slot);
    void run(const Entry& e);
    void runHeap(std::vector<Entry>& heap, double now);
    void runBatch(std::vector<Entry>& heap, double now);
    void compactIfStale();

    Time& time_;
    std::vector<Call> calls_;
    std::vector<uint32_t> freeCalls_;
    std::vector<RoutineSlot> routines_;
    std::vector<uint32_t> freeRoutines_;
    std::vector<Entry> heap_;      // scaled time
    std::vector<Entry> realHeap_;  // unscaled time
    std::vector<Entry> batch_;     // kept for their capacity between frames
    std::vector<Entry> sortScratch_;
    std::vector<Waiter> frameWaiters_;
    std::vector<Waiter> fixedWaiters_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> byName_;      // (component, name) -> calls
    std::unordered_map<uint32_t, std::vector<uint32_t>> namesOf_;     // component index -> names in byName_
    std::unordered_map<uint32_t, std::vector<uint32_t>> routinesOf_;  // component index -> routines
    uint64_t seq_ = 0;
    size_t liveCalls_ = 0;
    size_t liveRoutines_ = 0;
    size_t staleEntries_ = 0;
};

}  // namespace mischief
