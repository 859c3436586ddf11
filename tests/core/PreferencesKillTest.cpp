// Crash-safe saves: a writer killed with SIGKILL at random moments never leaves a preferences file
// that fails to parse or that lacks a key it had committed (flushed) before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/Log.h"
#include "core/Preferences.h"

namespace mischief::test {
namespace {

constexpr int kKeys = 40;

// Writes forever: each round sets one of kKeys keys and the round number, flushes, then reports
// the committed round on `out`. Starts from whatever the file holds.
[[noreturn]] void writeUntilKilled(const std::string& file, int out) {
    FilePreferences prefs(file);
    for (int round = prefs.getInt("Round") + 1;; ++round) {
        prefs.setInt("Key" + std::to_string(round % kKeys), round);
        prefs.setString("Text", std::string(static_cast<size_t>(round % 300), 'x'));  // sizes vary
        prefs.setInt("Round", round);
        prefs.flush();
        if (::write(out, &round, sizeof round) != sizeof round) ::_exit(1);
    }
}

TEST(PreferencesKill, KilledWritersNeverCorruptOrLoseCommittedKeys) {
    const std::string dir = ::testing::TempDir() + "/prefs_kill_" + std::to_string(::getpid());
    const std::string file = dir + "/prefs.json";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::mt19937 random(12345);
    int committed = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writeUntilKilled(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Let it commit a few rounds, then kill it wherever it is (mostly inside a write).
        const int rounds = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0, r; i < rounds && ::read(pipeEnds[0], &r, sizeof r) == sizeof r; ++i) committed = r;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int r; ::read(pipeEnds[0], &r, sizeof r) == sizeof r;) committed = r;  // reported before the kill
        ::close(pipeEnds[0]);

        LogCapture log;
        FilePreferences prefs(file);
        ASSERT_TRUE(log.lines().empty()) << "after kill " << kill << ": " << log.lines().front().text;
        const int round = prefs.getInt("Round");
        ASSERT_GE(round, committed) << "after kill " << kill << ": a committed round was lost";
        for (int k = 0; k < kKeys && round >= kKeys; ++k) {
            // The newest round up to `round` that wrote key k.
            const int expected = round - ((round - k) % kKeys + kKeys) % kKeys;
            ASSERT_EQ(prefs.getInt("Key" + std::to_string(k)), expected) << "after kill " << kill;
        }
        EXPECT_EQ(prefs.getString("Text"), std::string(static_cast<size_t>(round % 300), 'x'));
    }
    EXPECT_GT(committed, 200);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mischief::test
