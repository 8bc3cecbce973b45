/*
 * Checks two kinds of event channel. GameIsFinishedEvent and LevelChangedEvent call their handlers
 * in order of subscription from a snapshot taken at the raise, while DataAssetEvent calls its
 * listeners from the last registered to the first and has to cope with listeners that unregister
 * during the raise. Handlers append a name and a payload to a list of strings, so one comparison
 * shows who was called, in what order and with which data. The final test destroys a listener that
 * is still registered.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "frame/events/DataAssetEvent.h"
#include "frame/events/GameIsFinishedEvent.h"
#include "frame/events/LevelChangedEvent.h"
#include "tests/support/SceneFixture.h"

namespace {

using GameFrame::DataAssetEvent;
using GameFrame::GameIsFinishedEvent;
using GameFrame::IEventListener;
using GameFrame::LevelChangedEvent;
using GameFrame::LevelData;

// Writes to a list it does not own, so the list must outlive the channel's calls.
struct Hearer {
    std::vector<std::string>* calls;
    std::string name;
    void Heard(bool isWin) { calls->push_back(name + (isWin ? ":win" : ":loss")); }
    void HeardLevel(const LevelData& data) {
        calls->push_back(name + ":" + std::to_string(data.moneyToEarn));
    }
};

TEST(ChannelsTest, RaiseCallsASnapshotInSubscriptionOrder) {
    GameIsFinishedEvent channel;
    channel.Raise(true);  // no subscriber: nothing happens

    std::vector<std::string> calls;
    Hearer first{&calls, "first"};
    Hearer second{&calls, "second"};
    // A lambda is subscribed under a target and a text key, a method under its target and the
    // method itself; Remove below finds the entry by that second pair.
    channel.OnGameFinished.Add(&first, "remove second", [&](bool isWin) {
        first.Heard(isWin);
        channel.OnGameFinished.Remove(&second, &Hearer::Heard);
    });
    channel.OnGameFinished.Add(&second, &Hearer::Heard);

    channel.Raise(true);
    // The second handler still runs although the first has just removed it, because the snapshot
    // was taken before. The removal shows from the next raise on.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:win", "second:win"}));

    calls.clear();
    channel.Raise(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:loss"}));
}

TEST(ChannelsTest, DuplicateEntriesRunPerEntryAndOneUnsubscribeRemovesOne) {
    LevelChangedEvent channel;
    std::vector<std::string> calls;
    Hearer hearer{&calls, "h"};
    Hearer other{&calls, "other"};
    channel.OnLevelChanged.Add(&hearer, &Hearer::HeardLevel);
    // The same target and method are added twice on purpose: both entries count, so one raise
    // calls the handler twice.
    channel.OnLevelChanged.Add(&hearer, &Hearer::HeardLevel);
    channel.OnLevelChanged.Remove(&other, &Hearer::HeardLevel);  // another target: no effect

    channel.Raise(LevelData{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"h:7", "h:7"}));

    calls.clear();
    // One Remove takes one of the two entries, so the handler is still called once for 8.
    channel.OnLevelChanged.Remove(&hearer, &Hearer::HeardLevel);
    channel.Raise(LevelData{8});
    EXPECT_EQ(calls, (std::vector<std::string>{"h:8"}));
}

/// Listeners are engine objects; a bare Trackable stands in for one outside a scene.
class NamedListener : public engine::Trackable, public IEventListener<int> {
  public:
    NamedListener(std::vector<std::string>& calls, std::string name)
        : calls_(calls), name_(std::move(name)) {}
    void OnEventRaised(int data) override {
        calls_.push_back(name_ + ":" + std::to_string(data));
        // The call is recorded before the hook runs, so it appears in the list even when the hook
        // unregisters this very listener.
        if (onRaised) {
            onRaised();
        }
    }
    // The raise without data records the bare name and does not run the hook.
    void OnEventRaised() override { calls_.push_back(name_); }

    std::function<void()> onRaised;

  private:
    std::vector<std::string>& calls_;
    std::string name_;
};

TEST(DataAssetEventTest, RaisesFromTheLastRegisteredListenerToTheFirst) {
    DataAssetEvent<int> channel;
    std::vector<std::string> calls;
    NamedListener a(calls, "A"), b(calls, "B"), c(calls, "C");
    channel.RegisterListener(&a);
    channel.RegisterListener(&b);
    channel.RegisterListener(&c);

    channel.Raise(5);
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C:5", "B:5", "A:5", "C", "B", "A"}));
}

TEST(DataAssetEventTest, AListenerThatUnregistersItselfSkipsNoOther) {
    DataAssetEvent<int> channel;
    std::vector<std::string> calls;
    NamedListener a(calls, "A"), b(calls, "B"), c(calls, "C");
    // B leaves from the middle while the raise runs from the end. Removing index 1 shifts only C,
    // which was already called, so A at index 0 still gets its turn.
    b.onRaised = [&] { channel.UnregisterListener(&b); };
    channel.RegisterListener(&a);
    channel.RegisterListener(&b);
    channel.RegisterListener(&c);

    channel.Raise(1);
    channel.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:1", "B:1", "A:1", "C:2", "A:2"}));
}

TEST(DataAssetEventTest, AListenerThatUnregistersOthersNeverReadsPastTheEnd) {
    DataAssetEvent<int> channel;
    std::vector<std::string> calls;
    NamedListener a(calls, "A"), b(calls, "B"), c(calls, "C");
    // C is called first, at index 2, and empties the list. The next index down, 1, no longer
    // exists, so the raise has to end without touching A or B.
    c.onRaised = [&] {
        channel.UnregisterListener(&a);
        channel.UnregisterListener(&b);
        channel.UnregisterListener(&c);
    };
    channel.RegisterListener(&a);
    channel.RegisterListener(&b);
    channel.RegisterListener(&c);

    channel.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:1"}));
    EXPECT_EQ(channel.ListenerCount(), 0u);
}

TEST(DataAssetEventTest, RegisterKeepsDuplicatesAndUnregisterRemovesTheFirst) {
    DataAssetEvent<int> channel;
    std::vector<std::string> calls;
    NamedListener a(calls, "A"), b(calls, "B");
    channel.RegisterListener(&a);
    channel.RegisterListener(&b);
    channel.RegisterListener(&a);
    channel.UnregisterListener(&a);  // the first A goes; order is now B, A

    channel.Raise(3);
    // The order shows which duplicate went: with B, A left, the raise from the end gives A, B. Had
    // the later A been removed, it would give B, A.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:3", "B:3"}));
}

class ListenerComponent : public engine::Component, public IEventListener<int> {
  public:
    void OnEventRaised(int /*data*/) override { ++heard; }
    void OnEventRaised() override { ++heard; }
    int heard = 0;
};

class DataAssetEventSceneTest : public testing_support::SceneFixture {};

TEST_F(DataAssetEventSceneTest, ADestroyedComponentListenerIsSkipped) {
    DataAssetEvent<int> channel;
    engine::GameObject& object = scene().CreateObject("Listener");
    ListenerComponent& listener = object.AddComponent<ListenerComponent>();
    channel.RegisterListener(&listener);
    channel.Raise(1);
    EXPECT_EQ(listener.heard, 1);

    // The component is destroyed without being unregistered, so the channel itself has to notice
    // that this listener is gone.
    scene().DestroyImmediate(object);
    channel.Raise(2);  // must not reach the destroyed component
    EXPECT_EQ(listener.heard, 1);
}

}  // namespace
