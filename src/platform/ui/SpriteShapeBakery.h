// Makes the built-in sprite shapes on a worker thread ahead of their first use, so a scene that
// first shows a shape does not pay for drawing it in the frame that loads it. A shape asked for
// before the worker reached it is drawn on the spot by the asker, one asked for while the worker
// draws it is waited for; either way its pixels are SpriteShapes::generate()'s. Depends on core only.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ui/Sprite.h"

namespace mischief {

class SpriteShapeBakery {
  public:
    // Starts the worker.
    SpriteShapeBakery();
    // Stops the worker after the shape in hand.
    ~SpriteShapeBakery();
    SpriteShapeBakery(const SpriteShapeBakery&) = delete;
    SpriteShapeBakery& operator=(const SpriteShapeBakery&) = delete;

    // The shape called `name` (matched as generate() matches), nullptr for an unknown name. Every
    // spelling of one shape gets the same sprite.
    std::shared_ptr<const Sprite> take(std::string_view name);

  private:
    struct Slot {
        std::atomic<bool> claimed{false};  // someone is drawing it, or has
        std::promise<std::shared_ptr<const Sprite>> drawn;
        std::shared_future<std::shared_ptr<const Sprite>> ready = drawn.get_future().share();
    };
    // Draws slot `i` unless someone claimed it first; true when this call drew it.
    bool draw(size_t i);

    std::vector<Slot> slots_;  // one per SpriteShapes::names(), in that order
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace mischief
