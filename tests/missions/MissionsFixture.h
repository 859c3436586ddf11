// Mission tests: the framework's engine (every type registered, shipped assets, headless) with the
// mission level number back at its process-start value around each test, plus small builders for
// mission objects made in code and a way to touch a trigger as a collider entering it would.
#pragma once


#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessRun.h"

#include "framework/FrameworkFixture.h"
#include "missions/progression/GameManager.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mischief::test {

class MissionsTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        PlayerPositionManager::resetClassState();
    }
    void TearDown() override {
        PlayerPositionManager::resetClassState();
        FrameworkTest::TearDown();
    }

    // A hidden menu or panel, as scenes hold them.
    SceneObject& hidden(const std::string& name) {
        SceneObject& o = make(name);
        o.setActive(false);
        return o;
    }
    Text& label(const std::string& name, const std::string& value = "") {
        Text* t = make(name).addComponent<Text>();
        t->setText(value);
        return *t;
    }
    // The controller with its three menus.
    GameManager& controller() {
        SceneObject& o = make("GameManager");
        GameManager* gm = o.addComponent<GameManager>();
        gm->pauseMenu = &hidden("PauseMenu");
        gm->levelFailedMenu = &hidden("LevelFailedMenu");
        gm->levelCompleteMenu = &hidden("LevelCompleteMenu");
        return *gm;
    }
    // Something with a collider and a tag, to enter triggers with.
    Collider& body(const std::string& tag, const std::string& name = "Body") {
        SceneObject& o = make(name);
        o.setTag(tag);
        return *o.addComponent<BoxCollider>();
    }
    // Runs the trigger hooks of every component on `trigger` as if `other` entered it.
    void enter(SceneObject& trigger, Collider& other) {
        for (const auto& c : trigger.components()) c->onTriggerEnter(other);
    }
    void collide(SceneObject& with, Collider& other) {
        Collision c;
        c.collider = &other;
        for (const auto& comp : with.components()) comp->onCollisionEnter(c);
    }
    bool shown(const Ref<SceneObject>& o) const { return o && o->activeSelf(); }
    float timeScale() { return engine.time().timeScale(); }
    // Steps scaled game time at time scale 1.
    void wait(float seconds) { runFor(seconds); }
};

// A line of a headless run's trace.
struct Line {
    double t;  // unscaled seconds
    std::string ev;
    nlohmann::json body;
};

// Mission tests that play the shipped scenes headless with a scenario script and read the trace.
class MissionRunTest : public MissionsTest {
  protected:
    std::vector<Line> play(const std::string& firstScene, const std::string& script, float seconds) {
        std::filesystem::create_directories(dataDir);
        std::vector<Line> lines;
        const int index = engine.scenes().buildIndexOf(firstScene);
        for (auto& j : playHeadless(engine, script, seconds, (dataDir / "trace.jsonl").string(), index))
            lines.push_back({j["ut"].get<double>(), j["ev"].get<std::string>(), j});
        for (const Line& l : lines)
            if (l.ev == "log") {
                EXPECT_NE(l.body.value("level", std::string()), "error") << l.body.dump();
            }
        return lines;
    }
    static double shownAt(const std::vector<Line>& lines, const std::string& path, bool value = true,
                          double after = 0) {
        for (const Line& l : lines)
            if (l.t >= after && l.ev == "active" && l.body["path"] == path && l.body["value"] == value)
                return l.t;
        return -1;
    }
    // The failed menu's line as the player last saw it: what went wrong.
    static std::string failedReason(const std::vector<Line>& lines) {
        const auto said = textsOf(lines, "Canvas/LevelFailedMenu/Panel/Line");
        return said.empty() ? std::string() : said.back();
    }
    static std::vector<std::string> textsOf(const std::vector<Line>& lines, const std::string& path) {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.ev == "text" && l.body["path"] == path) out.push_back(l.body["value"].get<std::string>());
        return out;
    }
};

}  // namespace mischief::test
