#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

class Hearing {
  public:
    virtual ~Hearing() = default;
};
class Part : public engine::Component {};
class Wheel : public Part {};
class Horn : public Part, public Hearing {};

using ComponentSearchTest = SceneFixture;

// Searches answer by class (a base class, an interface beside Component) the same after the
// first answer for a class was remembered.
TEST_F(ComponentSearchTest, ComponentsAreFoundByEveryClassTheyAreAndNoOther) {
    engine::GameObject& object = scene().CreateObject("Car");
    Wheel& wheel = object.AddComponent<Wheel>();
    Horn& horn = object.AddComponent<Horn>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object.GetComponent<Part>(), &wheel);
        EXPECT_EQ(object.GetComponents<Part>(), (std::vector<Part*>{&wheel, &horn}));
        EXPECT_EQ(object.GetComponent<Horn>(), &horn);
        EXPECT_EQ(object.GetComponent<Hearing>(), static_cast<Hearing*>(&horn));
        EXPECT_EQ(scene().CreateObject("Bare").GetComponent<Wheel>(), nullptr);
    }
}

// Scene-wide searches and the root-canvas answer are kept between changes of the hierarchy:
// each change that can alter them must be seen at once.
TEST_F(ComponentSearchTest, KeptAnswersFollowEveryChangeOfTheHierarchy) {
    engine::GameObject& outer = scene().CreateObject("Outer");
    engine::GameObject& inner = scene().CreateObject("Inner");
    auto& innerCanvas = inner.AddComponent<engine::ui::Canvas>();
    EXPECT_TRUE(innerCanvas.IsRootCanvas());
    EXPECT_EQ(scene().FindObjectOfType<engine::ui::Canvas>(), &innerCanvas);

    auto& outerCanvas = outer.AddComponent<engine::ui::Canvas>();  // a component added
    EXPECT_EQ(scene().FindObjectsOfType<engine::ui::Canvas>().size(), 2u);
    EXPECT_EQ(scene().FindObjectOfType<engine::ui::Canvas>(), &outerCanvas);  // depth first

    inner.SetParent(&outer);  // a new parent
    EXPECT_FALSE(innerCanvas.IsRootCanvas());
    inner.SetParent(nullptr);
    EXPECT_TRUE(innerCanvas.IsRootCanvas());
    inner.SetParent(&outer);

    outer.SetActive(false);  // activation is read afresh, not kept
    EXPECT_EQ(scene().FindObjectOfType<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<engine::ui::Canvas>(true), &outerCanvas);
    outer.SetActive(true);

    scene().DestroyImmediate(outerCanvas);  // a component destroyed
    EXPECT_TRUE(innerCanvas.IsRootCanvas());
    EXPECT_EQ(scene().FindObjectsOfType<engine::ui::Canvas>(),
              (std::vector<engine::ui::Canvas*>{&innerCanvas}));

    scene().DestroyImmediate(outer);  // an object destroyed with its children
    EXPECT_EQ(scene().FindObjectOfType<engine::ui::Canvas>(true), nullptr);
}

// Searches of different classes are kept apart: a change is seen by the searches of every
// class the changed component is (its own, a base class), also deep in a moved or destroyed
// subtree, whatever other searches were made anew meanwhile.
TEST_F(ComponentSearchTest, EachClassSearchSeesChangesToComponentsOfThatClass) {
    engine::GameObject& first = scene().CreateObject("First");
    engine::GameObject& second = scene().CreateObject("Second");
    engine::GameObject& deep = scene().CreateObject("Deep", &scene().CreateObject("Mid", &second));
    Wheel& wheel = deep.AddComponent<Wheel>();
    auto parts = [&] { return scene().FindObjectsOfType<Part>(true); };
    auto horns = [&] { return scene().FindObjectsOfType<Horn>(true); };
    EXPECT_EQ(parts(), (std::vector<Part*>{&wheel}));
    EXPECT_TRUE(horns().empty());

    first.AddComponent<engine::ui::Canvas>();  // another class: read afresh, the same answer
    EXPECT_EQ(scene().FindObjectsOfType<engine::ui::Canvas>().size(), 1u);
    Horn& horn = first.AddComponent<Horn>();
    EXPECT_EQ(parts(), (std::vector<Part*>{&horn, &wheel}));
    EXPECT_EQ(horns(), (std::vector<Horn*>{&horn}));

    deep.Parent()->SetParent(nullptr);  // the wheel's branch moves to the end of the roots
    engine::GameObject& last = scene().CreateObject("Last");
    Wheel& lastWheel = last.AddComponent<Wheel>();
    deep.Parent()->SetParent(&last);  // and then below the last root, after its wheel
    EXPECT_EQ(parts(), (std::vector<Part*>{&horn, &lastWheel, &wheel}));

    scene().DestroyImmediate(last);  // both wheels go with their object and its children
    EXPECT_EQ(parts(), (std::vector<Part*>{&horn}));
    EXPECT_EQ(horns(), (std::vector<Horn*>{&horn}));
    scene().DestroyImmediate(horn);
    EXPECT_TRUE(parts().empty());
    EXPECT_TRUE(horns().empty());
}

}  // namespace
