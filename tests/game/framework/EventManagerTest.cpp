/*
 * Checks the event bus through handlers that append to a list, so that both who was called and in
 * what order can be compared. A handler is registered under an event id and an owner address, and
 * it can leave by owner, by token or in bulk. Sends are synchronous: when Send returns, the
 * handlers have run, including those of sends made inside a handler. The cases cover the order of
 * calls, changes made during a dispatch, ids given as text and removal among many owners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/framework/EventManager.h"

using game::EventArg;
using game::EventArgs;
using game::EventID;
using game::EventManager;

TEST(EventManager, DeliversInRegistrationOrderWithTheSameArguments) {
    EventManager bus;
    std::vector<std::string> calls;
    int a = 0, b = 0;
    bus.Register(EventID::UnlockBuild, &a, [&](int id, const EventArgs& args) {
        std::string s = "a";
        s += std::to_string(id);
        s += ":";
        s += std::to_string(args[0].AsInt());
        calls.push_back(s);
    });
    bus.Register(EventID::UnlockBuild, &b, [&](int, const EventArgs& args) {
        std::string s = "b";
        s += std::to_string(args[0].AsEnum<int>());
        calls.push_back(s);
    });
    // The handlers get the numeric id and the shared arguments. UnlockBuild is 9 and the enum
    // travels as 140, so the first writes "a9:140" and the second, reading it as an enum, "b140".
    bus.Send(EventID::UnlockBuild, {EventArg::Enum(140, "EquipmentID")});
    EXPECT_EQ(calls, (std::vector<std::string>{"a9:140", "b140"}));
    // Nobody listens: not an error.
    bus.Send(EventID::RefreshReport);
}

TEST(EventManager, SameOwnerTwiceIsCalledTwiceAndUnregisterRemovesTheLatest) {
    EventManager bus;
    int owner = 0;
    std::vector<int> calls;
    bus.Register(EventID::RefreshDataUI, &owner,
                 [&](int, const EventArgs&) { calls.push_back(1); });
    bus.Register(EventID::RefreshDataUI, &owner,
                 [&](int, const EventArgs&) { calls.push_back(2); });
    // The first send reaches both handlers and adds 1, 2. UnRegister then takes away the later
    // one, so the second send adds just 1, which gives 1, 2, 1.
    bus.Send(EventID::RefreshDataUI);
    bus.UnRegister(EventID::RefreshDataUI, &owner);
    bus.Send(EventID::RefreshDataUI);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // Without an owner the call still removes the handler that is left, so the list stays at three
    // entries.
    bus.UnRegister(EventID::RefreshDataUI);
    bus.Send(EventID::RefreshDataUI);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(bus.HandlerCount(EventID::RefreshDataUI), 0u);
}

TEST(EventManager, ChangesDuringADispatch) {
    EventManager bus;
    int first = 0, victim = 0, later = 0, added = 0;
    std::vector<std::string> calls;
    // The handler changes the list that is being walked. The bus must therefore cope with a
    // removal ahead of the current position and with an append that could move its storage.
    bus.Register(EventID::RefreshTaskUI, &first, [&](int, const EventArgs&) {
        calls.push_back("first");
        // The victim is destroyed mid-dispatch; a new handler arrives.
        bus.UnRegister(EventID::RefreshTaskUI, &victim);
        bus.Register(EventID::RefreshTaskUI, &added,
                     [&](int, const EventArgs&) { calls.push_back("added"); });
    });
    bus.Register(EventID::RefreshTaskUI, &victim,
                 [&](int, const EventArgs&) { calls.push_back("victim"); });
    bus.Register(EventID::RefreshTaskUI, &later,
                 [&](int, const EventArgs&) { calls.push_back("later"); });
    bus.Send(EventID::RefreshTaskUI);
    // The removed handler is skipped, the ones after it still run, the new one waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
    calls.clear();
    // Without this the first handler would run again and register another "added". Now the second
    // send shows that the new handler was kept, after "later".
    bus.UnRegister(EventID::RefreshTaskUI, &first);
    bus.Send(EventID::RefreshTaskUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "added"}));
}

TEST(EventManager, ReentrantSendsCompleteInsideTheOuterHandler) {
    EventManager bus;
    int o = 0;
    std::vector<std::string> calls;
    bus.Register(EventID::UnlockBuild, &o, [&](int, const EventArgs&) {
        calls.push_back("unlock-begin");
        // The inner send is not queued: "task" is recorded before the outer handler goes on. A
        // handler must have its own state in order before it sends.
        bus.Send(EventID::RefreshTaskUI);
        calls.push_back("unlock-end");
    });
    bus.Register(EventID::RefreshTaskUI, &o,
                 [&](int, const EventArgs&) { calls.push_back("task"); });
    bus.Send(EventID::UnlockBuild, {EventArg::Enum(1, "EquipmentID")});
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock-begin", "task", "unlock-end"}));
}

TEST(EventManager, StringIdsMustBeDigits) {
    EventManager bus;
    int o = 0, hits = 0;
    // Adding the id rather than 1 shows that the text "9" arrives as the number 9.
    bus.Register(EventID::UnlockBuild, &o, [&](int id, const EventArgs&) { hits += id; });
    EXPECT_TRUE(bus.Send("9", {EventArg::Enum(1, "EquipmentID")}));
    EXPECT_EQ(hits, 9);
    engine::log::Capture cap;
    // The whole text must be digits: empty text, a trailing letter, an enum name and a leading
    // space are each refused with false and one error line, and no handler runs.
    for (const char* bad : {"", "9a", "UnlockBuild", " 9"}) EXPECT_FALSE(bus.Send(bad)) << bad;
    EXPECT_EQ(hits, 9);
    EXPECT_EQ(cap.Count(engine::log::Level::Error), 4u);
}

// Unregistering goes by owner and by token, in any order and in bulk, and never disturbs the
// order in which the rest are called.
TEST(EventManager, ManyOwnersLeaveInAnyOrderAndTheRestKeepTheirOrder) {
    EventManager bus;
    constexpr int kOwners = 400;
    // Sized once and never grown, because the addresses of the elements serve as owners and must
    // not move.
    std::vector<int> owners(kOwners);
    std::vector<EventManager::Token> tokens;
    std::vector<int> calls;
    for (int i = 0; i < kOwners; ++i)
        tokens.push_back(bus.Register(EventID::ChangeSpeedUp, &owners[i],
                                      [&calls, i](int, const EventArgs&) { calls.push_back(i); }));
    int other = 0;
    bus.Register(EventID::RefreshReport, &other,
                 [&](int, const EventArgs&) { calls.push_back(-1); });
    // Even owners leave by owner, every third by token (some twice: the second is a no-op).
    for (int i = 0; i < kOwners; i += 2) bus.UnRegister(EventID::ChangeSpeedUp, &owners[i]);
    // Multiples of 6 are removed a second time here, which must neither fail nor take another
    // handler. Owner 6, for example, has already left by its address.
    for (int i = 0; i < kOwners; i += 3) bus.UnRegister(tokens[i]);
    // A token under the wrong id removes nothing.
    bus.UnRegister(EventManager::Token{EventID::RefreshReport, tokens[1].serial});
    std::vector<int> expected;
    // What remains is 1, 5, 7, 11 and so on. Of 400 owners, 200 are even and 134 are multiples of
    // 3, with 67 in both groups, so 400 - 200 - 134 + 67 = 133 stay.
    for (int i = 0; i < kOwners; ++i)
        if (i % 2 != 0 && i % 3 != 0) expected.push_back(i);
    bus.Send(EventID::ChangeSpeedUp);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(bus.HandlerCount(EventID::ChangeSpeedUp), expected.size());
    calls.clear();
    bus.Send(EventID::RefreshReport);
    EXPECT_EQ(calls, (std::vector<int>{-1}));
    // Re-registering a removed owner puts it last.
    bus.Register(EventID::ChangeSpeedUp, owners.data(),
                 [&calls](int, const EventArgs&) { calls.push_back(1000); });
    calls.clear();
    bus.Send(EventID::ChangeSpeedUp);
    // Stops the test on an empty list, since back() on one is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), 1000);
    // Clears the handlers of both ids at once, whoever owns them.
    bus.UnRegisterAll();
    EXPECT_EQ(bus.HandlerCount(EventID::ChangeSpeedUp), 0u);
    EXPECT_EQ(bus.HandlerCount(EventID::RefreshReport), 0u);
}
