/*
 * Checks what a game makes of the files it finds in its data folder. Each case builds a fresh
 * folder, runs a headless GameApp on it inside the test process, asks the driver for the state,
 * and looks at the files once the game has been destroyed. The first test goes through a table of
 * folder contents; the second puts symbolic links where stored files belong and checks that what
 * they point to is neither used nor changed. Both reset MonstersVM around every game because all
 * cases share one process.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/driver/AutomationDriver.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"

namespace {

using engine::Json;

constexpr const char* kOneMonster =
    R"({"_save": [{"_monsterType": 1, "_level": 4, "_pointPos": {"x": 2, "y": 1}}]})";

/// The files a data folder holds at start, and what the game must start with.
struct StartCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  ///< path in the folder, content
    int coins;
    int level;
    std::size_t boardSize;
    const char* keptAside = nullptr;  ///< A file that must stand afterwards.
};

const std::vector<StartCase>& Cases() {
    // A refused settings file is refused whole, not field by field. 2147483648 is one more than a
    // signed 32-bit integer holds, so that case expects level 2 from the last good copy, not level
    // 1 from the file with the oversized score. In the first journal case the score of 80 replaces
    // the 90 in settings.json, and the journal's save gives the board its one monster.
    static const std::vector<StartCase> cases = {
        {"a first run: no file at all", {}, 100, 0, 2},
        {"settings without a save: an empty board, not a first run",
         {{"settings.json", R"({"Level": 5, "Score": 777})"}},
         777,
         5,
         0},
        {"both files",
         {{"settings.json", R"({"Score": 30})"}, {"Saves/Monsters.txt", kOneMonster}},
         30,
         0,
         1},
        {"a save without settings", {{"Saves/Monsters.txt", kOneMonster}}, 0, 0, 1},
        {"only a kept-aside settings file", {{"settings.broken.json", "{"}}, 0, 0, 0},
        {"only a kept-aside save", {{"Saves/Monsters.broken.txt", "["}}, 0, 0, 0},
        {"only the last good settings",
         {{"settings.last-good.json", R"({"Score": 50})"}},
         50,
         0,
         0},
        {"coins beyond 32 bits: the last good copy",
         {{"settings.json", R"({"Score": 2147483648, "Level": 1})"},
          {"settings.last-good.json", R"({"Score": 40, "Level": 2})"},
          {"Saves/Monsters.txt", kOneMonster}},
         40,
         2,
         1,
         "settings.broken.json"},
        {"coins as text, no last good copy: kept aside, no first run",
         {{"settings.json", R"({"Score": "100"})"}},
         0,
         0,
         0,
         "settings.broken.json"},
        {"a negative level",
         {{"settings.json", R"({"Score": 12, "Level": -1})"},
          {"settings.last-good.json", R"({"Score": 11})"}},
         11,
         0,
         0,
         "settings.broken.json"},
        {"a journal left by a killed run is applied first",
         {{"settings.json", R"({"Score": 90})"},
          {"journal.json", R"({"files": [{"path": "Saves/Monsters.txt", "text": )" +
                               Json(kOneMonster).dump() +
                               R"(}, {"path": "settings.json", "text": "{\"Score\": 80}"}]})"}},
         80,
         0,
         1},
        {"a journal naming a file outside the folder is kept aside, not applied",
         {{"settings.json", R"({"Score": 90})"},
          {"journal.json", R"({"files": [{"path": "../settings.json", "text": "{}"}]})"}},
         90,
         0,
         0,
         "journal.broken.json"},
    };
    return cases;
}

TEST(StartRulesTest, WhatStandsInTheDataFolderDecidesTheFirstRunCoinsLevelAndBoard) {
    engine::Log::SetEcho(false);
    for (const StartCase& start : Cases()) {
        SCOPED_TRACE(start.label);
        const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-start");
        std::filesystem::create_directories(folder / "Saves");
        for (const auto& [name, text] : start.files) {
            // Replace answers something that tests true on failure, so the test stops here if a
            // case's files can't be laid out.
            ASSERT_FALSE(engine::FileSystem::Replace(folder / name, text));
        }
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = options.script = true;
        options.seed = 5;
        options.dataDir = folder.string();
        {
            // The driver works on the game by reference and is declared after it, so it is
            // destroyed first. The block ends the game before the files are examined, so they are
            // seen as a finished run leaves them.
            app::GameApp game(options);
            app::AutomationDriver driver(game);
            bool quit = false;
            driver.Handle(R"({"cmd":"step","frames":5})", quit);
            const Json state = driver.Handle(R"({"cmd":"state"})", quit);
            EXPECT_EQ(state["coins"], start.coins);
            EXPECT_EQ(state["levelIndex"], start.level);
            EXPECT_EQ(state["board"].size(), start.boardSize) << state["board"].dump();
        }
        MonstersVM::ResetForTests();
        // Null means that the case expects no particular file to be set aside, not that none was.
        if (start.keptAside) {
            EXPECT_EQ(engine::FileSystem::KindOf(folder / start.keptAside),
                      engine::PathKind::RegularFile);
        }
        // The run leaves both files, so that the next start is no first run either.
        EXPECT_EQ(engine::FileSystem::KindOf(folder / "settings.json"),
                  engine::PathKind::RegularFile);
        EXPECT_EQ(engine::FileSystem::KindOf(folder / "Saves" / "Monsters.txt"),
                  engine::PathKind::RegularFile);
        std::filesystem::remove_all(folder);
    }
}

/// A link standing where a stored file or the save folder belongs, and what lies behind it.
struct LinkCase {
    const char* link;  ///< In the data folder.
    bool toFolder;     ///< The link names a folder holding Monsters.txt, else a file.
    const char* outsideText;
};

TEST(StartRulesTest, LinksInTheDataFolderAreKeptAsideAndNeverReadNorWrittenThrough) {
    engine::Log::SetEcho(false);
    // A named string, because the cases keep only its c_str pointer and it has to outlive them.
    const std::string journal =
        R"({"files": [{"path": "settings.json", "text": "{\"Score\": 5}"}]})";
    const LinkCase cases[] = {
        {"settings.json", false, R"({"Score": 999, "Level": 3})"},
        {"settings.last-good.json", false, R"({"Score": 999, "Level": 3})"},
        {"Saves", true, kOneMonster},
        {"Saves/Monsters.txt", false, kOneMonster},
        {"Saves/Monsters.last-good.txt", false, kOneMonster},
        {"journal.json", false, journal.c_str()},
    };
    for (const LinkCase& each : cases) {
        SCOPED_TRACE(each.link);
        const std::filesystem::path folder = engine::DataFolder::MakeTemporary("mergelings-links");
        const std::filesystem::path outside = engine::DataFolder::MakeTemporary("mergelings-out");
        // For a folder link the target is the outside folder and the file is Monsters.txt in it;
        // for a file link both are the same file.txt.
        const std::filesystem::path target = each.toFolder ? outside : outside / "file.txt";
        const std::filesystem::path outsideFile = each.toFolder ? outside / "Monsters.txt" : target;
        ASSERT_FALSE(engine::FileSystem::Replace(outsideFile, each.outsideText));
        std::filesystem::create_directories(folder / "Saves");
        if (each.toFolder) {
            // The empty Saves folder made above gives up its name to the link; creating a link
            // fails where something already stands.
            std::filesystem::remove(folder / each.link);
            std::filesystem::create_directory_symlink(target, folder / each.link);
        } else {
            std::filesystem::create_symlink(target, folder / each.link);
        }
        MonstersVM::ResetForTests();
        app::CommandLine options;
        options.headless = options.script = true;
        options.seed = 5;
        options.dataDir = folder.string();
        {
            app::GameApp game(options);
            app::AutomationDriver driver(game);
            bool quit = false;
            driver.Handle(R"({"cmd":"step","frames":5})", quit);
            // A tap on the shop lets the game act on its data, not just load it, before the
            // outside file is compared.
            driver.Handle(R"({"cmd":"tap","name":"RangedShopButton"})", quit);
            driver.Handle(R"({"cmd":"step","frames":5})", quit);
            const Json state = driver.Handle(R"({"cmd":"state"})", quit);
            // Among the files of these cases, the scores 999 and 5 stand only outside the data
            // folder, so either one in the state shows that a link was followed.
            EXPECT_NE(state["coins"], 999) << "nothing is read through the link";
            EXPECT_NE(state["coins"], 5) << "no journal is applied through the link";
        }
        MonstersVM::ResetForTests();
        EXPECT_EQ(engine::FileSystem::ReadRegular(outsideFile).text, each.outsideText);
        // The one entry is the file laid down above; a temporary or kept-aside copy written
        // through a linked folder would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside),
                                std::filesystem::directory_iterator()),
                  1)
            << "nothing is written beside what the link names";
        EXPECT_FALSE(engine::FileSystem::IsLink(folder / each.link));
        // The word goes before the extension, as settings.json becomes settings.broken.json.
        const std::filesystem::path aside =
            engine::FileSystem::Beside(folder / each.link, "broken");
        EXPECT_TRUE(engine::FileSystem::IsLink(aside)) << "the link itself is kept aside";
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(outside);
    }
}

}  // namespace
