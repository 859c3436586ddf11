#include "core/Object.h"

#include <algorithm>

namespace mischief {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;  // while free: the slot freed before it, 0 ending the list
};

// Slots live in fixed pages that never move: the table grows by one page at a time, so a big
// scene neither copies the table while it loads nor leaves it with room for as many again.
constexpr uint32_t kPageBits = 12;
constexpr uint32_t kPageSlots = 1u << kPageBits;

// Single-threaded by design: the whole game runs on one thread. Never destroyed (it has nothing to
// run at exit), as an object may be removed during static destruction; constant-initialised, so
// resolving a handle asks no guard whether the table exists yet.
class ObjectTable {
  public:
    Slot& operator[](uint32_t index) const { return pages_[index >> kPageBits][index & (kPageSlots - 1)]; }
    // True for an index handed out at some time (its slot exists).
    bool holds(uint32_t index) const { return index < used_; }

    uint32_t take() {
        if (freeHead_ != 0) {
            const uint32_t index = freeHead_;
            freeHead_ = (*this)[index].nextFree;
            return index;
        }
        if ((used_ >> kPageBits) == pageCount_) addPage();
        return used_++;
    }

    void give(uint32_t index) {
        (*this)[index].nextFree = freeHead_;
        freeHead_ = index;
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

Object::Object() {
    const uint32_t index = gTable.take();
    Slot& s = gTable[index];
    s.object = this;
    id_ = {index, s.generation};
}

Object::~Object() {
    Slot& s = gTable[id_.index];
    s.object = nullptr;
    ++s.generation;
    gTable.give(id_.index);
    ++destructions_;
}

Object* Object::resolve(ObjectId id) {
    if (!id || !gTable.holds(id.index)) return nullptr;
    const Slot& s = gTable[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace mischief
