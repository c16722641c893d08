#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"

namespace engine {

namespace {

enum class Phase { Enter, Stay, Exit };

struct Pair2D {
    Ref<Collider2D> a;  // the older collider
    Ref<Collider2D> b;
    bool trigger = false;
    Vector2 point;
    Vector2 normal;  // from b towards a
};

struct Pair3D {
    Ref<Collider3D> a;
    Ref<Collider3D> b;
};

struct State {
    std::vector<Pair2D> pairs2d;
    std::vector<Pair3D> pairs3d;
    // The 2D sweep's order of the last step (collider positions, left edge
    // first): the next step sorts from it, since few colliders move far.
    std::vector<std::size_t> sweepOrder2d;
};

struct Installed {
    World* world;
    std::weak_ptr<State> state;
};

std::vector<Installed>& InstalledStates() {
    static std::vector<Installed> list;
    return list;
}

std::shared_ptr<State> Find(const World* world) {
    auto& list = InstalledStates();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Installed& i) { return i.state.expired(); }),
               list.end());
    for (const Installed& i : list)
        if (i.world == world) return i.state.lock();
    return nullptr;
}

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

template <class C>
PairKey KeyOf(const Ref<C>& a, const Ref<C>& b) {
    return {a.identity(), b.identity()};
}

const char* HookName(Phase p, bool trigger, bool is3d) {
    if (is3d) return p == Phase::Enter ? ".OnTrigger3DEnter" : (p == Phase::Stay ? ".OnTrigger3DStay" : ".OnTrigger3DExit");
    if (trigger) return p == Phase::Enter ? ".OnTrigger2DEnter" : (p == Phase::Stay ? ".OnTrigger2DStay" : ".OnTrigger2DExit");
    return p == Phase::Enter ? ".OnContact2DEnter" : (p == Phase::Stay ? ".OnContact2DStay" : ".OnContact2DExit");
}

// The component as an H, or null. Whether a class implements H is worked
// out once per class: a failed dynamic_cast compares type names up the
// whole hierarchy, and most components of a colliding object hear nothing.
template <class H>
H* AsHandler(Component* c) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [seen, implements] : known)
        if (seen == type) return implements ? dynamic_cast<H*>(c) : nullptr;
    H* handler = dynamic_cast<H*>(c);
    known.emplace_back(type, handler != nullptr);
    return handler;
}

// Every component of the receiver's object that implements H, disabled ones
// included; none when the object is inactive.
// Whether any component of the collider's object implements H (bit 0 of
// the collider's note: trigger handlers, bit 1: contact handlers), worked out
// again when the world's components change.
template <class H>
bool ObjectHears(const Collider2D& collider) {
    Collider2D::HeardBy& note = collider.heardBy;
    const World* world = collider.world();
    if (world == nullptr) return true;
    if (note.world != world || note.version != world->structureVersion()) {
        note.world = world;
        note.version = world->structureVersion();
        note.handlers = 0;
        for (Component* c : collider.sceneObject().components()) {
            if (AsHandler<TriggerHandler2D>(c) != nullptr) note.handlers |= 1u;
            if (AsHandler<ContactHandler2D>(c) != nullptr) note.handlers |= 2u;
        }
    }
    const unsigned bit = std::is_same_v<H, TriggerHandler2D> ? 1u : 2u;
    return (note.handlers & bit) != 0;
}

template <class H, class Call>
void SendToObject(Component& self, const char* hook, Call&& call, const std::function<bool()>& stillValid) {
    if (!self.sceneObject().activeInHierarchy()) return;
    if constexpr (std::is_same_v<H, TriggerHandler2D> || std::is_same_v<H, ContactHandler2D>) {
        if (!ObjectHears<H>(static_cast<const Collider2D&>(self))) return;
    }
    std::vector<Ref<Component>> receivers;
    for (Component* c : self.sceneObject().components())
        if (AsHandler<H>(c) != nullptr) receivers.emplace_back(c);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (c == nullptr || !stillValid()) continue;
        if (!c->sceneObject().activeInHierarchy()) continue;
        H* handler = AsHandler<H>(c);
        RunGuarded(c->typeName() + hook, [&] { call(*handler); });
    }
}

