/*
 * Picks one look at random on the first frame, shows its object and hands it to the character,
 * whose Avatar then comes from it.
 */
#include "fight/Eneny/EnemySkinManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "fight/Characters/Character.h"
#include "fight/Skin.h"

namespace FightSystem::Eneny {

void EnemySkinManager::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.character, "EnemySkinManager: no character");
    _character = authoring.character;
    _skins = authoring.skins;
}

void EnemySkinManager::Start() {
    if (_skins.empty()) {
        return;
    }
    // Used as an index as it stands, so the upper bound must be exclusive: three skins give 0 to
    // 2.
    const int index = engine::Random::Global().Range(0, static_cast<int>(_skins.size()));
    Skin* skin = _skins[static_cast<std::size_t>(index)].Get();
    // An empty entry is not drawn again; the character keeps the skin it had.
    if (skin == nullptr) {
        return;
    }
    skin->gameObject().SetActive(true);
    if (Characters::Character* character = _character.Get()) {
        character->SetSkin(skin);
    }
}

}  // namespace FightSystem::Eneny
