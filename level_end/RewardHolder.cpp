#include "level_end/RewardHolder.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/fx/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr const char* kEmissionKeyword = "_EMISSION";

}  // namespace

void RewardHolder::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.bodyTransform && authoring.rewardBody,
                  "reward model: its root and its shown part are required");
    _bodyTransform.Reset(authoring.bodyTransform);
    _rewardBody.Reset(authoring.rewardBody);
}

void RewardHolder::ShowReward() {
    if (engine::GameObject* body = _rewardBody.Get()) {
        body->SetActive(true);
    }
}

void RewardHolder::HideReward() {
    if (engine::GameObject* body = _rewardBody.Get()) {
        body->SetActive(false);
    }
}

void RewardHolder::SetUpForPreview(bool isWin, bool rememberTexture) {
    if (rememberTexture) {
        _textureRewardList.clear();
    }
    engine::GameObject* body = _bodyTransform.Get();
    if (body == nullptr) {
        return;
    }
    for (engine::render::MeshRenderer* renderer :
         body->GetComponentsInChildren<engine::render::MeshRenderer>()) {
        const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
        if (!material) {
            engine::Log::Info("Reward model renderer has no material: " +
                              renderer->gameObject().Name());
            continue;
        }
        if (rememberTexture) {
            _textureRewardList.push_back(material->MainTexture());
        }
        if (isWin) {
            material->EnableKeyword(kEmissionKeyword);
        } else {
            material->DisableKeyword(kEmissionKeyword);
        }
    }
}
