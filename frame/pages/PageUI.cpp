/*
 * Shows and hides a page by switching its element objects, while the page's own object is left
 * alone. A flag remembers the state, so that a repeated request changes nothing.
 */
#include "frame/pages/PageUI.h"

#include "engine/core/Assert.h"

namespace GameFrame {

void PageUI::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    for (const engine::Ref<engine::GameObject>& element : authoring.uIElement) {
        ENGINE_ASSERT(element, "a page's element object is not set");
    }
    _uIElement = authoring.uIElement;
}

IPageUIController* PageUI::PageController() const {
    return _pageController.Get();
}

void PageUI::Awake() {
    if (engine::GameObject* parent = gameObject().Parent()) {
        _pageController.Reset(parent->GetComponent<IPageUIController>());
    }
    // Goes around SetActivate on purpose: the flag is already false, so SetActivate(false) would
    // return early and leave elements that were authored active on screen.
    DeactivatedElement();
}

void PageUI::SetActivate(bool value, const PageParameters& /*parameters*/) {
    if (value == isActivated) {
        return;
    }
    SetElementsActive(value);
    isActivated = value;
}

// Does not test the flag, so the elements are switched on even if the page already counts as
// shown.
void PageUI::ReOpen() {
    SetElementsActive(true);
    isActivated = true;
}

void PageUI::DeactivatedElement() {
    SetElementsActive(false);
}

void PageUI::SetElementsActive(bool active) {
    for (const engine::Ref<engine::GameObject>& element : _uIElement) {
        if (engine::GameObject* object = element.Get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace GameFrame
