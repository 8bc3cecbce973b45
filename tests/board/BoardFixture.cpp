/*
 * Builds a small monster catalogue for tests and keeps the board's saved state apart from one test
 * to the next. The catalogue fills its entries once, each with a template that points back at the
 * entry, and then builds a pool of pointers to them; taking an entry out only clears a flag and
 * rebuilds the pool. The fixture resets the shared MonstersVM around each test and reads or writes
 * the save file directly.
 */
#include "tests/board/BoardFixture.h"

#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "units/Monster.h"

namespace board_testing {

using MergeSystem::MonsterAttackType;

namespace {

// First index into entries_ and present_; a kind other than Ranged lands in row 1.
std::size_t KindIndex(MonsterAttackType kind) {
    return kind == MonsterAttackType::Ranged ? 0 : 1;
}

// The lambda copies the name, kind, level and entry pointer, but not the entry itself. The entry
// must therefore outlive the template and may still be unfilled when the template is made.
engine::TemplatePtr MonsterTemplate(const std::string& name,
                                    const MergeSystem::MonsterDataScrObj* entry,
                                    MonsterAttackType kind, int level) {
    return engine::MakeTemplate(name, [=](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(name);
        FightSystem::Monsters::Monster::Authoring authoring;
        authoring.kind = kind;
        authoring.level = level;
        authoring.monsterData = entry;
        root.AddComponent<FightSystem::Monsters::Monster>(authoring);
        return root;
    });
}

}  // namespace

TestCatalogue::TestCatalogue() : TestCatalogue(&MonsterTemplate, 0.0f) {}

TestCatalogue::TestCatalogue(TemplateMaker makeTemplate, float extraHealth) {
    for (MonsterAttackType kind : {MonsterAttackType::Ranged, MonsterAttackType::Melee}) {
        for (int level = 0; level < kLevels; ++level) {
            auto& entry = entries_[KindIndex(kind)][static_cast<std::size_t>(level)];
            const std::string name =
                std::string(MergeSystem::MonsterAttackTypeName(kind)) + std::to_string(level);
            // With extraHealth 0.5, level 3 gets 10 × 4 + 0.5 = 40.5 health and 4 damage. The
            // template receives the entry's address before SetMonsterData fills it, which works
            // because nothing is instantiated here.
            entry.SetMonsterData(MergeSystem::MonsterData(
                10.0f * static_cast<float>(level + 1) + extraHealth, static_cast<float>(level + 1),
                makeTemplate(name, &entry, kind, level), kind, name));
            present_[KindIndex(kind)][static_cast<std::size_t>(level)] = true;
        }
    }
    Rebuild();
}

// The level must be 0 to kLevels - 1. Entry still returns the removed entry, and Pool keeps its
// address because pool_ is assigned in place.
void TestCatalogue::Remove(MonsterAttackType kind, int level) {
    present_[KindIndex(kind)][static_cast<std::size_t>(level)] = false;
    Rebuild();
}

const MergeSystem::MonsterDataScrObj& TestCatalogue::Entry(MonsterAttackType kind,
                                                           int level) const {
    return entries_[KindIndex(kind)][static_cast<std::size_t>(level)];
}

void TestCatalogue::Rebuild() {
    std::vector<MergeSystem::MonsterPack> packs;
    for (MonsterAttackType kind : {MonsterAttackType::Ranged, MonsterAttackType::Melee}) {
        MergeSystem::MonsterPack::Entries list;
        for (int level = 0; level < kLevels; ++level) {
            const bool present = present_[KindIndex(kind)][static_cast<std::size_t>(level)];
            // A missing entry leaves a null in its slot, so the index stays equal to the level:
            // without level 3, level 4 is still at index 4.
            list.push_back(present ? &Entry(kind, level) : nullptr);
        }
        packs.emplace_back(kind, list);
    }
    pool_ = MergeSystem::MonsterPoolScrObj(packs);
}

BoardFixture::BoardFixture() {
    MonstersVM::ResetForTests();
}

BoardFixture::~BoardFixture() {
    MonstersVM::ResetForTests();
}

void BoardFixture::TearDown() {
    SceneFixture::TearDown();
    // Reset again after the scene is down, so nothing done during its teardown stays in the
    // view-model.
    MonstersVM::ResetForTests();
}

std::filesystem::path BoardFixture::SaveFile() const {
    return dataFolder() / "Saves" / "Monsters.txt";
}

std::optional<std::string> BoardFixture::ReadSaveFile() const {
    // Binary mode keeps line ends as they are on disk, so tests can compare exact content.
    std::ifstream in(SaveFile(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BoardFixture::WriteSaveFile(const std::string& text) const {
    std::filesystem::create_directories(SaveFile().parent_path());
    // Replaces earlier content; the temporary stream closes at the end of the statement, so the
    // file is complete for the next reader.
    std::ofstream(SaveFile(), std::ios::binary) << text;
}

void BoardFixture::RestartGame() {
    Restart();
    MonstersVM::ResetForTests();
}

}  // namespace board_testing
