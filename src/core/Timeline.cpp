/*
 * Queues delayed calls and coroutine routines and fires them once the clock reaches their due
 * time. Each lives in a reusable slot, and push adds an entry naming that slot to a heap of scaled
 * or unscaled time; routines waiting for a frame or a fixed step go to waiter lists instead.
 * runDue and runFixedStep lead to fireCall or resume, which may queue the same slot again.
 * Cancelling a call frees its slot at once but leaves the heap entry behind, to be dropped when it
 * surfaces or swept out by compactIfStale.
 */
#include "core/Timeline.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"

namespace mischief {
namespace {

struct NameTable {
    std::unordered_map<std::string, uint32_t> ids;
    // A deque, because appending to it leaves existing strings where they are, so views handed out
    // by nameOf stay valid.
    std::deque<std::string> names{""};
};

NameTable& nameTable() {
    static NameTable t;
    return t;
}

// Freed slots are reused first, so a slot list grows only to the most entries live at once.
template <class Slot>
uint32_t takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace

uint32_t Timeline::internName(std::string_view name) {
    NameTable& t = nameTable();
    // The new id is the size of `names` before the append, which makes it the index of the string
    // added next. Index 0 is already taken by the empty entry, so the first interned name gets 1.
    auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<uint32_t>(t.names.size()));
    if (added) t.names.emplace_back(name);
    return it->second;
}

std::string_view Timeline::nameOf(uint32_t id) {
    const NameTable& t = nameTable();
    return id < t.names.size() ? std::string_view(t.names[id]) : std::string_view{};
}

Timeline::~Timeline() {
    // A slot owns its coroutine frame from start() on, so frames still suspended here must be
    // destroyed by hand.
    for (RoutineSlot& r : routines_)
        if (r.live && r.handle) r.handle.destroy();
}

namespace {
constexpr size_t kHeapArity = 4;
}

// The moving entry is held aside while later parents shift down into the gap, and is written once
// at the end. The parent of index 6 is (6 - 1) / 4 = 1.
void Timeline::siftUp(std::vector<Entry>& heap, size_t at) {
    const Entry e = heap[at];
    while (at > 0) {
        const size_t parent = (at - 1) / kHeapArity;
        if (!e.before(heap[parent])) break;
        heap[at] = heap[parent];
        at = parent;
    }
    heap[at] = e;
}

void Timeline::siftDown(std::vector<Entry>& heap, size_t at) {
    const Entry e = heap[at];
    const size_t n = heap.size();
    for (;;) {
        // The children of `at` are the four indices from 4 * at + 1; for index 2 they are 9 to 12.
        const size_t first = at * kHeapArity + 1;
        if (first >= n) break;
        size_t best = first;
        if (first + kHeapArity <= n) {
            // A full set of children: the earliest of two pairs, picked without branches.
            const Entry* c = &heap[first];
            const size_t a = c[1].before(c[0]) ? 1 : 0;
            const size_t b = c[3].before(c[2]) ? 3 : 2;
            best = first + (c[b].before(c[a]) ? b : a);
        } else {
            // Only the last parent can have fewer than four children, so the scan stops at the
            // heap's end.
            for (size_t c = first + 1; c < n; ++c)
                if (heap[c].before(heap[best])) best = c;
        }
        if (!heap[best].before(e)) break;
        heap[at] = heap[best];
        at = best;
    }
    heap[at] = e;
}

void Timeline::makeHeap(std::vector<Entry>& heap) {
    // Works backwards from the last parent, so the subtrees below a node are already heaps when it
    // sinks. With 10 entries it starts at index 2, the parent of index 9. The bounds test covers
    // the empty heap.
    for (size_t i = heap.size() / kHeapArity + 1; i-- > 0;)
        if (i < heap.size()) siftDown(heap, i);
}

// The heap must not be empty.
Timeline::Entry Timeline::popFirst(std::vector<Entry>& heap) {
    const Entry first = heap.front();
    heap.front() = heap.back();
    heap.pop_back();
    if (!heap.empty()) siftDown(heap, 0);
    return first;
}

void Timeline::push(std::vector<Entry>& heap, double due, uint32_t slot, EntryKind kind) {
    // A larger slot number would spill into the sequence bits of `order`.
    if (slot >= kMaxSlots) throw std::length_error("more delayed calls or routines pending than the timeline holds");
    const bool routine = kind == EntryKind::Routine;
    // Sequence 3, slot 5 and a routine give 3 << 26 | 5 << 1 | 1. Storing the result in `armed`
    // turns an earlier entry for the same slot stale.
    const uint64_t order = (seq_++ << (kSlotBits + 1)) | (uint64_t(slot) << 1) | (routine ? 1 : 0);
    (routine ? routines_[slot].armed : calls_[slot].armed) = order;
    heap.push_back(Entry{due, order});
    siftUp(heap, heap.size() - 1);
}

// ---- delayed calls ----

void Timeline::schedule(Component& c, const MethodInfo& method, uint32_t nameId, float delay,
                        float interval) {
    const uint32_t slot = takeSlot(calls_, freeCalls_);
    Call& call = calls_[slot];
    call.component = c.id();
    call.method = &method;
    call.nameId = nameId;
    call.interval = interval;
    call.live = true;
    call.firedFrame = -1;
    call.firedThisFrame = 0;
    ++liveCalls_;
    auto& list = byName_[key(c.id(), nameId)];
    // The name is noted only with the first call of this component and name, so it appears once in
    // the list.
    if (list.empty()) namesOf_[c.id().index].push_back(nameId);
    list.push_back(slot);
    // A negative delay counts as zero. The base is frameTime() and not time(), which would give
    // the fixed-step clock inside a fixed step, while runDue compares against frameTime().
    push(heap_, time_.frameTime() + std::max(0.f, delay), slot, EntryKind::Call);
}

// Used by fireCall once the heap entry has been popped, which is why staleEntries_ does not grow
// here as it does in cancel.
void Timeline::releaseCall(uint32_t slot) {
    Call& call = calls_[slot];
    if (!call.live) return;
    auto it = byName_.find(key(call.component, call.nameId));
    if (it != byName_.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) {
            byName_.erase(it);
            forgetName(call.component.index, call.nameId);
        }
    }
    call.live = false;
    freeCalls_.push_back(slot);
    --liveCalls_;
}

