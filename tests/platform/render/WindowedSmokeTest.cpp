// The first prank level played as a new player plays it, in an offscreen window at a slow 12 frames
// a second: from the main menu (first-launch dialogs and the daily reward on a fresh data folder)
// through the loading, the level selection, the cut scene and the intro, walking with W/A/S/D to
// the balloon and the start zone, to the pass menu. Only SDL mouse and key events reach the game,
// and the "person" decides each frame from what the screen shows: buttons, the character, the
// "NOW!" badge and the needle.
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Hand.h"
#include "HeadlessRun.h"
#include "app/Options.h"
#include "app/TraceWriter.h"
#include "app/WindowedDriver.h"
#include "core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "player/character/ThirdPersonController.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

constexpr float kFps = 12;
constexpr double kReaction = 0.4;  // seconds between seeing a button and tapping it

// A person in front of the screen. Each frame (after it is drawn) it looks at what shows and
// queues the events its hand makes; the window pumps them at the start of the next frame.
class Person : public Service {
  public:
    explicit Person(Engine& engine) : engine_(engine) {}
    const char* name() const override { return "TestPerson"; }

    // What the person set out to do, in order; each step is done when its function says so.
    struct Step {
        std::string what;
        std::function<bool()> act;
    };
    std::vector<Step> steps;
    size_t done = 0;
    std::vector<std::string> tapped;  // every button tapped, in order

    void render() override {
        // Dialogs and notes that can pop up over anything: dealt with first, as a person would.
        for (const char* popup :
             {"AdInitializer/TestAds/Interstitial/Close", "Canvas/FirstTimeHelp/Card/GotIt"})
            if (tapWhenSeen(popup)) return;
        if (done < steps.size() && steps[done].act()) {
            seenSince_.clear();
            ++done;
        }
    }

    // Taps the button at `path` once it has shown for the reaction time; true on the tap.
    bool tapWhenSeen(const std::string& path) {
        RectTransform* r = shownRect(engine_, path);
        if (!r || !onScreen(*r)) {
            seenSince_.erase(path);
            return false;
        }
        const double now = engine_.time().unscaledTime();
        if (now - seenSince_.try_emplace(path, now).first->second < kReaction) return false;
        pushTap(engine_, r->screenCenter());
        tapped.push_back(path);
        seenSince_.erase(path);
        return true;
    }
    bool shows(const std::string& path) const { return shownRect(engine_, path) != nullptr; }

    // Holds the keys that turn and walk the character toward `target` (on the ground), judging by
    // where it stands and faces, as the camera behind it shows; all keys up once within `near`.
    bool walkToward(Vec3 target, float near) {
        const Transform& body = character().transform();
        Vec3 to = target - body.position();
        to.y = 0;
        const float distance = glm::length(to);
        Vec3 ahead = body.forward(), right = body.right();
        ahead.y = right.y = 0;
        const float forward = glm::dot(to, glm::normalize(ahead));
        const float side = glm::dot(to, glm::normalize(right));
        const float angle = std::atan2(side, forward) * 57.2958f;  // degrees off the facing
        const bool arrived = distance < near;
        hold(SDL_SCANCODE_W, !arrived && std::fabs(angle) < 40);
        hold(SDL_SCANCODE_D, !arrived && angle > 12);
        hold(SDL_SCANCODE_A, !arrived && angle < -12);
        return arrived;
    }
    void letGo() {
        for (auto& [key, down] : held_) hold(key, false);
    }
    Rigidbody& character() {
        SceneObject* player = engine_.activeScene().find("Player");
        return *player->getComponent<ThirdPersonController>()->target;
    }

  private:
    bool onScreen(const RectTransform& r) const {
        const Vec2 c = r.screenCenter(), size = engine_.input().screenSize();
        return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y;
    }
    void hold(SDL_Scancode key, bool down) {
        bool& now = held_[key];
        if (now == down) return;
        now = down;
        pushKey(key, down);
    }
    Engine& engine_;
    std::map<std::string, double> seenSince_;
    std::map<SDL_Scancode, bool> held_;
};

