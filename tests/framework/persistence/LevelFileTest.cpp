// The XML level file and the save panel: round trips, and bad files that must fail loudly (file
// and line in the message) without touching what is stored. Also the self-preserving singleton.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/FrameworkFixture.h"
#include "framework/persistence/LevelContainer.h"
#include "framework/persistence/PersistenceError.h"
#include "framework/persistence/PersistentSingleton.h"
#include "framework/persistence/_GameSaveLoad.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

class LevelFile : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        fs::create_directories(dataDir);
    }
    std::string file(const std::string& name) { return (dataDir / name).string(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(file(name)) << text; }
    // Returns the whole file as text, or an empty string if it cannot be opened, so a missing file
    // shows up as a failed comparison.
    std::string read(const std::string& name) {
        std::ifstream in(file(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(LevelFile, RoundTripsEmptyAndOrderedLists) {
    LevelContainer empty;
    empty.Save(file("empty.xml"));
    auto back = LevelContainer::Load(file("empty.xml"));
    // Load gives an empty result for a document that is not a level list, so it is checked before
    // use.
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Levels.empty());

    LevelContainer two;
    // A value such as 0.1f has no exact binary form. The file must hold enough digits for it to
    // read back as the very same float, because the lists are compared for equality.
    two.Levels = {{{1.5f, -2, 0.1f}, 3}, {{-1e6f, 0, 7.25f}, -2}};
    two.Save(file("two.xml"));
    back = LevelContainer::Load(file("two.xml"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Levels, two.Levels);
    // Pins the layout of the file, one element per line with two more spaces for each level down.
    EXPECT_NE(read("two.xml").find("<LevelContainer>\n  <Levels>\n    <Level>\n      <StartPosition>"),
              std::string::npos)
        << read("two.xml");

    // Missing elements read as 0; the serializer's namespace attributes are fine.
    back = LevelContainer::LoadFromText(
        R"(<LevelContainer xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><Levels><Level>)"
        R"(<StartPosition><y>4</y></StartPosition></Level><Level/></Levels></LevelContainer>)");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Levels.size(), 2u);
    // Only y was given, so x, z and the difficulty factor must all be 0.
    EXPECT_EQ(back->Levels[0], (Level{{0, 4, 0}, 0}));
    EXPECT_EQ(back->Levels[1], Level{});
}

TEST_F(LevelFile, BadFilesNameFileAndLine) {
    const std::string good =
        "<LevelContainer>\n<Levels>\n<Level>\n<DifficultyFactor>2</DifficultyFactor>\n"
        "</Level>\n</Levels>\n</LevelContainer>\n";
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // in the message
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "bad.xml:4:"},
        {"wrong element", "<LevelContainer>\n<Levels>\n<Levle/>\n</Levels>\n</LevelContainer>",
         "bad.xml:3: unexpected element <Levle> in <Levels>"},
        {"not a number", "<LevelContainer><Levels>\n<Level>\n<DifficultyFactor>hard</DifficultyFactor>",
         "bad.xml:3:"},
        {"not a whole number",
         "<LevelContainer><Levels>\n<Level>\n<DifficultyFactor>2.5</DifficultyFactor></Level></Levels></"
         "LevelContainer>",
         "bad.xml:3: <DifficultyFactor> must be a whole number, not '2.5'"},
        {"not a float",
         "<LevelContainer><Levels><Level>\n<StartPosition>\n<x>1,5</x></StartPosition></Level></Levels></"
         "LevelContainer>",
         "bad.xml:3: <x> must be a decimal number, not '1,5'"},
        {"infinite",
         "<LevelContainer><Levels><Level><StartPosition><z>inf</z></StartPosition></Level></Levels></"
         "LevelContainer>",
         "bad.xml:1: <z> must be a decimal number"},
        {"twice",
         "<LevelContainer><Levels><Level><StartPosition><x>1</x>\n<x>2</x></StartPosition></Level></Levels></"
         "LevelContainer>",
         "bad.xml:2: <x> appears twice"},
        {"empty", "", "bad.xml:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("bad.xml", c.text);
        try {
            // A plain try is used because the message is examined too. The failure after it is
            // reached only if the bad file was accepted.
            LevelContainer::Load(file("bad.xml"));
            ADD_FAILURE() << "loaded";
        } catch (const PersistenceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Another XML document is no level list: nothing, and an error naming the file.
    write("other.xml", "<UserData/>");
    // This is the gentler outcome: a well-formed document of another kind returns nothing and
    // logs, while a broken or absent file throws.
    EXPECT_FALSE(LevelContainer::Load(file("other.xml")));
    EXPECT_EQ(countLog(file("other.xml") + ":1: <UserData> is not a level list (<LevelContainer> expected)"),
              1);
    EXPECT_THROW(LevelContainer::Load(file("missing.xml")), PersistenceError);
}

TEST_F(LevelFile, FailedSaveOrClimbingPathChangesNothing) {
    LevelContainer one;
    one.Levels = {{{1, 2, 3}, 1}};
    one.Save(file("levels.xml"));
    const std::string before = read("levels.xml");

    fs::create_directories(dataDir / "sub");
    // The path leads back to the existing levels.xml, and the folder sub is real, so the '..' in
    // the spelling is the only ground for refusing it.
    const std::string climbing = (dataDir / "sub" / ".." / "levels.xml").string();
    LevelContainer other;
    try {
        // This container is empty, unlike the stored one, so any write that slipped through would
        // change the file and show in the comparison with before.
        other.Save(climbing);
        ADD_FAILURE() << "saved through '..'";
    } catch (const PersistenceError& e) {
        EXPECT_NE(std::string(e.what()).find("must not contain '..'"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(climbing), std::string::npos);
    }
    EXPECT_THROW(LevelContainer::Load(climbing), PersistenceError);
    // A folder where the file should go: the write fails, the old file stays whole.
    fs::create_directories(dataDir / "levels.xml.tmp");
    // The save needs the name levels.xml.tmp for its own file and finds a folder there. It fails
    // at that point, before levels.xml has been touched.
    EXPECT_THROW(other.Save(file("levels.xml")), PersistenceError);
    EXPECT_EQ(read("levels.xml"), before);
    EXPECT_FALSE(fs::exists(dataDir / "sub" / "levels.xml"));
}

TEST_F(LevelFile, SavePanelStoresNameAndPositionInTheDataFolder) {
    // The folder has to be set before the step, since the panel takes its file location from the
    // engine when it starts.
    engine.setDataDir(dataDir.string());
    SceneObject& player = make("Player");
    player.transform().setPosition({3, 1, -4});
    auto* panel = make("SaveLoad").addComponent<_GameSaveLoad>();
    panel->_Player = &player;
    step();
    EXPECT_EQ(panel->_FileLocation, dataDir.string());
    panel->save();
    EXPECT_EQ(countLog("File written."), 1);
    EXPECT_NE(read("SaveData.xml").find("<name>Joe Schmoe</name>"), std::string::npos);

    // Moving the player away first means that only the loaded file can bring it back to 3, 1, -4.
    player.transform().setPosition({0, 0, 0});
    panel->load();
    EXPECT_EQ(countLog("File Read"), 1);
    EXPECT_EQ(player.transform().position(), (Vec3{3, 1, -4}));

    // A damaged save file is reported and leaves the player where it is.
    write("SaveData.xml", "<UserData><_iUser><x>oops</x></_iUser></UserData>");
    // The panel handles the error itself, so no exception arrives here. The player keeps the
    // position from the previous load, and the reason goes to the log.
    panel->load();
    EXPECT_EQ(player.transform().position(), (Vec3{3, 1, -4}));
    bool reported = false;
    // The message may carry the full path in front, so the lines are searched for a part of the
    // text instead of compared whole.
    for (const auto& l : log.lines())
        reported |= l.text.find("SaveData.xml:1: <x> must be a decimal number") != std::string::npos;
    EXPECT_TRUE(reported);

    // A file name that would leave the folder writes nothing.
    panel->_FileName = "../escape.xml";
    panel->save();
    // The parent of the data folder is where the '..' would have led, so that is where a stray
    // file would turn up.
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "escape.xml"));
}

TEST_F(LevelFile, SecondPersistentSingletonGoesTheFirstStays) {
    load("Store");
    // The first call yields an object of its own, named after the class; the second must return
    // the same one and not make another.
    PersistentSingleton& first = PersistentSingleton::Instance();
    EXPECT_EQ(first.object().name(), "PersistentSingleton");
    EXPECT_EQ(&PersistentSingleton::Instance(), &first);
    // The scene change is what the first singleton has to survive before a rival appears.
    load("MainMenu");
    SceneObject& later = make("Later");
    later.addComponent<PersistentSingleton>();
    step();
    // The second one went with its object (freed at the end of the frame, so not looked at).
    const auto singletons = engine.findObjectsOfType<PersistentSingleton>(true);
    ASSERT_EQ(singletons.size(), 1u);
    // Comparing addresses shows which of the two stayed; a count of one would also hold if the
    // newcomer had replaced the first.
    EXPECT_EQ(singletons[0], &first);
    EXPECT_EQ(PersistentSingleton::instance.get(), &first);
    EXPECT_EQ(countLog("This Will Get Called One Time Only, No Matter What Happens"), 1);
}

}  // namespace
}  // namespace mischief::test