void Timeline::cancel(Component& c, uint32_t nameId) {
    auto it = byName_.find(key(c.id(), nameId));
    if (it == byName_.end()) return;
    // The heap entries stay where they are; clearing `live` is enough for valid() to reject them.
    for (uint32_t slot : it->second) {
        Call& call = calls_[slot];
        call.live = false;
        freeCalls_.push_back(slot);
        --liveCalls_;
        ++staleEntries_;
    }
    byName_.erase(it);
    forgetName(c.id().index, nameId);
    compactIfStale();
}

void Timeline::cancelAll(Component& c) {
    const auto it = namesOf_.find(c.id().index);
    if (it == namesOf_.end()) return;
    // The list is moved out and its map entry erased first, because cancel calls forgetName, which
    // would otherwise edit the vector being walked.
    const std::vector<uint32_t> names = std::move(it->second);
    namesOf_.erase(it);
    for (uint32_t n : names) cancel(c, n);
}

// A component's list stays while it lives, even empty, so a call scheduled and cancelled over and
// over allocates nothing; cancelAll (run when it is removed) drops it.
void Timeline::forgetName(uint32_t componentIndex, uint32_t nameId) {
    if (const auto it = namesOf_.find(componentIndex); it != namesOf_.end()) std::erase(it->second, nameId);
}

bool Timeline::invoking(const Component& c) const {
    const auto it = namesOf_.find(c.id().index);
    // The list can be present but empty after forgetName, so finding it is not enough.
    return it != namesOf_.end() && !it->second.empty();
}

bool Timeline::pending(const Component& c, uint32_t nameId) const {
    // A list in byName_ is erased as soon as it runs empty, so the key alone proves a pending
    // call.
    return byName_.count(key(c.id(), nameId)) > 0;
}

