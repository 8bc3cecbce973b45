/*
 * Checks how a callback list stores, removes and runs its entries. The listeners append to a
 * shared vector of strings, so one comparison shows which callbacks ran, in what order and with
 * which value. An entry is identified for removal by its target together with an operation, which
 * is either a member function or a string key given beside a lambda. The scene test destroys a
 * component that is still subscribed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CallbackList.h"
#include "tests/support/SceneFixture.h"

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    void Other(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

TEST(CallbackListTest, RaiseWithoutSubscribersDoesNothing) {
    engine::CallbackList<int> list;
    list.Raise(1);
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackListTest, DuplicateRunsTwiceAndOneRemovalLeavesOne) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    engine::CallbackList<int> list;
    list.Add(&a, &Listener::OnValue);
    list.Add(&a, &Listener::OnValue);
    list.Raise(1);
    list.Remove(&a, &Listener::OnValue);
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST(CallbackListTest, RemovalTakesTheMostRecentEqualEntryByTargetAndOperation) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    engine::CallbackList<int> list;
    list.Add(&a, &Listener::OnValue);
    list.Add(&b, &Listener::OnValue);
    list.Add(&a, &Listener::Other);
    list.Add(&a, &Listener::OnValue);
    list.Remove(&a, &Listener::OnValue);  // the last one, not the first
    // The target b and the operation Other each occur in the list, but not together, so matching
    // on one alone would drop a wrong entry.
    list.Remove(&b, &Listener::Other);    // absent: nothing happens
    list.Raise(0);
    // Taking out the first equal entry instead would give b0, aother0, a0, so the order shows
    // which one went.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "aother0"}));
}

TEST(CallbackListTest, ChangesDuringARaiseTakeEffectAtTheNextRaise) {
    std::vector<std::string> calls;
    engine::CallbackList<> list;
    int token = 0;
    list.Add(&token, "first", [&] {
        calls.push_back("first");
        list.Remove(&token, "second");
        list.Add(&token, "late", [&] { calls.push_back("late"); });
    });
    list.Add(&token, "second", [&] { calls.push_back("second"); });
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    list.Raise();
    // During this raise "first" adds "late" once more, but only the entry added in the earlier
    // raise runs, so it appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

class CallbackListSceneTest : public testing_support::SceneFixture {};

class Hearer : public engine::Component {
  public:
    void Hear(int value) { heard += value; }
    int heard = 0;
};

TEST_F(CallbackListSceneTest, DestroyedTargetIsSkipped) {
    engine::CallbackList<int> list;
    Hearer& gone = scene().CreateObject("Gone").AddComponent<Hearer>();
    Hearer& stays = scene().CreateObject("Stays").AddComponent<Hearer>();
    list.Add(&gone, &Hearer::Hear);
    list.Add(&stays, &Hearer::Hear);
    scene().DestroyImmediate(gone.gameObject());
    list.Raise(5);  // must not touch the destroyed component
    EXPECT_EQ(stays.heard, 5);
}

}  // namespace
