// The scene loader (objects, fields, references, prefabs, errors naming file and JSON path, async
// loads) and the preferences file (round trip, interrupted writes, corrupt files).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "CoreFixture.h"
#include "ExpectLoadError.h"
#include "core/Preferences.h"

namespace mischief::test {

using Loader = CoreTest;

// Holds by-name calls and a layer mask, for rows of the tables.
class Caller : public Component {
  public:
    // Filled from a JSON list of {target, component, method, arg} entries, which gives the tables
    // paths such as calls[0].method.
    ActionList calls;
    LayerMask layers;
    // The names given here are the JSON keys and the type name that error messages quote. A test
    // whose scene text uses "Caller" registers it first, or the loader would answer with an
    // unknown component type.
    static void registerType(TypeRegistry& reg) {
        reg.type<Caller>("Caller").field("calls", &Caller::calls).field("layers", &Caller::layers);
    }
};

TEST_F(Loader, BuildsObjectsFieldsReferencesAndPrefabs) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);
    engine.scenes().setBuildList({{"One", "scenes/One.json"}});
    engine.scenes().loadScene("One");
    // The objects are looked up only after this step, once the requested scene has been loaded and
    // made active.
    step();
    SceneObject* first = engine.find("first");
    ASSERT_NE(first, nullptr);
    auto* p = first->getComponent<Probe>();
    // ASSERT_NE on the object above ends the test on null, so the component is read only from an
    // object that exists.
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(p->other.get(), engine.find("first/child"));
    EXPECT_EQ(engine.find("first/child")->transform().localPosition(), Vec3(1, 2, 3));
    SceneObject* thing = engine.find("thing");
    ASSERT_NE(thing, nullptr);
    // The instance and its Part are looked up in the scene by path, so a reference left pointing
    // at the prefab's own objects would not compare equal.
    EXPECT_EQ(thing->getComponent<Probe>()->other.get(), engine.find("thing/Part"))
        << "prefab references point into the instance";
    EXPECT_EQ(thing->transform().position().x, 5);
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
}