void Timeline::fireCall(uint32_t slot, double due) {
    Call& call = calls_[slot];
    auto* c = static_cast<Component*>(Object::resolve(call.component));
    if (!c || c->destroyed_) {
        releaseCall(slot);
        return;
    }
    // Copied out because the method may schedule more calls and grow calls_, which would leave
    // `call` dangling. Nothing below the invocation touches `call`.
    const MethodInfo* method = call.method;
    if (call.interval > 0) {
        const long frame = time_.frameCount();
        if (call.firedFrame != frame) {
            call.firedFrame = frame;
            call.firedThisFrame = 0;
        }
        // Counts from the due time, not the frame time, so no interval is lost. With an interval
        // of 0.25, a due time of 1.0 and a frame at 1.6, it fires for 1.0, 1.25 and 1.5 and leaves
        // 1.75 pending.
        double next = due + call.interval;
        // From the 64th firing in a frame, the next one is put at least an interval past the frame
        // time, dropping the backlog so the heap loop can move on.
        if (++call.firedThisFrame >= kCatchUpCap) next = std::max(next, time_.frameTime() + call.interval);
        // Re-armed before the call, so the method may cancel itself.
        push(heap_, next, slot, EntryKind::Call);
    } else {
        // Released before the method runs, so pending() no longer counts this call and the method
        // can schedule itself anew.
        releaseCall(slot);
    }
    try {
        Routine r = method->call(c->type()->self(c), Arg{});
        // A method that is itself a routine only hands back its coroutine, which still has to be
        // started on the component.
        if (r.valid()) c->startRoutine(std::move(r));
    } catch (const std::exception& e) {
        Log::error(std::string(c->typeName()) + "." + method->name + " failed: " + e.what());
    }
}

// ---- routines ----

RoutineHandle Timeline::start(Component& c, Routine routine) {
    const uint32_t slot = takeSlot(routines_, freeRoutines_);
    RoutineSlot& r = routines_[slot];
    r.handle = routine.release();
    r.component = c.id();
    r.live = true;
    r.running = false;
    r.stopRequested = false;
    ++r.generation;
    // Generation 0 is skipped on wrap-around, so no handle made here carries it.
    if (r.generation == 0) ++r.generation;
    ++liveRoutines_;
    routinesOf_[c.id().index].push_back(slot);
    // Built before resume, since the routine's first stretch may finish it or grow routines_ and
    // leave `r` dangling.
    const RoutineHandle handle{slot, r.generation};
    resume(slot, time_.frameTime());
    return handle;
}

void Timeline::resume(uint32_t slot, double base) {
    Routine::Handle h = routines_[slot].handle;
    // While this is set, releaseRoutine only records a stop request, because destroying a
    // coroutine frame that is still executing is undefined. The release happens below, once
    // control is back.
    routines_[slot].running = true;
    h.resume();
    RoutineSlot& r = routines_[slot];  // the vector may have grown meanwhile
    r.running = false;
    if (h.promise().error) {
        auto* c = static_cast<Component*>(Object::resolve(r.component));
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::error(std::string(c ? c->typeName() : "?") + " routine failed: " + e.what());
        } catch (...) {
            Log::error("A routine failed.");
        }
        releaseRoutine(slot);
        return;
    }
    if (r.stopRequested || h.done()) {
        releaseRoutine(slot);
        return;
    }
    enqueue(slot, base);
}

void Timeline::enqueue(uint32_t slot, double base) {
    RoutineSlot& r = routines_[slot];
    auto& p = r.handle.promise();
    switch (p.wait) {
        case WaitKind::Seconds:
            // For scaled waits in a row, a wait due at 2.0 but resumed in a frame at 2.1 puts a
            // following 0.5 s wait at 2.5, not 2.6.
            push(heap_, base + std::max(0.f, p.seconds), slot, EntryKind::Routine);
            break;
        case WaitKind::RealSeconds:
            // Counts from the unscaled clock as it stands now, not from `base`.
            push(realHeap_, time_.unscaledTime() + std::max(0.f, p.seconds), slot, EntryKind::Routine);
            break;
        case WaitKind::FixedStep:
            fixedWaiters_.push_back({slot, r.generation});
            break;
        case WaitKind::Frame:
        case WaitKind::None:
            // Remembers the frame so that runDue cannot resume the routine in the frame where it
            // began waiting.
            r.waitFrame = time_.frameCount();
            frameWaiters_.push_back({slot, r.generation});
            break;
    }
}

