// A list of pointer-sized values in one pooled block that starts with the list's size and capacity.
// Its owner holds eight bytes instead of a vector's 24, and a short list (most objects have one
// component and a few children) costs one small pooled block instead of a heap block of its own.
// Indices stay valid while the list grows; pointers into it do not, as with a vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "core/ObjectPool.h"

namespace mischief {

template <class T>
class PackedList {
    static_assert(sizeof(T) == sizeof(void*) && alignof(T) <= alignof(void*));
    static_assert(std::is_nothrow_move_constructible_v<T>);

  public:
    PackedList() = default;
    PackedList(const PackedList&) = delete;
    PackedList& operator=(const PackedList&) = delete;
    ~PackedList() {
        clear();
        release(block_);
    }

    size_t size() const { return block_ ? block_->size : 0; }
    bool empty() const { return size() == 0; }
    T* begin() { return items(); }
    T* end() { return items() + size(); }
    const T* begin() const { return items(); }
    const T* end() const { return items() + size(); }
    T& operator[](size_t index) { return items()[index]; }
    const T& operator[](size_t index) const { return items()[index]; }
    T& back() { return items()[size() - 1]; }

    void reserve(size_t capacity) {
        if (capacity > (block_ ? block_->capacity : 0)) regrow(capacity);
    }
    void push_back(T value) { insert(size(), std::move(value)); }
    void insert(size_t index, T value) {
        const size_t n = size();
        if (!block_ || n == block_->capacity) regrow(n ? 2 * n : 1);
        T* at = items();
        if (index > n) index = n;
        if (index == n) {
            ::new (at + n) T(std::move(value));
        } else {
            ::new (at + n) T(std::move(at[n - 1]));
            for (size_t i = n - 1; i > index; --i) at[i] = std::move(at[i - 1]);
            at[index] = std::move(value);
        }
        ++block_->size;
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
    static constexpr size_t bytesFor(size_t capacity) { return sizeof(Block) + capacity * sizeof(T); }

    T* items() const { return block_ ? std::launder(reinterpret_cast<T*>(block_ + 1)) : nullptr; }
    void shrinkTo(size_t n) {
        for (size_t i = n; i < size(); ++i) items()[i].~T();
        if (block_) block_->size = static_cast<uint32_t>(n);
    }
    void regrow(size_t capacity) {
        auto* grown = static_cast<Block*>(ObjectPool::allocate(bytesFor(capacity)));
        const size_t n = size();
        grown->size = static_cast<uint32_t>(n);
        grown->capacity = static_cast<uint32_t>(capacity);
        std::uninitialized_move(begin(), end(), reinterpret_cast<T*>(grown + 1));
        clear();
        release(block_);
        block_ = grown;
        block_->size = static_cast<uint32_t>(n);
    }
    static void release(Block* block) {
        if (block) ObjectPool::release(block, bytesFor(block->capacity));
    }

    Block* block_ = nullptr;
};

}  // namespace mischief
