#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace {

using engine::Json;

/// The real executable, headless, driven line by line through pipes, so the test can stop it at
/// any moment: by closing its input (a quit) or with SIGKILL.
class GameProcess {
  public:
    explicit GameProcess(const std::filesystem::path& folder) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(MERGELINGS_BINARY, MERGELINGS_BINARY, "--headless", "--script", "--seed", "5",
                    "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~GameProcess() {
        if (pid_ > 0) {
            Kill();
        }
    }

    /// Sends one command and waits for its answer.
    Json Send(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return Json();
        }
        std::string answer;
        char c = 0;
        while (::read(out_, &c, 1) == 1 && c != '\n') {
            answer.push_back(c);
        }
        return engine::json::Parse(answer).value_or(Json());
    }

    /// Ends the input, as a player closing the game does; answers the exit status.
    int Quit() {
        ::close(in_);
        int status = -1;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        ::close(out_);
        return status;
    }

    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        ::close(in_);
        ::close(out_);
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

class DragSurvivalTest : public ::testing::Test {
  protected:
    DragSurvivalTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-drag")) {}
    ~DragSurvivalTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// A first run (ranged on (0, 0), melee on (1, 0)), the ranged monster picked up and held.
    void PickUpTheRangedMonster(GameProcess& game) {
        ASSERT_TRUE(game.Send(R"({"cmd":"step","frames":5})")["ok"].get<bool>());
        ASSERT_EQ(game.Send(R"({"cmd":"state"})")["board"].size(), 2u);
        ASSERT_TRUE(game.Send(R"({"cmd":"pointer","action":"down","target":{"cell":[0,0]}})")["ok"]
                        .get<bool>());
        game.Send(R"({"cmd":"step","frames":3})");
        const Json board = game.Send(R"({"cmd":"state"})")["board"];
        ASSERT_EQ(board.size(), 1u)
            << "the ranged monster is in hand, out of the board: " << board.dump();
    }

    /// The kinds and cells the save file holds, in its order.
    std::vector<std::string> SavedMonsters() const {
        const engine::FileRead file =
            engine::FileSystem::ReadRegular(folder_ / "Saves" / "Monsters.txt");
        const std::optional<Json> json = engine::json::Parse(file.text);
        std::vector<std::string> monsters;
        if (!json || !json->contains("_save")) {
            return monsters;
        }
        for (const Json& record : (*json)["_save"]) {
            monsters.push_back(std::to_string(record["_monsterType"].get<int>()) + "@" +
                               std::to_string(record["_pointPos"]["x"].get<int>()) + "," +
                               std::to_string(record["_pointPos"]["y"].get<int>()));
        }
        return monsters;
    }

    std::filesystem::path folder_;
};

TEST_F(DragSurvivalTest, AProcessKilledWhileItHoldsAMonsterKeepsItInTheSaveFile) {
    GameProcess game(folder_);
    PickUpTheRangedMonster(game);

    game.Kill();

    EXPECT_EQ(SavedMonsters(), (std::vector<std::string>{"0@0,0", "1@1,0"}));
}

TEST_F(DragSurvivalTest, QuittingWhileHoldingAMonsterPutsItBackOnItsCell) {
    GameProcess game(folder_);
    PickUpTheRangedMonster(game);

    EXPECT_EQ(game.Quit(), 0);

    // Put back on its old cell at the quit: the last record now.
    EXPECT_EQ(SavedMonsters(), (std::vector<std::string>{"1@1,0", "0@0,0"}));
}

}  // namespace
