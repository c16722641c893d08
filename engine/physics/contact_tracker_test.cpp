#include "engine/physics/contact_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/physics/body.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"

namespace engine {
namespace {

std::vector<std::string> g_log;

// Writes "<object>: <callback> <other object>" for every callback.
class Probe : public Component, public TriggerHandler2D, public ContactHandler2D, public TriggerHandler3D {
  public:
    bool throwOnEnter = false;
    Contact2D lastContact;

    void OnTrigger2DEnter(Collider2D& o) override {
        Note("enter", o);
        if (throwOnEnter) throw std::runtime_error("probe failed");
    }
    void OnTrigger2DStay(Collider2D& o) override { Note("stay", o); }
    void OnTrigger2DExit(Collider2D& o) override { Note("exit", o); }
    void OnContact2DEnter(const Contact2D& c) override {
        lastContact = c;
        Note("contact enter", *c.otherCollider);
    }
    void OnContact2DStay(const Contact2D& c) override { Note("contact stay", *c.otherCollider); }
    void OnContact2DExit(const Contact2D& c) override { Note("contact exit", *c.otherCollider); }
    void OnTrigger3DEnter(Collider3D& o) override { Note("enter3d", o); }
    void OnTrigger3DStay(Collider3D& o) override { Note("stay3d", o); }
    void OnTrigger3DExit(Collider3D& o) override { Note("exit3d", o); }

  private:
    void Note(const char* what, Component& other) { g_log.push_back(name() + ": " + what + " " + other.name()); }
};

class ContactTrackerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        // One fixed step per frame.
        world.loop().SetStep(0.02);
    }

    // A trigger area at the origin and a ball with a body far away.
    void MakeAreaAndBall() {
        area = world.CreateObject("area");
        auto* box = area->AddComponent<BoxShape2D>();
        box->SetSize({2, 2});
        box->SetTrigger(true);
        areaProbe = area->AddComponent<Probe>();
        ball = world.CreateObject("ball");
        ball->transform().SetPosition({10, 0, 0});
        ballCollider = ball->AddComponent<CircleShape2D>();
        ball->AddComponent<Body2D>();
        ball->AddComponent<Probe>();
    }

    std::vector<std::string> StepLog() {
        g_log.clear();
        world.Step();
        return g_log;
    }

    World world;
    SceneObject* area = nullptr;
    Probe* areaProbe = nullptr;
    SceneObject* ball = nullptr;
    CircleShape2D* ballCollider = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(ContactTrackerTest, TriggerEnterStayExit) {
    MakeAreaAndBall();
    EXPECT_EQ(StepLog(), Lines{});
    ball->transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"area: enter ball", "ball: enter area"}));
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball", "ball: stay area"}));
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball", "ball: stay area"}));
    EXPECT_EQ(ContactTracker::PairCount(world), 1);
    ball->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"area: exit ball", "ball: exit area"}));
    EXPECT_EQ(StepLog(), Lines{});
    EXPECT_EQ(ContactTracker::PairCount(world), 0);
}

// Whether an object hears its pairs follows its components as they come and
// go while the pair lasts, on both sides.
TEST_F(ContactTrackerTest, ListenersAddedOrRemovedDuringAPairHearFromTheNextStep) {
    MakeAreaAndBall();
    world.DestroyNow(*areaProbe);
    ball->transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"ball: enter area"}));
    area->AddComponent<Probe>();
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball", "ball: stay area"}));
    world.DestroyNow(*ball->GetComponent<Probe>());
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball"}));
    ball->AddComponent<Probe>();
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball", "ball: stay area"}));
    ball->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"area: exit ball", "ball: exit area"}));
}

TEST_F(ContactTrackerTest, OnlyPairsWithABodyReport) {
    MakeAreaAndBall();
    world.DestroyNow(*ball->GetComponent<Body2D>());
    ball->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(StepLog(), Lines{}) << "neither side has a body";
    // A body on an ancestor counts.
    SceneObject* holder = world.CreateObject("holder");
    holder->AddComponent<Body2D>();
    ball->transform().SetParent(&holder->transform());
    EXPECT_EQ(StepLog(), (Lines{"area: enter ball", "ball: enter area"}));
    // The body may sit on the area's side instead.
    ball->transform().SetParent(nullptr);
    area->AddComponent<Body2D>();
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball", "ball: stay area"}));
}

TEST_F(ContactTrackerTest, CollidersOfOneObjectOrOneBodyNeverPair) {
    SceneObject* thing = world.CreateObject("thing");
    thing->AddComponent<Body2D>();
    thing->AddComponent<BoxShape2D>()->SetTrigger(true);
    thing->AddComponent<CircleShape2D>();
    thing->AddComponent<Probe>();
    SceneObject* part = world.CreateObject("part", &thing->transform());
    part->AddComponent<BoxShape2D>();
    part->AddComponent<Probe>();
    EXPECT_EQ(StepLog(), Lines{});
}

