#pragma once

#include "board/save/MonsterSave.h"
#include "board/save/MonstersVM.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

namespace MergeSystem::UI {

class ShopButton;

/// Walks a new player through the three moves with pointing fingers: buy a monster, merge two
/// equal monsters, start the fight. Until the first merge the second shop button and the start
/// button are hidden. It ends when its component is disabled, which hides every finger.
class MergeTutorial : public engine::Component {
  public:
    /// The finger the tutorial shows now.
    enum class Finger { None, Shop, Merge, Start };

    struct Authoring {
        ShopButton* activeShopButton = nullptr;
        ShopButton* unactiveShopButton = nullptr;
        engine::ui::Button* startButton = nullptr;
        engine::GameObject* shopFinger = nullptr;
        engine::GameObject* mergeFinger = nullptr;
        engine::GameObject* startFinger = nullptr;
    };
    void Configure(const Authoring& authoring);

    /// Starts the tutorial; the starting-army creator calls it on a first run.
    void ActivateTutorial();

    /// The finger shown in the scene now (None when no finger is visible).
    Finger ShownFinger() const;

    /// Length of the grow-into-view animation. [s]
    static constexpr float kAppearanceTime = 0.5f;

    void OnDisable() override;

  private:
    void StartTutorial();
    /// After the first purchase through the active shop button.
    void MergeAnimation();
    /// After the first merge of any kind and level.
    void StartFightAnimation(MonsterSave monsterSave);
    /// Grows an object from nothing to full size.
    void AnimateAppearance(engine::Transform& transformObject);

    engine::Ref<ShopButton> _activeShopButton;
    engine::Ref<ShopButton> _unactiveShopButton;
    engine::Ref<engine::ui::Button> _startButton;
    engine::Ref<engine::GameObject> _shopFinger;
    engine::Ref<engine::GameObject> _mergeFinger;
    engine::Ref<engine::GameObject> _startFinger;
    /// The model lives as long as the process (MonstersVM), so the reference cannot dangle.
    MonstersModel& _monsterModel = MonstersVM::Instance().MonsterModel();
};

}  // namespace MergeSystem::UI
