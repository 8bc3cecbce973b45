/*
 * Checks that the page switcher shows the requested page, hides the others and can step back
 * through its history. Build makes a switcher with its pages as children, and each page controls
 * one element object whose active flag tells whether the page is shown. The recording pages append
 * to one shared list, so a test can compare the order of the calls as well as the visible result.
 * Switches name a page by its class, and the pages' class hierarchy is there to test how strictly
 * that is matched.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "frame/pages/PageUIController.h"
#include "tests/support/SceneFixture.h"

namespace {

using GameFrame::PageParameters;
using GameFrame::PageUI;
using GameFrame::PageUIController;

// Writes "<Class>:<true|false>:<parameter count>" for every SetActivate and "<Class>:ReOpen".
class RecordingPage : public PageUI {
  public:
    // The entry is added after the base call has finished and does not depend on whether the base
    // changed anything.
    void SetActivate(bool value, const PageParameters& parameters) override {
        PageUI::SetActivate(value, parameters);
        calls->push_back(TypeName() + ":" + (value ? "true" : "false") + ":" +
                         std::to_string(parameters.size()));
    }
    void ReOpen() override {
        PageUI::ReOpen();
        calls->push_back(TypeName() + ":ReOpen");
    }
    // Dereferenced without a check, so it must be set before the page's first SetActivate or
    // ReOpen; AddPage does this right after adding the component.
    std::vector<std::string>* calls = nullptr;
};
class HomePage : public RecordingPage {};
class OptionsPage : public RecordingPage {};
// Derives from HomePage, so a match by dynamic_cast would accept it as a home page; the tests use
// it to show that the switcher does not.
class HomePageVariant : public HomePage {};

class PageUIControllerTest : public testing_support::SceneFixture {
  protected:
    template <class T>
    T& AddPage(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = scene().CreateObject(name, &parent);
        // The element is an object of its own, so its active flag can be read apart from that of
        // the page object.
        engine::GameObject& element = scene().CreateObject(name + "Element", &object);
        T& page = object.AddComponent<T>(GameFrame::PageUI::Authoring{{element}});
        page.calls = &calls;
        elements[&page] = &element;
        return page;
    }

    // A switcher with a home page, an options page and, when asked, a variant of the home page.
    void Build(bool withVariant = false) {
        // Capturing by reference is enough, because the template is instantiated before Build
        // returns.
        const engine::TemplatePtr pages =
            engine::MakeTemplate("Pages", [&](engine::Scene& s) -> engine::GameObject& {
                engine::GameObject& root = s.CreateObject("Pages");
                switcher = &root.AddComponent<PageUIController>();
                home = &AddPage<HomePage>(root, "Home");
                options = &AddPage<OptionsPage>(root, "Options");
                if (withVariant) {
                    variant = &AddPage<HomePageVariant>(root, "Variant");
                }
                return root;
            });
        scene().Instantiate(pages);
        // Initialize gathers the pages that exist at that moment, so it comes after the
        // instantiation.
        switcher->Initialize({});
    }

    // Reads the element's flag and not isActivated, so a test can catch the two disagreeing. A
    // page that AddPage did not make has no entry, and at() throws for it.
    bool Shown(const PageUI& page) const { return elements.at(&page)->ActiveSelf(); }

    std::map<const PageUI*, engine::GameObject*> elements;

    std::vector<std::string> calls;
    PageUIController* switcher = nullptr;
    HomePage* home = nullptr;
    OptionsPage* options = nullptr;
    HomePageVariant* variant = nullptr;
};

TEST_F(PageUIControllerTest, PagesStartHiddenAndKnowTheSwitcherOfTheirParent) {
    Build();
    EXPECT_FALSE(Shown(*home));
    EXPECT_FALSE(home->isActivated);
    EXPECT_EQ(home->PageController(), switcher);
    EXPECT_EQ(switcher->CurrentActivePage(), nullptr);
}

TEST_F(PageUIControllerTest, ASwitchShowsTheTargetAndAsksEveryOtherPageToHide) {
    Build();
    switcher->SwitchPageOn<OptionsPage>({true, 3});

    // The other page is hidden first and gets no parameters, hence the 0; the target then gets
    // both values passed to the switch, hence the 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"HomePage:false:0", "OptionsPage:true:2"}));
    EXPECT_TRUE(Shown(*options));
    EXPECT_FALSE(Shown(*home));
    EXPECT_EQ(switcher->CurrentActivePage(), options);
}

TEST_F(PageUIControllerTest, SwitchingToTheShownPageRunsItsActivationAgainAndPushesIt) {
    Build();
    switcher->SwitchPageOn<HomePage>({});
    switcher->SwitchPageOn<HomePage>({});

    // Each switch makes two calls. The home page is not hidden before its second activation, and
    // the history holds it twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"OptionsPage:false:0", "HomePage:true:0",
                                               "OptionsPage:false:0", "HomePage:true:0"}));
    EXPECT_TRUE(Shown(*home));
    EXPECT_EQ(switcher->PagesHistory(), (std::vector<PageUI*>{home, home}));
}

TEST_F(PageUIControllerTest, OnlyAPageOfExactlyTheClassMatches) {
    Build(true);
    switcher->SwitchPageOn<HomePage>({});
    EXPECT_TRUE(Shown(*home));
    // The variant is a HomePage by inheritance, yet it is hidden like any other page that was not
    // asked for.
    EXPECT_FALSE(Shown(*variant));

    switcher->SwitchPageOn<HomePageVariant>({});
    EXPECT_FALSE(Shown(*home));
    EXPECT_TRUE(Shown(*variant));
}

TEST_F(PageUIControllerTest, BackReOpensThePageBelowWithoutItsActivationWork) {
    Build();
    switcher->SwitchPageOn<HomePage>({});
    switcher->SwitchPageOn<OptionsPage>({});
    switcher->SwitchPageOn<HomePage>({true});
    EXPECT_EQ(switcher->PagesHistory(), (std::vector<PageUI*>{home, options, home}));

    // Both records are cleared, so the checks see only what the step back writes.
    calls.clear();
    engine::Log::Clear();
    switcher->SwitchPageBack();

    EXPECT_EQ(calls, (std::vector<std::string>{"HomePage:false:0", "OptionsPage:ReOpen"}));
    EXPECT_TRUE(Shown(*options));
    EXPECT_EQ(switcher->CurrentActivePage(), options);
    // The step back removes the top entry, turning home, options, home into home, options, and the
    // new top is reopened.
    EXPECT_EQ(switcher->PagesHistory(), (std::vector<PageUI*>{home, options}));
    EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{"HomePage", "OptionsPage"}));
}

TEST_F(PageUIControllerTest, BackWithFewerThanTwoEntriesDoesNothing) {
    Build();
    // Tried with an empty history first and then with a single entry, which must stay because
    // there is no page below it.
    switcher->SwitchPageBack();
    switcher->SwitchPageOn<HomePage>({});
    calls.clear();
    switcher->SwitchPageBack();

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(switcher->CurrentActivePage(), home);
    EXPECT_EQ(switcher->PagesHistory().size(), 1u);
}

TEST_F(PageUIControllerTest, ASwitchToAClassWithoutPageChangesNothingAndIsLogged) {
    Build();
    switcher->SwitchPageOn<HomePage>({});
    calls.clear();
    // The variant was not built, and its base class page does not stand in for it. The empty call
    // list shows that the target is looked up before any page is hidden.
    switcher->SwitchPageOn<HomePageVariant>({});

    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Shown(*home));
    EXPECT_EQ(switcher->CurrentActivePage(), home);
    EXPECT_TRUE(engine::Log::Contains("does not have page of class HomePageVariant"));
}

TEST_F(PageUIControllerTest, ResetWithFalseHidesEveryPageAndForgetsTheCurrentOne) {
    Build();
    switcher->SwitchPageOn<OptionsPage>({});
    // With true the shown page stays as it is, so the hiding below is due to the false.
    switcher->Reset(true);
    EXPECT_TRUE(Shown(*options));

    switcher->Reset(false);
    EXPECT_FALSE(Shown(*options));
    EXPECT_EQ(switcher->CurrentActivePage(), nullptr);
}

TEST_F(PageUIControllerTest, InitializeCollectsOnlyPagesThatAreActiveThen) {
    Build(true);
    variant->gameObject().SetActive(false);
    // The second Initialize rebuilds the list instead of adding to it: home and options appear
    // once each, in the order they were created.
    switcher->Initialize({});
    EXPECT_EQ(switcher->Pages(), (std::vector<PageUI*>{home, options}));
    EXPECT_TRUE(switcher->PagesHistory().empty());
}

TEST_F(PageUIControllerTest, ReOpenShowsThePageUnconditionally) {
    Build();
    home->isActivated = true;  // claims to be shown while its elements are hidden
    // The flag already says true, so SetActivate sees no change and leaves the elements hidden;
    // ReOpen shows them without asking the flag.
    home->SetActivate(true, {});
    EXPECT_FALSE(Shown(*home));
    home->ReOpen();
    EXPECT_TRUE(Shown(*home));
    EXPECT_TRUE(home->isActivated);
}

}  // namespace