TEST_F(ContactTrackerTest, DisablingDeactivatingOrDestroyingEndsThePair) {
    MakeAreaAndBall();
    ball->transform().SetPosition({0, 0, 0});
    world.Step();
    // Disabled collider: exit at the next step, to both sides (both objects
    // are still active).
    ballCollider->SetEnabled(false);
    EXPECT_EQ(StepLog(), (Lines{"area: exit ball", "ball: exit area"}));
    ballCollider->SetEnabled(true);
    EXPECT_EQ(StepLog(), (Lines{"area: enter ball", "ball: enter area"}));
    // Deactivated object: exit to the other side only.
    ball->SetActive(false);
    EXPECT_EQ(StepLog(), (Lines{"area: exit ball"}));
    ball->SetActive(true);
    EXPECT_EQ(StepLog(), (Lines{"area: enter ball", "ball: enter area"}));
    // Destroyed: the other side hears of it as the collider goes, while it
    // can still be looked at.
    world.Destroy(*ball);
    EXPECT_EQ(StepLog(), (Lines{"area: stay ball", "ball: stay area", "area: exit ball"}));
    EXPECT_EQ(StepLog(), Lines{});
    EXPECT_EQ(ContactTracker::PairCount(world), 0);
}

TEST_F(ContactTrackerTest, DisabledReceiversStillHearInactiveOnesDoNot) {
    MakeAreaAndBall();
    areaProbe->SetEnabled(false);
    ball->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"area: enter ball", "ball: enter area"}))
        << "a disabled area can enable itself in response";
    // A throwing receiver is logged and the next one still runs.
    LogCapture log;
    auto* second = area->AddComponent<Probe>();
    areaProbe->throwOnEnter = true;
    ball->transform().SetPosition({10, 0, 0});
    world.Step();
    ball->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"area: enter ball", "area: enter ball", "ball: enter area"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Probe.OnTrigger2DEnter: probe failed"));
    EXPECT_NE(second, nullptr);
}

TEST_F(ContactTrackerTest, ContactsOfSolidsCarryARecord) {
    SceneObject* floor = world.CreateObject("floor");
    floor->AddComponent<BoxShape2D>()->SetSize({10, 1});
    auto* floorProbe = floor->AddComponent<Probe>();
    SceneObject* crate = world.CreateObject("crate");
    crate->transform().SetPosition({0, 0.9f, 0});
    auto* crateBox = crate->AddComponent<BoxShape2D>();
    crate->AddComponent<Body2D>();
    auto* crateProbe = crate->AddComponent<Probe>();
    EXPECT_EQ(StepLog(), (Lines{"floor: contact enter crate", "crate: contact enter floor"}));
    EXPECT_EQ(crateProbe->lastContact.collider.get(), crateBox);
    EXPECT_EQ(crateProbe->lastContact.otherCollider.get(), floor->GetComponent<BoxShape2D>());
    EXPECT_EQ(crateProbe->lastContact.normal, Vector2(0, 1)) << "from the floor towards the crate";
    EXPECT_EQ(floorProbe->lastContact.normal, Vector2(0, -1));
    Vector2 p = crateProbe->lastContact.point;
    EXPECT_TRUE(floor->GetComponent<BoxShape2D>()->OverlapPoint(p) && crateBox->OverlapPoint(p)) << p.ToString();
    EXPECT_EQ(StepLog(), (Lines{"floor: contact stay crate", "crate: contact stay floor"}));
    crate->transform().SetPosition({0, 5, 0});
    EXPECT_EQ(StepLog(), (Lines{"floor: contact exit crate", "crate: contact exit floor"}));
}

TEST_F(ContactTrackerTest, ThreeDimensionalTriggers) {
    SceneObject* zone = world.CreateObject("zone");
    zone->AddComponent<SphereShape3D>()->SetTrigger(true);
    zone->AddComponent<Probe>();
    SceneObject* cube = world.CreateObject("cube");
    cube->transform().SetPosition({5, 0, 0});
    cube->AddComponent<BoxShape3D>();
    cube->AddComponent<Body3D>();
    cube->AddComponent<Probe>();
    SceneObject* solid = world.CreateObject("solid");
    solid->AddComponent<BoxShape3D>();
    solid->AddComponent<Probe>();
    EXPECT_EQ(StepLog(), Lines{}) << "two solids in 3D report nothing";
    cube->transform().SetPosition({0.9f, 0, 0});
    EXPECT_EQ(StepLog(), (Lines{"zone: enter3d cube", "cube: enter3d zone"}));
    EXPECT_EQ(StepLog(), (Lines{"zone: stay3d cube", "cube: stay3d zone"}));
    cube->GetComponent<BoxShape3D>()->SetEnabled(false);
    EXPECT_EQ(StepLog(), (Lines{"zone: exit3d cube", "cube: exit3d zone"}));
    cube->GetComponent<BoxShape3D>()->SetEnabled(true);
    world.Step();
    world.DestroyNow(*zone);
    EXPECT_EQ(g_log.back(), "cube: exit3d zone");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The same floats in [0, 1) on every run, from a seed.
class SeededFloats {
  public:
    explicit SeededFloats(std::uint32_t seed) : seed_(seed) {}
    float operator()() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    }

  private:
    std::uint32_t seed_;
};

