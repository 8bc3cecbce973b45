#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/board/GameDriverFixture.h"

namespace {

using engine::Json;
using MergeSystem::MonsterAttackType;

constexpr int kXCount = 3;
constexpr int kZCount = 4;

/// Where a finger lands on the board, and what the board does with presses that belong to the
/// user interface.
class BoardTouchTest : public board_testing::GameDriverFixture {
  protected:
    Json Board() { return Send(R"({"cmd":"state"})")["board"]; }

    /// Every free cell gets a monster no other one merges with (ranged levels 1 to 9, then
    /// melee ones), next to the starting ranged and melee monsters of level 0.
    void FillBoard() {
        int level = 1;
        for (int x = 0; x < kXCount; ++x) {
            for (int z = 0; z < kZCount; ++z) {
                const MonsterAttackType kind =
                    level <= 9 ? MonsterAttackType::Ranged : MonsterAttackType::Melee;
                if (MonstersVM::Instance().TryAddMonster(kind, level <= 9 ? level : level - 9,
                                                         {x, z})) {
                    ++level;
                }
            }
        }
        Step(2);
    }

    /// Screen points on a cell's drawn disc: its centre, and 80 % of the way to its rim to the
    /// four sides.
    std::vector<Json> DiscPoints(int x, int z) {
        const std::string name = "Point" + std::to_string(x) + std::to_string(z);
        engine::GameObject* cell = scene().FindObject(name);
        EXPECT_NE(cell, nullptr) << name;
        const auto* disc =
            cell ? cell->GetComponentInChildren<engine::render::MeshRenderer>() : nullptr;
        EXPECT_NE(disc, nullptr) << name;
        if (!disc) {
            return {};
        }
        const engine::Camera* camera = engine::Camera::Main(scene());
        std::vector<Json> points;
        // The disc mesh has a radius of 0.5 in its own space.
        const std::array<engine::Vec3, 5> onDisc = {
            engine::Vec3(0), engine::Vec3(0.4f, 0, 0), engine::Vec3(-0.4f, 0, 0),
            engine::Vec3(0, 0, 0.4f), engine::Vec3(0, 0, -0.4f)};
        for (const engine::Vec3& local : onDisc) {
            const engine::Vec3 world(disc->LocalToWorld() * engine::Vec4(local, 1.0f));
            const engine::Vec3 screen = camera->WorldToScreenPoint(world);
            points.push_back(Json{{"screen", {screen.x, screen.y}}});
        }
        return points;
    }

    static Json Pointer(const char* action, const Json& target) {
        Json command = target;
        command["cmd"] = "pointer";
        command["action"] = action;
        return command;
    }
    static Json Drag(const Json& from, const Json& to) {
        return Json{{"cmd", "drag"}, {"from", from}, {"to", to}};
    }
    static Json Cell(int x, int z) { return Json{{"cell", {x, z}}}; }

    /// The records of board a that board b lacks.
    static std::vector<Json> Missing(const Json& a, const Json& b) {
        std::vector<Json> missing;
        for (const Json& record : a) {
            if (std::find(b.begin(), b.end(), record) == b.end()) {
                missing.push_back(record);
            }
        }
        return missing;
    }
};

TEST_F(BoardTouchTest, APressAnywhereOnACellsDiscPicksThatCellsMonsterOnAFullBoard) {
    FillBoard();
    const Json full = Board();
    ASSERT_EQ(full.size(), static_cast<std::size_t>(kXCount * kZCount));
    for (int x = 0; x < kXCount; ++x) {
        for (int z = 0; z < kZCount; ++z) {
            for (const Json& point : DiscPoints(x, z)) {
                SendJson(Pointer("down", point));
                Send(R"({"cmd":"step","frames":1})");
                const std::vector<Json> picked = Missing(full, Board());
                ASSERT_EQ(picked.size(), 1u) << "cell " << x << "," << z << " at " << point;
                EXPECT_EQ(picked[0]["x"], x) << point;
                EXPECT_EQ(picked[0]["z"], z) << point;
                SendJson(Pointer("up", point));
                Send(R"({"cmd":"step","frames":1})");
                ASSERT_TRUE(Missing(full, Board()).empty()) << "put back at " << point;
            }
        }
    }
}

TEST_F(BoardTouchTest, ADropAnywhereOnACellsDiscLandsOnThatCell) {
    MonstersVM::Instance().RemoveMonsterFromSave({1, 0});  // the starting melee monster
    Send(R"({"cmd":"step","frames":2})");
    ASSERT_EQ(Board(), Json::parse(R"([{"kind":"Ranged","level":0,"x":0,"z":0}])"));
    int atX = 0;
    int atZ = 0;
    for (int point = 0; point < 5; ++point) {
        // A sweep through every cell; the monster always comes from the cell before.
        for (int cell = 1; cell <= kXCount * kZCount; ++cell) {
            const int x = (cell % (kXCount * kZCount)) / kZCount;
            const int z = cell % kZCount;
            const Json to = DiscPoints(x, z).at(static_cast<std::size_t>(point));
            SendJson(Drag(Cell(atX, atZ), to));
            const Json board = Board();
            ASSERT_EQ(board.size(), 1u);
            EXPECT_EQ(board[0]["x"], x) << "dropped at " << to;
            EXPECT_EQ(board[0]["z"], z) << "dropped at " << to;
            atX = board[0]["x"].get<int>();
            atZ = board[0]["z"].get<int>();
        }
    }
}

TEST_F(BoardTouchTest, ADragThatStartsOnTheSettingsPageOrTheOpenPanelChangesNoRecord) {
    Send(R"({"cmd":"tap","name":"SettingsButton"})");
    Send(R"({"cmd":"step","frames":30})");
    const Json before = Board();
    // Over the page, from the starting ranged monster to a free cell.
    SendJson(Drag(Cell(0, 0), Cell(0, 2)));
    EXPECT_EQ(Board(), before);
    Send(R"({"cmd":"tap","name":"BackButton"})");
    Send(R"({"cmd":"step","frames":30})");

    // A purchase and a merge open the panel a second later.
    Send(R"({"cmd":"tap","name":"RangedShopButton"})");
    SendJson(Drag(Cell(0, 1), Cell(0, 0)));
    Send(R"({"cmd":"step","seconds":1.2})");
    ASSERT_EQ(Send(R"({"cmd":"state"})")["newMonsterPanel"]["shown"], true);
    const Json merged = Board();
    SendJson(Drag(Cell(0, 0), Cell(0, 2)));
    EXPECT_EQ(Board(), merged);
    EXPECT_EQ(Send(R"({"cmd":"state"})")["newMonsterPanel"]["shown"], false)
        << "the release on the panel closes it";

    // With the page and the panel gone the same drag moves the monster.
    SendJson(Drag(Cell(0, 0), Cell(0, 2)));
    EXPECT_EQ(Missing(merged, Board()).size(), 1u);
}

}  // namespace
