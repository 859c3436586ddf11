// Fixed identifiers and tags. The ad network identifiers are settings of the application (the
// "AdSettings" resource), read when first asked for; the tags are the scenes' own names.
#pragma once

#include <string>

namespace mischief {

class Constants {
  public:
    static const std::string& AppID();
    static const std::string& InterstitialZoneID();
    static const std::string& CurrencyZoneID();

    static constexpr const char* GameControllerTag = "GameController";
    static constexpr const char* AsteroidConfigureTag = "Asteroid Configure";
    static constexpr const char* AsteroidRequestTag = "Asteroid Request";
    static constexpr const char* AsteroidPlayTag = "Asteroid Play";
    static constexpr const char* RocketTag = "Rocket";
};

}  // namespace mischief
