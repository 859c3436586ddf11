// Motion and animator controller files: rejection with file and JSON path, loading through the
// assets, and the shipped controllers checked against the rigs they drive.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "AnimationFixture.h"
#include "core/ExpectLoadError.h"
#include "core/SceneLoader.h"

namespace mischief::test {

namespace {

// Reads the whole file in one go; the default-constructed iterator marks the end of the stream. A
// path that cannot be opened gives an empty string instead of an error, and the JSON parser then
// throws on it in the rig test.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the bare hierarchy of a prefab file (names and poses, no components), so the shipped
// controllers can be checked against the rigs they drive without the render library.
SceneObject& buildRig(Scene& scene, const nlohmann::json& j, SceneObject* parent) {
    // The object is created before its children so that each recursive call can be given it as the
    // parent. A missing "name" throws from at(), since tracks find their parts by name and a
    // nameless part would be of no use here.
    SceneObject& o = scene.createObject(j.at("name").get<std::string>(), parent);
    if (j.contains("position")) {
        const auto& p = j["position"];
        // Position is the only part of the pose taken from the file. Rotation and scale keep
        // whatever a new object starts with.
        o.transform().setLocalPosition(Vec3{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    if (j.contains("children"))
        for (const auto& c : j["children"]) buildRig(scene, c, &o);
    // The outermost call returns the root of the finished rig, and that is where the animator
    // goes.
    return o;
}

}  // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AnimationAssets : public AnimationTest {};

TEST_F(AnimationAssets, BadControllersAndMotionsAreRejectedWithFileAndJsonPath) {
    // Must be registered before the cases run: the controllers below refer to "m" by name, and the
    // fixture's lookup gives null for a name it has not stored.
    motion("m", R"({"length": 1})");
    // A case holds the controller text, the JSON path the error must report and a piece of its
    // message. Two of the numbers are picked for their type limits: 4294967297 is 2^32 + 1, which
    // would wrap to 1 in a 32-bit int, and 1e300 is finite as a double but becomes infinite as a
    // float.
    const BadInput cases[] = {
        {R"({"layers": [{"states": {"A": {"motion": "m", "sped": 2}}}]})", "layers[0].states.A.sped",
         "unknown field of a state"},
        {R"({"layers": [{"states": {"A": {"transitions": [{"to": "B", "exitTime": 1}]}}}]})",
         "layers[0].states.A.transitions[0].to", "unknown state 'B'"},
        {R"({"layers": [{"defaultState": "Nope", "states": {"A": {}}}]})", "layers[0].defaultState",
         "unknown state 'Nope'"},
        {R"({"parameters": {"walk": "bool"}, "layers": [{"states": {"A": {"transitions": [
             {"to": "A", "conditions": [["wlak", "If"]]}]}}}]})",
         "layers[0].states.A.transitions[0].conditions[0][0]", "unknown parameter 'wlak'"},
        {R"({"parameters": {"Speed": "float"}, "layers": [{"states": {"A": {"transitions": [
             {"to": "A", "conditions": [["Speed", "If"]]}]}}}]})",
         "layers[0].states.A.transitions[0].conditions[0][1]", "does not apply to the float parameter"},
        {R"({"parameters": {"n": "int"}, "layers": [{"states": {"A": {"transitions": [
             {"to": "A", "conditions": [["n", "Equals"]]}]}}}]})",
         "layers[0].states.A.transitions[0].conditions[0]", "needs a threshold"},
        {R"({"parameters": {"x": "boolean"}, "layers": [{"states": {"A": {}}}]})", "parameters.x",
         "unknown parameter type 'boolean'"},
        {R"({"parameters": {"x": {"type": "int", "default": 1.5}}, "layers": [{"states": {"A": {}}}]})",
         "parameters.x.default", "expected an integer"},
        {R"({"layers": [{"states": {"A": {"transitions": [{"to": "A"}]}}}]})",
         "layers[0].states.A.transitions[0]", "needs conditions or an exit time"},
        {R"({"layers": [{"states": {"A": {"blend": {"parameter": "Speed", "motions": [["m", 0]]}}}}]})",
         "layers[0].states.A.blend.parameter", "unknown parameter 'Speed'"},
        {R"({"layers": [{"states": {"A": {"motion": {"length": 1, "tracks": {"Arm": {"localRoation": [[0, [0, 0, 0]]]}}}}}}]})",
         "layers[0].states.A.motion.tracks.Arm.localRoation", "unknown field of a track"},
        {R"({"layers": [{"states": {"A": {"motion": {"length": 1, "tracks": {"Arm": {"localPosition": [[0.5, [0, 0, 0]], [0.2, [1, 1, 1]]]}}}}}}]})",
         "layers[0].states.A.motion.tracks.Arm.localPosition[1][0]", "key times must increase"},
        {R"({"layers": [{"states": {"A": {"events": [{"time": 0.5, "fn": "x"}]}}}]})",
         "layers[0].states.A.events[0].fn", "unknown field of an event"},
        {R"({"parameters": {"x": {"type": "int", "default": 4294967297}}, "layers": [{"states": {"A": {}}}]})",
         "parameters.x.default", "out of range"},
        {R"({"layers": [{"states": {"A": {"events": [{"time": 0.5, "function": "f", "arg": 1e300}]}}}]})",
         "layers[0].states.A.events[0].arg", "expected a finite number"},
        {R"({"layers": []})", "layers", "at least one layer"},
        {R"({"layers": [)", "", "not valid JSON"},
        {R"({"layers": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})", "", "nests deeper than 64 levels"},
    };
    // The text is parsed from memory, so "animators/Bad.json" is only a label that has to come
    // back in the error. The load sits in a lambda so that it runs inside the helper, where its
    // exception can be examined.
    for (const BadInput& c : cases)
        expectLoadError([&] { controller(c.text, "animators/Bad.json"); }, "animators/Bad.json", c.path,
                        c.what, c.text);
}