// Each row gives a scene text, the JSON path the error must name and a piece of its message. An
// empty path stands for a problem of the whole text, such as broken JSON, where no single value
// can be named.
TEST_F(Loader, ErrorsNameFileAndJsonPath) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);  // for the prefab "Thing"
    Caller::registerType(TypeRegistry::global());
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
         "unknown key of an object; did you mean name?"},
        // Misspelt names get the closest registered one.
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "objects[0].components[0].lable", "did you mean label?"},
        {R"({"objects": [{"name": "a", "components": [{"type": "prbe"}]}]})", "objects[0].components[0].type",
         "unknown component type 'prbe'; did you mean Probe?"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Caller", "calls": [
            {"target": "a", "component": "Probe", "method": "hitt"}]}]}]})",
         "objects[0].components[0].calls[0].method", "no method 'hitt' reachable by name; did you mean hit?"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Caller", "calls": [
            {"target": "a", "component": "Probe", "metod": "hit"}]}]}]})",
         "objects[0].components[0].calls[0].metod", "unknown key of an action; did you mean method?"},
        {R"({"objects": [{"name": "first", "children": [{"name": "child"}]},
                         {"name": "a", "components": [{"type": "Probe", "other": "first/chld"}]}]})",
         "objects[1].components[0].other", "no object at path 'first/chld'; did you mean 'first/child'?"},
        // Override entries are checked as objects are.
        {R"({"objects": [{"prefab": "Thing", "overrides": {"Thing": {"actve": false}}}]})",
         "objects[0].overrides.Thing.actve", "unknown key of an override; did you mean active?"},
        {R"({"objects": [{"prefab": "Thing", "overrides": {"Thing": {"prefab": "Thing"}}}]})",
         "objects[0].overrides.Thing.prefab", "unknown key of an override"},
        {R"({"objects": [{"prefab": "Thing", "overrides": {"Thing/Prt": {"active": false}}}]})",
         "objects[0].overrides.Thing/Prt", "no object at this path in prefab Thing; did you mean 'Thing/Part'?"},
        {R"({"objects": [{"prefab": "Thing", "overrides": {"Thing/Part": {"components": [{"type": "Probe",
            "label": 5}]}}}]})",
         "objects[0].overrides.Thing/Part.components[0].label", "expected a string"},
        {R"({"objects": [{"name": "a", "overrides": {}}]})", "objects[0].overrides",
         "only a prefab instance takes overrides"},
        {R"({"objects": [{"prefab": "Thing", "name": 5}]})", "objects[0].name", "expected a string"},
        // Numbers must fit what holds them.
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "numbers": [1e20]}]}]})",
         "objects[0].components[0].numbers[0]", "out of range"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Quiet", "value": -2147483649}]}]})",
         "objects[0].components[0].value", "out of range"},
        {R"({"objects": [{"name": "a", "layer": 4294967297}]})", "objects[0].layer", "0..31"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Caller", "layers": {"allBut": ["Watr"]}}]}]})",
         "objects[0].components[0].layers.allBut[0]", "no layer is named 'Watr'; did you mean Water?"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Caller", "layers": {"except": ["UI"]}}]}]})",
         "objects[0].components[0].layers", "expected layer names"},
        {R"({"objects": [)", "", "not valid JSON"},
        {R"({"objects": [5555555e555555555555555]})", "", "not valid JSON"},  // a number too big to hold
        {"{\"objects\": []}\0{\"ignored\": 1}", "", "a NUL byte at offset 15"},
        // Names that become paths stay inside the assets folder.
        {R"({"objects": [{"prefab": "../../../../etc/passwd"}]})", "objects[0].prefab",
         "the prefab name \"../../../../etc/passwd\": a name cannot step out of its folder"},
        {R"({"objects": [{"prefab": "/etc/passwd"}]})", "objects[0].prefab", "cannot start with '/'"},
        {R"({"objects": [{"prefab": "..\\x"}]})", "objects[0].prefab", "cannot step out"},
        {R"({"objects": [{"prefab": "Thing\u0000"}]})", "objects[0].prefab", "\"Thing\\u0000\": a name cannot hold control"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Probe", "other": "prefab:C:/x"}]}]})",
         "objects[0].components[0].other", "no drive letters"},
    };
    for (const BadInput& c : cases) {
        // A new scene for each row keeps objects built before an error from being found by the
        // next row's references.
        Scene scene(engine, "t", -1);
        // The length of a C string ends at the first NUL, which would cut off the very byte the
        // NUL row is about. That row takes 16 characters more: the NUL at offset 15, the 14 of the
        // second object and the literal's own terminator. Only a row whose expected message
        // contains "NUL" may do this, as the others would be read past their end.
        const std::string text(c.text, c.text + std::char_traits<char>::length(c.text) +
                                           (std::string_view(c.what).find("NUL") != std::string_view::npos ? 16 : 0));
        expectLoadError([&] { engine.loader().loadTextInto(scene, text, "bad.json"); }, "bad.json", c.path, c.what,
                        c.text);
    }
}

TEST(AssetNames, OnlyPlainRelativeNamesPass) {
    // "a..b" passes because its dots are part of a longer name; ".." is refused where it is a
    // whole path step, as in "a/../../x".
    for (const char* good : {"jump", "sprites/Knob", "Meter.png", "a..b", "generated/ItemAxe"})
        EXPECT_EQ(Assets::nameProblem(good), "") << good;
    // The explicit length of 19 keeps what follows the NUL. Taken as a C string this would be just
    // "x", a name that passes.
    const std::string nul("x\0/../../etc/passwd", 19);
    for (const std::string& bad : {std::string(""), std::string(".."), std::string("../x"), std::string("a/../../x"),
                                   std::string("a\\..\\x"), std::string("/etc/passwd"), std::string("\\share"),
                                   std::string("C:x"), std::string("tab\tname"), nul})
        EXPECT_NE(Assets::nameProblem(bad), "") << Assets::printable(bad);
    // Control characters are written out as escapes, so a message shows the whole name and does
    // not end at the NUL.
    EXPECT_EQ(Assets::printable(nul), "x\\u0000/../../etc/passwd");
}

TEST_F(Loader, BuildListNamesStayInsideTheScenesFolder) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const fs::path root = fs::path(::testing::TempDir()) / ("build_names_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "build.json") << R"(["One", "../../../etc/passwd\u0000"])";
    engine.assets().setRoot(root.string());
    // Entries count from 0, so the bad second name is reported at [1], after "One" has passed.
    expectLoadError([&] { engine.loader().readBuildList(); }, "scenes/build.json", "[1]",
                    "\"../../../etc/passwd\\u0000\": a name cannot", "a build list leaving its folder");
    fs::remove_all(root);
}