void Send2D(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Phase phase, bool trigger, Vector2 point,
            Vector2 normal) {
    Collider2D* s = self.get();
    if (s == nullptr || !other) return;
    auto valid = [&] { return static_cast<bool>(self) && static_cast<bool>(other); };
    const char* hook = HookName(phase, trigger, false);
    if (trigger) {
        SendToObject<TriggerHandler2D>(
            *s, hook,
            [&](TriggerHandler2D& h) {
                Collider2D& o = *other;
                if (phase == Phase::Enter) {
                    h.OnTrigger2DEnter(o);
                } else if (phase == Phase::Stay) {
                    h.OnTrigger2DStay(o);
                } else {
                    h.OnTrigger2DExit(o);
                }
            },
            valid);
    } else {
        Contact2D contact{self, other, point, normal};
        SendToObject<ContactHandler2D>(
            *s, hook,
            [&](ContactHandler2D& h) {
                if (phase == Phase::Enter) {
                    h.OnContact2DEnter(contact);
                } else if (phase == Phase::Stay) {
                    h.OnContact2DStay(contact);
                } else {
                    h.OnContact2DExit(contact);
                }
            },
            valid);
    }
}

void SendPair(const Pair2D& p, Phase phase) {
    Send2D(p.a, p.b, phase, p.trigger, p.point, p.normal);
    Send2D(p.b, p.a, phase, p.trigger, p.point, -p.normal);
}

void Send3D(const Ref<Collider3D>& self, const Ref<Collider3D>& other, Phase phase) {
    Collider3D* s = self.get();
    if (s == nullptr || !other) return;
    auto valid = [&] { return static_cast<bool>(self) && static_cast<bool>(other); };
    SendToObject<TriggerHandler3D>(
        *s, HookName(phase, true, true),
        [&](TriggerHandler3D& h) {
            Collider3D& o = *other;
            if (phase == Phase::Enter) {
                h.OnTrigger3DEnter(o);
            } else if (phase == Phase::Stay) {
                h.OnTrigger3DStay(o);
            } else {
                h.OnTrigger3DExit(o);
            }
        },
        valid);
}

void SendPair(const Pair3D& p, Phase phase) {
    Send3D(p.a, p.b, phase);
    Send3D(p.b, p.a, phase);
}

// Overlapping pairs of colliders where at least one side has a body. Two
// colliders of one object, or under one body, never pair. `make` tests a
// pair (older collider first) and fills it.
template <class PairT, class C, class B, class MakePair>
std::vector<PairT> FindPairs(const std::vector<C*>& colliders, MakePair&& make) {
    std::vector<PairT> out;
    std::vector<B*> bodies;
    bodies.reserve(colliders.size());
    for (C* c : colliders) bodies.push_back(c->attachedBody());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (bodies[i] == nullptr) continue;
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            if (j == i) continue;
            if (bodies[j] != nullptr && j < i) continue;  // seen from j already
            if (bodies[j] == bodies[i]) continue;
            C* a = colliders[std::min(i, j)];
            C* b = colliders[std::max(i, j)];
            if (&a->sceneObject() == &b->sceneObject()) continue;
            PairT p;
            if (make(a, b, p)) out.push_back(p);
        }
    }
    return out;
}

