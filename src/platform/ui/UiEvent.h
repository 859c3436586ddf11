// A list of C++ callbacks a UI control calls (button clicks, value changes), beside the action
// lists that scene data sets. Listeners may add or remove listeners while it is being invoked.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace mischief {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for remove().
    int add(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void remove(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        if (depth_ == 0) compact();
    }
    void clear() {
        for (auto& l : listeners_) l.fn = nullptr;
        if (depth_ == 0) compact();
    }
    bool empty() const {
        for (auto& l : listeners_)
            if (l.fn) return false;
        return true;
    }
    // Listeners added during the call are not called this time.
    void invoke(Args... args) {
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            Listener fn = listeners_[i].fn;  // a copy: the listener may remove itself
            if (fn) fn(args...);
        }
        if (--depth_ == 0) compact();
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace mischief