TEST_F(Loader, LayerMasksAreWrittenByLayerName) {
    Caller::registerType(TypeRegistry::global());
    // Each name sets the bit of its layer number: Water is 4 and UI is 5, so the first mask is 16
    // + 32 = 48. "allBut" starts from all 32 bits and clears the named ones; Default is layer 0,
    // which leaves ~1.
    const std::pair<const char*, uint32_t> cases[] = {
        {R"(["Water", "UI"])", (1u << 4) | (1u << 5)},
        {R"({"allBut": ["Default"]})", ~1u},
        {R"("Everything")", 0xFFFFFFFFu},
        {R"("Nothing")", 0u},
        {"-257", ~(1u << 8)},  // the raw bits, as older data has them
    };
    for (const auto& [text, bits] : cases) {
        Scene scene(engine, "t", -1);
        // The row's text is pasted in as the JSON value itself, so it has to bring its own quotes
        // or brackets.
        engine.loader().loadTextInto(
            scene, std::string(R"({"objects": [{"name": "a", "components": [{"type": "Caller", "layers": )") + text + "}]}]}",
            "masks.json");
        EXPECT_EQ(scene.find("a")->getComponent<Caller>()->layers.bits, bits) << text;
    }
}

TEST_F(Loader, PrefabsAreFoundInTheGeneratedFolderAndNamesAreUnique) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / ("prefab_folders_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a stray prefab file
    // would change which folder a name is found in.
    fs::remove_all(root);
    fs::create_directories(root / "prefabs" / "generated");
    std::ofstream(root / "prefabs" / "Kept.json") << R"({"object": {"name": "Kept"}})";
    std::ofstream(root / "prefabs" / "generated" / "Made.json") << R"({"object": {"name": "Made"}})";
    std::ofstream(root / "prefabs" / "Twice.json") << R"({"object": {"name": "Twice"}})";
    // The same name in both folders is refused and not settled by search order, so a generated
    // prefab cannot silently hide a kept one or the other way round.
    std::ofstream(root / "prefabs" / "generated" / "Twice.json") << R"({"object": {"name": "Twice"}})";
    engine.assets().setRoot(root.string());
    EXPECT_EQ(engine.loader().prefab("Kept").name(), "Kept");
    // Asked for without its folder: the generated folder is searched as well, and callers need not
    // know where a prefab lies.
    EXPECT_EQ(engine.loader().prefab("Made").name(), "Made");
    expectLoadError([&] { engine.loader().prefab("Twice"); }, "prefabs/Twice.json", "",
                    "also in prefabs/generated/", "a prefab in both folders");
    fs::remove_all(root);
}

