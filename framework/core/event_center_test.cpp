/*
 * Exercises EventCenter, which maps an event name to an ordered list of handlers that share one
 * argument type. Handlers leave a trace, usually a word appended to a vector, and a test compares
 * the whole trace after its posts, so a missing, extra or misplaced call shows up. The early tests
 * cover argument types and how handlers are matched for removal; the later ones change the table
 * from inside a running post, reuse and alter name buffers, throw from handlers and watch posts
 * through an observer. Each test builds its own center, so no state passes between them.
 */
#include "framework/core/event_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VyrGame {
namespace {

using engine::Any;
using engine::ProgrammingError;

// A listener whose handlers record what they received.
struct Listener {
    // One entry per call, in call order. All handlers of one Listener share it, so calls made
    // through different event names can be checked against each other.
    std::vector<std::string> calls;
    void OnPlain() { calls.push_back("plain"); }
    // Null has to be tested first: a post without argument arrives as a null Any and has no type
    // to name. A boxed 0.5f gives "any:float".
    void OnAny(const Any& value) { calls.push_back(value.IsNull() ? "any:null" : "any:" + value.TypeName()); }
    // std::to_string writes six decimals for a float, so 0.5f is recorded as "float:0.500000".
    void OnFloat(float value) { calls.push_back("float:" + std::to_string(value)); }
    void OnText(const std::string& value) { calls.push_back("text:" + value); }
    void OnPair(int a, const std::string& b) { calls.push_back("pair:" + std::to_string(a) + b); }
    void OnTriple(int a, int b, int c) { calls.push_back("triple:" + std::to_string(a + b + c)); }
};

// Runs the action and returns a copy of the ProgrammingError text, so a whole message can be
// compared. An exception of another type is not caught and fails the calling test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgrammingError& e) {
        return e.what();
    }
    return "";
}

// A name can lack handlers in two ways, and both must be silent: it was never added, or its last
// handler was taken out.
TEST(EventCenterTest, PostsWithoutHandlersDoNothing) {
    EventCenter center;
    EXPECT_NO_THROW(center.PostEvent("Never"));
    EXPECT_NO_THROW(center.PostEvent("Never", 1.5f));
    EXPECT_NO_THROW(center.RemoveEvent("Never"));
    EXPECT_NO_THROW(center.RemoveAllEvent());
    Listener l;
    // Two handles made separately from the same object and method count as equal, which is why the
    // removal on the next line finds this one.
    center.AddListener("Gone", EventHandle<std::string>(&l, &Listener::OnText));
    center.RemoveListener("Gone", EventHandle<std::string>(&l, &Listener::OnText));
    // A name whose handlers are gone holds no type any more: every post is silent.
    EXPECT_NO_THROW(center.PostEvent("Gone"));
    // An int would not fit the std::string handler that "Gone" once had. It passes because no
    // handler is left to compare types with.
    EXPECT_NO_THROW(center.PostEvent("Gone", 2));
    EXPECT_TRUE(l.calls.empty());
}

TEST(EventCenterTest, UntypedListenersHearEveryPostBoxed) {
    EventCenter center;
    Listener untyped, typed;
    center.AddListener("Untyped", EventHandle<Any>(&untyped, &Listener::OnAny));
    center.AddListener("Typed", EventHandle<float>(&typed, &Listener::OnFloat));
    center.PostEvent("Untyped");
    center.PostEvent("Untyped", 0.5f);
    // The literal is boxed as std::string, not as a character pointer, as the expected
    // "any:std::string" shows.
    center.PostEvent("Untyped", "word");
    center.PostEvent("Typed", 0.5f);
    EXPECT_EQ(untyped.calls, (std::vector<std::string>{"any:null", "any:float", "any:std::string"}));
    EXPECT_EQ(typed.calls, (std::vector<std::string>{"float:0.500000"}));
}

