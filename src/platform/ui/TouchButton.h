// On-screen button that holds an input-layer virtual button (e.g. "Jump") down while pressed, so
// game code reading Input::getButton sees touch and keyboard alike.
#pragma once

#include <string>

#include "core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class TypeRegistry;

class TouchButton : public Component, public PointerHandler {
  public:
    static void registerType(TypeRegistry& reg);

    std::string buttonName = "Jump";

    bool isHeld() const { return held_; }

    uint32_t pointerEvents() const override { return kPointerDown | kPointerUp; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;

  private:
    bool held_ = false;
};

}  // namespace mischief
