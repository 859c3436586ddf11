// A list of pointers in eight bytes: one item is held in place, more in one pooled block that starts
// with the list's size and capacity. Scene objects hold their components and children this way:
// most have one component and few children, so the list costs its owner eight bytes instead of a
// vector's 24 and, mostly, no block at all.
//
// Items are non-null pointers (raw or unique_ptr) to objects aligned to at least two bytes: the
// lowest bit of the eight bytes tells a block from an item held in place. Indices stay valid while
// the list grows; pointers into it do not, as with a vector.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "core/ObjectPool.h"

namespace mischief {

template <class T>
class PackedList {
    static_assert(sizeof(T) == sizeof(std::uintptr_t) && alignof(T) <= alignof(std::uintptr_t));
    static_assert(std::is_nothrow_move_constructible_v<T>);

  public:
    PackedList() = default;
    PackedList(const PackedList&) = delete;
    PackedList& operator=(const PackedList&) = delete;
    ~PackedList() {
        clear();
        release(block());
    }

    size_t size() const {
        if (const Block* b = block()) return b->size;
        return bits() ? 1 : 0;
    }
    bool empty() const { return size() == 0; }
    T* begin() { return items(); }
    T* end() { return items() + size(); }
    const T* begin() const { return items(); }
    const T* end() const { return items() + size(); }
    T& operator[](size_t index) { return items()[index]; }
    const T& operator[](size_t index) const { return items()[index]; }
    T& back() { return items()[size() - 1]; }

    void reserve(size_t capacity) {
        if (capacity > capacityNow()) regrow(capacity);
    }
    void push_back(T value) { insert(size(), std::move(value)); }
    void insert(size_t index, T value) {
        assert(bitsOf(value) != 0 && (bitsOf(value) & kBlockBit) == 0);
        const size_t n = size();
        if (n == 0 && !block()) {
            ::new (storage_) T(std::move(value));
            return;
        }
        if (n == capacityNow()) regrow(2 * n);
        T* at = items();
        if (index > n) index = n;
        if (index == n) {
            ::new (at + n) T(std::move(value));
        } else {
            ::new (at + n) T(std::move(at[n - 1]));
            for (size_t i = n - 1; i > index; --i) at[i] = std::move(at[i - 1]);
            at[index] = std::move(value);
        }
        ++block()->size;
    }
    // Removes every item `pred` accepts, keeping the order of the rest.
    template <class Pred>
    void eraseIf(Pred pred) {
        T* first = begin();
        T* out = first;
        for (T* in = first; in != end(); ++in)
            if (!pred(*in)) {
                if (out != in) *out = std::move(*in);
                ++out;
            }
        shrinkTo(static_cast<size_t>(out - first));
    }
    void erase(const T& value) {
        eraseIf([&](const T& item) { return item == value; });
    }
    void clear() { shrinkTo(0); }

  private:
    struct Block {
        uint32_t size;
        uint32_t capacity;
    };
    static constexpr std::uintptr_t kBlockBit = 1;
    static constexpr size_t bytesFor(size_t capacity) { return sizeof(Block) + capacity * sizeof(T); }
    static std::uintptr_t bitsOf(const T& item) {
        std::uintptr_t b;
        std::memcpy(&b, static_cast<const void*>(&item), sizeof b);
        return b;
    }

    std::uintptr_t bits() const {
        std::uintptr_t b;
        std::memcpy(&b, storage_, sizeof b);
        return b;
    }
    Block* block() const {
        const std::uintptr_t b = bits();
        return b & kBlockBit ? reinterpret_cast<Block*>(b - kBlockBit) : nullptr;
    }
    void setBlock(Block* b) {
        const std::uintptr_t tagged = reinterpret_cast<std::uintptr_t>(b) + kBlockBit;
        std::memcpy(storage_, &tagged, sizeof tagged);
    }
    size_t capacityNow() const {
        const Block* b = block();
        return b ? b->capacity : 1;
    }
    T* items() const {
        if (Block* b = block()) return std::launder(reinterpret_cast<T*>(b + 1));
        return bits() ? std::launder(reinterpret_cast<T*>(const_cast<std::byte*>(storage_))) : nullptr;
    }
    void shrinkTo(size_t n) {
        const size_t had = size();
        if (n >= had) return;
        T* at = items();
        for (size_t i = n; i < had; ++i) at[i].~T();
        if (Block* b = block()) {
            b->size = static_cast<uint32_t>(n);
        } else {
            std::memset(storage_, 0, sizeof storage_);
        }
    }
    void regrow(size_t capacity) {
        auto* grown = static_cast<Block*>(ObjectPool::allocate(bytesFor(capacity)));
        const size_t n = size();
        grown->capacity = static_cast<uint32_t>(capacity);
        std::uninitialized_move(begin(), end(), reinterpret_cast<T*>(grown + 1));
        Block* old = block();
        clear();
        release(old);
        setBlock(grown);
        grown->size = static_cast<uint32_t>(n);
    }
    static void release(Block* block) {
        if (block) ObjectPool::release(block, bytesFor(block->capacity));
    }

    // Zero: empty. The block bit set: the address of a block. Otherwise: the one item, in place.
    alignas(std::uintptr_t) std::byte storage_[sizeof(std::uintptr_t)] = {};
};

}  // namespace mischief