TEST(EventCenterTest, TypeMismatchesRaiseWithTheirMessages) {
    EventCenter center;
    Listener l;
    // The first handler fixes the type of each name: one std::string, no argument, and Any. The
    // cases below each clash with one of these three.
    center.AddListener("Text", EventHandle<std::string>(&l, &Listener::OnText));
    center.AddListener("Plain", EventHandle<>(&l, &Listener::OnPlain));
    center.AddListener("Object", EventHandle<Any>(&l, &Listener::OnAny));

    // The action captures the center and the listener by reference, so a Case must not outlive the
    // test body. The label is printed only when the comparison fails.
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string message;
    };
    // Messages are compared in full, including their mix of ASCII and full-width commas. A refused
    // add names the stored type first and the offered one second. A parameterless post to a typed
    // name reports only the event name, while the other refused posts append the stored type.
    std::vector<Case> cases = {
        {"parameterless post to a typed name", [&] { center.PostEvent("Text"); },
         "事件Text包含着不同类型的委托"},
        {"string post to a parameterless name", [&] { center.PostEvent("Plain", "x"); },
         "事件Plain包含着不同类型的委托EventHandle<>"},
        {"float post to a string name", [&] { center.PostEvent("Text", 1.0f); },
         "事件Text包含着不同类型的委托EventHandle<std::string>"},
        {"two-argument post to an untyped name", [&] { center.PostEvent("Object", 1, 2); },
         "事件Object包含着不同类型的委托EventHandle<engine::Any>"},
        {"adding a string handler to an untyped name",
         [&] { center.AddListener("Object", EventHandle<std::string>(&l, &Listener::OnText)); },
         "尝试添加两种不同类型的委托,委托1为EventHandle<engine::Any>，委托2为EventHandle<std::string>"},
        {"adding a float handler to an untyped name",
         [&] { center.AddListener("Object", EventHandle<float>(&l, &Listener::OnFloat)); },
         "尝试添加两种不同类型的委托,委托1为EventHandle<engine::Any>，委托2为EventHandle<float>"},
        {"removing a handler of another type",
         [&] { center.RemoveListener("Text", EventHandle<>(&l, &Listener::OnPlain)); },
         "尝试移除不同类型的事件，事件名Text,已存储的委托类型EventHandle<std::string>,"
         "当前事件委托EventHandle<>"},
    };
    // The actions run one after another on the same center, so a refused call that altered a list
    // would also disturb the cases after it.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.message) << c.what;
    // The lists are as they were: each name still runs its one handler.
    l.calls.clear();
    center.PostEvent("Text", "ok");
    center.PostEvent("Plain");
    // A parameterless post is allowed on an Any name, unlike on "Text", and reaches the handler as
    // a null value.
    center.PostEvent("Object");
    EXPECT_EQ(l.calls, (std::vector<std::string>{"text:ok", "plain", "any:null"}));
}

TEST(EventCenterTest, AnyTypeMayFollowOnceANameIsEmptied) {
    EventCenter center;
    Listener l;
    center.AddListener("Name", EventHandle<Any>(&l, &Listener::OnAny));
    center.RemoveListener("Name", EventHandle<Any>(&l, &Listener::OnAny));
    // The same change from Any to std::string raises while an Any handler is still listed. Here
    // the list is empty, so the name takes the new type.
    EXPECT_NO_THROW(center.AddListener("Name", EventHandle<std::string>(&l, &Listener::OnText)));
    center.PostEvent("Name", std::string("now"));
    EXPECT_EQ(l.calls, (std::vector<std::string>{"text:now"}));
}

TEST(EventCenterTest, RemovingAbsentHandlersIsSilent) {
    EventCenter center;
    Listener a, b;
    // This removal and the next use different handler types on a name that does not exist. With no
    // stored type to clash with, neither may raise.
    EXPECT_NO_THROW(center.RemoveListener("Absent", EventHandle<float>(&a, &Listener::OnFloat)));
    EXPECT_NO_THROW(center.RemoveListener("Absent", EventHandle<>(&a, &Listener::OnPlain)));
    center.AddListener("Name", EventHandle<>(&a, &Listener::OnPlain));
    center.RemoveListener("Name", EventHandle<>(&b, &Listener::OnPlain));  // right type, not in the list
    center.PostEvent("Name");
    // The handler of b has the same method but another object, so it is not equal to that of a,
    // which must still run once.
    EXPECT_EQ(a.calls.size(), 1u);
}

