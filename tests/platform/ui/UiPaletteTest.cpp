// The UI palette file: the shipped one gives every colour code uses, and a bad one says what is
// wrong while keeping what it could read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/UiPalette.h"

namespace mischief::test {

TEST(UiPalette, ShippedFileGivesEveryColourAndABadOneNamesWhatIsWrong) {
    EXPECT_EQ(ui::loadPalette(std::string(MISCHIEF_ASSETS) + "/resources/UiColours.json"), "");
    const Color orange = ui::palette().orange;  // "#ff8c1a"
    EXPECT_FLOAT_EQ(orange.r, 1.f);
    EXPECT_FLOAT_EQ(orange.g, 140 / 255.f);
    EXPECT_FLOAT_EQ(orange.b, 26 / 255.f);

    const std::string bad = ::testing::TempDir() + "/palette_" + std::to_string(::getpid()) + ".json";
    std::ofstream(bad) << R"({"Orange": "#00ff00", "Sun": "yellow"})";
    const std::string problem = ui::loadPalette(bad);
    std::filesystem::remove(bad);
    EXPECT_NE(problem.find("Sun: expected \"#rrggbb\""), std::string::npos) << problem;
    EXPECT_NE(problem.find("Night"), std::string::npos) << "a missing name is reported: " << problem;
    EXPECT_FLOAT_EQ(ui::palette().orange.g, 1.f) << "what could be read is used";
    ui::loadPalette(std::string(MISCHIEF_ASSETS) + "/resources/UiColours.json");
}

}  // namespace mischief::test