void Timeline::releaseRoutine(uint32_t slot) {
    RoutineSlot& r = routines_[slot];
    if (!r.live) return;
    if (r.running) {
        r.stopRequested = true;
        return;
    }
    r.handle.destroy();
    r.handle = {};
    auto it = routinesOf_.find(r.component.index);
    if (it != routinesOf_.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) routinesOf_.erase(it);
    }
    r.live = false;
    // Bumping the generation makes old handles and waiter entries for this slot fail their checks,
    // even before the slot is reused.
    ++r.generation;
    if (r.generation == 0) ++r.generation;
    freeRoutines_.push_back(slot);
    --liveRoutines_;
    // Counted even if the routine had no heap entry, so the figure can run high; run() therefore
    // guards against going below zero.
    ++staleEntries_;
}

void Timeline::stop(RoutineHandle handle) {
    if (!handle || handle.slot >= routines_.size()) return;
    RoutineSlot& r = routines_[handle.slot];
    if (r.live && r.generation == handle.generation) releaseRoutine(handle.slot);
}

void Timeline::stopAll(Component& c) {
    auto it = routinesOf_.find(c.id().index);
    if (it == routinesOf_.end()) return;
    // A copy, because releaseRoutine erases from the original list.
    const std::vector<uint32_t> slots = it->second;
    // The map is keyed by index alone, so the full id is compared to spare routines of another
    // component with that index.
    for (uint32_t s : slots)
        if (routines_[s].component == c.id()) releaseRoutine(s);
}

bool Timeline::running(RoutineHandle handle) const {
    return handle && handle.slot < routines_.size() && routines_[handle.slot].live &&
           routines_[handle.slot].generation == handle.generation && !routines_[handle.slot].stopRequested;
}

// ---- stepping ----

bool Timeline::valid(const Entry& e) const {
    // A reused slot is live again but armed with a newer order, so an older entry still fails
    // here.
    if (e.kind() == EntryKind::Call) return calls_[e.slot()].live && calls_[e.slot()].armed == e.order;
    return routines_[e.slot()].live && routines_[e.slot()].armed == e.order;
}

void Timeline::run(const Entry& e) {
    if (!valid(e)) {
        if (staleEntries_) --staleEntries_;
        return;
    }
    if (e.kind() == EntryKind::Call)
        fireCall(e.slot(), e.due);
    else
        resume(e.slot(), e.due);
}

// A radix sort by (due, seq), least significant byte first: a comparison sort of a big batch
// mispredicts about every other comparison. Bytes that are the same in every entry (the high ones
// of the sequence, most of a due time's exponent) take no pass.
void Timeline::sortByDue(std::vector<Entry>& entries, std::vector<Entry>& scratch) {
    constexpr int kKeyBytes = 16;
    // Due times as unsigned integers of the same order: flip every bit of a negative time, only the
    // sign bit of a positive one (adding 0 turns -0 into 0, which compare equal).
    const auto dueBits = [](const Entry& e) {
        const uint64_t bits = std::bit_cast<uint64_t>(e.due + 0.0);
        return bits >> 63 ? ~bits : bits | (uint64_t(1) << 63);
    };
    const auto keyByte = [&](const Entry& e, int byte) {
        // Bytes 0 to 7 come from the sequence and 8 to 15 from the due time. Each pass keeps the
        // order of equal bytes, so the later passes let the due time decide and the sequence
        // settles ties.
        const uint64_t word = byte < 8 ? e.order >> (kSlotBits + 1) : dueBits(e);
        return static_cast<uint8_t>(word >> (8 * (byte % 8)));
    };
    const size_t n = entries.size();
    std::vector<std::array<uint32_t, 256>> counts(kKeyBytes);
    for (const Entry& e : entries)
        for (int byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][keyByte(e, byte)];
    scratch.resize(n);
    for (int byte = 0; byte < kKeyBytes; ++byte) {
        std::array<uint32_t, 256>& count = counts[byte];
        // One bucket holding all n entries means this byte is the same throughout.
        if (std::find(count.begin(), count.end(), n) != count.end()) continue;
        uint32_t offset = 0;
        // Turns counts into start positions: 3, 0, 2 becomes 0, 3, 3.
        for (uint32_t& c : count) offset += std::exchange(c, offset);
        for (const Entry& e : entries) scratch[count[keyByte(e, byte)]++] = e;
        entries.swap(scratch);
    }
}

