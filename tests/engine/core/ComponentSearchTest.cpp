#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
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
class Label : public engine::Component {};
/// Runs a call from its destroy hook, while the objects around it may be going too.
class DestroyWatcher : public engine::Component {
  public:
    std::function<void()> onDestroy;
    void OnDestroy() override {
        if (onDestroy) {
            onDestroy();
        }
    }
};
template <int N>
class Numbered : public Part {};

/// What a search of the scene must answer: every T depth first from the roots, walked now.
template <class T>
std::vector<T*> WalkedNow(const engine::Scene& scene, bool includeInactive) {
    std::vector<T*> found;
    for (engine::GameObject* root : scene.Roots()) {
        for (T* each : root->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(each);
        }
    }
    return found;
}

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

/// Random changes of the hierarchy (objects made, moved, hidden and destroyed, components of
/// several related classes added and destroyed), with searches of a few classes asked in
/// between, so that several kept answers go stale at once and are made anew together.
class HierarchyShuffle {
  public:
    explicit HierarchyShuffle(engine::Scene& scene) : scene_(scene) {}

    void Change() {
        // Mostly growth, so the hierarchy gets deep and wide; now and then a subtree goes.
        const int change = random_.Range(0, 32);
        if (change < 10) {
            objects_.push_back(&scene_.CreateObject("Object", Any()));
        } else if (change < 20) {
            AddComponentTo(Any());
        } else if (change < 23) {
            DestroyComponentOf(Any());
        } else if (change < 24) {
            if (engine::GameObject* object = Any()) {
                scene_.DestroyImmediate(*object);
            }
        } else if (change < 29) {
            Move(Any(), Any());
        } else if (engine::GameObject* object = Any()) {
            object->SetActive(!object->ActiveSelf());
        }
        std::erase_if(objects_, [](engine::GameObject* object) { return object->IsDestroyed(); });
    }

    /// Asks the scene for one of the classes, as kept, and as walked now.
    void ExpectSearchOfSomeClassAsWalkedNow() {
        const bool includeInactive = random_.Range(0, 2) == 1;
        switch (random_.Range(0, 4)) {
            case 0:
                return ExpectAsWalkedNow<Part>(includeInactive);
            case 1:
                return ExpectAsWalkedNow<Wheel>(includeInactive);
            case 2:
                return ExpectAsWalkedNow<Horn>(includeInactive);
            default:
                return ExpectAsWalkedNow<Label>(includeInactive);
        }
    }

    bool Chance(int inEvery) { return random_.Range(0, inEvery) == 0; }

  private:
    template <class T>
    void ExpectAsWalkedNow(bool includeInactive) {
        ASSERT_EQ(scene_.FindObjectsOfType<T>(includeInactive),
                  WalkedNow<T>(scene_, includeInactive));
    }
    engine::GameObject* Any() {
        if (objects_.empty() || Chance(8)) {
            return nullptr;
        }
        return objects_[static_cast<std::size_t>(
            random_.Range(0, static_cast<int>(objects_.size())))];
    }
    void AddComponentTo(engine::GameObject* object) {
        if (object == nullptr) {
            return;
        }
        switch (random_.Range(0, 5)) {
            case 0:
                object->AddComponent<Part>();
                break;
            case 1:
                object->AddComponent<Wheel>();
                break;
            case 2:
                object->AddComponent<Horn>();
                break;
            case 3:
                object->AddComponent<Label>();
                break;
            default:
                // Its hook searches while its object, and perhaps a whole subtree, goes (also
                // when the scene itself goes, after this shuffle).
                object->AddComponent<DestroyWatcher>().onDestroy = [&scene = scene_] {
                    EXPECT_EQ(scene.FindObjectsOfType<Part>(true), WalkedNow<Part>(scene, true));
                };
                break;
        }
    }
    void DestroyComponentOf(engine::GameObject* object) {
        if (object == nullptr || object->Components().empty()) {
            return;
        }
        const auto& components = object->Components();
        const auto index =
            static_cast<std::size_t>(random_.Range(0, static_cast<int>(components.size())));
        scene_.DestroyImmediate(*components[index]);
    }
    void Move(engine::GameObject* object, engine::GameObject* parent) {
        if (object == nullptr) {
            return;
        }
        for (engine::GameObject* up = parent; up; up = up->Parent()) {
            if (up == object) {
                return;  // below itself: refused, and not what this test is about
            }
        }
        object->SetParent(parent, random_.Range(0, 2) == 1);
    }

    engine::Scene& scene_;
    engine::Random random_{26};
    std::vector<engine::GameObject*> objects_;
};

// Whatever changes a frame brings, in whatever order the searches are asked, each answers
// exactly what a walk of the hierarchy finds at that moment, in the same order; also a search
// asked from a destroy hook, in the middle of a subtree going.
TEST_F(ComponentSearchTest, KeptAnswersAreAlwaysWhatAWalkFindsNow) {
    HierarchyShuffle shuffle(scene());
    for (int change = 0; change < 4000 && !HasFatalFailure(); ++change) {
        shuffle.Change();
        if (shuffle.Chance(3)) {
            shuffle.ExpectSearchOfSomeClassAsWalkedNow();
        }
        if (shuffle.Chance(100)) {
            scene().RunFrame(kFrameTime);
        }
    }
}

template <class T>
void ExpectKeptAsWalkedNow(const engine::Scene& scene) {
    EXPECT_EQ(scene.FindObjectsOfType<T>(true), WalkedNow<T>(scene, true));
}

// A scene may keep searches of very many classes: each still sees its own changes only.
TEST_F(ComponentSearchTest, ManyClassesSearchedInOneSceneEachSeeTheirOwnChanges) {
    engine::GameObject& first = scene().CreateObject("First");
    engine::GameObject& second = scene().CreateObject("Second");
    auto expectEveryClassAsWalkedNow = [&]<int... N>(std::integer_sequence<int, N...>) {
        (ExpectKeptAsWalkedNow<Numbered<N>>(scene()), ...);
        EXPECT_EQ(scene().FindObjectsOfType<Part>(true), WalkedNow<Part>(scene(), true));
    };
    auto addEveryClass = [&]<int... N>(engine::GameObject & object,
                                       std::integer_sequence<int, N...>) {
        (object.AddComponent<Numbered<N>>(), ...);
    };
    constexpr auto kClasses = std::make_integer_sequence<int, 80>{};
    expectEveryClassAsWalkedNow(kClasses);
    addEveryClass(second, kClasses);
    expectEveryClassAsWalkedNow(kClasses);
    addEveryClass(first, kClasses);
    expectEveryClassAsWalkedNow(kClasses);
    second.SetParent(&first);
    expectEveryClassAsWalkedNow(kClasses);
    scene().DestroyImmediate(*first.Components()[70]);
    expectEveryClassAsWalkedNow(kClasses);
    scene().DestroyImmediate(first);
    expectEveryClassAsWalkedNow(kClasses);
}

}  // namespace
