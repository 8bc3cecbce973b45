#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/save/MonstersVM.h"
#include "catalogue/MonsterDataScrObj.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "engine/core/Template.h"
#include "tests/support/SceneFixture.h"

namespace board_testing {

/// A catalogue of both kinds, levels 0 to 9, whose templates hold a bare Monster. Health is
/// 10 × (level + 1), damage level + 1.
class TestCatalogue {
  public:
    static constexpr int kLevels = 10;

    TestCatalogue();
    // The templates point into this object's entries.
    TestCatalogue(const TestCatalogue&) = delete;
    TestCatalogue& operator=(const TestCatalogue&) = delete;
    /// Leaves the entry of that kind and level out of the catalogue.
    void Remove(MergeSystem::MonsterAttackType kind, int level);

    const MergeSystem::MonsterPoolScrObj* Pool() const { return &pool_; }
    const MergeSystem::MonsterDataScrObj& Entry(MergeSystem::MonsterAttackType kind,
                                                int level) const;

  protected:
    /// Makes the template of one entry from its name, the entry it stands for and its kind and
    /// level.
    using TemplateMaker = engine::TemplatePtr (*)(const std::string& name,
                                                  const MergeSystem::MonsterDataScrObj* entry,
                                                  MergeSystem::MonsterAttackType kind, int level);
    /// A catalogue whose templates come from makeTemplate, each level's health raised by
    /// extraHealth.
    TestCatalogue(TemplateMaker makeTemplate, float extraHealth);

  private:
    void Rebuild();

    std::array<std::array<MergeSystem::MonsterDataScrObj, kLevels>, 2> entries_;
    std::array<std::array<bool, kLevels>, 2> present_{};
    MergeSystem::MonsterPoolScrObj pool_;
};

/// A scene fixture whose board view-model and save folder start afresh with each test.
class BoardFixture : public testing_support::SceneFixture {
  protected:
    BoardFixture();
    ~BoardFixture() override;
    void TearDown() override;

    std::filesystem::path SaveFile() const;
    /// The save file's content, or nothing when there is none.
    std::optional<std::string> ReadSaveFile() const;
    void WriteSaveFile(const std::string& text) const;
    /// A later run of the game, as after a kill at the end of the last frame: new scene and
    /// services, and a fresh view-model that reads the save file again.
    void RestartGame();
};

}  // namespace board_testing