TEST_F(AnimationAssets, LoadersReadFilesRejectBadOnesAndWarnOnMissingOnes) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("mischief_anim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "animators" / "motions");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, and the
    // file is complete before the assets read it. The same holds for the files below.
    std::ofstream(dir / "animators" / "motions" / "wave.json")
        << R"({"length": 1, "tracks": {"Arm": {"localRotation": [[0, [0, 0, 0]], [1, [0, 0, 90]]]}}})";
    std::ofstream(dir / "animators" / "Good.json")
        << R"({"layers": [{"states": {"Wave": {"motion": "wave"}}}]})";
    // "Wave" is a state of Good.json but not of this controller, so the transition target must be
    // looked up among the states of its own layer.
    std::ofstream(dir / "animators" / "Bad.json")
        << R"({"parameters": {"go": "bool"}, "layers": [{"states": {"A": {"transitions": [{"to": "Wave", "conditions": [["go", "If"]]}]}}}]})";
    // This controller is well formed in itself; its fault comes from the motion file it names,
    // whose "lopp" is not a known field.
    std::ofstream(dir / "animators" / "BadMotion.json")
        << R"({"layers": [{"states": {"A": {"motion": "broken"}}}]})";
    std::ofstream(dir / "animators" / "motions" / "broken.json") << R"({"length": 1, "lopp": true})";
    // From here on names resolve below the temporary directory: controllers in animators, motions
    // in animators/motions.
    engine.assets().setRoot(dir.string());

    auto good = engine.assets().get<AnimatorController>("Good");
    ASSERT_NE(good, nullptr);
    // A fatal check, because the next line dereferences the motion.
    ASSERT_NE(good->layers[0].states[0].motion, nullptr);
    // Compares addresses, not contents: the motion reached through the controller and the one
    // requested by name must be a single object. Two equal copies would fail.
    EXPECT_EQ(good->layers[0].states[0].motion.get(), engine.assets().get<Motion>("wave").get())
        << "motions are shared";

    try {
        engine.assets().get<AnimatorController>("Bad");
        // Reached only when the load does not throw, so a bad file that gets through fails the
        // test instead of skipping the checks in the handler.
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "animators/Bad.json");
        EXPECT_EQ(e.jsonPath(), "layers[0].states.A.transitions[0].to");
    }
    try {
        engine.assets().get<AnimatorController>("BadMotion");
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
        // An error inside a motion file carries two places. The message names the motion file and
        // the field within it, while jsonPath() below points to the spot in the controller that
        // asked for the motion.
        EXPECT_NE(std::string(e.what()).find("animators/motions/broken.json: lopp"), std::string::npos)
            << e.what();
        EXPECT_EQ(e.jsonPath(), "layers[0].states.A.motion");
    }

    // Started only now, so that the count covers the missing controller and nothing logged by the
    // loads above.
    LogCapture log;
    // A file that does not exist gives null and a warning, unlike a bad file, which throws. The
    // second request shows that the warning is not repeated.
    EXPECT_EQ(engine.assets().get<AnimatorController>("Nowhere"), nullptr);
    EXPECT_EQ(engine.assets().get<AnimatorController>("Nowhere"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "a missing controller warns once";
    std::filesystem::remove_all(dir);
}

// Every shipped controller loads, every motion it names exists, every track finds its part on the
// rig it is made for, and every state poses the rig with finite values.
TEST_F(AnimationAssets, ShippedControllersFitTheirRigs) {
    engine.assets().setRoot(MISCHIEF_ASSETS);
    const std::string root = MISCHIEF_ASSETS;
    // Pairs a prefab with the controllers made for it. The humanoid rig serves eight controllers,
    // the others one each.
    struct Rig {
        const char* prefab;
        std::vector<const char*> controllers;
    } rigs[] = {
        {"Humanoid",
         {"Humanoid", "Player", "Opponent", "OpponentBalloon", "DummyBody", "Hero", "Gangster", "LookLeft"}},
        {"ElevatorDoor", {"ElevatorDoor"}},
        {"SwingDoor", {"SwingDoor"}},
        {"Fish", {"Fish"}},
    };
    size_t checked = 0;
    for (const Rig& rig : rigs) {
        // Parsed once per prefab; each controller then gets a fresh rig built from the same JSON,
        // so no pose carries over from the controller before it.
        const auto prefab = nlohmann::json::parse(readText(root + "/prefabs/" + rig.prefab + ".json"));
        for (const char* name : rig.controllers) {
            SCOPED_TRACE(std::string(name) + " on " + rig.prefab);
            // Starts before the controller is requested, so warnings from loading, from binding
            // tracks to parts and from playing the states are counted together.
            LogCapture log;
            auto c = engine.assets().get<AnimatorController>(name);
            ASSERT_NE(c, nullptr);
            SceneObject& o = buildRig(engine.activeScene(), prefab["object"], nullptr);
            // Kept inactive until the controller is assigned, so that the animator first becomes
            // active with its controller in place.
            o.setActive(false);
            Animator* a = o.addComponent<Animator>();
            a->controller = c;
            o.setActive(true);
            for (const AnimatorLayer& layer : c->layers)
                for (const AnimatorState& s : layer.states) {
                    EXPECT_TRUE(s.motion || !s.blend.empty()) << s.name << " has no motion";
                    // Enters the state directly, whatever the transitions say, so that states hard
                    // to reach through parameters are posed as well.
                    a->play(s.name);
                    runFor(0.3f);
                    // A std::function rather than auto, because the lambda has to call itself by
                    // name to walk down the children.
                    std::function<bool(const Transform&)> finite = [&](const Transform& t) {
                        const Vec3 p = t.localPosition();
                        const Quat q = t.localRotation();
                        // One sum tests seven numbers: a NaN or an infinity in any of them leaves
                        // the sum non-finite, even when two opposite infinities meet, as that
                        // gives NaN.
                        if (!std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w)) return false;
                        for (const Transform* child : t.children())
                            if (!finite(*child)) return false;
                        return true;
                    };
                    EXPECT_TRUE(finite(o.transform())) << s.name;
                }
            // Checked after the last state has played, because a track without a part is reported
            // through the log and not through a return value. The first captured line is shown as
            // a hint.
            EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0)
                << (log.lines().empty() ? "" : log.lines().front().text);
            // Destruction takes effect at the end of a frame, so a step is run before the next rig
            // is built in the same scene.
            engine.destroy(o);
            step();
            ++checked;
        }
    }
    // Every controller file is covered by the table above (except rigs whose parts the scene provides).
    for (const auto& entry : std::filesystem::directory_iterator(root + "/animators")) {
        // Skips whatever is not a controller file, such as the motions directory.
        if (entry.path().extension() != ".json") continue;
        // This pass only loads the controllers. One that is absent from the table is not played on
        // a rig, so a new controller also needs a table entry to have its tracks checked.
        auto c = engine.assets().get<AnimatorController>(entry.path().stem().string());
        EXPECT_NE(c, nullptr) << entry.path();
    }
    EXPECT_GT(checked, 0u);
}

