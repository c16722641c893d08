/*
 * Checks that an EventProcess subscription lives and ends as it should, and that the event name
 * constants hold the expected texts. The subscription tests make a dispatcher, subscribe through
 * Create, post, and then look at the recorded calls and at whether the subscription still exists.
 * They cover its three ways to end: an auto-disposing delivery, an explicit Destroy, and the death
 * of the dispatcher.
 */
#include "framework/core/event_process.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/event_name.h"

namespace VyrGame {
namespace {

TEST(EventProcessTest, AutoDisposeDeliversExactlyOnceEvenWhenTheCallbackPostsAgain) {
    EventDispatcher dispatcher;
    int calls = 0;
    // A weak pointer does not keep the process alive. Once this statement ends, the handler stored
    // in the dispatcher is its only owner.
    std::weak_ptr<EventProcess<>> weak =
        EventProcess<>::Create(dispatcher, EventName::COMPLETE,
                               EventHandle<>(engine::DelegateToken::New(),
                                             [&] {
                                                 ++calls;
                                                 // Deliver has already unsubscribed when this runs,
                                                 // so the nested post finds no listener. Otherwise
                                                 // the callback would call itself without end.
                                                 dispatcher.DispatchEvent(EventName::COMPLETE);
                                             }),
                               true);
    // Nobody keeps the returned pointer: the subscription keeps itself.
    ASSERT_FALSE(weak.expired());
    dispatcher.DispatchEvent(EventName::COMPLETE);
    dispatcher.DispatchEvent(EventName::COMPLETE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dispatcher.ListenerCount(EventName::COMPLETE), 0u);
    // Unsubscribing dropped the owning handler, and the reference held during delivery is gone by
    // now, so the object has been freed.
    EXPECT_TRUE(weak.expired());
}

TEST(EventProcessTest, WithoutAutoDisposeDeliversUntilDestroyed) {
    EventDispatcher dispatcher;
    std::vector<float> values;
    auto process = EventProcess<float>::Create(
        dispatcher, EventName::PROGRESS,
        EventHandle<float>(engine::DelegateToken::New(), [&](float v) { values.push_back(v); }), false);
    dispatcher.DispatchEvent(EventName::PROGRESS, 0.25f);
    dispatcher.DispatchEvent(EventName::PROGRESS, 0.5f);
    // Unlike in the auto-dispose case, nothing ended the subscription after the two deliveries.
    // Destroy removes it by building a handle equal to the stored one, from the same object and
    // method.
    process->Destroy();
    process->Destroy();  // a second Destroy does nothing
    dispatcher.DispatchEvent(EventName::PROGRESS, 1.0f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
    // The dispatcher is still alive here, so the false result comes from Destroy.
    EXPECT_FALSE(process->IsSubscribed());
}

TEST(EventProcessTest, DestroyBeforeAnyPostNeverDeliversAndLeavesOtherListeners) {
    EventDispatcher dispatcher;
    int processCalls = 0, otherCalls = 0;
    EventHandle<> other(engine::DelegateToken::New(), [&] { ++otherCalls; });
    dispatcher.AddListener(EventName::CLOSE, other);
    auto process =
        EventProcess<>::Create(dispatcher, EventName::CLOSE,
                               EventHandle<>(engine::DelegateToken::New(), [&] { ++processCalls; }), true);
    // The removal matches the object and method of the process, so the other listener of the same
    // name stays and hears the post.
    process->Destroy();
    dispatcher.DispatchEvent(EventName::CLOSE);
    EXPECT_EQ(processCalls, 0);
    EXPECT_EQ(otherCalls, 1);
}

TEST(EventProcessTest, OutlivingItsDispatcherIsHarmless) {
    std::shared_ptr<EventProcess<>> process;
    {
        // The inner block ends the dispatcher before the process. The process holds the table only
        // weakly, so it does not keep the table alive, while the outer pointer keeps the process.
        EventDispatcher dispatcher;
        process = EventProcess<>::Create(dispatcher, EventName::SHOW, EventHandle<>(), false);
    }
    EXPECT_FALSE(process->IsSubscribed());
    // The weak pointer can no longer be locked, so Destroy skips the removal and only clears its
    // own state.
    EXPECT_NO_THROW(process->Destroy());
}

TEST(EventProcessTest, TypedProcessOnAnUntypedNameRaises) {
    EventDispatcher dispatcher;
    dispatcher.AddListener(EventName::SHOW,
                           EventHandle<engine::Any>(engine::DelegateToken::New(), [](const engine::Any&) {}));
    // Create subscribes at once, so the clash between the Any handler and a parameterless one is
    // raised from Create itself, before a pointer is returned.
    EXPECT_THROW(EventProcess<>::Create(dispatcher, EventName::SHOW, EventHandle<>(), true),
                 engine::ProgrammingError);
}

TEST(EventNameTest, EveryNameEqualsItsConstant) {
    // The texts are what listeners and scene data name: each written out.
    const std::pair<std::string_view, std::string_view> names[] = {
        {EventName::COMPLETE, "COMPLETE"},
        {EventName::FAIL, "FAIL"},
        {EventName::PROGRESS, "PROGRESS"},
        {EventName::START, "START"},
        {EventName::STOP, "STOP"},
        {EventName::CHANGED, "CHANGED"},
        {EventName::UI_LOAD_COMPLETE, "UI_LOAD_COMPLETE"},
        {EventName::UI_CREATE_COMPLETE, "UI_CREATE_COMPLETE"},
        {EventName::UI_ACTIVATE, "UI_ACTIVATE"},
        {EventName::UI_DEACTIVATE, "UI_DEACTIVATE"},
        {EventName::UI_DESTROY, "UI_DESTROY"},
        {EventName::CLICK_MODAL, "CLICK_MODAL"},
        {EventName::SHOW, "SHOW"},
        {EventName::SHOWED, "SHOWED"},
        {EventName::CLOSE, "CLOSE"},
        {EventName::CLOSED, "CLOSED"},
        {EventName::RECYCLE, "RECYCLE"},
        {EventName::GAME_PAUSE, "GAME_PAUSE"},
        {EventName::GAME_RESUME, "GAME_RESUME"},
        {EventName::APPLICATION_PAUSE, "APPLICATION_PAUSE"},
        {EventName::APPLICATION_RESUME, "APPLICATION_RESUME"},
        {EventName::APPLICATION_FOCUS, "APPLICATION_FOCUS"},
        {EventName::APPLICATION_LOST_FOCUS, "APPLICATION_LOST_FOCUS"},
        {EventName::APPLICATION_Quit, "APPLICATION_Quit"},
        {EventName::LOW_MEMORY, "LOW_MEMORY"},
        {EventName::SOUND_VOLUME_CHANGED, "SOUND_VOLUME_CHANGED"},
        {EventName::MUSIC_VOLUME_CHANGED, "MUSIC_VOLUME_CHANGED"},
    };
    // ASSERT rather than EXPECT: the loop below indexes both lists with one counter, so it must
    // not start when their sizes differ.
    ASSERT_EQ(EventName::All.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(names[i].first, names[i].second);
        // Also fixes the order of All, since entry i must match row i of the table above.
        EXPECT_EQ(EventName::All[i], names[i].second) << "entry " << i << " of the list";
    }
    for (std::size_t i = 0; i < EventName::All.size(); ++i) {
        // Starting at i + 1 compares each pair once and no entry with itself: 27 names give 27 *
        // 26 / 2 = 351 pairs.
        for (std::size_t j = i + 1; j < EventName::All.size(); ++j)
            EXPECT_NE(EventName::All[i], EventName::All[j]);
    }
}

}  // namespace
}  // namespace VyrGame
