// The back key in the level selection: loads MainMenuSceneName. Shows the banner and tells the ad
// facade that the selection screen was entered.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class SelectionScreenBackHandler : public Component {
  public:
    std::string MainMenuSceneName = "MainMenu";

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
