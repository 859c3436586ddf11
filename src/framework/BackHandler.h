// The back key in a menu: loads BackSceneName. Shows the banner advert while the menu is up.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class BackHandler : public Component {
  public:
    std::string BackSceneName = "MainMenu";

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