// What the tracker must report on its first step, worked out over every
// pair in the old way: pairs in the order the owner of a body finds them,
// colliders of one object or of one body never paired.
Lines ExpectedEnters(const std::vector<Collider2D*>& colliders) {
    std::vector<std::pair<Collider2D*, Collider2D*>> pairs;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Body2D* bi = colliders[i]->sceneObject().GetComponentInParent<Body2D>(true);
        if (bi == nullptr) continue;
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            if (j == i) continue;
            Body2D* bj = colliders[j]->sceneObject().GetComponentInParent<Body2D>(true);
            if ((bj != nullptr && j < i) || bj == bi) continue;
            Collider2D* a = colliders[std::min(i, j)];
            Collider2D* b = colliders[std::max(i, j)];
            if (&a->sceneObject() == &b->sceneObject() || !a->Overlaps(*b)) continue;
            pairs.emplace_back(a, b);
        }
    }
    Lines out;
    for (const auto& [a, b] : pairs) {
        const std::string what = a->isTrigger() || b->isTrigger() ? ": enter " : ": contact enter ";
        out.push_back(a->name() + what + b->name());
        out.push_back(b->name() + what + a->name());
    }
    return out;
}

// A crowded scene of boxes and circles, some under bodies (one body holding
// several colliders), checked against the pair-by-pair reference; then
// bodies are moved to other parents, added and removed, and the next step's
// enters are checked the same way.
TEST_F(ContactTrackerTest, CrowdedScenesReportThePairsOfTheFullSearchInItsOrder) {
    SeededFloats next(12345);
    std::vector<SceneObject*> holders;
    for (int h = 0; h < 12; ++h) {
        SceneObject* holder = world.CreateObject("holder" + std::to_string(h));
        if (h % 3 != 0) holder->AddComponent<Body2D>();
        holders.push_back(holder);
    }
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 160; ++i) {
        SceneObject* o = world.CreateObject("c" + std::to_string(i), i % 4 == 0 ? nullptr : &holders[i % 12]->transform());
        o->transform().SetPosition({next() * 20.0f - 10.0f, next() * 12.0f - 6.0f, 0.0f});
        if (i % 2 == 0) {
            auto* box = o->AddComponent<BoxShape2D>();
            box->SetSize({0.3f + next() * 1.5f, 0.3f + next() * 1.5f});
            colliders.push_back(box);
        } else {
            auto* circle = o->AddComponent<CircleShape2D>();
            circle->SetRadius(0.2f + next());
            colliders.push_back(circle);
        }
        colliders.back()->SetTrigger(i % 5 == 0);
        o->AddComponent<Probe>();
        if (i % 7 == 0) o->AddComponent<Body2D>();
    }
    Lines expected = ExpectedEnters(colliders);
    ASSERT_GT(expected.size(), 40u);  // the scene really is crowded
    EXPECT_EQ(StepLog(), expected);

    // Change who holds a body; the next step's enters are the pairs that are
    // new against the reference.
    std::vector<std::string> before;
    {
        Lines first = ExpectedEnters(colliders);
        before.assign(first.begin(), first.end());
    }
    holders[1]->transform().SetParent(&holders[0]->transform());  // under a holder without a body
    holders[3]->AddComponent<Body2D>();
    DestroyNow(holders[2]->GetComponent<Body2D>());
    const Lines now = ExpectedEnters(colliders);
    Lines entered;
    for (const std::string& line : now)
        if (std::find(before.begin(), before.end(), line) == before.end()) entered.push_back(line);
    Lines got;
    for (const std::string& line : StepLog())
        if (line.find("enter ") != std::string::npos) got.push_back(line);
    EXPECT_EQ(got, entered);
}

// Colliders that move between steps, a little (the step sorts from the last
// step's order) or all far at once (too much for that: a fresh sort): every
// step holds exactly the pairs of the full search.
TEST_F(ContactTrackerTest, MovingCrowdsKeepThePairsOfTheFullSearch) {
    SeededFloats next(777);
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 120; ++i) {
        SceneObject* o = world.CreateObject("m" + std::to_string(i));
        o->transform().SetPosition({100.0f + next() * 20.0f, next() * 12.0f, 0.0f});
        auto* box = o->AddComponent<BoxShape2D>();
        box->SetSize({0.4f + next(), 0.4f + next()});
        o->AddComponent<Body2D>();
        colliders.push_back(box);
    }
    for (int step = 0; step < 6; ++step) {
        for (Collider2D* c : colliders) {
            Transform& t = c->transform();
            if (step == 3) {
                t.SetPosition({100.0f + next() * 20.0f, next() * 12.0f, 0.0f});
            } else {
                t.Translate({(next() - 0.5f) * 1.5f, (next() - 0.5f) * 0.5f, 0.0f});
            }
        }
        ContactTracker::Step(world);
        const std::size_t expected = ExpectedEnters(colliders).size() / 2;
        ASSERT_GT(expected, 20u);
        EXPECT_EQ(static_cast<std::size_t>(ContactTracker::PairCount(world)), expected) << "step " << step;
    }
}

}  // namespace
}  // namespace engine
