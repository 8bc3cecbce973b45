/*
 * Checks which overlaps the physics world reports to a trigger's components, and when. A logging
 * component stores each enter or stay with the name of the other object and the current physics
 * step, and can run a callback from inside the report. The tests place simple shapes, let some
 * time pass and read the log. Together they cover enter and stay order, disabled and hidden
 * objects, layers, changes made during a report, and the exact reach of each shape. The objects
 * here have no Rigidbody, so overlaps come from their transforms alone.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec3;

/// Records the trigger reports its object receives, with the physics step of each.
class TriggerLog : public engine::Component {
  public:
    // Holds the other object's name as its own string, so a report can still be read after that
    // object has been destroyed.
    struct Report {
        bool enter;
        std::string other;
        int step;
    };

    // Counts physics steps for stamping reports. The tests rely on this running before the reports
    // of the same step: an enter stamped 12 with a final count of 20 then means exactly 8 stays.
    void FixedUpdate() override { ++steps; }
    void OnTriggerEnter(engine::Collider& other) override { Record(true, other); }
    void OnTriggerStay(engine::Collider& other) override { Record(false, other); }

    int Enters() const { return Count(true); }
    int Stays() const { return Count(false); }

    std::vector<Report> reports;
    int steps = 0;
    /// Run on each report, to let a test act from inside one.
    std::function<void(engine::Collider&)> onReport;

  private:
    // The report is stored before the callback runs. A callback that destroys the other object or
    // disables the trigger therefore cannot lose the report that started it, and the name is read
    // while the object still exists.
    void Record(bool enter, engine::Collider& other) {
        reports.push_back({enter, other.gameObject().Name(), steps});
        if (onReport) {
            onReport(other);
        }
    }
    int Count(bool enter) const {
        int count = 0;
        for (const Report& report : reports) {
            count += report.enter == enter ? 1 : 0;
        }
        return count;
    }
};

class TriggerTest : public testing_support::SceneFixture {
  protected:
    engine::GameObject& Sphere(const std::string& name, const Vec3& position, float radius,
                               bool trigger) {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>(radius).SetIsTrigger(trigger);
        return object;
    }
    // A solid unit box, reaching 0.5 from its position along each axis unless the object is
    // scaled.
    engine::GameObject& Box(const std::string& name, const Vec3& position) {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>();
        return object;
    }
};

// The visitor starts with its near face at x = 4.5, outside the sphere of radius 1. Moved to x =
// 0.5 it spans 0 to 1 and overlaps, so the log should show one enter followed by stays.
TEST_F(TriggerTest, EnterOnceThenStayEveryStepAndNothingOnceDisabled) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
    TriggerLog& log = zone.AddComponent<TriggerLog>();
    engine::GameObject& visitor = Box("Visitor", {5, 0, 0});
    StepFrames(10);
    EXPECT_TRUE(log.reports.empty());

    visitor.transform().SetPosition({0.5f, 0, 0});
    StepFrames(1);
    // Waits on the step count rather than on frames, because the number of physics steps in a
    // frame is not fixed at one.
    while (log.steps < 20) {
        StepFrames(1);
    }
    // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(log.reports.empty());
    EXPECT_EQ(log.Enters(), 1);
    EXPECT_TRUE(log.reports.front().enter);
    EXPECT_EQ(log.reports.front().other, "Visitor");
    // After the enter, exactly one stay per physics step.
    const int enterStep = log.reports.front().step;
    EXPECT_EQ(log.Stays(), log.steps - enterStep);
    // Each report must come exactly one step after the one before. This catches a skipped step
    // paired with a doubled one, which the total alone would miss.
    for (std::size_t i = 1; i < log.reports.size(); ++i) {
        EXPECT_EQ(log.reports[i].step, log.reports[i - 1].step + 1);
    }

    zone.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    const std::size_t before = log.reports.size();
    StepSeconds(1.0f);
    EXPECT_EQ(log.reports.size(), before);

    // Enabled again while the visitor is still inside: it is a new arrival.
    zone.GetComponent<engine::SphereCollider>()->SetEnabled(true);
    StepSeconds(0.1f);
    // The log is not cleared, so the second enter is counted on top of the first.
    EXPECT_EQ(log.Enters(), 2);
}

TEST_F(TriggerTest, LeavingAndComingBackEntersAgain) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
    TriggerLog& log = zone.AddComponent<TriggerLog>();
    engine::GameObject& visitor = Box("Visitor", {0, 0, 0});
    StepSeconds(0.2f);
    visitor.transform().SetPosition({10, 0, 0});
    StepSeconds(0.2f);
    // Taken after the visitor has been away for 0.2 seconds, so stays from the time inside are
    // already in the count. Another 0.2 seconds must add none.
    const int staysWhileInside = log.Stays();
    StepSeconds(0.2f);
    EXPECT_EQ(log.Stays(), staysWhileInside);
    // Returns to a different spot, still overlapping the sphere, because entering again depends on
    // the overlap and not on the same position.
    visitor.transform().SetPosition({0, 0.5f, 0});
    StepSeconds(0.2f);
    EXPECT_EQ(log.Enters(), 2);
}

// At first the centres are 10 apart and the radii add up to 6, which leaves a gap of 4. After the
// move each sphere is a trigger and also the other's visitor, so both sides must be told.
TEST_F(TriggerTest, TwoOverlappingTriggersBothGetEnterAndStay) {
    engine::GameObject& first = Sphere("First", {0, 0, 0}, 3.0f, true);
    engine::GameObject& second = Sphere("Second", {10, 0, 0}, 3.0f, true);
    TriggerLog& firstLog = first.AddComponent<TriggerLog>();
    TriggerLog& secondLog = second.AddComponent<TriggerLog>();
    StepSeconds(0.2f);
    EXPECT_TRUE(firstLog.reports.empty());

    second.transform().SetPosition({5, 0, 0});  // the spheres overlap by 1
    StepSeconds(0.2f);
    EXPECT_EQ(firstLog.Enters(), 1);
    EXPECT_EQ(secondLog.Enters(), 1);
    EXPECT_GT(firstLog.Stays(), 0);
    EXPECT_GT(secondLog.Stays(), 0);
    EXPECT_EQ(firstLog.reports.front().other, "Second");
    EXPECT_EQ(secondLog.reports.front().other, "First");
}

// Three boxes sit at the zone's centre, each silenced in a different way: its own object inactive,
// its collider disabled, or its parent inactive.
TEST_F(TriggerTest, HiddenOrDisabledCollidersAreNotReported) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
    TriggerLog& log = zone.AddComponent<TriggerLog>();
    engine::GameObject& hidden = Box("Hidden", {0, 0, 0});
    hidden.SetActive(false);
    engine::GameObject& disabled = Box("Disabled", {0, 0, 0});
    disabled.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    engine::GameObject& parentHidden = scene().CreateObject("Parent");
    Box("Child", {0, 0, 0}).SetParent(&parentHidden);
    parentHidden.SetActive(false);
    StepSeconds(0.5f);
    EXPECT_TRUE(log.reports.empty());

    // Hiding the trigger's own object silences it too.
    hidden.SetActive(true);
    zone.SetActive(false);
    StepSeconds(0.5f);
    EXPECT_TRUE(log.reports.empty());
    zone.SetActive(true);
    StepSeconds(0.1f);
    // Exactly one enter, from the box shown again. The disabled box and the child of the inactive
    // parent are still at the centre and must stay unreported.
    EXPECT_EQ(log.Enters(), 1);
}

TEST_F(TriggerTest, TheOtherColliderCarriesItsObjectTagLayerAndComponents) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
    TriggerLog& log = zone.AddComponent<TriggerLog>();
    engine::GameObject& player = Box("Hero", {0, 0, 0});
    player.SetTag("Player");
    player.SetLayer(engine::Layers::NameToLayer("Monster"));
    // Serves two purposes: its address proves that the collider leads to this very object's
    // components, and its own log shows whether the solid box was sent anything.
    TriggerLog& playerMarker = player.AddComponent<TriggerLog>();
    std::string tag;
    int layer = -1;
    TriggerLog* found = nullptr;
    log.onReport = [&](engine::Collider& other) {
        tag = other.gameObject().Tag();
        layer = other.gameObject().Layer();
        found = other.gameObject().GetComponent<TriggerLog>();
    };
    StepSeconds(0.1f);
    EXPECT_EQ(tag, "Player");
    EXPECT_EQ(layer, engine::Layers::NameToLayer("Monster"));
    EXPECT_EQ(found, &playerMarker);
    // The solid box is no trigger: it receives no reports of its own.
    EXPECT_TRUE(playerMarker.reports.empty());
}

// Both boxes overlap the coin, and the monster stands right at its centre. A single enter naming
// the player shows that the layer pair, not the distance, made the difference.
TEST_F(TriggerTest, LayersThatDoNotMeetAreNotReported) {
    const int pickups = engine::Layers::NameToLayer("Pickup");
    const int monsters = engine::Layers::NameToLayer("Monster");
    scene().Service<engine::PhysicsWorld>().IgnoreLayerCollision(pickups, monsters);
    engine::GameObject& coin = Sphere("Coin", {0, 0, 0}, 1.0f, true);
    coin.SetLayer(pickups);
    TriggerLog& log = coin.AddComponent<TriggerLog>();
    Box("Monster", {0, 0, 0}).SetLayer(monsters);
    Box("Player", {0.5f, 0, 0});
    StepSeconds(0.2f);
    ASSERT_EQ(log.Enters(), 1);
    EXPECT_EQ(log.reports.front().other, "Player");
}

// Both logs sit on the same object and face the same overlap, so the enabled state of the
// component is what separates them.
TEST_F(TriggerTest, ReportsGoOnlyToLiveComponentsOfTheTriggersObject) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
    TriggerLog& live = zone.AddComponent<TriggerLog>();
    TriggerLog& disabled = zone.AddComponent<TriggerLog>();
    disabled.SetEnabled(false);
    Box("Visitor", {0, 0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(live.Enters(), 1);
    EXPECT_TRUE(disabled.reports.empty());
}

TEST_F(TriggerTest, ColliderOfTheSameObjectIsNotReported) {
    engine::GameObject& character = Sphere("Character", {0, 0, 0}, 2.0f, true);
    character.AddComponent<engine::BoxCollider>();
    TriggerLog& log = character.AddComponent<TriggerLog>();
    StepSeconds(0.2f);
    EXPECT_TRUE(log.reports.empty());
}

// With two listeners and two visitors, up to four enters are due in one step. The first report
// disables the collider, and that must take effect at once, for the other listener as well as for
// the other visitor. Which box is reported first is left open.
TEST_F(TriggerTest, DisablingTheTriggerFromItsOwnReportStopsFurtherReports) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
    TriggerLog& first = zone.AddComponent<TriggerLog>();
    TriggerLog& second = zone.AddComponent<TriggerLog>();
    Box("A", {0, 0, 0});
    Box("B", {0.5f, 0, 0});
    first.onReport = [&](engine::Collider&) {
        zone.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    };
    StepSeconds(0.2f);
    // A vision sphere closes itself on the first contact: nobody hears of a second one.
    EXPECT_EQ(first.reports.size(), 1u);
    EXPECT_TRUE(second.reports.empty());
}

// The first listener destroys the visitor while its report is still being handed out. The second
// listener must then be skipped, as its argument would refer to a collider that no longer exists.
TEST_F(TriggerTest, DestroyingTheOtherFromAReportIsSafe) {
    engine::GameObject& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
    TriggerLog& log = zone.AddComponent<TriggerLog>();
    TriggerLog& later = zone.AddComponent<TriggerLog>();
    Box("Pickup", {0, 0, 0});
    log.onReport = [&](engine::Collider& other) { scene().DestroyImmediate(other.gameObject()); };
    StepSeconds(0.5f);
    EXPECT_EQ(log.reports.size(), 1u);
    EXPECT_TRUE(later.reports.empty());
    // The zone's own sphere is the one collider left, so the destroyed box has also been taken out
    // of the physics world.
    EXPECT_EQ(scene().Service<engine::PhysicsWorld>().ColliderCount(), 1u);
}

// One case: the scale given to a box at the origin, the centre of a probe sphere, and whether the
// two should overlap.
struct BoxReach {
    Vec3 scale;
    Vec3 visitor;
    bool overlaps;
};

// A box reaches half its scale along an axis, and the probe adds its radius of 0.5. For a scale of
// 4 the limit is 2 + 0.5 = 2.5, so 2.3 overlaps and 2.7 does not. For 6 along y the limit is 3.5,
// tested at 3.3 and 3.7.
TEST_F(TriggerTest, BoxAddedAtRunTimeIsTheUnitBoxSizedByTheScale) {
    const BoxReach cases[] = {
        {{4, 1, 1}, {2.3f, 0, 0}, true},  // the box reaches x = 2
        {{4, 1, 1}, {2.7f, 0, 0}, false}, {{1, 1, 1}, {0.9f, 0, 0}, true},
        {{1, 1, 1}, {1.1f, 0, 0}, false}, {{1, 6, 1}, {0, 3.3f, 0}, true},
        {{1, 6, 1}, {0, 3.7f, 0}, false},
    };
    for (const BoxReach& reach : cases) {
        engine::GameObject& cell = scene().CreateObject("Cell");
        cell.transform().SetLocalScale(reach.scale);
        cell.AddComponent<engine::BoxCollider>();
        engine::GameObject& probe = Sphere("Probe", reach.visitor, 0.5f, true);
        TriggerLog& log = probe.AddComponent<TriggerLog>();
        StepSeconds(0.1f);
        EXPECT_EQ(log.Enters(), reach.overlaps ? 1 : 0)
            << "scale " << reach.scale.x << "," << reach.scale.y << " probe at " << reach.visitor.x
            << "," << reach.visitor.y;
        // Both objects go before the next case, so that each probe can meet no box but its own.
        scene().DestroyImmediate(cell);
        scene().DestroyImmediate(probe);
    }
}

// Pairs a way of adding a collider with the reach the test uses to work out the touching distance.
// The reach must match the sizes passed in the function beside it.
struct ShapeMaker {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    float reachAlongX;  ///< How far the volume extends from its object along x.
};

TEST_F(TriggerTest, EveryPairOfShapesMeetsWhereTheirVolumesTouch) {
    // Lying along x, the capsule reaches 1.0, half of its length of 2 with the round ends
    // included. The upright capsule among the triggers reaches just its radius along x.
    auto capsuleAlongX = [](engine::GameObject& object) {
        object.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f)
            .SetDirection(engine::CapsuleCollider::Direction::X);
    };
    // The lambda parameter is auto, so its type is dependent and the word template is needed
    // before a member call with explicit template arguments.
    const ShapeMaker triggers[] = {
        {"sphere", [](auto& o) { o.template AddComponent<engine::SphereCollider>(1.0f); }, 1.0f},
        {"box", [](auto& o) { o.template AddComponent<engine::BoxCollider>(Vec3(2)); }, 1.0f},
        {"capsule", [](auto& o) { o.template AddComponent<engine::CapsuleCollider>(0.5f, 3.0f); },
         0.5f},
    };
    const ShapeMaker others[] = {
        {"sphere", [](auto& o) { o.template AddComponent<engine::SphereCollider>(0.5f); }, 0.5f},
        {"box", [](auto& o) { o.template AddComponent<engine::BoxCollider>(); }, 0.5f},
        {"capsule along x", capsuleAlongX, 1.0f},
    };
    for (const ShapeMaker& trigger : triggers) {
        for (const ShapeMaker& other : others) {
            // The centres are placed at the sum of both reaches plus the gap. For the trigger
            // sphere and the box that is 1.0 + 0.5 = 1.5, so they overlap at 1.4 and stay apart at
            // 1.6.
            for (float gap : {-0.1f, 0.1f}) {
                engine::GameObject& zone = scene().CreateObject("Zone");
                trigger.add(zone);
                // Asking for the base type finds the collider whichever shape was added, so one
                // line turns every shape into a trigger.
                zone.GetComponent<engine::Collider>()->SetIsTrigger(true);
                TriggerLog& log = zone.AddComponent<TriggerLog>();
                engine::GameObject& visitor = scene().CreateObject("Visitor");
                visitor.transform().SetPosition(
                    {trigger.reachAlongX + other.reachAlongX + gap, 0, 0});
                other.add(visitor);
                // This short wait must still contain a physics step, or the overlapping pairs
                // would log no enter.
                StepSeconds(0.05f);
                EXPECT_EQ(log.Enters(), gap < 0 ? 1 : 0)
                    << trigger.name << " against " << other.name << " with a gap of " << gap;
                scene().DestroyImmediate(zone);
                scene().DestroyImmediate(visitor);
            }
        }
    }
}

}  // namespace
