// The built-in shapes drawn ahead on a worker thread, claimed one by one.
#include "platform/ui/SpriteShapeBakery.h"

#include <cfenv>

#include "platform/ui/SpriteShapes.h"

namespace mischief {

SpriteShapeBakery::SpriteShapeBakery() : slots_(SpriteShapes::names().size()) {
    // The worker draws under this thread's floating-point environment, so its pixels are the ones
    // drawn here.
    std::fenv_t env;
    std::fegetenv(&env);
    worker_ = std::thread([this, env] {
        std::fesetenv(&env);
        for (size_t i = 0; i < slots_.size() && !stop_; ++i) draw(i);
    });
}

SpriteShapeBakery::~SpriteShapeBakery() {
    stop_ = true;
    worker_.join();
}

bool SpriteShapeBakery::draw(size_t i) {
    Slot& slot = slots_[i];
    if (slot.claimed.exchange(true)) return false;
    slot.drawn.set_value(SpriteShapes::generate(SpriteShapes::names()[i]));
    return true;
}

std::shared_ptr<const Sprite> SpriteShapeBakery::take(std::string_view name) {
    const int found = SpriteShapes::indexOf(name);
    if (found < 0) return nullptr;
    const size_t i = static_cast<size_t>(found);
    draw(i);
    return slots_[i].ready.get();
}

}  // namespace mischief