// Stores this step's pairs and reports the change against the last step:
// exits for pairs that ended, then stay or enter for each current pair.
template <class PairT>
void ReplacePairs(std::vector<PairT>& stored, std::vector<PairT> now) {
    std::vector<PairT> previous = std::move(stored);
    stored = now;

    // Sorted keys, looked up by halving (no node per pair).
    const auto keysOf = [](const std::vector<PairT>& pairs) {
        std::vector<PairKey> keys;
        keys.reserve(pairs.size());
        for (const PairT& p : pairs) keys.push_back(KeyOf(p.a, p.b));
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const std::vector<PairKey> nowKeys = keysOf(now);
    const std::vector<PairKey> prevKeys = keysOf(previous);
    for (const PairT& p : previous)
        if (!std::binary_search(nowKeys.begin(), nowKeys.end(), KeyOf(p.a, p.b))) SendPair(p, Phase::Exit);
    for (const PairT& p : now)
        SendPair(p, std::binary_search(prevKeys.begin(), prevKeys.end(), KeyOf(p.a, p.b)) ? Phase::Stay : Phase::Enter);
}

// Removes and returns the pairs that hold `self`.
template <class PairT, class C>
std::vector<PairT> TakePairsOf(std::vector<PairT>& pairs, const Ref<C>& self) {
    std::vector<PairT> taken;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->a == self || it->b == self) {
            taken.push_back(*it);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// The same pairs as FindPairs, in the same order, for 2D colliders: only
// pairs whose world boxes meet on x and y are tested (sorted by their left
// edge and swept), since the shape test rejects every other pair first.
// Asks for the memory a collider's kept box is read from: the collider and
// the half of its transform where the kept world matrix lies.
void PrefetchKept(const Collider2D& c) {
    const char* self = reinterpret_cast<const char*>(&c);
    for (std::size_t at = 0; at < sizeof(Collider2D); at += 64) __builtin_prefetch(self + at);
    const char* t = reinterpret_cast<const char*>(&c.sceneObject().transform());
    for (std::size_t at = sizeof(Transform) / 2; at < sizeof(Transform); at += 64) __builtin_prefetch(t + at);
}

template <class MakePair>
std::vector<Pair2D> FindPairs2D(const std::vector<Collider2D*>& colliders, std::vector<std::size_t>& order,
                                MakePair&& make) {
    struct Item {
        float minX, maxX, minY, maxY;
        std::size_t index;
    };
    const std::size_t n = colliders.size();
    std::vector<Body2D*> bodies(n);
    std::vector<Item> items;
    items.reserve(n);
    bool anyBody = false;
    for (std::size_t i = 0; i < n; ++i) {
        // The colliders and their transforms lie scattered: fetch those a
        // few places ahead while this one is read.
        if (i + 8 < n) PrefetchKept(*colliders[i + 8]);
        bodies[i] = colliders[i]->attachedBody();
        anyBody = anyBody || bodies[i] != nullptr;
        const Bounds b = colliders[i]->bounds();
        const Vector3 mn = b.min();
        const Vector3 mx = b.max();
        items.push_back({mn.x, mx.x, mn.y, mx.y, i});
    }
    if (!anyBody) return {};
    for (const Item& item : items) {
        if (!std::isfinite(item.minX) || !std::isfinite(item.maxX) || !std::isfinite(item.minY) ||
            !std::isfinite(item.maxY)) {
            return FindPairs<Pair2D, Collider2D, Body2D>(colliders, make);  // no order to sweep in
        }
    }
    // The order is total (ties go by position), so sorting from the last
    // step's order gives the same sequence as sorting afresh; an insertion
    // sort does it in one pass when little moved, and gives way to a full
    // sort when much did.
    const auto before = [](const Item& a, const Item& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.index < b.index);
    };
    if (order.size() == n) {
        std::vector<Item> last;
        last.reserve(n);
        for (std::size_t i : order) last.push_back(items[i]);
        items = std::move(last);
        const std::size_t budget = 8 * n;
        std::size_t moves = 0;
        for (std::size_t k = 1; k < n && moves <= budget; ++k) {
            const Item x = items[k];
            std::size_t m = k;
            for (; m > 0 && before(x, items[m - 1]) && moves <= budget; --m, ++moves) items[m] = items[m - 1];
            items[m] = x;
        }
        if (moves > budget) std::sort(items.begin(), items.end(), before);
    } else {
        std::sort(items.begin(), items.end(), before);
    }
    order.resize(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = items[k].index;
    // Candidates keyed as FindPairs visits them: (the collider with a body
    // whose turn finds the pair, the other one).
    std::vector<std::pair<std::size_t, std::size_t>> candidates;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& a = items[k];
        for (std::size_t m = k + 1; m < items.size() && items[m].minX <= a.maxX; ++m) {
            const Item& b = items[m];
            if (b.maxY < a.minY || a.maxY < b.minY) continue;
            std::size_t i = std::min(a.index, b.index);
            std::size_t j = std::max(a.index, b.index);
            if (bodies[i] == nullptr && bodies[j] == nullptr) continue;
            if (bodies[i] == bodies[j]) continue;
            if (bodies[i] == nullptr) std::swap(i, j);
            candidates.emplace_back(i, j);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<Pair2D> out;
    for (const auto& [i, j] : candidates) {
        Collider2D* a = colliders[std::min(i, j)];
        Collider2D* b = colliders[std::max(i, j)];
        if (&a->sceneObject() == &b->sceneObject()) continue;
        Pair2D p;
        if (make(a, b, p)) out.push_back(p);
    }
    return out;
}

void Step2D(World& world, State& state) {
    std::vector<Collider2D*> colliders = Collider2D::Active(&world);
    std::vector<Pair2D> now;
    if (!colliders.empty()) {
        now = FindPairs2D(colliders, state.sweepOrder2d, [](Collider2D* a, Collider2D* b, Pair2D& p) {
            Vector2 point;
            if (!a->Overlaps(*b, &point)) return false;
            p.a = Ref<Collider2D>(a);
            p.b = Ref<Collider2D>(b);
            p.trigger = a->isTrigger() || b->isTrigger();
            p.point = point;
            Vector3 ca = a->bounds().center;
            Vector3 cb = b->bounds().center;
            Vector2 n = Vector2(ca.x - cb.x, ca.y - cb.y).normalized();
            p.normal = n.sqrMagnitude() > 0.0f ? n : Vector2::up();
            return true;
        });
    }
    ReplacePairs(state.pairs2d, std::move(now));
}

void Step3D(World& world, State& state) {
    std::vector<Collider3D*> colliders = Collider3D::Active(&world);
    std::vector<Pair3D> now;
    if (!colliders.empty()) {
        now = FindPairs<Pair3D, Collider3D, Body3D>(colliders, [](Collider3D* a, Collider3D* b, Pair3D& p) {
            // Only trigger pairs report in 3D.
            if (!a->isTrigger() && !b->isTrigger()) return false;
            if (!a->Overlaps(*b)) return false;
            p.a = Ref<Collider3D>(a);
            p.b = Ref<Collider3D>(b);
            return true;
        });
    }
    ReplacePairs(state.pairs3d, std::move(now));
}

void StepState(World& world, State& state) {
    Step2D(world, state);
    Step3D(world, state);
}

}  // namespace

void ContactTracker::Install(World& world) {
    if (Find(&world)) return;
    auto state = std::make_shared<State>();
    InstalledStates().push_back({&world, state});
    World* w = &world;
    world.loop().AddHook(FrameStage::FixedStep, "ContactTracker.Step", [state, w] { StepState(*w, *state); });
}

void ContactTracker::Step(World& world) {
    Install(world);
    if (std::shared_ptr<State> state = Find(&world)) StepState(world, *state);
}

void ContactTracker::ColliderDestroyed(Collider2D& collider) {
    std::shared_ptr<State> state = Find(collider.world());
    if (!state) return;
    Ref<Collider2D> self(&collider);
    const std::vector<Pair2D> ended = TakePairsOf(state->pairs2d, self);
    for (const Pair2D& p : ended) {
        if (p.a == self) {
            Send2D(p.b, p.a, Phase::Exit, p.trigger, p.point, -p.normal);
        } else {
            Send2D(p.a, p.b, Phase::Exit, p.trigger, p.point, p.normal);
        }
    }
}

void ContactTracker::ColliderDestroyed(Collider3D& collider) {
    std::shared_ptr<State> state = Find(collider.world());
    if (!state) return;
    Ref<Collider3D> self(&collider);
    const std::vector<Pair3D> ended = TakePairsOf(state->pairs3d, self);
    for (const Pair3D& p : ended) Send3D(p.a == self ? p.b : p.a, self, Phase::Exit);
}

int ContactTracker::PairCount(const World& world) {
    std::shared_ptr<State> state = Find(&world);
    if (!state) return 0;
    return static_cast<int>(state->pairs2d.size() + state->pairs3d.size());
}

}  // namespace engine
