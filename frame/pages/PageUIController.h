#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/pages/IPageUIController.h"
#include "frame/pages/PageUI.h"

namespace GameFrame {

/// The page switcher: owns the pages below its object, shows one at a time and keeps a
/// history of the pages shown.
class PageUIController : public engine::Component, public IPageUIController {
  public:
    using IPageUIController::SwitchPageOn;

    /// Collects the pages of this object and its active descendants (depth first) and starts
    /// an empty history. The data is not read.
    void Initialize(const PageParameters& data);

    PageUI* CurrentActivePage() const override { return _currentActivePage.Get(); }
    /// Pushes every page of exactly that class on the history and shows the last of them with
    /// the parameters; every other page is asked to hide. A class that no page has changes
    /// nothing and is written to the log.
    void SwitchPageOn(const std::type_info& pageClass, const PageParameters& parameters) override;
    /// Pops the history and re-opens the page below without its activation work. With fewer
    /// than two entries in the history it does nothing.
    void SwitchPageBack() override;
    /// With false, hides every page and forgets the current one; with true, does nothing.
    void Reset(bool isActive);

    /// The pages shown, oldest first.
    std::vector<PageUI*> PagesHistory() const;
    std::vector<PageUI*> Pages() const;

  private:
    /// Hides every page but those of targetClass; returns the last page of that class.
    PageUI* HideAllBut(const std::type_info& targetClass, bool pushMatches);

    engine::Ref<PageUI> _currentActivePage;
    std::vector<engine::Ref<PageUI>> pages;
    std::vector<engine::Ref<PageUI>> _pagesHistory;
};

}  // namespace GameFrame
