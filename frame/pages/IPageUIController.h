#pragma once

#include <typeinfo>

#include "frame/pages/PageParameter.h"

namespace GameFrame {

class PageUI;

/// What a page knows of its switcher.
class IPageUIController {
  public:
    virtual ~IPageUIController() = default;

    /// The page shown last; null before the first switch.
    virtual PageUI* CurrentActivePage() const = 0;
    /// Shows the page whose class is exactly pageClass, hides every other.
    virtual void SwitchPageOn(const std::type_info& pageClass,
                              const PageParameters& parameters) = 0;
    /// Returns to the page below the top of the history.
    virtual void SwitchPageBack() = 0;

    template <class T>
    void SwitchPageOn(const PageParameters& parameters) {
        SwitchPageOn(typeid(T), parameters);
    }
};

}  // namespace GameFrame
