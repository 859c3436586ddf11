/*
 * Takes parsed options to an engine with its first scene active. Type registration fills a
 * registry and needs no engine, while the services are installed into one engine at a time. The
 * folder picked by findAssetsDir is handed to configureEngine, which reads the build list from it
 * and chooses where preferences live. loadFirstScene looks scenes up in that build list, so it has
 * to come after configureEngine.
 */
#include "app/Bootstrap.h"

#include <cstdlib>
#include <filesystem>

#include "app/Options.h"
#include "core/Engine.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "platform/ui/UiPalette.h"
#include "core/TypeRegistry.h"
#include "effects/capture/CaptureTypes.h"
#include "effects/motion/MotionTypes.h"
#include "effects/toggles/TogglesTypes.h"
#include "effects/tutorial/TutorialTypes.h"
#include "framework/ads/AdsTypes.h"
#include "framework/base/FrameworkBaseTypes.h"
#include "framework/base/LocalClock.h"
#include "framework/flow/FlowTypes.h"
#include "framework/levels/LevelsTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/rating/RatingTypes.h"
#include "framework/rewards/RewardsTypes.h"
#include "framework/screens/ScreensTypes.h"
#include "framework/settings/SettingsTypes.h"
#include "framework/theme/ThemeTypes.h"
#include "missions/car/CarTypes.h"
#include "missions/completion/CompletionTypes.h"
#include "missions/obstacles/ObstaclesTypes.h"
#include "missions/parking/ParkingTypes.h"
#include "missions/intro/IntroTypes.h"
#include "missions/progression/ProgressionTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/cameras/CamerasTypes.h"
#include "player/character/CharacterTypes.h"
#include "player/combat/CombatTypes.h"
#include "player/course/CourseTypes.h"
#include "player/fish/FishTypes.h"
#include "player/flight/FlightTypes.h"
#include "player/hero/HeroTypes.h"
#include "prank/PrankTypes.h"

namespace mischief {

namespace fs = std::filesystem;

void registerPlatformTypes(TypeRegistry& reg) {
    registerPhysicsTypes(reg);
    registerAnimationTypes(reg);
    registerAudioTypes(reg);
    registerUiTypes(reg);
    registerRenderTypes(reg);
}

// A module's types reach the registry through its one call here, so a new module needs a line of
// its own. The platform goes first because the game's modules build on it.
void registerAllTypes(TypeRegistry& reg) {
    registerPlatformTypes(reg);
    registerPrankTypes(reg);
    registerCharacterTypes(reg);
    registerCamerasTypes(reg);
    registerFlightTypes(reg);
    registerHeroTypes(reg);
    registerCombatTypes(reg);
    registerFishTypes(reg);
    registerCourseTypes(reg);
    registerProgressionTypes(reg);
    registerCompletionTypes(reg);
    registerObstaclesTypes(reg);
    registerParkingTypes(reg);
    registerIntroTypes(reg);
    registerCarTypes(reg);
    registerFrameworkBaseTypes(reg);
    registerAdsTypes(reg);
    registerFlowTypes(reg);
    registerLevelsTypes(reg);
    registerScreensTypes(reg);
    registerMotionTypes(reg);
    registerTogglesTypes(reg);
    registerCaptureTypes(reg);
    registerTutorialTypes(reg);
    registerThemeTypes(reg);
    registerSettingsTypes(reg);
    registerRewardsTypes(reg);
    registerRatingTypes(reg);
    registerPersistenceTypes(reg);
}

void installServices(Engine& engine, bool headless) {
    installPhysics(engine);
    installAnimation(engine);
    installAudio(engine, headless);
    // The flag is turned round here: audio is told that the run is headless, the UI that it is
    // not.
    installUi(engine, !headless);
    installRenderAssets(engine);
}

std::string findAssetsDir(const Options& options, const char* argv0) {
    // An explicit folder is returned as given, with no look at whether it exists, so a mistyped
    // path fails later instead of quietly running from another folder.
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (const char* env = std::getenv("MISCHIEF_ASSETS"); env && *env) return env;
    std::error_code ec;
    // Linux's link to the running binary, resolved through symlinks, so a link in another folder
    // still leads to the assets beside the real file. If it can't be read, argv0 stands in; a bare
    // name there has no parent, which makes the candidates relative to the working directory.
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    const fs::path base = ec ? fs::path(argv0 ? argv0 : ".").parent_path() : exe.parent_path();
    // For /opt/bin/mischief these are /opt/bin/assets, /opt/assets, /assets and
    // /opt/share/mischief/assets, and the first to hold scenes/build.json wins. A folder that
    // merely has the right name is passed over.
    for (const fs::path& candidate : {base / "assets", base / ".." / "assets", base / ".." / ".." / "assets",
                                      base / ".." / "share" / "mischief" / "assets"})
        if (fs::exists(candidate / "scenes" / "build.json", ec))
            return fs::weakly_canonical(candidate, ec).string();
#ifdef MISCHIEF_SOURCE_ASSETS
    return MISCHIEF_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset, otherwise the data would land in /mischief
    // at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mischief";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/mischief";
    return ".mischief";
}

void configureEngine(Engine& engine, const Options& options, const std::string& assetsDir) {
    engine.assets().setRoot(assetsDir);
    Layers::loadNames(assetsDir + "/resources/Layers.json");
    // loadPalette hands back its complaint as text, empty when all is well; a bad palette costs a
    // warning and the run goes on.
    if (const std::string bad = ui::loadPalette(assetsDir + "/resources/UiColours.json"); !bad.empty())
        Log::warning(bad);
    engine.scenes().setBuildList(engine.loader().readBuildList());
    std::string dataDir = options.dataDir;
    // A headless run without --data-dir leaves this empty and skips the block below, so it neither
    // reads nor writes the player's saved preferences.
    if (dataDir.empty() && !options.headless) dataDir = defaultDataDir();
    if (!dataDir.empty()) {
        std::error_code ec;
        // With an error code given, a folder that can't be made doesn't throw here.
        fs::create_directories(dataDir, ec);
        engine.setPreferences(std::make_unique<FilePreferences>(dataDir + "/prefs.json"));
        engine.setDataDir(dataDir);
    }
    if (options.seed) engine.random().seed(*options.seed);
    if (!options.clock.empty())
        if (const auto at = LocalClock::parse(options.clock)) engine.time().setClockStart(static_cast<double>(*at));
    // Before anything runs, so every kind of run (and its replay) starts from the same settings.
    if (!options.vsync) QualitySettings::setVSyncCount(0);
    // Has to follow setPreferences: set earlier, these values would go into the store that call
    // replaces.
    for (const auto& [key, value] : options.prefs) engine.prefs().set(key, value);
}

bool loadFirstScene(Engine& engine, const Options& options) {
    int index = 0;
    if (!options.scene.empty()) {
        index = engine.scenes().buildIndexOf(options.scene);
        if (index < 0) {
            Log::error("No scene named '" + options.scene + "' in the build list.");
            return false;
        }
    }
    engine.switchScene(index);
    // The switch is judged by its result: if the wanted scene did not become active, the indices
    // differ and the caller gets false.
    return engine.activeScene().buildIndex() == index;
}

}  // namespace mischief
