#pragma once

#include <deque>
#include <memory>

#include "catalogue/MonsterDataScrObj.h"
#include "catalogue/MonsterPoolScrObj.h"
#include "content/board/BoardData.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace content {

/// The board phase's data assets for one run: its data, the monster catalogue with one
/// template per kind and level, and the cell marker template. Made the first time a level
/// template asks for them; they live for the run, so every level shares one catalogue.
class BoardAssets : public engine::SceneService {
  public:
    explicit BoardAssets(engine::Scene& scene);

    static BoardAssets& Of(engine::Scene& scene) { return scene.Service<BoardAssets>(); }

    const BoardData& Data() const { return data_; }
    const MergeSystem::MonsterPoolScrObj* MonsterPool() const { return &pool_; }
    /// The marker under every cell: a tile on the "Point" layer with the merge and purchase
    /// effects.
    const engine::TemplatePtr& MarkTemplate() const { return markTemplate_; }

  private:
    void BuildCatalogue();

    BoardData data_;
    /// The entries, referred to by the catalogue and by their templates; a deque keeps them put.
    std::deque<MergeSystem::MonsterDataScrObj> entries_;
    MergeSystem::MonsterPoolScrObj pool_;
    engine::TemplatePtr damageTextTemplate_;
    engine::TemplatePtr markTemplate_;
};

}  // namespace content