// Both ways of reading a file, scene and prefab, must apply the same limit.
TEST_F(Loader, OversizedFilesAreRefusedUnread) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / ("big_files_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    std::ofstream(root / "scenes" / "Big.json") << "{";
    // 65u << 20 is 65 * 1,048,576 = 68,157,440 bytes, one megabyte over the limit. The part added
    // after "{" reads as zeros, so a loader that read the file before checking its size would
    // complain about its content instead of the size.
    fs::resize_file(root / "scenes" / "Big.json", 65u << 20);  // sparse
    std::ofstream(root / "prefabs" / "Big.json") << "{";
    fs::resize_file(root / "prefabs" / "Big.json", 65u << 20);
    engine.assets().setRoot(root.string());
    Scene scene(engine, "t", -1);
    expectLoadError([&] { engine.loader().loadInto(scene, "scenes/Big.json"); }, "scenes/Big.json", "",
                    "the file is 65 MB, more than the 64 MB a data file may hold", "a 65 MB scene");
    expectLoadError([&] { engine.loader().prefab("Big"); }, "prefabs/Big.json", "", "65 MB", "a 65 MB prefab");
    fs::remove_all(root);
}

TEST_F(Loader, OneRunReportsEveryProblemOfAFile) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);
    Scene scene(engine, "t", -1);
    // The error is caught by hand because this test goes through the whole list of problems.
    try {
        // The mistakes lie in different stages of loading: unknown keys, a missing name, a type, a
        // layer and a reference to another object. The loader has to carry on past each one to
        // reach the next.
        engine.loader().loadTextInto(scene, R"({"objects": [
            {"prefab": "Thing", "overrides": {"Thing": {"bogus": 1, "children": [{"components": [{"type": "NoSuchType"}]}]}}},
            {"name": "b", "layer": "Playr", "components": [{"type": "Probe", "other": "nowhere"}]}
        ]})",
                                     "many.json");
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "many.json");
        // The error's own path is that of the first problem in the list.
        EXPECT_EQ(e.jsonPath(), "objects[0].overrides.Thing.bogus");
        const std::vector<std::string> expected = {
            "many.json: objects[0].overrides.Thing.bogus: unknown key of an override; expected one of: name, tag, "
            "layer, active, position, rotation, scale, components, children",
            "many.json: objects[0].overrides.Thing.children[0].name: expected the object's name",
            "many.json: objects[0].overrides.Thing.children[0].components[0].type: unknown component type "
            "'NoSuchType'",
            "many.json: objects[1].layer: no layer is named 'Playr'",
            "many.json: objects[1].components[0].other: no object at path 'nowhere'",
        };
        // ASSERT, because the loop below indexes problems() by the expected count and would run
        // past the end of a shorter list.
        ASSERT_EQ(e.problems().size(), expected.size()) << e.what();
        // rfind with start 0 matches only at the very beginning, so this compares prefixes: a hint
        // such as "did you mean" may follow the expected text.
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(e.problems()[i].rfind(expected[i], 0), 0u) << e.problems()[i];
    }
}

TEST_F(Loader, DeepNestingIsAnErrorNotACrash) {
    // Far deeper than the bound: the loader must stop at the bound, not recurse through it all.
    std::string text = R"({"objects": [)";
    // Each round opens one object and one list, so the text nests 2 * 20,000 + 2 = 40,002 levels.
    // That is below the 100,000 allowed for JSON text, so the limit on nested objects is the one
    // that answers.
    for (int i = 0; i < 20000; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 20000; ++i) text += "]}";
    text += "]}";
    std::string path = "objects[0]";
    // objects[0] may have 256 levels of children below it; the object 257 steps down is the first
    // refused, and its path is the one reported.
    for (int i = 0; i < 257; ++i) path += ".children[0]";
    Scene scene(engine, "t", -1);
    expectLoadError([&] { engine.loader().loadTextInto(scene, text, "deep.json"); }, "deep.json", path,
                    "objects nest deeper than 256 levels", "20,000 nested children");

    // A deep value where a plain one belongs is refused without walking it.
    Caller::registerType(TypeRegistry::global());
    // Builds a scene whose call argument is depth nested empty lists. Seven levels of the
    // surrounding scene come on top, so withArg(90000) nests 90,007 deep and still passes the
    // limit on text.
    auto withArg = [](int depth) {
        return R"({"objects": [{"name": "a", "components": [{"type": "Caller", "calls": [
            {"target": "a", "component": "Probe", "method": "hitWith", "arg": )" +
               std::string(depth, '[') + std::string(depth, ']') + "}]}]}]}";
    };
    Scene other(engine, "t", -1);
    // The argument must be a float, so seeing that the value is an array is enough to refuse it.
    expectLoadError([&] { engine.loader().loadTextInto(other, withArg(90000), "deep.json"); }, "deep.json",
                    "objects[0].components[0].calls[0].arg", "expected float argument, found an array",
                    "an argument nested 90,000 deep");
    // Text nesting beyond any real file is refused before it is parsed: a million levels, or a
    // file of nothing but "[".
    expectLoadError([&] { engine.loader().loadTextInto(other, withArg(1000000), "deep.json"); }, "deep.json", "",
                    "the JSON nests deeper than 100000 levels", "an argument nested 1,000,000 deep");
    // The brackets at offsets 0 to 99,999 use up the allowed levels, and the one at offset 100,000
    // is reported. The missing closing brackets never come into it, as the parser is not reached.
    expectLoadError([&] { engine.loader().loadTextInto(other, std::string(3000000, '['), "deep.json"); },
                    "deep.json", "", "the JSON nests deeper than 100000 levels at offset 100000", "3 MB of [");
}

