/*
 * Pins down when the engine calls a component's hooks and when handles to destroyed objects turn
 * empty. Several tests attach a recorder that writes its label and the hook's name into the
 * fixture's shared list, act on the scene and compare the whole list, so that a missing, extra or
 * misplaced call fails. Awake and OnEnable run as soon as an enabled component is added to an
 * active object, while Start waits for a frame, so the list is often cleared between the setup and
 * the step under study. Other tests cover physics timing, searches, copies built from templates
 * and hooks declared at different levels of a class hierarchy.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// Writes "<label>:<hook>" for every hook the engine calls.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& calls, std::string label)
        : calls_(calls), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordFrames) {
            Note("Update");
        }
    }
    void LateUpdate() override {
        if (recordFrames) {
            Note("LateUpdate");
        }
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // While this is false, Update and LateUpdate leave no entry, so a test can step frames and
    // still compare only the creation and destruction hooks.
    bool recordFrames = false;
    // Counted here instead of noted in the list, so physics steps do not disturb a comparison of
    // hook order.
    int fixedUpdates = 0;

  private:
    void Note(const char* hook) { calls_.push_back(label_ + ":" + hook); }
    std::vector<std::string>& calls_;
    std::string label_;
};

class LifecycleTest : public SceneFixture {
  protected:
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, TemplateCopyRunsHooksDepthFirstAfterTheWholeTreeIsBuilt) {
    bool builtBeforeAnyHook = false;
    const engine::TemplatePtr level =
        engine::MakeTemplate("Level", [&](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateObject("Level");
            root.AddComponent<Recorder>(calls, "root.a");
            engine::GameObject& grid = s.CreateObject("Grid", &root);
            grid.AddComponent<Recorder>(calls, "grid");
            engine::GameObject& army = s.CreateObject("Army", &root);
            army.AddComponent<Recorder>(calls, "army");
            root.AddComponent<Recorder>(calls, "root.b");
            // Four recorders have been added by now. Outside a template build each would already
            // have noted its Awake, so an empty list shows that the hooks wait for the builder to
            // finish.
            builtBeforeAnyHook = calls.empty();
            return root;
        });
    scene().Instantiate(level);
    EXPECT_TRUE(builtBeforeAnyHook);
    // root.b was added after both children, yet its hooks precede theirs: all components of an
    // object come first, then its children in order. Each component gets Awake and OnEnable as a
    // pair, before the next one wakes.
    const std::vector<std::string> expected = {
        "root.a:Awake", "root.a:OnEnable", "root.b:Awake", "root.b:OnEnable",
        "grid:Awake",   "grid:OnEnable",   "army:Awake",   "army:OnEnable"};
    EXPECT_EQ(calls, expected);

    calls.clear();
    StepFrames(1);
    const std::vector<std::string> starts = {"root.a:Start", "root.b:Start", "grid:Start",
                                             "army:Start"};
    EXPECT_EQ(calls, starts);
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndLateUpdateAfterUpdate) {
    engine::GameObject& object = scene().CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(calls, "r");
    recorder.recordFrames = true;
    StepFrames(2);
    const std::vector<std::string> expected = {
        "r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:Update", "r:LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ChildUnderInactiveParentIsCreatedOnlyWhenTheParentIsShown) {
    engine::GameObject& parent = scene().CreateObject("Parent");
    parent.SetActive(false);
    engine::GameObject& child = scene().CreateObject("Child", &parent);
    child.AddComponent<Recorder>(calls, "child");
    // The child's own active flag was never touched; the hidden parent alone holds back even Awake
    // through these frames.
    StepFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Start is not listed because no frame runs after the parent is shown.
    const std::vector<std::string> shown = {"child:Awake", "child:OnEnable"};
    EXPECT_EQ(calls, shown);

    calls.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake belongs to the first showing only, so hiding and showing again repeats just the
    // disable and enable pair.
    const std::vector<std::string> toggled = {"child:OnDisable", "child:OnEnable"};
    EXPECT_EQ(calls, toggled);
}

TEST_F(LifecycleTest, EnablingAndDisablingTheComponentCallsItsHooksOnce) {
    engine::GameObject& object = scene().CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(calls, "r");
    // Drops the Awake and OnEnable that adding the component has already noted.
    calls.clear();
    recorder.SetEnabled(false);
    // Setting the state it already has is no change, so this second call must not add another
    // OnDisable.
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    const std::vector<std::string> expected = {"r:OnDisable", "r:OnEnable"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledNorUpdated) {
    engine::GameObject& holder = scene().CreateObject("Holder");
    // The holder is hidden first because adding the recorder to an active object would enable it
    // at once, before SetEnabled(false) could be called.
    holder.SetActive(false);
    Recorder& recorder = holder.AddComponent<Recorder>(calls, "r");
    recorder.SetEnabled(false);
    recorder.recordFrames = true;
    holder.SetActive(true);
    StepFrames(2);
    // Start is missing as well as OnEnable: two frames pass, but a disabled component is not
    // started.
    const std::vector<std::string> expected = {"r:Awake"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfter) {
    engine::GameObject& object = scene().CreateObject("Doomed");
    Recorder& recorder = object.AddComponent<Recorder>(calls, "r");
    engine::Ref<engine::GameObject> objectRef(object);
    engine::Ref<Recorder> componentRef(recorder);
    StepFrames(1);
    calls.clear();

    scene().Destroy(object);
    // Destroy only marks the object. Handles still read as live until the deferred destroys of the
    // next frame have run.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(object.IsPendingDestroy());
    StepFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    const std::vector<std::string> expected = {"r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(scene().FindObject("Doomed"), nullptr);
}

/// An interface that a component implements; handles to it follow the component's life.
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual int Word() const = 0;
};

class SpeakingComponent : public engine::Component, public Speaker {
  public:
    int Word() const override { return 7; }
};

TEST_F(LifecycleTest, AHandleToAnInterfaceReadsEmptyOnceTheComponentBehindItIsDestroyed) {
    engine::GameObject& object = scene().CreateObject("Speaking");
    auto& component = object.AddComponent<SpeakingComponent>();
    // Speaker is not a Component, so the handle has to follow the life of the component behind the
    // interface pointer.
    engine::Ref<Speaker> speaker(object.GetComponent<Speaker>());
    // Taken before the destruction, to show that a copied handle turns empty along with the one it
    // came from.
    const engine::Ref<Speaker> copy = speaker;
    ASSERT_TRUE(speaker);
    EXPECT_EQ(speaker->Word(), 7);
    EXPECT_EQ(speaker.Get(), static_cast<Speaker*>(&component));

    scene().DestroyImmediate(component);
    EXPECT_FALSE(speaker);
    EXPECT_FALSE(copy);
    EXPECT_EQ(speaker.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateEmptiesHandlesAtOnce) {
    engine::GameObject& parent = scene().CreateObject("Parent");
    engine::GameObject& child = scene().CreateObject("Child", &parent);
    engine::Ref<engine::GameObject> childRef(child);
    child.AddComponent<Recorder>(calls, "child");
    calls.clear();
    // No frame is stepped afterwards: the child's hooks have run and its handle is empty by the
    // time this call returns.
    scene().DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    const std::vector<std::string> expected = {"child:OnDisable", "child:OnDestroy"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(scene().Roots().empty());
}

TEST_F(LifecycleTest, DestroyHookRunsOnlyForComponentsWhoseCreationRan) {
    engine::GameObject& hidden = scene().CreateObject("Hidden");
    hidden.SetActive(false);
    // Under a hidden object the recorder never wakes, so there is no creation for OnDisable or
    // OnDestroy to undo.
    hidden.AddComponent<Recorder>(calls, "never");
    scene().Destroy(hidden);
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, ComponentRemovedDuringAFrameIsNotCalledAgainThatFrame) {
    class Killer : public engine::Component {
      public:
        explicit Killer(engine::Ref<engine::GameObject> victim) : victim_(victim) {}
        void Update() override {
            if (victim_) {
                scene().DestroyImmediate(*victim_);
            }
        }

      private:
        // A handle and not a plain pointer, so an Update after the victim has gone finds it empty
        // and does nothing.
        engine::Ref<engine::GameObject> victim_;
    };
    engine::GameObject& victim = scene().CreateObject("Victim");
    engine::GameObject& killer = scene().CreateObject("Killer");
    killer.AddComponent<Killer>(engine::Ref<engine::GameObject>(victim));
    Recorder& recorder = victim.AddComponent<Recorder>(calls, "victim");
    recorder.recordFrames = true;
    // The victim's recorder was enabled after the killer, so it would be updated after it.
    StepFrames(1);
    // Only updates are counted, since the victim's creation and destruction hooks stand in the
    // same list.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim:Update"), 0);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheFixedStepAndTheTimeScale) {
    engine::GameObject& object = scene().CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(calls, "r");
    StepFrames(60);
    // The 60 frames add up to one second of game time, and 1 / 0.02 gives 50, so some frames run
    // no physics step.
    EXPECT_EQ(recorder.fixedUpdates, 50);  // one second of 0.02 s steps
    // With a scale of zero, game time stays at 1 s and no further steps fall due, while real time
    // goes on to 2 s.
    scene().Clock().SetTimeScale(0.0f);
    StepFrames(60);
    EXPECT_EQ(recorder.fixedUpdates, 50);
    EXPECT_NEAR(scene().Clock().RealTime(), 2.0f, 1e-4f);
    EXPECT_NEAR(scene().Clock().Time(), 1.0f, 1e-4f);
}

TEST_F(LifecycleTest, FindsComponentsOnDescendantsAncestorsAndInTheScene) {
    engine::GameObject& root = scene().CreateObject("Root");
    engine::GameObject& hiddenChild = scene().CreateObject("Hidden", &root);
    hiddenChild.SetActive(false);
    Recorder& hiddenRecorder = hiddenChild.AddComponent<Recorder>(calls, "hidden");
    engine::GameObject& shownChild = scene().CreateObject("Shown", &root);
    Recorder& shownRecorder = shownChild.AddComponent<Recorder>(calls, "shown");

    // The hidden child comes first among the children, so the plain search has to pass over it,
    // and the search that includes inactive objects returns it.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &shownRecorder);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &hiddenRecorder);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins with the object itself; the root has no recorder to find.
    EXPECT_EQ(shownChild.GetComponentInParent<Recorder>(), &shownRecorder);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &shownRecorder);
    // A search by name skips inactive objects, whereas a full path reaches them.
    EXPECT_EQ(scene().FindObject("Hidden"), nullptr);
    EXPECT_EQ(scene().FindPath("Root/Hidden"), &hiddenChild);
}

TEST_F(LifecycleTest, CopyOfALiveObjectComesFromItsTemplate) {
    int builds = 0;
    const engine::TemplatePtr monster =
        engine::MakeTemplate("Monster", [&](engine::Scene& s) -> engine::GameObject& {
            ++builds;
            engine::GameObject& root = s.CreateObject("Monster");
            root.transform().SetLocalPosition({0, 1, 0});
            return root;
        });
    engine::GameObject& parent = scene().CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    engine::GameObject& first = scene().Instantiate(monster, &parent);
    // The builder's local offset (0, 1, 0) below a parent at (10, 0, 0) gives (10, 1, 0) in the
    // world.
    EXPECT_EQ(first.transform().Position(), engine::Vec3(10, 1, 0));
    first.transform().SetPosition({3, 3, 3});

    engine::GameObject* copy = scene().Instantiate(first, {5, 0, 5}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The builder ran once for each instance, so the copy was built anew from the template and not
    // duplicated from the moved object.
    EXPECT_EQ(builds, 2);
    // The position passed in replaces the template's own offset: y is 0, not the builder's 1.
    EXPECT_EQ(copy->transform().Position(), engine::Vec3(5, 0, 5));
    EXPECT_EQ(copy->SourceTemplate(), monster);

    engine::GameObject& plain = scene().CreateObject("Plain");
    // Plain was not made from a template, so there is nothing to build a copy from and the result
    // is null.
    EXPECT_EQ(scene().Instantiate(plain), nullptr);
}

// Reads its authoring in every creation hook, as components that build from it do.
class Configured : public engine::Component {
  public:
    struct Authoring {
        int cells = 0;
    };
    // Has to run before Awake, or the creation hooks would record the default of 0 cells.
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        cells_ = authoring.cells;
    }
    void Awake() override { seen.push_back(cells_); }
    void OnEnable() override { seen.push_back(cells_); }
    void Start() override { seen.push_back(cells_); }

    std::vector<int> seen;

  private:
    int cells_ = 0;
};

TEST_F(LifecycleTest, AComponentAddedWithItsAuthoringWakesConfigured) {
    engine::GameObject& live = scene().CreateObject("Live");
    StepFrames(1);
    // The object is already active, so calling Configure after a plain AddComponent would come too
    // late. Passing the authoring along lets it be applied before the component wakes.
    Configured& atRunTime = live.AddComponent<Configured>({7});
    StepFrames(1);
    // One entry each from Awake, OnEnable and Start, the last of them from the frame stepped
    // above.
    EXPECT_EQ(atRunTime.seen, (std::vector<int>{7, 7, 7}));
    EXPECT_TRUE(atRunTime.HasAwoken());
}

// Frame hooks declared at different places on the way down from Component.
class CountsUpdates : public engine::Component {
  public:
    void Update() override { ++updates; }
    int updates = 0;
};
class InheritsUpdate : public CountsUpdates {};
class HidesItsHooks : public engine::Component {
  public:
    int calls = 0;

  private:
    // Private overrides are still reached, because access is checked on the type the call is made
    // through, not on the overriding class.
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }
};
class NoFrameHooks : public engine::Component {};

TEST_F(LifecycleTest, EveryOverriddenFrameHookIsCalledWhereverItIsDeclared) {
    engine::GameObject& object = scene().CreateObject("Object");
    object.AddComponent<NoFrameHooks>();
    auto& own = object.AddComponent<CountsUpdates>();
    auto& inherited = object.AddComponent<InheritsUpdate>();
    auto& hidden = object.AddComponent<HidesItsHooks>();
    scene().RunFrame(engine::FrameClock::kFixedDeltaTime);  // one physics step
    scene().RunFrame(engine::FrameClock::kFixedDeltaTime);
    EXPECT_EQ(own.updates, 2);
    EXPECT_EQ(inherited.updates, 2);
    // Two frames with one physics step each give two FixedUpdate and two LateUpdate calls.
    EXPECT_EQ(hidden.calls, 4);
    // The component without any frame hooks counts as live too.
    EXPECT_EQ(scene().LiveComponentCount(), 4u);
    object.SetActive(false);
    EXPECT_EQ(scene().LiveComponentCount(), 0u);
    scene().RunFrame(engine::FrameClock::kFixedDeltaTime);
    EXPECT_EQ(own.updates, 2);
}

}  // namespace
