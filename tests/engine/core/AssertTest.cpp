/*
 * Checks the engine's contract assertions from both sides. One test breaks each rule on purpose in
 * a death test and expects the program to stop with the matching message: using a dead or unset
 * handle, configuring too late, adding a component twice, pointing a handle at a foreign object,
 * copying an empty template. The other follows the rules and must run through.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {

class Tool : public engine::Component {
  public:
    struct Authoring {
        int power = 0;
    };
    void Configure(const Authoring& authoring) {
        // Comes before the value is copied, so a component that is already awake stops here and is
        // left unchanged.
        ExpectAuthoringBeforeAwake();
        power = authoring.power;
    }
    int power = 0;
};

class Body : public engine::Component {
  public:
    static constexpr bool kOnePerObject = true;
};

/// An interface implemented by something that is no engine object.
class Shape {
  public:
    virtual ~Shape() = default;
};
class LooseShape : public Shape {};

class AssertTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if !MERGELINGS_ASSERTS
        // A skip in SetUp also keeps the test body from running, so no death is expected where the
        // checks do not exist.
        GTEST_SKIP() << "engine contract checks are compiled out of this build";
#endif
        // Death tests run the scene in a fresh process: safe beside the test binary's threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(AssertTest, BrokenEngineContractsStopWithTheirMessage) {
    // The block runs in a child process, so its crash leaves this one alone. The test passes only
    // if the child dies and its error output contains the text given.
    EXPECT_DEATH(
        {
            engine::Scene scene;
            engine::GameObject& object = scene.CreateObject("Gone");
            engine::Ref<engine::GameObject> handle(object);
            scene.DestroyImmediate(object);
            (void)handle->Name();
        },
        "dereferenced a handle whose target is destroyed");
    EXPECT_DEATH(
        {
            engine::Scene scene;
            engine::Ref<Tool> unset;
            (void)(*unset).power;
        },
        "dereferenced a handle");
    // The object is active, so the tool wakes as soon as it is added and Configure comes too late.
    EXPECT_DEATH(
        {
            engine::Scene scene;
            Tool& tool = scene.CreateObject("Live").AddComponent<Tool>();
            tool.Configure({3});
        },
        "authoring applied after the component woke");
    EXPECT_DEATH(
        {
            engine::Scene scene;
            engine::GameObject& object = scene.CreateObject("Twice");
            object.AddComponent<Body>();
            object.AddComponent<Body>();
        },
        "added twice");
    EXPECT_DEATH(
        {
            LooseShape loose;
            engine::Ref<Shape> handle(static_cast<Shape*>(&loose));
        },
        "points at no engine object or component");
    EXPECT_DEATH(
        {
            engine::Scene scene;
            scene.Instantiate(engine::TemplatePtr());
        },
        "copied a template that is not set");
}

TEST_F(AssertTest, KeptContractsPass) {
    engine::Scene scene;
    engine::GameObject& hidden = scene.CreateObject("Hidden");
    // Switched off before the tool is added, because a component on an inactive object does not
    // wake and can still be configured.
    hidden.SetActive(false);
    Tool& configuredAsleep = hidden.AddComponent<Tool>();
    configuredAsleep.Configure({2});  // not awake yet: allowed
    EXPECT_EQ(configuredAsleep.power, 2);
    hidden.AddComponent<Body>();
    scene.CreateObject("Other").AddComponent<Body>();  // one on each object
    engine::Ref<Tool> handle(configuredAsleep);
    EXPECT_EQ(handle->power, 2);
}

}  // namespace