// Due entries are popped one at a time while few; once the pops done would pay for one pass over
// the whole heap, the rest that are due leave it together.
void Timeline::runHeap(std::vector<Entry>& heap, double now) {
    size_t popped = 0;
    while (!heap.empty() && heap.front().due <= now) {
        // A heap of 640 entries allows 640 / 64 + 16 = 26 pops before the rest goes to runBatch.
        // The loop then looks again for entries that came due meanwhile.
        if (++popped > heap.size() / 64 + 16) {
            runBatch(heap, now);
            popped = 0;
            continue;
        }
        run(popFirst(heap));
    }
}

// The due entries, sorted, fire in turn with any entry scheduled meanwhile into the heap that falls
// due before the next of them, so the order is the one popping each would give.
void Timeline::runBatch(std::vector<Entry>& heap, double now) {
    std::vector<Entry> batch;
    batch.swap(batch_);  // taken, not borrowed: a call that steps the engine again sorts a batch of its own
    size_t kept = 0;
    for (const Entry& e : heap) {
        if (e.due <= now)
            batch.push_back(e);
        else
            heap[kept++] = e;
    }
    heap.resize(kept);
    // Closing the gaps broke the heap order, and the calls fired below push into this heap, so it
    // must be rebuilt first.
    makeHeap(heap);
    sortByDue(batch, sortScratch_);
    for (size_t next = 0; next < batch.size();) {
        const bool fromHeap = !heap.empty() && heap.front().due <= now && heap.front().before(batch[next]);
        // An entry may cancel a later one in the batch; run() checks each entry as its turn comes,
        // so the cancelled one is skipped.
        run(fromHeap ? popFirst(heap) : batch[next++]);
    }
    batch.clear();
    batch_.swap(batch);
}

void Timeline::runDue() {
    runHeap(heap_, time_.frameTime());
    runHeap(realHeap_, time_.unscaledTime());
    if (frameWaiters_.empty()) return;
    std::vector<Waiter> waiting;
    // Swapped out so that routines waiting for another frame join a fresh list and not the one
    // being walked.
    waiting.swap(frameWaiters_);
    const long frame = time_.frameCount();
    for (const Waiter& w : waiting) {
        RoutineSlot& r = routines_[w.slot];
        if (!r.live || r.generation != w.generation) continue;
        // A routine that began waiting in frame 7 resumes in frame 8; if it is met again in frame
        // 7, it goes back on the list.
        if (r.waitFrame < frame)
            resume(w.slot, time_.frameTime());
        else
            frameWaiters_.push_back(w);
    }
}

void Timeline::runFixedStep() {
    if (fixedWaiters_.empty()) return;
    std::vector<Waiter> waiting;
    // A routine that waits for a fixed step again lands in the emptied list, so it runs at most
    // once per step.
    waiting.swap(fixedWaiters_);
    for (const Waiter& w : waiting) {
        RoutineSlot& r = routines_[w.slot];
        if (r.live && r.generation == w.generation) resume(w.slot, time_.frameTime());
    }
}

void Timeline::compactIfStale() {
    // Sweeps only when the stale count is at least 1024 and at least half the size of heap_, so
    // its cost is spread over many cancels. With 4000 entries, 1500 stale ones stay and 2000
    // trigger the sweep.
    if (staleEntries_ < 1024 || staleEntries_ * 2 < heap_.size()) return;
    for (std::vector<Entry>* heap : {&heap_, &realHeap_}) {
        std::erase_if(*heap, [this](const Entry& e) { return !valid(e); });
        makeHeap(*heap);
    }
    staleEntries_ = 0;
}

}  // namespace mischief
