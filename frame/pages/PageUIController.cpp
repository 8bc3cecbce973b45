/*
 * Shows one page class at a time and remembers the order in which pages were opened. Initialize
 * collects the pages below this object; a switch then hides the pages of other classes, records
 * the target and activates it. Going back drops the newest history entry and reopens the one
 * beneath. Pages are held through handles that are checked before use, as a page may be destroyed
 * in between.
 */
#include "frame/pages/PageUIController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace GameFrame {
namespace {

/// The class name without its namespaces, as the log shows it.
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with std::free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "GameFrame::MainPageUI" is cut after the last "::" to "MainPageUI".
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool IsExactly(const PageUI& page, const std::type_info& pageClass) {
    // typeid on a reference to a polymorphic object gives its runtime class, so a page derived
    // from pageClass does not match.
    return typeid(page) == pageClass;
}

}  // namespace

void PageUIController::Initialize(const PageParameters& /*data*/) {
    pages.clear();
    for (PageUI* page : gameObject().GetComponentsInChildren<PageUI>(false)) {
        pages.emplace_back(page);
    }
    _pagesHistory.clear();
}

void PageUIController::SwitchPageOn(const std::type_info& pageClass,
                                    const PageParameters& parameters) {
    // Checked before anything is hidden, so a request for an unknown class leaves the shown page
    // and the history untouched.
    const bool known = std::any_of(pages.begin(), pages.end(), [&](const engine::Ref<PageUI>& p) {
        return p && IsExactly(*p, pageClass);
    });
    if (!known) {
        engine::Log::Warning("Page UI Controller does not have page of class " +
                             ClassNameOf(pageClass));
        return;
    }
    // Held as a handle because hiding the other pages runs their own code first; the target is
    // activated only after that walk and only if it still exists.
    const engine::Ref<PageUI> target = HideAllBut(pageClass, true);
    if (target) {
        target->SetActivate(true, parameters);
    }
}

void PageUIController::SwitchPageBack() {
    std::erase_if(_pagesHistory, [](const engine::Ref<PageUI>& page) { return !page; });
    // One entry is the page to leave and another the page to return to; with fewer, nothing
    // happens.
    if (_pagesHistory.size() < 2) {
        return;
    }
    engine::Log::Info(_pagesHistory.back()->TypeName());
    _pagesHistory.pop_back();
    PageUI& top = *_pagesHistory.back();
    engine::Log::Info(top.TypeName());
    // Passing false keeps the page from being recorded twice. A history of main, settings loses
    // settings, and main is reopened as the entry already on top.
    const engine::Ref<PageUI> target = HideAllBut(typeid(top), false);
    if (target) {
        // The history holds no parameters, so the page returns with ReOpen and not SetActivate.
        target->ReOpen();
    }
}

PageUI* PageUIController::HideAllBut(const std::type_info& targetClass, bool pushMatches) {
    PageUI* target = nullptr;
    // A copy: a page's activation work may switch pages again.
    const std::vector<engine::Ref<PageUI>> walk = pages;
    for (const engine::Ref<PageUI>& each : walk) {
        PageUI* page = each.Get();
        if (page == nullptr) {
            continue;
        }
        if (IsExactly(*page, targetClass)) {
            // Set during the walk, before the target is activated, so its activation code already
            // finds itself as the current page. If several pages share the class, the last one
            // becomes the target.
            _currentActivePage.Reset(page);
            if (pushMatches) {
                _pagesHistory.emplace_back(page);
            }
            target = page;
        } else {
            page->SetActivate(false, {});
        }
    }
    return target;
}

void PageUIController::Reset(bool isActive) {
    // Only false has an effect: it hides the pages and clears the current one. The page list and
    // the history stay, so going back still works afterwards.
    if (isActive) {
        return;
    }
    const std::vector<engine::Ref<PageUI>> walk = pages;
    for (const engine::Ref<PageUI>& page : walk) {
        if (page) {
            page->SetActivate(false, {});
        }
    }
    _currentActivePage.Reset();
}

// Oldest first. Destroyed pages are left out of the result, but their entries remain until the
// next SwitchPageBack or Initialize.
std::vector<PageUI*> PageUIController::PagesHistory() const {
    std::vector<PageUI*> history;
    for (const engine::Ref<PageUI>& page : _pagesHistory) {
        if (page) {
            history.push_back(page.Get());
        }
    }
    return history;
}

std::vector<PageUI*> PageUIController::Pages() const {
    std::vector<PageUI*> live;
    for (const engine::Ref<PageUI>& page : pages) {
        if (page) {
            live.push_back(page.Get());
        }
    }
    return live;
}

}  // namespace GameFrame