TEST(EventCenterTest, DuplicatesRunPerEntryAndRemoveDropsTheLast) {
    EventCenter center;
    std::vector<std::string> calls;
    Listener l;
    // Lambdas cannot be compared with each other, so the token serves as the identity of a handle.
    // Handles that share a token are equal even when their lambdas are separate objects.
    engine::DelegateToken token = engine::DelegateToken::New();
    EventHandle<> marker(token, [&] { calls.push_back("marker"); });
    EventHandle<> plain(&l, &Listener::OnPlain);
    // A separate lambda under the token of marker. The list becomes marker, middle, marker, with
    // its first and third entries equal.
    center.AddListener("E", EventHandle<>(token, [&] { calls.push_back("marker"); }));
    center.AddListener("E", EventHandle<>(engine::DelegateToken::New(), [&] { calls.push_back("middle"); }));
    center.AddListener("E", marker);
    center.PostEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"marker", "middle", "marker"}));
    calls.clear();
    // The last equal entry goes; the order of the others is kept.
    center.RemoveListener("E", marker);
    center.PostEvent("E");
    // Had the first equal entry been dropped instead, the trace would read "middle", "marker".
    EXPECT_EQ(calls, (std::vector<std::string>{"marker", "middle"}));

    // The same member handler made anew removes one made earlier.
    center.AddListener("M", plain);
    // Equal handlers are not merged: "M" now holds two entries. One removal takes out one of them,
    // so the post below runs OnPlain once.
    center.AddListener("M", EventHandle<>(&l, &Listener::OnPlain));
    center.RemoveListener("M", EventHandle<>(&l, &Listener::OnPlain));
    center.PostEvent("M");
    EXPECT_EQ(l.calls.size(), 1u);
}

TEST(EventCenterTest, PostRunsTheListStoredWhenItBegan) {
    EventCenter center;
    std::vector<std::string> calls;
    EventHandle<> added(engine::DelegateToken::New(), [&] { calls.push_back("added"); });
    EventHandle<> removed(engine::DelegateToken::New(), [&] { calls.push_back("removed"); });
    // Edits the list that is being run: it takes out the handler due next and appends another. The
    // running post must notice neither change.
    EventHandle<> editor(engine::DelegateToken::New(), [&] {
        calls.push_back("editor");
        center.RemoveListener("E", removed);
        center.AddListener("E", added);
    });
    center.AddListener("E", editor);
    center.AddListener("E", removed);
    center.PostEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "removed"}));
    calls.clear();
    // Without this, the second post would run editor again and append a second "added" entry. With
    // it, the list holds "added" alone.
    center.RemoveListener("E", editor);
    center.PostEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(EventCenterTest, ReentrantPostsAndRemoveEventDuringAPost) {
    EventCenter center;
    std::vector<std::string> calls;
    // Lets only the first call post again. The nested post comes before the removal, so without
    // this counter the handler would call itself without end.
    int depth = 0;
    center.AddListener("Outer", EventHandle<>(engine::DelegateToken::New(), [&] {
                           calls.push_back("outer");
                           if (depth++ == 0) center.PostEvent("Outer");
                           // Runs twice, first in the nested post and then in the outer one. The
                           // second time the name is already gone, and that must be silent.
                           center.RemoveEvent("Outer");
                       }));
    center.AddListener("Outer",
                       EventHandle<>(engine::DelegateToken::New(), [&] { calls.push_back("second"); }));
    center.PostEvent("Outer");
    // The nested post ran the whole list; the outer post went on with its
    // own list after the name had been dropped.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "second", "second"}));
    EXPECT_FALSE(center.HasEvent("Outer"));
}

// Names are found again by where the caller keeps them: a kept string
// whose text changes in place, and a name dropped and added again, must
// still reach the right handlers.
TEST(EventCenterTest, KeptNamesFindTheirCurrentEntry) {
    EventCenter center;
    std::vector<std::string> calls;
    center.AddListener("Open", EventHandle<>(engine::DelegateToken::New(), [&] { calls.push_back("open"); }));
    center.AddListener("Shut", EventHandle<>(engine::DelegateToken::New(), [&] { calls.push_back("shut"); }));
    // The posts below view the buffer of this string, so the address and length stay the same
    // while the text changes from "Open" to "Shut" to "Lost".
    std::string name = "Open";
    center.PostEvent(name);
    name.replace(0, 4, "Shut");  // the same buffer, the same length
    center.PostEvent(name);
    // No handler was ever added under "Lost". A lookup that trusted the address and length alone
    // would wrongly run "shut" again.
    name.replace(0, 4, "Lost");
    center.PostEvent(name);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "shut"}));

    calls.clear();
    // A view of one fixed literal, so each call below passes the same address. The post after the
    // removal must find nothing, and the one after the new add must find the new handler.
    const std::string_view kept = "Open";
    center.PostEvent(kept);
    center.RemoveEvent(kept);
    center.PostEvent(kept);
    center.AddListener(kept, EventHandle<>(engine::DelegateToken::New(), [&] { calls.push_back("new open"); }));
    center.PostEvent(kept);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "new open"}));
}