// Rotation keys keep their arcs from loading; sampling between them must still be the spherical
// blend of the two keys, for wide and narrow turns, nearly equal keys and keys authored on
// opposite sides of the quaternion sphere.
TEST_F(AnimationAssets, RotationSamplesAreTheSphericalBlendOfTheirKeys) {
    // Each string is the middle of a key list and is spliced between two fixed pieces: the first
    // becomes [[0, [0, 0, 0]], [1, [0, 170, 0]]]. Turning from 170 to -170 degrees about x is only
    // 20 degrees the short way, but the two quaternions have a negative dot product.
    const char* pairs[] = {"[0, 0, 0]], [1, [0, 170, 0]",    "[10, 20, 30]], [1, [12, 18, 31]",
                           "[5, 0, 0]], [1, [5.0001, 0, 0]", "[0, 0, 0]], [1, [0, 0, 0]",
                           "[170, 0, 0]], [1, [-170, 0, 0]", "[0, 90, 0]], [1, [180, 90, 180]"};
    for (const char* keys : pairs) {
        auto m = Motion::fromJson(
            std::string(R"({"length": 1, "tracks": {"Arm": {"localRotation": [[0, )") + keys + "]]}}}",
            "turn.json", "turn");
        const MotionTrack& track = m->tracks.at(0);
        // The expected value is built from the keys as the track stores them, so any rounding in
        // the conversion from Euler angles affects both sides alike.
        const Quat a = track.keys[0].rotation, b = track.keys[1].rotation;
        // The keys lie at times 0 and 1, so the sample time is also the blend fraction. Both ends
        // are included because the sample must land on the keys there.
        for (float f : {0.f, 0.1f, 0.5f, 0.77f, 1.f}) {
            const Quat expected = slerp(a, b, f);
            const Quat got = track.sampleRot(f);
            // Compares component by component, so a quaternion of opposite sign fails although it
            // stands for the same rotation.
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f) << keys << " at " << f;
        }
    }
}

