// Coins, diamonds and owned products across separate runs of the real executable sharing one
// --data-dir, as a player who closes and reopens the game: a refused purchase, a bought one, and
// the daily reward on a clock set with --clock.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class EconomyRuns : public ::testing::Test {
  protected:
    fs::path dir = fs::path(::testing::TempDir()) / ("economy_runs_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // One headless run; returns the trace's text and log events.
    std::vector<nlohmann::json> run(const std::string& args, const std::string& script = "") {
        std::string cmd = std::string(MISCHIEF_BIN) + " --headless --data-dir " + (dir / "data").string() +
                          " --trace " + (dir / "trace.jsonl").string() + " --trace-events text,log" +
                          " --pref PrivacyPolicy=1 --pref InformationVersion1=1 " + args;
        if (!script.empty()) {
            std::ofstream(dir / "script.json") << script;
            cmd += " --script " + (dir / "script.json").string();
        }
        cmd += " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    nlohmann::json stored() {
        std::ifstream in(dir / "data" / "prefs.json");
        return nlohmann::json::parse(in);
    }
    static std::string lastText(const std::vector<nlohmann::json>& lines, const std::string& path) {
        std::string value;
        for (const auto& l : lines)
            if (l["ev"] == "text" && l["path"] == path) value = l["value"];
        return value;
    }
    static bool logged(const std::vector<nlohmann::json>& lines, const std::string& msg) {
        for (const auto& l : lines)
            if (l["ev"] == "log" && l["msg"] == msg) return true;
        return false;
    }
};

TEST_F(EconomyRuns, RefusedAndBoughtPurchasesPersist) {
    const std::string buyHammer = R"([{"at": 0.3, "do": "click", "path": "Canvas/List/Product3/BuyCoins"}])";
    // Run 1: 100 coins do not buy the 1500-coin hammer.
    auto lines = run("--scene Store --seconds 1 --pref TotalCoins=100", buyHammer);
    EXPECT_EQ(lastText(lines, "Canvas/Message"), "Not enough coins");
    EXPECT_EQ(stored()["TotalCoins"], 100);
    EXPECT_FALSE(stored().contains("Product3"));

    // Run 2: with 1600 coins it sells; the cushion goes for 2 of 7 diamonds.
    lines = run("--scene Store --seconds 1 --pref TotalCoins=1600 --pref TotalDiamonds=7",
                R"([{"at": 0.3, "do": "click", "path": "Canvas/List/Product3/BuyCoins"},
                    {"at": 0.5, "do": "click", "path": "Canvas/List/Product1/BuyDiamonds"}])");
    EXPECT_EQ(lastText(lines, "Canvas/Message"), "Bought Whoopee Cushion!");
    EXPECT_TRUE(logged(lines, "Store: Bought Golden Hammer!"));
    EXPECT_EQ(stored()["TotalCoins"], 100);
    EXPECT_EQ(stored()["TotalDiamonds"], 5);
    EXPECT_EQ(stored()["Product3"], 1);
    EXPECT_EQ(stored()["Product1"], 1);

    // Run 3: the store shows what is owned and the same balances; the hammer is not for sale again.
    lines = run("--scene Store --frames 5");
    EXPECT_EQ(lastText(lines, "Canvas/List/Product3/Owned"), "Owned: 1");
    EXPECT_EQ(lastText(lines, "Canvas/List/Product3/Sold"), "OWNED");
    EXPECT_EQ(lastText(lines, "Canvas/List/Product3/BuyCoins/Label"), "");
    EXPECT_EQ(lastText(lines, "Canvas/List/Product1/Owned"), "Owned: 1");
    EXPECT_EQ(lastText(lines, "Canvas/Balances/Coins"), "100");
    EXPECT_EQ(lastText(lines, "Canvas/Balances/Diamonds"), "5");
}

TEST_F(EconomyRuns, DailyRewardFollowsTheClockAcrossRuns) {
    const std::string claim =
        R"([{"at": 0.5, "do": "click", "path": "DailyRewardDialogue(Clone)/Card/Claim"}])";
    run("--scene MainMenu --seconds 1 --clock '2027-01-10 08:00:00'", claim);
    EXPECT_EQ(stored()["TotalCoins"], 100);
    EXPECT_EQ(stored()["LastSavedTime"], "2027-01-10 08:00:00");
    EXPECT_EQ(stored()["NextDailyRewardToShowIndex"], 1);

    // Later the same day: no dialog (the click has nothing to press).
    auto lines = run("--scene MainMenu --seconds 1 --clock '2027-01-10 20:00:00'");
    EXPECT_FALSE(logged(lines, "Showing Daily Reward"));

    // The next morning: day 2, shown on the main menu's balance.
    lines = run("--scene MainMenu --seconds 1 --clock '2027-01-11 09:00:00'", claim);
    EXPECT_TRUE(logged(lines, "Showing Daily Reward"));
    EXPECT_EQ(stored()["TotalCoins"], 300);
    EXPECT_EQ(lastText(lines, "Canvas/BalancesBar/Coins/Count"), "300");
}

TEST_F(EconomyRuns, BadClockIsAUsageError) {
    const std::string cmd =
        std::string(MISCHIEF_BIN) + " --headless --frames 1 --clock tomorrow > /dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
}

}  // namespace
