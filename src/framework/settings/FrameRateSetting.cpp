// Frame-rate choice.
#include "framework/settings/FrameRateSetting.h"

#include <algorithm>
#include <variant>

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROGameplaySettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Dropdown.h"

namespace mischief {

namespace {
// Lets a drop-down choose the target frame rate and turns the choice into sync and pacing
// settings. start fills an empty drop-down, shows the stored rate and applies it; SetValue stores
// the picked rate and applies it. Both rely on entry i of the drop-down standing for Rates[i], so
// a list filled in beforehand must keep that order.
constexpr int kHalfOfRefreshRate = static_cast<int>(vSyncCountType::HalfOfRefreshRate);
}

void FrameRateSetting::registerType(TypeRegistry& reg) {
    reg.type<FrameRateSetting>("FrameRateSetting")
        .field("Choice", &FrameRateSetting::Choice)
        .field("Rates", &FrameRateSetting::Rates)
        .method("SetValue", &FrameRateSetting::SetValue);
}

// A missing key gives the game's rate quietly. A value of another type, or a rate not in Rates,
// gives it with a warning and stays stored as it is.
int FrameRateSetting::storedRate() const {
    const int gameRate = VAROGameplaySettings::Instance().getTargetFrameRate();
    const Preferences& p = prefs();
    auto it = p.all().find(PrefKeys::TargetFrameRate);
    if (it == p.all().end()) return gameRate;
    const int* fps = std::get_if<int>(&it->second);
    if (!fps || std::find(Rates.begin(), Rates.end(), *fps) == Rates.end()) {
        Log::warning("TargetFrameRate holds no frame rate the settings offer; using the game's " +
                     std::to_string(gameRate) + ".");
        return gameRate;
    }
    return *fps;
}

void FrameRateSetting::start() {
    Choice = object().getComponent<Dropdown>();
    if (Choice && Choice->options.empty()) {
        for (int r : Rates) Choice->options.push_back(std::to_string(r) + " FPS");
        Choice->refreshShownValue();
    }
    const int fps = storedRate();
    const auto it = std::find(Rates.begin(), Rates.end(), fps);
    // Set without notifying, so that showing the rate does not store it as a choice. A game rate
    // that is not in Rates leaves the selection alone but is still applied below.
    if (Choice && it != Rates.end()) Choice->setValueWithoutNotify(static_cast<int>(it - Rates.begin()));
    apply(fps);
}

void FrameRateSetting::SetValue() {
    // A drop-down with its own entries may have more of them than Rates.
    if (!Choice || Choice->value() < 0 || Choice->value() >= static_cast<int>(Rates.size())) return;
    const int fps = Rates[static_cast<size_t>(Choice->value())];
    prefs().setInt(PrefKeys::TargetFrameRate, fps);
    apply(fps);
}

void FrameRateSetting::apply(int fps) {
    const VAROGameplaySettings& game = VAROGameplaySettings::Instance();
    const int gameSync = static_cast<int>(game.getvSyncType());
    const bool gameRate = fps >= game.getTargetFrameRate();
    // With a synced game at 60, a choice of 60 keeps the game's sync and 30 takes the half-refresh
    // mode. With sync off both keep 0 and the target rate alone paces the frames.
    QualitySettings::setVSyncCount(gameRate || gameSync == 0 ? gameSync : kHalfOfRefreshRate);
    QualitySettings::setTargetFrameRate(fps);
}

}  // namespace mischief
