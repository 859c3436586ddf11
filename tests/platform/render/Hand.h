// Puts SDL events on the queue, for the window to pump at the start of the next frame: the game
// sees them exactly as it sees a person's mouse and keyboard.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "core/Service.h"
#include "platform/ui/RectTransform.h"

namespace mischief::test {

// The window's own coordinates are top-left; the game's screen pixels are bottom-left.
inline SDL_Event mouseEvent(Engine& engine, Uint32 type, Vec2 bottomLeftPixel) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(bottomLeftPixel.x);
    const int y = static_cast<int>(engine.input().screenSize().y - bottomLeftPixel.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

inline void pushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// A quick tap: move, press and release all queued at once, as a short click lands between two
// slow frames.
inline void pushTap(Engine& engine, Vec2 bottomLeftPixel) {
    for (Uint32 type : {Uint32{SDL_MOUSEMOTION}, Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        SDL_Event e = mouseEvent(engine, type, bottomLeftPixel);
        SDL_PushEvent(&e);
    }
}

// The UI object at `path` in the active or the persistent scene, if it shows.
inline RectTransform* shownRect(Engine& engine, const std::string& path) {
    SceneObject* o = engine.activeScene().find(path);
    if (!o) o = engine.persistentScene().find(path);
    return o && o->activeInHierarchy() ? o->getComponent<RectTransform>() : nullptr;
}

// Mouse events queued for given frames, and taps on UI objects at given times.
class Hand : public Service {
  public:
    explicit Hand(Engine& engine) : engine_(engine) {}
    const char* name() const override { return "TestHand"; }
    void input() override {
        tapDue();
        for (auto& [frame, event] : events)
            if (frame == engine_.time().frameCount()) SDL_PushEvent(&event);
    }
    void mouse(long frame, Uint32 type, Vec2 bottomLeftPixel) {
        events.emplace_back(frame, mouseEvent(engine_, type, bottomLeftPixel));
    }
    // A tap on the object at `path` once `seconds` of unscaled time have passed: down in one
    // frame, up in the next, wherever the object stands then.
    void tapAt(double seconds, std::string path) { taps.push_back({seconds, std::move(path), 0}); }

    std::vector<std::pair<long, SDL_Event>> events;

  private:
    struct Tap {
        double at;
        std::string path;
        int stage;  // 0: waiting, 1: down, 2: done
    };
    void tapDue() {
        for (Tap& t : taps) {
            if (t.stage == 1) {
                mouse(engine_.time().frameCount(), SDL_MOUSEBUTTONUP, where_);
                t.stage = 2;
            } else if (t.stage == 0 && engine_.time().unscaledTime() >= t.at) {
                SceneObject* o = engine_.activeScene().find(t.path);
                if (!o) o = engine_.persistentScene().find(t.path);
                if (!o || !o->getComponent<RectTransform>()) continue;
                where_ = o->getComponent<RectTransform>()->screenCenter();
                mouse(engine_.time().frameCount(), SDL_MOUSEMOTION, where_);
                mouse(engine_.time().frameCount(), SDL_MOUSEBUTTONDOWN, where_);
                t.stage = 1;
                break;  // one finger: the next tap waits
            }
        }
    }
    std::vector<Tap> taps;
    Vec2 where_{0, 0};
    Engine& engine_;
};

}  // namespace mischief::test
