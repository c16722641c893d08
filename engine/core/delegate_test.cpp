/*
 * Checks delegate identity, call dispatch and lifetime, then the snapshot behaviour of delegate
 * lists. The delegate tests bind small helper structs and free functions, call them, and read
 * counters to see which target ran. The list tests record the order of calls in a vector, so they
 * can tell which list a run walked. The free-function helpers work through globals, which a test
 * must set before it calls them.
 */
#include "engine/core/delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Hit and Other share one signature, so only the stored method bytes tell their delegates apart.
// Peek is const and goes through the constructor for const objects.
struct Counter {
    int hits = 0;
    std::string last;
    void Hit() { ++hits; }
    void Other() {}
    void Take(const std::string& s) { last = s; }
    void Peek() const {}
};

struct Base {
    virtual ~Base() = default;
    virtual void Act() { ++baseCalls; }
    int baseCalls = 0;
};
struct Derived : Base {
    void Act() override { ++derivedCalls; }
    int derivedCalls = 0;
};

void FreeA() {}
void FreeB() {}

TEST(DelegateTest, IdentityFollowsTargetAndMethod) {
    Counter a, b;
    DelegateToken token = DelegateToken::New();
    auto lambda = [] {};
    // The token is drawn once, here. Copies carry the same key, whereas wrapping the lambda again
    // draws another token.
    Delegate<> fresh(lambda);
    struct Case {
        const char* what;
        Delegate<> x, y;
        bool equal;
    };
    // The two lambdas made with one token have different bodies and captures yet compare equal,
    // because only the token is compared for that kind. Null equals null because both keys have
    // kind None.
    std::vector<Case> cases = {
        {"same object and method made twice", {&a, &Counter::Hit}, {&a, &Counter::Hit}, true},
        {"other object", {&a, &Counter::Hit}, {&b, &Counter::Hit}, false},
        {"other method", {&a, &Counter::Hit}, {&a, &Counter::Other}, false},
        {"const method twice", {&a, &Counter::Peek}, {&a, &Counter::Peek}, true},
        {"free function twice", {&FreeA}, {&FreeA}, true},
        {"other free function", {&FreeA}, {&FreeB}, false},
        {"lambdas with one token", {token, [] {}}, {token, [&a] { a.Hit(); }}, true},
        {"lambdas with two tokens", {token, [] {}}, {DelegateToken::New(), [] {}}, false},
        {"fresh lambda and its copy", fresh, fresh, true},
        {"two fresh lambdas", Delegate<>(lambda), Delegate<>(lambda), false},
        {"null and null", {}, {nullptr}, true},
        {"null and member", {}, {&a, &Counter::Hit}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.x == c.y, c.equal) << c.what;
}

TEST(DelegateTest, VirtualMethodThroughDerivedPointerEqualsBasePointerAndDispatches) {
    Derived d;
    Base* asBase = &d;
    // The constructor converts the pointer to Base* before storing it, and the method type is
    // Base's in both cases, so the two keys match.
    Delegate<> viaDerived(&d, &Base::Act);
    Delegate<> viaBase(asBase, &Base::Act);
    EXPECT_TRUE(viaDerived == viaBase);
    // A virtual method is not bound as a plain call. It goes through the member pointer in
    // CallMember, which picks the override, so only derivedCalls rises.
    viaDerived();
    EXPECT_EQ(d.derivedCalls, 1);
    EXPECT_EQ(d.baseCalls, 0);
}

TEST(DelegateTest, DeducesArgumentTypesAndPassesValues) {
    Counter c;
    Delegate take(&c, &Counter::Take);  // Delegate<std::string>
    static_assert(std::is_same_v<decltype(take), Delegate<std::string>>);
    take(std::string("hello"));
    EXPECT_EQ(c.last, "hello");
    Delegate<> null;
    EXPECT_FALSE(null);
    null();  // calling the null delegate does nothing
}

TEST(DelegateTest, SharedTargetIsKeptAliveAndEqualsRawBinding) {
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> weak = counter;
    // The shared owner is kept beside the key and is not part of it, which is why this equals the
    // raw binding.
    Delegate<> owning(counter, &Counter::Hit);
    Delegate<> raw(counter.get(), &Counter::Hit);
    EXPECT_TRUE(owning == raw);
    counter.reset();
    ASSERT_FALSE(weak.expired());
    owning();
    EXPECT_EQ(weak.lock()->hits, 1);
    // Assigning null releases the last owner and the counter dies. From here on raw holds a stale
    // address and must not be called.
    owning = nullptr;
    EXPECT_TRUE(weak.expired());
}

// Bindings whose call must reach the right object with the right value: a
// method of a second base (the object pointer is adjusted, also when the
// method is named through the derived class), a virtual one, const methods,
// arguments by value and by reference, a free function, a shared target.
struct Left {
    virtual ~Left() = default;
    int left = 0;
};
struct Right {
    virtual ~Right() = default;
    int sum = 0;
    void Add(int v) { sum += v; }
    virtual void Twice(int v) { sum += 2 * v; }
};
// Right is the second base, so its part of the object normally lies past Left's, and a call on it
// needs an adjusted pointer.
struct Both : Left, Right {
    // The factor 20 instead of 2 shows which version ran: an argument of 3 adds 60 here but 6 in
    // Right.
    void Twice(int v) override { sum += 20 * v; }
    void Count(const int& v) const { seen += v; }
    void Note(int v) const { seen += 10 * v; }
    mutable int seen = 0;
};
int freeTotal = 0;
void FreeAdd(int v) { freeTotal += v; }

TEST(DelegateTest, EveryBindingCallsItsOwnTarget) {
    Both both;
    auto shared = std::make_shared<Both>();
    // A global keeps its value between runs in one process, so it is reset for the expected total
    // of 3 to hold.
    freeTotal = 0;
    // Converting to a member pointer of Both makes the pointer itself carry the step to Right,
    // instead of the object pointer being converted beforehand.
    void (Both::*const addViaBoth)(int) = &Right::Add;
    struct Case {
        const char* what;
        Delegate<int> call;
        const int* result;
        int expected;
    };
    // Rows sharing a counter expect running totals, so their order matters: sum goes 3, 63, 66 and
    // seen goes 3, 33.
    const std::vector<Case> cases = {
        {"second base's method through the derived pointer", {&both, &Right::Add}, &both.sum, 3},
        {"virtual method of a second base", {&both, &Right::Twice}, &both.sum, 3 + 60},
        {"second base's method named through the derived class", {&both, addViaBoth}, &both.sum, 3 + 60 + 3},
        {"const method taking a reference", {static_cast<const Both*>(&both), &Both::Count}, &both.seen, 3},
        {"const method taking a value", {static_cast<const Both*>(&both), &Both::Note}, &both.seen, 3 + 30},
        {"free function", Delegate<int>(&FreeAdd), &freeTotal, 3},
        {"shared target", {shared, &Right::Add}, &shared->sum, 3},
    };
    for (const Case& c : cases) {
        // Calling a copy shows that the bound target travels with the delegate and does not depend
        // on the original's address.
        Delegate<int> copy = c.call;
        copy(3);
        EXPECT_EQ(*c.result, c.expected) << c.what;
    }
    // An unadjusted pointer could have written into the first base instead.
    EXPECT_EQ(both.left, 0);
}

// A handler may drop or replace the very delegate that is calling it (a
// one-shot callback clearing itself): the call finishes on the values it
// read before the handler ran.
struct OneShot {
    Delegate<> callback;
    int calls = 0;
    void Fire() {
        // Cleared before the count, so the increment runs when the calling delegate has already
        // been emptied. It needs only this, which points to the OneShot and not into the delegate.
        callback = nullptr;
        ++calls;
    }
    void Replace() {
        callback = Delegate<>(this, &OneShot::Fire);
        ++calls;
    }
};
OneShot* freeShot = nullptr;
void FreeFire() { freeShot->Fire(); }

TEST(DelegateTest, AHandlerMayDropTheDelegateCallingIt) {
    OneShot shot;
    shot.callback = Delegate<>(&shot, &OneShot::Replace);
    shot.callback();
    ASSERT_TRUE(shot.callback);
    shot.callback();
    EXPECT_FALSE(shot.callback);
    freeShot = &shot;
    shot.callback = Delegate<>(&FreeFire);
    shot.callback();
    EXPECT_FALSE(shot.callback);
    // Fire destroys this lambda while it is running, so nothing after that call may read the
    // capture.
    shot.callback = Delegate<>([&shot] { shot.Fire(); });
    shot.callback();
    EXPECT_FALSE(shot.callback);
    // One Replace plus three Fire calls: by member, by free function and by lambda.
    EXPECT_EQ(shot.calls, 4);
}

TEST(DelegateListTest, RunKeepsTheListItBeganWith) {
    DelegateList<> list;
    std::vector<std::string> calls;
    Delegate<> late(DelegateToken::New(), [&] { calls.push_back("late"); });
    Delegate<> second(DelegateToken::New(), [&] { calls.push_back("second"); });
    Delegate<> first(DelegateToken::New(), [&] {
        calls.push_back("first");
        list.Add(late);
        list.Remove(second);
    });
    list.Add(first);
    list.Add(second);
    // The run holds the list {first, second}. Meanwhile first stores {first, second, late} and
    // then {first, late}, so second still runs once.
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    list.Invoke();
    // The second run sees the list the first run left: "second" gone, one
    // "late"; the "late" added during this run waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
    // The second run appended another late and found no second to remove, leaving first, late,
    // late.
    EXPECT_EQ(list.Size(), 3u);
}

TEST(DelegateListTest, RemoveDropsTheLastEqualEntry) {
    std::vector<int> calls;
    DelegateToken a = DelegateToken::New();
    Delegate<> one(a, [&] { calls.push_back(1); });
    Delegate<> two(DelegateToken::New(), [&] { calls.push_back(2); });
    DelegateList<> list;
    list.Add(one);
    list.Add(two);
    list.Add(one);
    // An equal delegate made anew (same token, other body) removes the last entry.
    EXPECT_TRUE(list.Remove(Delegate<>(a, [] {})));
    // The list was 1, 2, 1. Dropping the first match instead of the last would give 2, 1 here.
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(list.Remove(Delegate<>(DelegateToken::New(), [] {})));
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_TRUE(list.Remove(one));
    EXPECT_TRUE(list.Remove(two));
    EXPECT_TRUE(list.Empty());
    // Removing the sole entry stores a null snapshot, not an empty vector.
    EXPECT_EQ(list.Get(), nullptr);
}

TEST(DelegateListTest, SnapshotsAreNeverChangedByAddOrRemove) {
    DelegateList<int> list;
    Delegate<int> h(DelegateToken::New(), [](int) {});
    list.Add(h);
    // Plain auto copies the shared pointer. A reference would follow the stored list and be null
    // by the end.
    auto before = list.Get();
    list.Add(h);
    list.Remove(h);
    list.Remove(h);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->size(), 1u);
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace engine
