/*
 * Checks how the catalogue finds a monster's data by kind and level. A pool holds packs in order,
 * and a lookup takes the first pack of the kind that has an entry array, then uses the level as an
 * index into it. The entries are members of the fixture because packs only point to them.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/MonsterPoolScrObj.h"

namespace {

using MergeSystem::MonsterAttackType;
using MergeSystem::MonsterData;
using MergeSystem::MonsterDataScrObj;
using MergeSystem::MonsterPack;
using MergeSystem::MonsterPoolScrObj;

class MonsterPoolScrObjTest : public ::testing::Test {
  protected:
    // Every entry is Melee, even those placed in Ranged packs, so a lookup that succeeds there
    // went by the pack's kind. The name tells the entries apart.
    MonsterDataScrObj Entry(const char* name) {
        return MonsterDataScrObj(MonsterData(10, 1, nullptr, MonsterAttackType::Melee, name));
    }
    const char* Lookup(const MonsterPoolScrObj& pool, MonsterAttackType kind, int level) {
        // Starts from a pointer that is not null, so a failed lookup must clear it for the check
        // below to hold.
        const MonsterData* data = &unset;
        const bool found = pool.TryGetMonsterData(kind, level, data);
        EXPECT_EQ(found, data != nullptr);
        return found ? data->Name().c_str() : nullptr;
    }

    MonsterData unset;
    MonsterDataScrObj a0 = Entry("a0"), a1 = Entry("a1"), b0 = Entry("b0"), b1 = Entry("b1"),
                      b2 = Entry("b2");
    MonsterDataScrObj empty;
};

TEST_F(MonsterPoolScrObjTest, FindsTheEntryAtTheLevelOfTheFirstPackOfTheKind) {
    // The second Melee pack has b2 at level 2, yet that level must miss: an empty entry in the
    // first pack does not send the search on to the next.
    const MonsterPoolScrObj pool(std::vector<MonsterPack>{
        MonsterPack(MonsterAttackType::Melee, MonsterPack::Entries{&a0, &a1, &empty, nullptr}),
        MonsterPack(MonsterAttackType::Melee, MonsterPack::Entries{&b0, &b1, &b2}),
    });
    EXPECT_STREQ(Lookup(pool, MonsterAttackType::Melee, 0), "a0");
    EXPECT_STREQ(Lookup(pool, MonsterAttackType::Melee, 1), "a1");
    EXPECT_EQ(Lookup(pool, MonsterAttackType::Melee, 2), nullptr) << "asset without data";
    EXPECT_EQ(Lookup(pool, MonsterAttackType::Melee, 3), nullptr) << "missing asset";
    EXPECT_EQ(Lookup(pool, MonsterAttackType::Melee, 4), nullptr) << "level equal to the length";
    EXPECT_EQ(Lookup(pool, MonsterAttackType::Melee, -1), nullptr);
    EXPECT_EQ(Lookup(pool, MonsterAttackType::Ranged, 0), nullptr) << "no pack of the kind";
}

TEST_F(MonsterPoolScrObjTest, APackWithoutAnEntryArrayIsSkipped) {
    // The first Ranged pack has no array at all, so the search passes over it and level 1 finds b1
    // in the third pack.
    const MonsterPoolScrObj pool(std::vector<MonsterPack>{
        MonsterPack(MonsterAttackType::Ranged, std::nullopt),
        MonsterPack(MonsterAttackType::Melee, MonsterPack::Entries{&a0}),
        MonsterPack(MonsterAttackType::Ranged, MonsterPack::Entries{&b0, &b1}),
    });
    EXPECT_STREQ(Lookup(pool, MonsterAttackType::Ranged, 1), "b1");
    EXPECT_STREQ(Lookup(pool, MonsterAttackType::Melee, 0), "a0");
}

TEST_F(MonsterPoolScrObjTest, ACatalogueWithoutPacksHasNothing) {
    EXPECT_EQ(Lookup(MonsterPoolScrObj(), MonsterAttackType::Ranged, 0), nullptr);
    EXPECT_EQ(Lookup(MonsterPoolScrObj(std::vector<MonsterPack>{}), MonsterAttackType::Melee, 0),
              nullptr);
}

TEST(MonsterDataTest, TheHighestLevelIsNineForEveryKind) {
    EXPECT_EQ(MonsterData::GetMaxLevelOfType(MonsterAttackType::Ranged), 9);
    EXPECT_EQ(MonsterData::GetMaxLevelOfType(MonsterAttackType::Melee), 9);
}

}  // namespace
