// A pulsing light: the light on its object starts at 0.5 and creeps up by 0.01 a frame until it
// passes 1.6, then hovers around it. Each frame decides the direction and a one-second routine
// applies it, so the light overshoots and swings back: a slow, living glow.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Light;
class TypeRegistry;

class Glow : public Component {
  public:
    bool glowout = false;  // true while the light is below the hover level

    static constexpr float kStart = 0.5f;
    static constexpr float kHover = 1.6f;
    static constexpr float kMax = 2.0f;
    static constexpr float kStep = 0.01f;
    static constexpr float kLag = 1.0f;  // seconds between a frame's decision and its change

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    Routine nudge(bool up);

    Ref<Light> light_;
};

}  // namespace mischief