TEST_F(AnimationAssets, ThrowClipEndsByCallingItsMethodOnce) {
    engine.assets().setRoot(MISCHIEF_ASSETS);
    SceneObject& body = engine.activeScene().createObject("dummyBody");
    body.setActive(false);
    auto* anim = body.addComponent<Animation>();
    anim->clips = {engine.assets().get<Motion>("throwBody")};
    // Automatic playing is turned off so that the speed can be set before the clip starts.
    anim->playAutomatically = false;
    // The clip's event is delivered by method name to a component on the same object, so the probe
    // must sit next to the animation.
    auto* probe = body.addComponent<EventProbe>();
    body.setActive(true);
    AnimationState* s = anim->state("throwBody");
    ASSERT_NE(s, nullptr);
    s->speed = 0.3f;
    anim->play("throwBody");
    // At speed 0.3, 2.5 seconds of clip take about 8.33 s. This run stops at about 7.83 s, just
    // short of that, and the next one goes on to about 8.53 s, just past it.
    runFor(2.5f / 0.3f - 0.5f);
    EXPECT_TRUE(probe->calls.empty());
    runFor(0.7f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(probe->calls, std::vector<std::string>{"disappearBody"}) << "the end event, once";
    // Read after playback has stopped, so it also shows that the final pose is kept.
    EXPECT_LT(body.transform().localPosition().y, -10.f) << "the body fell";
}

}  // namespace mischief::test
