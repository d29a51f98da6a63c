#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/SavedGameStores.h"
#include "tests/support/SaveSnapshot.h"

extern char** environ;

// Writers killed at random moments, for real: after every kill each store holds the
// last snapshot its writer reported saved or the one it was saving, never a torn or an
// older one. WAKEBLADE_KILLS sets how many kills (CI keeps it to a few hundred).

namespace wb {
namespace {

using save_test::TempFolder;
using save_test::WarningLog;

int KillsWanted(int fallback) {
    const char* text = std::getenv("WAKEBLADE_KILLS");
    const int wanted = text ? std::atoi(text) : 0;
    return wanted > 0 ? wanted : fallback;
}

// One save_writer process, its output read through a pipe.
class Writer {
  public:
    explicit Writer(const std::filesystem::path& folder) {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        std::string program = WAKEBLADE_SAVE_WRITER;
        std::string folderText = folder.string();
        char* argv[] = {program.data(), folderText.data(), nullptr};
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            ADD_FAILURE() << "cannot start " << program;
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        Kill();
        if (output_ >= 0) ::close(output_);
    }

    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        char buffer[4096];
        for (ssize_t count; (count = ::read(output_, buffer, sizeof buffer)) > 0;) {
            text_.append(buffer, static_cast<std::size_t>(count));
        }
        std::istringstream lines(text_);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
                lastSaved_ = std::stoi(line);
                ++saves_;
            }
        }
    }

    // Waits until the writer says whether it owns the folder; false if it never does.
    bool WaitForRole() {
        for (int waited = 0; waited < 10000; waited += 10) {
            if (text_.find("owner\n") != std::string::npos ||
                text_.find("reader\n") != std::string::npos) {
                return true;
            }
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0) {
                char buffer[256];
                const ssize_t count = ::read(output_, buffer, sizeof buffer);
                if (count <= 0) return false;
                text_.append(buffer, static_cast<std::size_t>(count));
            }
        }
        return false;
    }
    bool owns() const { return text_.starts_with("owner\n"); }

    int saves() const { return saves_; }
    int lastSaved() const { return lastSaved_; }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    int saves_ = 0;
    int lastSaved_ = 0;
    std::string text_;
};

struct Tally {
    int kills = 0;
    int torn = 0;
    int lost = 0;
    int saves = 0;
};

class CrashConsistencyTest : public ::testing::Test {
  protected:
    // Opens the folder as the game would after the crash and checks both stores: each
    // holds at least what was reported saved and what it held before (nothing lost), at
    // most the one commit that was in flight, and a whole snapshot (nothing torn).
    void CheckAfterKill(int reportedSaved, Tally& tally) {
        WarningLog warnings;
        SavedGameStores stores(folder_.path(), warnings.sink());
        ASSERT_EQ(stores.access(), StoreAccess::Owner) << "a killed writer still holds the lock";
        // A writer goes on from the sealed store's generation.
        const int ceiling = std::max(reportedSaved, previous_[0]) + 1;
        const PreferenceStore* both[] = {&stores.sealed(), &stores.plain()};
        for (int index = 0; index < 2; ++index) {
            const int generation = test::GenerationIn(*both[index]);
            if (!test::IsWholeSnapshot(*both[index]) || !warnings.lines().empty()) ++tally.torn;
            if (generation < std::max(reportedSaved, previous_[index])) ++tally.lost;
            EXPECT_LE(generation, ceiling);
            previous_[index] = generation;
        }
        EXPECT_TRUE(warnings.lines().empty()) << warnings.All();
    }

    std::chrono::microseconds RandomMoment() {
        return std::chrono::microseconds(std::uniform_int_distribution<int>(0, 120000)(random_));
    }

    TempFolder folder_;
    std::mt19937 random_{std::random_device{}()};
    int previous_[2] = {0, 0};  // the sealed and the plain store's last generation
};

TEST_F(CrashConsistencyTest, AWriterKilledAtRandomMomentsNeverTearsOrLosesASave) {
    Tally tally;
    const int kills = KillsWanted(300);
    for (int round = 0; round < kills; ++round) {
        Writer writer(folder_.path());
        std::this_thread::sleep_for(RandomMoment());
        writer.Kill();
        ++tally.kills;
        tally.saves += writer.saves();
        ASSERT_NO_FATAL_FAILURE(CheckAfterKill(writer.lastSaved(), tally));
    }
    std::printf("kills %d, saves reported %d, torn %d, lost %d\n", tally.kills, tally.saves,
                tally.torn, tally.lost);
    EXPECT_EQ(tally.torn, 0);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_GT(tally.saves, 0);
}

// Two copies of the game on one folder: while both run exactly one owns it and writes,
// and whichever dies first, at whatever moment, the saves stay whole.
TEST_F(CrashConsistencyTest, TwoWritersOnOneFolderNeverTearOrLoseASave) {
    Tally tally;
    int owners = 0;
    const int rounds = KillsWanted(300) / 2;
    for (int round = 0; round < rounds; ++round) {
        Writer first(folder_.path());
        Writer second(folder_.path());
        ASSERT_TRUE(first.WaitForRole());
        ASSERT_TRUE(second.WaitForRole());
        EXPECT_EQ(first.owns() + second.owns(), 1) << "round " << round;
        owners += first.owns() + second.owns();
        std::this_thread::sleep_for(RandomMoment());
        Writer& dyingFirst = round % 2 ? first : second;
        Writer& dyingLast = round % 2 ? second : first;
        dyingFirst.Kill();
        std::this_thread::sleep_for(RandomMoment() / 4);
        dyingLast.Kill();
        tally.kills += 2;
        tally.saves += first.saves() + second.saves();
        ASSERT_NO_FATAL_FAILURE(
            CheckAfterKill(std::max(first.lastSaved(), second.lastSaved()), tally));
    }
    std::printf("two writers: kills %d, saves reported %d, torn %d, lost %d\n", tally.kills,
                tally.saves, tally.torn, tally.lost);
    EXPECT_EQ(owners, rounds);
    EXPECT_EQ(tally.torn, 0);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_GT(tally.saves, 0);
}

}  // namespace
}  // namespace wb
