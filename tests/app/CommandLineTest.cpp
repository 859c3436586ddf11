/*
 * Checks the command-line parser by feeding it argument lists and reading back the Options, or
 * expecting a UsageError. Both tests go through one helper that builds the argv.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace mischief {
namespace {

// Puts the program name in front, as argv[0], so the tests list only the real arguments.
Options parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mischief");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ParsesHeadlessRun) {
    const Options o = parse({"--headless", "--scene", "GamePlay", "--pref", "SelectedLevel=3", "--pref",
                             "Volume=0.5", "--pref", "Name='Ann Lee'", "--seed", "7", "--fps", "30",
                             "--frames", "90", "--trace", "-", "--trace-events", "scene,text", "--profile"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.profile);
    EXPECT_EQ(o.scene, "GamePlay");
    // Stops the test here on a wrong count, since the next lines index the list.
    ASSERT_EQ(o.prefs.size(), 3u);
    // The spelling of a value decides its type: 3 is an int, 0.5 a float, quoted text a string.
    // std::get throws if another type is held.
    EXPECT_EQ(std::get<int>(o.prefs[0].second), 3);
    EXPECT_FLOAT_EQ(std::get<float>(o.prefs[1].second), 0.5f);
    EXPECT_EQ(std::get<std::string>(o.prefs[2].second), "Ann Lee");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.frames, 90);
    EXPECT_EQ(o.traceEvents, "scene,text");
}

TEST(CommandLine, RejectsBadLines) {
    // Two rows are about range: the 40-digit number is about 1.2e39, above the float limit of
    // about 3.4e38, and 99999999999 exceeds a 32-bit int.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--scene"},
        {"--pref", "NoEquals"},
        {"--pref", "Name=unquoted"},
        {"--pref", "Volume=1234567890123456789012345678901234567890.0"},
        {"--pref", "TotalCoins=99999999999"},
        {"--seconds", "2", "--frames", "3"},
        {"--fps", "abc"},
        {"--size", "10x10"},
        {"--trace-events", "log,nonsense"},
        {"--screenshot", "a.png"},
    };
    for (const auto& args : bad) EXPECT_THROW(parse(args), UsageError) << args[0];
}

}  // namespace
}  // namespace mischief
