#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "HeadlessRun.h"
#include "SceneFixture.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief {
namespace {

// Counts calls and shows a child when asked, so the trace has something to report.
class Lamp : public Component {
  public:
    int presses = 0;
    float speed = 1;
    Ref<SceneObject> bulb;
    void press() {
        ++presses;
        if (bulb) bulb->setActive(!bulb->activeSelf());
    }
    void update() override {
        if (input().getAxis("Vertical") > 0.5f) transform().translate({0, 0, speed * time().deltaTime()});
    }
    static void registerType(TypeRegistry& reg) {
        reg.type<Lamp>("Lamp")
            .field("speed", &Lamp::speed)
            .field("bulb", &Lamp::bulb)
            .method("press", &Lamp::press);
    }
};

class HeadlessDriver : public test::SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override { Lamp::registerType(reg); }
    void SetUp() override {
        SceneFixture::SetUp();
        engine.assets().setRoot(MISCHIEF_TEST_DATA);
        Scene& s = engine.activeScene();
        SceneObject& lamp = s.createObject("Lamp");
        SceneObject& bulb = s.createObject("Bulb", &lamp);
        bulb.setActive(false);
        lamp.addComponent<Lamp>()->bulb = Ref<SceneObject>(&bulb);
    }
    std::vector<nlohmann::json> run(const std::string& scriptText, float seconds) {
        return test::playHeadless(engine, scriptText, seconds, ::testing::TempDir() + "/trace.jsonl");
    }
};

TEST_F(HeadlessDriver, ScriptDrivesTheSceneAndTraceRecordsIt) {
    const auto lines = run(R"([
        {"at": 0.5, "do": "call", "path": "Lamp", "component": "Lamp", "method": "press"},
        {"frame": 40, "do": "joystick", "x": 0, "y": 1},
        {"at": 1.5, "do": "set", "path": "Lamp", "component": "Lamp", "field": "speed", "value": 2},
        {"at": 1.9, "do": "call", "path": "Lamp", "component": "Lamp", "method": "nothing"}
    ])",
                           2.f);
    auto* lamp = engine.activeScene().find("Lamp")->getComponent<Lamp>();
    EXPECT_EQ(lamp->presses, 1);
    EXPECT_FLOAT_EQ(lamp->speed, 2.f);
    EXPECT_GT(lamp->transform().position().z, 1.f);
    bool sawActive = false, sawError = false;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("t") && l.contains("ut") && l.contains("frame") && l.contains("ev"));
        if (l["ev"] == "active") {
            EXPECT_EQ(l["path"], "Lamp/Bulb");
            EXPECT_EQ(l["value"], true);
            EXPECT_NEAR(l["ut"].get<double>(), 0.5, 0.02);
            sawActive = true;
        }
        if (l["ev"] == "log" && l["level"] == "error") sawError = true;
    }
    EXPECT_TRUE(sawActive);
    EXPECT_TRUE(sawError) << "a call to a missing method is reported, not fatal";
}

TEST_F(HeadlessDriver, ScriptErrorsNameTheStep) {
    const char* bad[] = {
        R"([{"at": 1, "do": "dance"}])",
        R"([{"do": "quit"}])",
        R"([{"at": 1, "do": "key", "name": "nokey"}])",
        R"([{"at": 1, "do": "click"}])",
        R"({"at": 1})",
        R"([{"at": 1e999, "do": "quit"}])",  // a number too big to hold
    };
    for (const char* text : bad) {
        try {
            ScenarioScript::fromText(text, "s.json");
            ADD_FAILURE() << text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("s.json"), std::string::npos);
        }
    }
    try {
        ScenarioScript::fromText(R"([{"at": 0, "do": "quit"}, {"at": 1, "do": "dance"}])", "s.json");
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("step 1"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace mischief
