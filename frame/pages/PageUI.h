#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "frame/pages/IPageUIController.h"
#include "frame/pages/PageParameter.h"

namespace GameFrame {

/// The base of every page: a set of element objects shown and hidden together, and the switcher
/// found on the page's parent object.
class PageUI : public engine::Component {
  public:
    struct Authoring {
        /// The page's element objects, shown and hidden with it; every one set.
        std::vector<engine::Ref<engine::GameObject>> uIElement;
    };
    /// Pages that author more embed this in their own Authoring and call it first.
    void Configure(const Authoring& authoring);

    /// True while the page is shown.
    bool isActivated = false;

    /// The switcher on the page's direct parent when the page was created; null if none.
    IPageUIController* PageController() const;

    /// Shows or hides the page. Overrides call this first; their own work runs also when it
    /// returned early because the page already was in that state.
    virtual void SetActivate(bool value, const PageParameters& parameters);
    /// Shows the page again without parameters.
    virtual void ReOpen();

    /// Hooks for a loading bar of the authoring data; they do nothing.
    void StartLoadBar() {}
    void StopLoadBar() {}

    void Awake() override;

  protected:
    /// Hides every element object.
    void DeactivatedElement();

  private:
    void SetElementsActive(bool active);

    std::vector<engine::Ref<engine::GameObject>> _uIElement;
    engine::Ref<IPageUIController> _pageController;
};

}  // namespace GameFrame