TEST_F(Loader, AsyncLoadReportsProgressAndHoldsActivation) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);
    engine.scenes().setBuildList({{"One", "scenes/One.json"}, {"Two", "scenes/Two.json"}});
    auto load = engine.scenes().loadSceneAsync("Two");
    ASSERT_TRUE(load);
    // Set before the first step, so that the load cannot activate its scene while the test is
    // still watching the progress.
    load->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        step();
        // Progress may stand still between steps but must not go back, or a loading bar would
        // jump.
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    // While activation is held back the progress stops at 0.9, however many steps pass; the last
    // tenth belongs to the activation. A caller that waits for isDone() before allowing activation
    // would wait forever.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    // None of the new scene's objects can be found before it is activated.
    EXPECT_EQ(engine.find("second"), nullptr);
    load->allowSceneActivation = true;
    // One step after the release is enough to activate the scene and finish the load.
    step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_NE(engine.find("second"), nullptr);
}

TEST_F(Loader, UnknownSceneIsAnError) {
    // The capture has to exist before the load, since the failure is reported through the log and
    // not thrown to the caller.
    LogCapture log;
    engine.scenes().loadScene("Nowhere");
    step();
    EXPECT_TRUE(log.contains("Scene 'Nowhere' couldn't be loaded"));
}

