// Reads the include lines of src/ and names every file that breaks the layer order
// core <- platform <- framework/base <- game folders (framework/*, prank, player, missions, effects)
// <- app, that reaches across game folders other than through a hub header, or that includes a
// wrapped library's header outside a backend folder (src/platform/<service>/<backend>/), directly or
// through a backend header that brings it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The only headers one game folder may include from another: the hubs the game defines.
constexpr std::array<std::string_view, 9> kHubHeaders = {
    "prank/GameController.h",             // level state, asked by the player's controller and events
    "prank/LevelStartHandler.h",          // the start zone, told by the player's animation events
    "prank/SoundManager.h",               // the level's sounds, played by the player's controller
    "prank/Timer.h",                      // the countdown clock, shown by the driving missions too
    "prank/TextCharacterByCharacterAppearance.h",  // the typewriter of the mission intros
    "player/character/AnimationEvent.h",  // the player's animation events, driven by the prank hub
    "player/hero/ThirdPersonCharacter.h",       // the mission hero, steered and hurt by the missions
    "missions/progression/GameManager.h",       // mission outcome, told by fights and obstacles
    "missions/progression/PlayerPositionManager.h",  // the mission level and its enemy count
};

// Headers of the libraries the platform wraps (glm and nlohmann-json are the core's vocabulary).
constexpr std::array<std::string_view, 12> kWrappedLibraries = {
    "bt", "Bullet", "LinearMath/", "SDL", "epoxy/", "GL/", "AL/", "imgui", "stb", "Detour", "Recast", "GLES",
};

enum Rank { kCore, kPlatform, kFrameworkBase, kGame, kApp, kUnknown };

// Path below src/, with '/' separators.
Rank rankOf(std::string_view path) {
    auto under = [&](std::string_view folder) { return path.starts_with(folder); };
    if (under("core/")) return kCore;
    if (under("platform/")) return kPlatform;
    if (under("framework/base/")) return kFrameworkBase;
    if (under("framework/") || under("prank/") || under("player/") || under("missions/") || under("effects/"))
        return kGame;
    if (under("app/")) return kApp;
    return kUnknown;
}

std::string_view topFolder(std::string_view path) {
    return path.substr(0, path.find('/'));
}

bool inBackendFolder(std::string_view path) {
    // platform/<service>/<backend>/<file>
    return path.starts_with("platform/") && std::count(path.begin(), path.end(), '/') >= 3;
}

// "platform/<service>/<backend>/" of a path in a backend folder, else "".
std::string_view backendFolderOf(std::string_view path) {
    if (!inBackendFolder(path)) return {};
    size_t end = 0;
    for (int i = 0; i < 3; ++i) end = path.find('/', end) + 1;
    return path.substr(0, end);
}

// What is wrong with `file` including `target` (quoted: a path below src/; else a system header);
// nothing when the include is fine.
std::optional<std::string> problemOf(std::string_view file, std::string_view target, bool quoted) {
    if (!quoted) {
        for (std::string_view lib : kWrappedLibraries)
            if (target.starts_with(lib) && !inBackendFolder(file))
                return "includes the library header <" + std::string(target) +
                       "> outside a backend folder (src/platform/<service>/<backend>/)";
        return std::nullopt;
    }
    const Rank from = rankOf(file), to = rankOf(target);
    if (from == kUnknown || to == kUnknown) return std::nullopt;
    if (to > from)
        return "includes " + std::string(target) +
               ", which sits in a higher layer (includes point down: core <- "
               "platform <- framework/base <- framework/*, prank, player, missions, effects <- app)";
    if (from == kGame && to == kGame && topFolder(file) != topFolder(target) &&
        std::find(kHubHeaders.begin(), kHubHeaders.end(), target) == kHubHeaders.end())
        return "includes " + std::string(target) + " from another game folder; go through a hub header (" +
               "or add one to kHubHeaders in this test)";
    return std::nullopt;
}

