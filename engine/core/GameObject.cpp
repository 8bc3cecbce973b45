/*
 * Hands activation, reparenting and component attachment to the owning scene, passing this object
 * along, so those changes take effect there; only the layer is written here, on this object and
 * then down through its whole subtree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (GameObject* child : transform_.Children()) {
        child->SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active) {
    scene_.SetActive(*this, active);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    scene_.SetParent(*this, parent, keepWorld);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    scene_.Attach(*this, std::move(component));
}

}  // namespace engine
