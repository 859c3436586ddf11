#include "core/Object.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace mischief {
namespace {

// One word per handle index. A live slot holds its object, whose own id carries the generation (a
// resolve reads the object next anyway, as every caller does); a free slot holds the generation
// its next object gets and the slot freed before it, tagged by the lowest bit (objects are aligned).
class Slot {
  public:
    bool isFree() const { return word_ & kFreeBit; }
    Object* object() const { return reinterpret_cast<Object*>(word_); }
    uint32_t generation() const { return static_cast<uint32_t>(word_ >> 32); }
    uint32_t nextFree() const { return static_cast<uint32_t>(word_ & 0xffffffffu) >> 1; }

    void hold(Object* object) { word_ = reinterpret_cast<std::uintptr_t>(object); }
    void release(uint32_t generation, uint32_t nextFree) {
        word_ = std::uintptr_t{generation} << 32 | std::uintptr_t{nextFree} << 1 | kFreeBit;
    }

  private:
    static constexpr std::uintptr_t kFreeBit = 1;
    static_assert(sizeof(std::uintptr_t) == 8, "a free slot packs two 32-bit values");
    // Never handed out yet: free, generation 1, no slot after it.
    std::uintptr_t word_ = std::uintptr_t{1} << 32 | kFreeBit;
};

// Slots live in fixed pages that never move: the table grows by one page at a time, so a big
// scene neither copies the table while it loads nor leaves it with room for as many again.
constexpr uint32_t kPageBits = 12;
constexpr uint32_t kPageSlots = 1u << kPageBits;
constexpr uint32_t kMaxSlots = 1u << 31;  // a free slot's link has 31 bits

// Single-threaded by design: objects are made, destroyed and resolved on the game thread only (the
// background bakers never touch them). Never destroyed (it has nothing to run at exit), as an
// object may be removed during static destruction; constant-initialised, so resolving a handle
// asks no guard whether the table exists yet.
class ObjectTable {
  public:
    Slot& operator[](uint32_t index) const { return pages_[index >> kPageBits][index & (kPageSlots - 1)]; }
    // True for an index handed out at some time (its slot exists).
    bool holds(uint32_t index) const { return index < used_; }

    // A slot for `object`; returns its id.
    ObjectId take(Object* object) {
        uint32_t index = freeHead_;
        if (index != 0) {
            freeHead_ = (*this)[index].nextFree();
        } else {
            if ((used_ >> kPageBits) == pageCount_) addPage();
            assert(used_ < kMaxSlots);
            index = used_++;
        }
        Slot& s = (*this)[index];
        const ObjectId id{index, s.generation()};
        s.hold(object);
        return id;
    }

    // Frees the slot of `id`: handles holding it read as empty from now on.
    void give(ObjectId id) {
        (*this)[id.index].release(id.generation + 1, freeHead_);
        freeHead_ = id.index;
    }

  private:
    void addPage() {
        if (pageCount_ == pageCapacity_) {
            // Only the page list moves, a pointer per page.
            pageCapacity_ = pageCapacity_ ? 2 * pageCapacity_ : 16;
            auto** grown = new Slot*[pageCapacity_];
            std::copy(pages_, pages_ + pageCount_, grown);
            delete[] pages_;
            pages_ = grown;
        }
        pages_[pageCount_++] = new Slot[kPageSlots];
    }

    Slot** pages_ = nullptr;
    uint32_t pageCount_ = 0;
    uint32_t pageCapacity_ = 0;
    uint32_t used_ = 1;      // slots handed out so far; slot 0 is never live
    uint32_t freeHead_ = 0;  // the slot freed last, reused first
};

constinit ObjectTable gTable;

}  // namespace

Object::Object() : id_(gTable.take(this)) {}

Object::~Object() {
    gTable.give(id_);
    ++destructions_;
}

Object* Object::resolve(ObjectId id) {
    if (!id || !gTable.holds(id.index)) return nullptr;
    const Slot s = gTable[id.index];
    if (s.isFree()) return nullptr;
    Object* object = s.object();
    return object->id_.generation == id.generation ? object : nullptr;
}

}  // namespace mischief