TEST(IncludeDirection, RulesNameTheFault) {
    struct Case {
        const char* file;
        const char* target;
        bool quoted;
        bool ok;
    };
    const Case cases[] = {
        {"prank/Door.cpp", "core/Component.h", true, true},
        {"prank/Door.cpp", "framework/base/PrefKeys.h", true, true},
        {"prank/Door.cpp", "platform/physics/Collider.h", true, true},
        {"core/Engine.cpp", "platform/physics/Physics.h", true, false},
        {"platform/ui/Text.cpp", "framework/base/UiFactory.h", true, false},
        {"framework/base/PrefKeys.cpp", "framework/flow/SceneButtons.h", true, false},
        {"framework/flow/SceneButtons.cpp", "framework/levels/LevelLockManager.h", true, true},
        {"prank/Door.cpp", "app/Bootstrap.h", true, false},
        {"app/Bootstrap.cpp", "prank/PrankTypes.h", true, true},
        {"player/character/ThirdPersonController.cpp", "prank/GameController.h", true, true},
        {"player/character/ThirdPersonController.cpp", "prank/Door.h", true, false},
        {"missions/car/CarMission.cpp", "player/cameras/CameraOrbit.h", true, false},
        {"prank/Door.cpp", "framework/levels/LevelLockManager.h", true, false},
        {"platform/physics/Collider.cpp", "btBulletDynamicsCommon.h", false, false},
        {"platform/physics/bullet/BulletWorld.h", "btBulletDynamicsCommon.h", false, true},
        {"platform/render/Camera.cpp", "SDL.h", false, false},
        {"platform/render/sdl/Window.cpp", "SDL.h", false, true},
        {"prank/Door.cpp", "imgui.h", false, false},
        {"platform/ui/Text.cpp", "stb/stb_truetype.h", false, false},
        {"core/Math.h", "glm/glm.hpp", false, true},
        {"core/SceneLoader.cpp", "nlohmann/json.hpp", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!problemOf(c.file, c.target, c.quoted), c.ok) << c.file << " -> " << c.target;
}

struct Include {
    int line;
    std::string target;
    bool quoted;
};

bool isWrappedLibrary(std::string_view target) {
    return std::any_of(kWrappedLibraries.begin(), kWrappedLibraries.end(),
                       [&](std::string_view lib) { return target.starts_with(lib); });
}

// The wrapped library header a src/ header brings in, directly or through other src/ headers; empty
// when none.
std::string libraryBroughtBy(const std::string& header,
                             const std::map<std::string, std::vector<Include>>& files,
                             std::map<std::string, std::string>& memo) {
    if (auto it = memo.find(header); it != memo.end()) return it->second;
    memo[header] = "";  // include cycles end here
    auto file = files.find(header);
    if (file == files.end()) return "";
    for (const Include& inc : file->second) {
        std::string lib = inc.quoted ? libraryBroughtBy(inc.target, files, memo)
                                     : (isWrappedLibrary(inc.target) ? inc.target : "");
        if (!lib.empty()) return memo[header] = lib;
    }
    return "";
}

TEST(IncludeDirection, SourceTreeKeepsTheLayerOrder) {
    const fs::path src = fs::path(MISCHIEF_ASSETS).parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::map<std::string, std::vector<Include>> files;  // path below src/ -> its includes
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        auto& includes = files[fs::relative(entry.path(), src).generic_string()];
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::smatch m; std::regex_search(line, m, include))
                includes.push_back({number, m[2].str(), m[1].str() == "\""});
    }
    EXPECT_GT(files.size(), 100u);

    std::vector<std::string> problems;
    std::map<std::string, std::string> memo;
    for (const auto& [file, includes] : files)
        for (const Include& inc : includes) {
            const std::string where = "src/" + file + ":" + std::to_string(inc.line) + " ";
            if (auto p = problemOf(file, inc.target, inc.quoted)) {
                problems.push_back(where + *p);
                continue;
            }
            // A backend header that exposes its library is for its own folder only.
            const bool sameBackend =
                inBackendFolder(file) && backendFolderOf(file) == backendFolderOf(inc.target);
            if (!inc.quoted || sameBackend) continue;
            if (const std::string lib = libraryBroughtBy(inc.target, files, memo); !lib.empty())
                problems.push_back(where + "includes " + inc.target + ", which brings in <" + lib +
                                   ">: reach the backend through a header without it");
        }
    std::string report;
    for (const std::string& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
