// The scene loader (objects, fields, references, prefabs, errors naming file and JSON path, async
// loads) and the preferences file (round trip, interrupted writes, corrupt files).
#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "ExpectLoadError.h"
#include "core/Preferences.h"

namespace mischief::test {

using Loader = CoreTest;

TEST_F(Loader, BuildsObjectsFieldsReferencesAndPrefabs) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);
    engine.scenes().setBuildList({{"One", "scenes/One.json"}});
    engine.scenes().loadScene("One");
    step();
    SceneObject* first = engine.find("first");
    ASSERT_NE(first, nullptr);
    auto* p = first->getComponent<Probe>();
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(p->other.get(), engine.find("first/child"));
    EXPECT_EQ(engine.find("first/child")->transform().localPosition(), Vec3(1, 2, 3));
    SceneObject* thing = engine.find("thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->getComponent<Probe>()->other.get(), engine.find("thing/Part"))
        << "prefab references point into the instance";
    EXPECT_EQ(thing->transform().position().x, 5);
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
}

TEST_F(Loader, ErrorsNameFileAndJsonPath) {
    const BadInput cases[] = {
        {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})", "objects[0].components[0].type",
         "unknown component type 'Nope'"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "objects[0].components[0].lable", "unknown field of Probe"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "numbers": [1, "x"]}]}]})",
         "objects[0].components[0].numbers[1]", "expected an integer"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "other": "missing"}]}]})",
         "objects[0].components[0].other", "no object at path 'missing'"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Quiet", "value": -1}]}]})",
         "objects[0].components[0]", "value must not be negative"},
        {R"({"objects": [{"name": "a", "children": [{"nam": "b"}]}]})", "objects[0].children[0].nam",
         "unknown key"},
        {R"({"objects": [)", "", "not valid JSON"},
        {R"({"objects": [5555555e555555555555555]})", "", "not valid JSON"},  // a number too big to hold
    };
    for (const BadInput& c : cases) {
        Scene scene(engine, "t", -1);
        expectLoadError([&] { engine.loader().loadTextInto(scene, c.text, "bad.json"); }, "bad.json", c.path,
                        c.what, c.text);
    }
}

TEST_F(Loader, AsyncLoadReportsProgressAndHoldsActivation) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);
    engine.scenes().setBuildList({{"One", "scenes/One.json"}, {"Two", "scenes/Two.json"}});
    auto load = engine.scenes().loadSceneAsync("Two");
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.find("second"), nullptr);
    load->allowSceneActivation = true;
    step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_NE(engine.find("second"), nullptr);
}

TEST_F(Loader, UnknownSceneIsAnError) {
    LogCapture log;
    engine.scenes().loadScene("Nowhere");
    step();
    EXPECT_TRUE(log.contains("Scene 'Nowhere' couldn't be loaded"));
}

class PreferencesFile : public ::testing::Test {
  protected:
    std::string dir = ::testing::TempDir() + "/prefs_" + std::to_string(::getpid());
    std::string file = dir + "/prefs.json";
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PreferencesFile, DefaultsRoundTripAndTypes) {
    {
        FilePreferences p(file);
        EXPECT_EQ(p.getInt("SelectedLevel"), 0);
        EXPECT_EQ(p.getFloat("Volume"), 0.f);
        EXPECT_EQ(p.getString("Name"), "");
        EXPECT_FALSE(p.hasKey("SelectedLevel"));
        p.setInt("SelectedLevel", 3);
        p.setFloat("Volume", 1.f);
        p.setString("Name", "Ann");
        p.flush();
    }
    FilePreferences p(file);
    EXPECT_EQ(p.getInt("SelectedLevel"), 3);
    EXPECT_EQ(p.getFloat("Volume"), 1.f) << "a whole float stays a float";
    EXPECT_EQ(p.getInt("Volume"), 0) << "an int read of a float key reads the default";
    EXPECT_EQ(p.getString("Name"), "Ann");
}

TEST_F(PreferencesFile, InterruptedWriteLosesNothingStored) {
    {
        FilePreferences p(file);
        p.setInt("Coins", 50);
        p.flush();
    }
    // A crash between writing the temporary file and the rename leaves a stray temporary.
    std::ofstream(file + ".tmp") << "{\"Coins\": 9";
    FilePreferences p(file);
    EXPECT_EQ(p.getInt("Coins"), 50);
}

TEST_F(PreferencesFile, CorruptFileIsMovedAsideAndDefaultsUsed) {
    std::filesystem::create_directories(dir);
    std::ofstream(file) << "{not json";
    LogCapture log;
    FilePreferences p(file);
    EXPECT_EQ(p.getInt("Coins"), 0);
    EXPECT_TRUE(log.contains("moved it to"));
    EXPECT_FALSE(std::filesystem::exists(file));
    bool asideFound = false;
    for (auto& f : std::filesystem::directory_iterator(dir))
        asideFound |= f.path().string().find(".corrupt-") != std::string::npos;
    EXPECT_TRUE(asideFound);
}

}  // namespace mischief::test
