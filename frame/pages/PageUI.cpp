/*
 * Shows and hides a page by switching its element objects, while the page's own object is left
 * alone. Awake looks up the switcher on the parent and hides the elements, which matches the
 * initial isActivated of false.
 */
#include "frame/pages/PageUI.h"

namespace GameFrame {

IPageUIController* PageUI::PageController() const {
    // The raw pointer is handed out only while the switcher's life token holds, so it never
    // outlives the component.
    return _pageControllerLife.expired() ? nullptr : _pageController;
}

void PageUI::Awake() {
    if (engine::GameObject* parent = gameObject().Parent()) {
        if (auto* controller = parent->GetComponent<IPageUIController>()) {
            if (const auto* component = dynamic_cast<const engine::Component*>(controller)) {
                _pageController = controller;
                _pageControllerLife = component->LifeToken();
            }
        }
    }
    DeactivatedElement();
}

void PageUI::SetActivate(bool value, const PageParameters& /*parameters*/) {
    if (value == isActivated) {
        return;
    }
    SetElementsActive(value);
    isActivated = value;
}

// Applies the state without comparing it first, so elements hidden one by one come back even if
// the page counts as shown.
void PageUI::ReOpen() {
    SetElementsActive(true);
    isActivated = true;
}

void PageUI::DeactivatedElement() {
    SetElementsActive(false);
}

void PageUI::SetElementsActive(bool active) {
    for (const engine::Ref<engine::GameObject>& element : uIElement) {
        if (engine::GameObject* object = element.Get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace GameFrame