// Gives each test a preferences path in a folder of its own, wiped before and after. The folder is
// not created here: flush() has to manage without it, and a test that writes a file by hand
// creates the folder first.
class PreferencesFile : public ::testing::Test {
  protected:
    std::string dir = ::testing::TempDir() + "/prefs_" + std::to_string(::getpid());
    std::string file = dir + "/prefs.json";
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PreferencesFile, DefaultsRoundTripAndTypes) {
    {
        // The inner block ends this store before the next one opens the file, so the values below
        // can only have come from disk.
        FilePreferences p(file);
        EXPECT_EQ(p.getInt("SelectedLevel"), 0);
        EXPECT_EQ(p.getFloat("Volume"), 0.f);
        EXPECT_EQ(p.getString("Name"), "");
        // Reading a missing key returns the default without storing it, so the key still does not
        // exist after the three reads.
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

// Readers that cache what they read (themed controls) trust the serial to move on every change.
TEST_F(PreferencesFile, TheChangeSerialMovesOnEveryChangeAndOnlyThen) {
    FilePreferences p(file);
    p.setFloat("MainColorR", 0.5f);
    struct Case {
        const char* write;
        PrefValue value;
        bool changes;
    };
    // The rows run in order on one store, and each is judged against what the row before left: 0.5
    // again is no change, 0.25 is, the int 0 replaces it, 0 again is no change, the text replaces
    // the int, and NAN is refused, which leaves the text.
    for (const Case& c : {Case{"the stored value again", 0.5f, false}, Case{"another float", 0.25f, true},
                          Case{"the same number as an int", 0, true}, Case{"the int again", 0, false},
                          Case{"a text", std::string("red"), true}, Case{"not finite (refused)", NAN, false}}) {
        SCOPED_TRACE(c.write);
        const uint64_t before = p.changeSerial();
        p.set("MainColorR", c.value);
        // Only a difference is asked for, not a larger number, so readers should compare serials
        // for equality.
        EXPECT_EQ(p.changeSerial() != before, c.changes);
    }
    const uint64_t before = p.changeSerial();
    p.setInt("NewKey", 0);
    EXPECT_NE(p.changeSerial(), before) << "a new key is a change, even holding the default";
    p.flush();
    // The reloaded store holds the same values as p, yet its serial must differ. Otherwise a
    // reader that moved from one store to the other could take its cached values for current.
    FilePreferences reloaded(file);
    MemoryPreferences empty;
    EXPECT_NE(reloaded.changeSerial(), p.changeSerial()) << "no two stores share a serial";
    EXPECT_NE(empty.changeSerial(), p.changeSerial());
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
    // An ofstream does not create folders, so without this the corrupt file would never be
    // written.
    std::filesystem::create_directories(dir);
    std::ofstream(file) << "{not json";
    // Captures from before the store is opened, so that messages logged while it reads the file
    // are caught.
    LogCapture log;
    FilePreferences p(file);
    EXPECT_EQ(p.getInt("Coins"), 0);
    EXPECT_TRUE(log.contains("moved it to"));
    EXPECT_FALSE(std::filesystem::exists(file));
    bool asideFound = false;
    // Only the ".corrupt-" part of the new name is known here, so the folder is searched for it.
    for (auto& f : std::filesystem::directory_iterator(dir))
        asideFound |= f.path().string().find(".corrupt-") != std::string::npos;
    EXPECT_TRUE(asideFound);
}

TEST_F(PreferencesFile, FilesWithANulByteOrOfAbsurdSizeAreSetAside) {
    for (const bool huge : {false, true}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The 25 characters are two complete objects of 12 with a NUL between them. The first
        // alone is valid JSON, so a reader that stopped at the NUL would find Coins = 5, and
        // hasKey below would show it.
        std::ofstream(file, std::ios::binary) << std::string("{\"Coins\": 5}\0{\"Coins\": 7}", 25);
        // 17 MB is just over the 16 MB limit. This file still has the NUL byte too, but the size
        // is what must be reported.
        if (huge) std::filesystem::resize_file(file, 17u << 20);  // sparse
        LogCapture log;
        FilePreferences p(file);
        EXPECT_FALSE(p.hasKey("Coins")) << huge;
        EXPECT_TRUE(log.contains(huge ? "larger than 16 MB" : "a NUL byte")) << log.lines().front().text;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(PreferencesFile, ANumberTheFileCannotHoldIsNeverWritten) {
    {
        FilePreferences p(file);
        p.setInt("SelectedLevel", 2);
        p.setFloat("Volume", 0.5f);
        // Lives only in this block, so the capture opened for the reload below starts empty.
        LogCapture log;
        // JSON has no way to write infinity or NaN, so storing either would spoil the file at the
        // next flush. The set is refused with a log line: Volume keeps 0.5 and Gain never comes to
        // exist.
        p.setFloat("Volume", std::numeric_limits<float>::infinity());
        p.setFloat("Gain", std::nanf(""));
        EXPECT_TRUE(log.contains("is no finite number"));
        p.flush();
    }
    LogCapture log;
    FilePreferences p(file);
    // Silence on reload shows that the file held nothing the store could not read. The message
    // after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(p.getInt("SelectedLevel"), 2);
    EXPECT_EQ(p.getFloat("Volume"), 0.5f) << "the bad write left the old value";
    EXPECT_FALSE(p.hasKey("Gain"));
}

TEST_F(PreferencesFile, OneBadKeyCostsOnlyItself) {
    std::filesystem::create_directories(dir);
    // Three values cannot be held: 1e300 is beyond a float (about 3.4e38), 99999999999 is beyond a
    // 32-bit int (2147483647), and null has no preference type. The other four must survive next
    // to them.
    const std::string original = R"({"SelectedLevel": 3, "UnlockedLevelsCount": 4, "TotalCoins": 250,
        "Volume": 1e300, "Big": 99999999999, "Gone": null, "Name": "Ann"})";
    std::ofstream(file) << original;
    LogCapture log;
    FilePreferences p(file);
    EXPECT_EQ(p.getInt("SelectedLevel"), 3);
    EXPECT_EQ(p.getInt("UnlockedLevelsCount"), 4);
    EXPECT_EQ(p.getInt("TotalCoins"), 250);
    EXPECT_EQ(p.getString("Name"), "Ann");
    for (const char* bad : {"Volume", "Big", "Gone"}) {
        EXPECT_FALSE(p.hasKey(bad)) << bad;
        // The key is looked for with its quotes, so each dropped key has to be named in the log.
        EXPECT_TRUE(log.contains(std::string("\"") + bad + "\"")) << bad;
    }
    std::string aside;
    for (auto& f : std::filesystem::directory_iterator(dir))
        if (f.path().string().find(".bad-") != std::string::npos) aside = f.path().string();
    ASSERT_FALSE(aside.empty()) << "the original is kept aside";
    std::stringstream kept;
    kept << std::ifstream(aside).rdbuf();
    // The copy must match character for character, so the dropped values can still be recovered by
    // hand.
    EXPECT_EQ(kept.str(), original);
}

}  // namespace mischief::test