// A name posted from two storages is found through two cache slots: every
// listener added or removed (here through a third storage) reaches the posts
// through both, and so does the type a name takes after it was emptied.
TEST(EventCenterTest, ListChangesReachEveryKeptName) {
    EventCenter center;
    std::vector<std::string> calls;
    // Three separate storages of the same text. Two are used for posting, and the third is used
    // only to change the list.
    const std::string kept = "Change";
    const char* literal = "Change";
    const std::string third = "Change";
    EventHandle<> a(engine::DelegateToken::New(), [&] { calls.push_back("a"); });
    EventHandle<> b(engine::DelegateToken::New(), [&] { calls.push_back("b"); });
    center.AddListener(third, a);
    center.PostEvent(kept);
    center.PostEvent(literal);
    center.AddListener(third, b);
    center.PostEvent(kept);
    center.PostEvent(literal);
    center.RemoveListener(third, a);
    center.PostEvent(kept);
    center.RemoveListener(third, b);
    center.PostEvent(kept);
    center.PostEvent(literal);
    // Two posts with a alone give a, a. Two posts with both give a, b, a, b. One post after a is
    // removed gives b, and the last two find an empty list.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "a", "b", "a", "b", "b"}));

    Listener l;
    center.AddListener(third, EventHandle<float>(&l, &Listener::OnFloat));
    center.PostEvent(kept, 1.0f);
    center.PostEvent(literal, 2.0f);
    EXPECT_EQ(l.calls, (std::vector<std::string>{"float:1.000000", "float:2.000000"}));
    // The same literal was posted without argument earlier, when the name held parameterless
    // handlers. The name now holds a float handler, so the old match must not be reused.
    EXPECT_THROW(center.PostEvent(literal), ProgrammingError);
}

