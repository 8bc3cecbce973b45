/*
 * Checks that a player can tell monsters apart by sight. Each monster is copied from the
 * catalogue's template into the scene and reduced to a Look, a plain value of parts with colours,
 * size and badge text, which can be compared with other levels. One test climbs the levels within
 * a kind, and the other compares the body colours and shapes of the two kinds.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/MonsterData.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "content/board/BoardAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"
#include "units/Monster.h"

namespace {

using MergeSystem::MonsterAttackType;

/// What tells one monster look from another: the parts it is made of with their colours, and
/// its size.
struct Look {
    // A multiset, because a monster may have several parts of the same name and colour. A set
    // would merge them, and the part count compared between levels would come out too low.
    std::multiset<std::string> parts;
    float size = 0.0f;
    std::string badge;
    bool operator==(const Look&) const = default;
};

class MonsterLooksTest : public testing_support::SceneFixture {
  protected:
    /// A copy of the catalogue's template, as the fight's army makes it.
    engine::GameObject& Copy(MonsterAttackType kind, int level) {
        const MergeSystem::MonsterData* data = nullptr;
        EXPECT_TRUE(
            content::BoardAssets::Of(scene()).MonsterPool()->TryGetMonsterData(kind, level, data));
        return scene().Instantiate(data->Monster());
    }

    static Look LookOf(engine::GameObject& monster) {
        Look look;
        engine::GameObject* model = monster.transform().Find("Visual/Model");
        EXPECT_NE(model, nullptr);
        look.size = model ? model->transform().LocalScale().x : 0.0f;
        for (const auto* part : monster.GetComponentsInChildren<engine::render::MeshRenderer>()) {
            const engine::Vec4 color = part->DrawnColor();
            // One string for each part, such as "Body 0.500000 0.250000 1.000000". Alpha is left
            // out, so two parts that differ only in transparency count as the same.
            look.parts.insert(part->gameObject().Name() + " " + std::to_string(color.x) + " " +
                              std::to_string(color.y) + " " + std::to_string(color.z));
        }
        const auto* badge = monster.GetComponentInChildren<engine::ui::Text>();
        look.badge = badge ? badge->GetText() : "";
        return look;
    }
};

TEST_F(MonsterLooksTest, EveryLevelOfAKindLooksItsOwnAndCarriesItsLevelOnItsBadge) {
    for (MonsterAttackType kind : {MonsterAttackType::Ranged, MonsterAttackType::Melee}) {
        std::vector<Look> looks;
        // The maximum is itself a valid level, hence the <=. Levels count from 0 and badges from
        // 1, so level 3 must show "4".
        for (int level = 0; level <= MergeSystem::MonsterData::GetMaxLevelOfType(kind); ++level) {
            engine::GameObject& monster = Copy(kind, level);
            EXPECT_EQ(monster.GetComponent<FightSystem::Monsters::Monster>()->Level(), level);
            const Look look = LookOf(monster);
            EXPECT_EQ(look.badge, std::to_string(level + 1)) << level;
            if (!looks.empty()) {
                // Each merge makes a bigger monster with a part more than the one before.
                EXPECT_GT(look.size, looks.back().size) << level;
                EXPECT_GT(look.parts.size(), looks.back().parts.size()) << level;
            }
            // Compares with all the earlier levels of the kind, not only with the one just before,
            // which is what looks.back() covers.
            for (const Look& other : looks) {
                EXPECT_FALSE(look == other) << level;
            }
            looks.push_back(look);
        }
    }
}

TEST_F(MonsterLooksTest, TheTwoKindsShareNoBodyColourAndNoBodyShape) {
    std::set<std::string> bodies[2];
    std::set<engine::render::MeshShape> shapes[2];
    // The loop number serves both as array index and as enum value, so it relies on the two attack
    // types having the values 0 and 1.
    for (int kind = 0; kind < 2; ++kind) {
        for (int level = 0; level < 10; ++level) {
            engine::GameObject& monster = Copy(static_cast<MonsterAttackType>(kind), level);
            const auto* body = monster.transform()
                                   .Find("Visual/Model/Body")
                                   ->GetComponent<engine::render::MeshRenderer>();
            const engine::Vec4 color = body->Color();
            // No separator is needed between the numbers: std::to_string writes six decimals for
            // each, so different colours cannot run together into the same string.
            bodies[kind].insert(std::to_string(color.x) + std::to_string(color.y) +
                                std::to_string(color.z));
            shapes[kind].insert(body->Shape());
        }
    }
    // A set drops repeats, so a size of 10 means that all ten levels have their own body colour.
    // Shapes may repeat within a kind, only not across the two.
    EXPECT_EQ(bodies[0].size(), 10u);
    EXPECT_EQ(bodies[1].size(), 10u);
    for (const std::string& color : bodies[0]) {
        EXPECT_FALSE(bodies[1].contains(color)) << color;
    }
    for (engine::render::MeshShape shape : shapes[0]) {
        EXPECT_FALSE(shapes[1].contains(shape));
    }
}

}  // namespace
