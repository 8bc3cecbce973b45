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

}  // namespace