// A kept buffer changed in place at any one byte, for names of every length
// the in-place compare treats apart, no longer reaches the old name's list.
TEST(EventCenterTest, KeptNamesChangedAtAnyByteMissTheOldEntry) {
    // Tries each byte position of each length from 1 to 20, which makes 1 + 2 + ... + 20 = 210
    // rounds, each with a fresh center.
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            EventCenter center;
            int heard = 0;
            std::string name(length, 'a');
            // Fills the name with different lower-case letters, up to 't' at length 20. The 'Z'
            // written later is never among them, so the name really changes in each round.
            for (std::size_t i = 0; i < length; ++i) name[i] = static_cast<char>('a' + i);
            center.AddListener(name, EventHandle<>(engine::DelegateToken::New(), [&] { ++heard; }));
            center.PostEvent(name);
            name[at] = 'Z';
            center.PostEvent(name);
            // Only the post before the change counts. A 2 would mean that the altered byte was not
            // compared.
            EXPECT_EQ(heard, 1) << "length " << length << ", byte " << at;
        }
    }
}
// Emptying the table inside a post: the running list goes on to its end,
// later posts find nothing, and a throwing handler leaves no post open.
TEST(EventCenterTest, RemoveAllEventDuringAPostFinishesTheRunningList) {
    EventCenter center;
    std::vector<std::string> calls;
    center.AddListener("E", EventHandle<>(engine::DelegateToken::New(), [&] {
                           calls.push_back("first");
                           // Drops the table while its own list is running. "second" still
                           // follows, and the next post finds no name.
                           center.RemoveAllEvent();
                       }));
    center.AddListener("E", EventHandle<>(engine::DelegateToken::New(), [&] { calls.push_back("second"); }));
    center.PostEvent("E");
    center.PostEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(center.HasEvent("E"));

    center.AddListener("T", EventHandle<>(engine::DelegateToken::New(), [] { throw std::runtime_error("boom"); }));
    // The exception of the handler leaves PostEvent with its own type. The steps below then check
    // that adding and posting still work after a post that ended this way.
    EXPECT_THROW(center.PostEvent("T"), std::runtime_error);
    calls.clear();
    EventHandle<> late(engine::DelegateToken::New(), [&] { calls.push_back("late"); });
    // Takes the throwing handler out, so that late is the only one under "T".
    center.RemoveEvent("T");
    center.AddListener("T", late);
    center.PostEvent("T");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(EventCenterTest, ThrowingHandlerEndsThePost) {
    EventCenter center;
    std::vector<std::string> calls;
    center.AddListener("E", EventHandle<int>(engine::DelegateToken::New(), [&](int) {
                           // Recorded before the throw, so the trace proves that this handler ran
                           // and that the one after it did not.
                           calls.push_back("first");
                           throw std::runtime_error("boom");
                       }));
    center.AddListener(
        "E", EventHandle<int>(engine::DelegateToken::New(), [&](int) { calls.push_back("second"); }));
    EXPECT_THROW(center.PostEvent("E", 1), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(EventCenterTest, NameStaysUntilRemoveEvent) {
    EventCenter center;
    Listener l;
    center.AddListener("A", EventHandle<>(&l, &Listener::OnPlain));
    center.AddListener("B", EventHandle<>(&l, &Listener::OnPlain));
    center.RemoveListener("A", EventHandle<>(&l, &Listener::OnPlain));
    // Taking out the last handler leaves the name in the table with a count of 0. Only RemoveEvent
    // or RemoveAllEvent drops the name itself.
    EXPECT_TRUE(center.HasEvent("A"));
    EXPECT_EQ(center.ListenerCount("A"), 0u);
    center.RemoveEvent("A");
    EXPECT_FALSE(center.HasEvent("A"));
    EXPECT_TRUE(center.HasEvent("B"));
    center.RemoveAllEvent();
    EXPECT_FALSE(center.HasEvent("B"));
    center.PostEvent("B");
    EXPECT_TRUE(l.calls.empty());
}

TEST(EventCenterTest, TwoAndThreeArgumentPostsNeedTheExactType) {
    EventCenter center;
    Listener l;
    center.AddListener("Pair", EventHandle<int, std::string>(&l, &Listener::OnPair));
    center.AddListener("Triple", EventHandle<int, int, int>(&l, &Listener::OnTriple));
    center.PostEvent("Pair", 1, "x");
    center.PostEvent("Triple", 1, 2, 3);
    EXPECT_EQ(l.calls, (std::vector<std::string>{"pair:1x", "triple:6"}));
    // The second argument is an int where the handler takes std::string. The next line differs in
    // the number of arguments instead, and both raise.
    EXPECT_THROW(center.PostEvent("Pair", 1, 2), ProgrammingError);
    EXPECT_THROW(center.PostEvent("Triple", 1), ProgrammingError);
}

TEST(EventCenterTest, ThePostObserverSeesEveryPostBeforeItsHandlers) {
    EventCenter center;
    std::vector<std::string> seen;
    center.SetPostObserver([&](std::string_view name, const Any& first) {
        // The null test comes first because a post without argument has no value to read. Text and
        // int are written by value, and other types by their type name.
        std::string arg = first.IsNull() ? "none" : first.Is<std::string>() ? first.Get<std::string>()
                                                 : first.Is<int>()         ? std::to_string(first.Get<int>())
                                                                           : first.TypeName();
        seen.push_back(std::string(name) + ":" + arg);
    });
    center.AddListener("Heard", EventHandle<std::string>([&](const std::string& v) { seen.push_back("handler:" + v); }));
    center.PostEvent("Unheard");           // no handler: still observed
    center.PostEvent("Heard", "level");    // literal posted as text
    center.PostEvent("Pair", 3, 4.5f);     // the first argument only
    center.PostEvent("Triple", 7, 1, 2);
    // Observer and handler append to the same vector, so "Heard:level" standing before
    // "handler:level" proves the order. "Pair" and "Triple" have no handlers and are still
    // observed.
    EXPECT_EQ(seen, (std::vector<std::string>{"Unheard:none", "Heard:level", "handler:level", "Pair:3", "Triple:7"}));

    center.SetPostObserver(nullptr);
    center.PostEvent("Unheard");
    // Setting nullptr switched the observer off, so the last post adds nothing to the five
    // entries.
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace VyrGame
