// Every game component type is met by a player: each one registered appears in a shipped scene of
// the build list or in a prefab. A type built but placed nowhere is dead code that the tests alone
// keep alive.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/Bootstrap.h"
#include "core/TypeRegistry.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Types built and tested but not yet given their place in a level; each comes off this list as it
// is placed (the test below says when).
const std::set<std::string> kPlacedElsewhere = {
    // Mission levels whose content does not use them yet.
    "keyScript", "LevelThreeManager", "LevelFourManager", "levelFiveManager", "MoveCameraInBank",
    // The fist and foot triggers and the death helpers of the fights; the car seat; the pointer laser.
    "hitCollider", "HealthHandlerScript", "DestroyPlayer", "SpawnObjectOnDeath", "SitInTheCar", "CreateLaser",
};

// Made by the game's own code where it needs them, never authored: the test-ads facade (the ad
// initializer adds it) and the notice a link button shows.
const std::set<std::string> kMadeAtRunTime = {"TestAdsProvider", "LinkNotice"};

json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

void collectTypes(const json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto t = j.find("type"); t != j.end() && t->is_string()) out.insert(t->get<std::string>());
        for (const auto& [key, value] : j.items()) collectTypes(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectTypes(value, out);
    }
}

std::set<std::string> typesInShippedData() {
    const fs::path assets = MISCHIEF_ASSETS;
    std::set<std::string> used;
    for (const auto& scene : readJson(assets / "scenes" / "build.json"))
        collectTypes(readJson(assets / "scenes" / (scene.get<std::string>() + ".json")), used);
    for (const auto& entry : fs::recursive_directory_iterator(assets / "prefabs"))
        if (entry.path().extension() == ".json") collectTypes(readJson(entry.path()), used);
    // A settings resource file "resources/<Name>.json" is read through its holder type "<Name>Resource".
    for (const auto& entry : fs::directory_iterator(assets / "resources"))
        if (entry.path().extension() == ".json") used.insert(entry.path().stem().string() + "Resource");
    return used;
}

// The platform's type names. Registering into a second registry would repoint every type's slot at
// it, so a child process does it and writes the names back through a pipe.
std::set<std::string> platformTypeNames() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        TypeRegistry scratch;
        registerPlatformTypes(scratch);
        std::string names;
        for (const auto& type : scratch.types()) names += type->name + "\n";
        for (size_t done = 0; done < names.size();) {
            const ssize_t n = write(fds[1], names.data() + done, names.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::set<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) names.insert(line);
    return names;
}

TEST(ComponentPlacement, EveryGameComponentTypeAppearsInAShippedSceneOrPrefab) {
    registerAllTypes(TypeRegistry::global());
    const std::set<std::string> platform = platformTypeNames();
    ASSERT_TRUE(platform.count("Transform") || platform.count("Camera")) << "the platform's types were not listed";
    const std::set<std::string> used = typesInShippedData();

    std::string missing;
    int gameTypes = 0;
    for (const auto& type : TypeRegistry::global().types()) {
        // Records and enums are field types; abstract bases have no instance to place.
        if (type->kind != TypeKind::Component || !type->create || platform.count(type->name)) continue;
        ++gameTypes;
        if (!used.count(type->name) && !kPlacedElsewhere.count(type->name) && !kMadeAtRunTime.count(type->name))
            missing += " " + type->name;
    }
    EXPECT_GT(gameTypes, 100);
    EXPECT_EQ(missing, "") << "game types that no shipped scene or prefab uses";
    for (const auto& name : kPlacedElsewhere)
        EXPECT_FALSE(used.count(name)) << name << " is placed now: take it off the list";
    for (const auto& name : kMadeAtRunTime) EXPECT_TRUE(TypeRegistry::global().find(name)) << name;
}

}  // namespace
}  // namespace mischief::test