class WindowedSmoke : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        dir = fs::temp_directory_path() / ("mischief_windowed_smoke_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(WindowedSmoke, ANewPlayerPlaysTheFirstPrankFromTheMainMenuToThePassMenu) {
    Options o;
    o.scene = "MainMenu";
    o.dataDir = (dir / "data").string();  // a fresh install: first-launch dialogs, a reward to claim
    o.fps = kFps;
    // Fixed frames of 1/12 s, drawn only at the end (the picture is not what this test checks); a
    // generous limit on game time, the person quits at the pass menu.
    o.screenshot = (dir / "end.png").string();
    o.seconds = 150;
    o.width = 1280;
    o.height = 720;
    configureEngine(engine, o, MISCHIEF_ASSETS);
    Person& me = engine.addService(std::make_unique<Person>(engine));

    // The balloon and the start zone, where the screen shows them (their glowing rings).
    auto place = [&](const char* path) { return engine.activeScene().find(path)->transform().position(); };
    float needle = 0, lastNeedle = 0;
    double passedAt = -1;
    auto tap = [&](const char* path) { return [&me, path] { return me.tapWhenSeen(path); }; };
    me.steps = {
        {"close the information dialog", tap("InformationDialogue(Clone)/Card/First")},
        {"accept the privacy policy", tap("PrivacyDialogue(Clone)/Card/First")},
        {"claim the daily reward", tap("DailyRewardDialogue(Clone)/Card/Claim")},
        {"start", tap("Canvas/Buttons/Start")},
        {"choose the first level", tap("Canvas/SimpleButtons/Level1")},
        {"skip the intro", tap("Canvas/SkipButton")},
        // The hedges either side of the park gate are in the way: through the gate first.
        {"walk through the gate",
         [&] {
             return me.walkToward({0, 0, -0.8f}, 0.7f);
         }},
        {"walk to the balloon",
         [&] {
             if (me.shows("Canvas/PickUpButton")) {
                 me.letGo();
                 return true;
             }
             me.walkToward(place("Level0/Items/Balloon"), 0.2f);
             return false;
         }},
        {"pick it up", tap("Canvas/PickUpButton")},
        {"walk to the start zone",
         [&] {
             if (me.shows("Canvas/StartButton")) {
                 me.letGo();
                 return true;
             }
             me.walkToward(place("Level0/StartZone"), 0.2f);
             return false;
         }},
        {"start the prank", tap("Canvas/StartButton")},
        {"read the objective", tap("Canvas/ObjectiveMenu/Panel/OkButton")},
        {"prank when the badge shows and the needle is in the centre",
         [&] {
             if (me.tapWhenSeen("Canvas/ObjectiveMenu/Panel/OkButton")) return false;  // more to read
             RectTransform* n = shownRect(engine, "Canvas/Meter/Needle");
             if (!n) return false;
             lastNeedle = needle;
             needle = n->object().transform().localPosition().y;
             if (!me.shows("Canvas/NowBadge")) return false;
             // The tap lands two frames on (pressed in the next, released in the one after):
             // aim ahead of the needle, as a player learns to.
             const float ahead = needle + 2 * (needle - lastNeedle);
             if (std::fabs(ahead) > 8 || std::fabs(needle - lastNeedle) > 40) return false;
             pushTap(engine, shownRect(engine, "Canvas/PrankButton")->screenCenter());
             me.tapped.push_back("Canvas/PrankButton");
             return true;
         }},
        {"see the pass menu",
         [&] {
             if (!me.shows("Canvas/PassMenu")) return false;
             passedAt = engine.time().unscaledTime();
             engine.quit();
             return true;
         }},
    };

    const std::string trace = (dir / "trace.jsonl").string();
    {
        TraceWriter writer(engine, trace, "");
        ASSERT_TRUE(loadFirstScene(engine, o));
        ASSERT_EQ(runWindowed(engine, o), 0);
    }
    if (me.done < me.steps.size()) {
        std::string taps;
        for (const std::string& t : me.tapped) taps += "\n  " + t;
        FAIL() << "stuck at: " << me.steps[me.done].what << " (game time " << engine.time().unscaledTime()
               << " s); tapped so far:" << taps;
    }
    EXPECT_GT(passedAt, 0);

    std::vector<std::string> scenes;
    bool hard = false;  // the press in the centre made the "hard" prank
    for (const auto& l : readTrace(trace)) {
        if (l["ev"] == "scene") scenes.push_back(l["name"]);
        hard |= l["ev"] == "log" && l.value("msg", "") == "paramter hard";
    }
    EXPECT_TRUE(hard);
    const std::vector<std::string> flow{"MainMenu", "loading", "LevelSelection", "CutScene", "GamePlay"};
    std::vector<std::string> seen;
    for (const std::string& s : scenes)
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    EXPECT_EQ(seen, flow);
    EXPECT_EQ(engine.time().frameCount(), static_cast<long>(std::lround(engine.time().unscaledTime() * kFps)))
        << "every frame was 1/12 s";
}

}  // namespace
}  // namespace mischief::test
