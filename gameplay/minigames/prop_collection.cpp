/*
 * Runs two puzzles that are driven by the events for using and picking up props. The first marks
 * an item done when its prop is used; the second puts a used prop into the slot nearest to the
 * area under the pointer, and empties the slot when the prop is picked up again. Both start
 * listening on init, rebuild their state from a saved array of strings and write it back on use
 * and on leaving. After leaving they stop listening, and being enabled again reconnects them.
 * Saved entries belong to items by position, so the order of items is part of the save format.
 */
#include "gameplay/minigames/prop_collection.h"

#include <limits>

#include "engine/core/project_settings.h"
#include "engine/input/input.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/save/game_save_sections.h"
#include "game/utility/delay_utility.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/utility/play_sound.h"
#include "gameplay/utility/touch_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr float kPopScale = 1.3f;
constexpr float kPopTime = 0.3f;
// Wait between placing a recycled prop and calling ResetPicked on it.
constexpr float kRepickDelay = 1.0f;
constexpr float kAreaBackDelay = 1.0f;

// Both use and pick-up events pass through here. The payload may be a UserPropArgs or a bare
// string; any other type gives an empty id.
std::string UsedId(const engine::Any& args) {
    if (const auto* use = args.TryGet<UserPropArgs>()) return use->propID;
    if (const auto* text = args.TryGet<std::string>()) return *text;
    return {};
}

// Without a prop manager the answer is false, so callers treat the prop as not used.
bool HasUseProp(const std::string& id) {
    auto props = Visitor::PropMgr();
    return props && props->HasUseProp(id);
}

bool InBackpack(const std::string& id) { return PropBackpackSaveData::Instance().Contains(id); }

void Pop(engine::SceneObject& object) {
    object.SetActive(true);
    // A scale tween still running from an earlier pop would compete with the new one, so it is
    // ended before the scale is set.
    if (auto* tweens = engine::TweenManager::Current()) tweens->Kill(engine::TweenTarget(&object.transform()));
    object.transform().SetLocalScale({kPopScale, kPopScale, kPopScale});
    engine::TweenLocalScale(object.transform(), 1.0f, kPopTime);
}
}  // namespace

// --- MGPropCollection ---

void MGPropCollection::Subscribe() {
    // OnInit and OnEnabled may both come here. A second pass would overwrite the handle, and the
    // first listener could then no longer be removed.
    if (_listening) return;
    _onUse = VyrGame::EventHandle<engine::Any>(this, &MGPropCollection::OnUseProp);
    Visitor::EventCenter().AddListener(EventConst::UseProp, _onUse);
    _listening = true;
}

void MGPropCollection::Unsubscribe() {
    if (!_listening) return;
    Visitor::EventCenter().RemoveListener(EventConst::UseProp, _onUse);
    _listening = false;
}

void MGPropCollection::OnInit() {
    MiniGame::OnInit();
    Subscribe();
    SaveKey = miniGameID;
    const std::optional<PuzzleInput::Array> saved = PuzzleInput::Read(PuzzleInput::Load(SaveKey), miniGameID);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PropCollectionItemInfo& item = items[i];
        // Without a saved array each flag starts empty and becomes 0 on the next line.
        std::string flag = saved ? PuzzleInput::TextAt(*saved, i) : std::string();
        if (flag.empty()) flag = "0";
        // A prop may have been used without this puzzle noting it. With a stored 0 and the prop
        // manager reporting the prop as used, the item becomes 1.
        if (flag == "0" && HasUseProp(item.propID)) flag = "1";
        item.unlocked = flag;
        // Any flag but 0 shows the prop, whereas CanUnlock accepts only 1.
        if (engine::SceneObject* prop = item.prop.get()) prop->SetActive(flag != "0");
    }
    _initialized = true;
    // The restored flags may already complete the puzzle, and no further event need follow to
    // trigger the check.
    CheckCanUnlock();
}

void MGPropCollection::OnLeave() {
    MiniGame::OnLeave();
    // Leaving before OnInit has finished must not store, or flags that were never restored would
    // replace the saved ones.
    if (!_initialized) return;
    Store();
    Unsubscribe();
}

void MGPropCollection::OnEnabled() {
    MiniGame::OnEnabled();
    if (_initialized) Subscribe();
}

void MGPropCollection::OnUseProp(const engine::Any& args) {
    const std::string used = UsedId(args);
    // The loop goes on after a match, so items that share a propID are all marked by one use. The
    // check runs after each of them, and the last one sees every mark.
    for (PropCollectionItemInfo& item : items) {
        if (item.propID != used) continue;
        if (!audioID.empty()) PlaySound(audioID);
        item.unlocked = "1";
        if (engine::SceneObject* prop = item.prop.get()) Pop(*prop);
        CheckCanUnlock();
    }
    Store();
}

void MGPropCollection::Store() {
    PuzzleInput::Array array = PuzzleInput::Array::array();
    for (const PropCollectionItemInfo& item : items) array.push_back(item.unlocked);
    PuzzleInput::Store(SaveKey, PuzzleInput::Write(array));
}

// An empty list counts as complete.
bool MGPropCollection::CanUnlock() {
    for (const PropCollectionItemInfo& item : items)
        if (item.unlocked != "1") return false;
    return true;
}

// --- MGPropRecycleCollection ---

std::string MGPropRecycleCollection::GetCurPropID(const std::string& used) {
    // Turns the id a prop has on its first use into the id it keeps in a slot: 5 becomes 55 and 8
    // becomes 58. An id such as 55 or 12 passes unchanged, so using a recycled prop again records
    // the same id. The pairs in FixData must agree with this.
    if (used == "5" || used == "6" || used == "7" || used == "8") return "5" + used;
    return used;
}

std::vector<std::string> MGPropRecycleCollection::FixData(std::vector<std::string> entries) {
    // A prop can lie in one slot only, so the first entry keeps it and later copies are emptied:
    // 55, empty, 55 becomes 55, empty, empty.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j] == entries[i]) entries[j].clear();
    }
    static const std::pair<const char*, const char*> kPairs[] = {{"55", "5"}, {"56", "6"}, {"57", "7"}, {"58", "8"}};
    for (const auto& [slotId, firstId] : kPairs) {
        bool present = false;
        for (const std::string& e : entries) present = present || e == slotId;
        // The save places the prop in a slot. If the backpack holds it too, the backpack wins and
        // the slot is emptied.
        if (present) {
            if (InBackpack(slotId))
                for (std::string& e : entries)
                    if (e == slotId) e.clear();
            continue;
        }
        // No slot has the prop, yet it was used, or its first form was used and the backpack lacks
        // it. It goes into the first empty entry: with 6 used and 56 not in the backpack, 55,
        // empty, empty becomes 55, 56, empty. If no entry is empty, the list stays as it is.
        if (HasUseProp(slotId) || (!InBackpack(slotId) && HasUseProp(firstId))) {
            for (std::string& e : entries) {
                if (e.empty()) {
                    e = slotId;
                    break;
                }
            }
        }
    }
    return entries;
}

void MGPropRecycleCollection::Subscribe() {
    if (_listening) return;
    _onUse = VyrGame::EventHandle<engine::Any>(this, &MGPropRecycleCollection::OnUseProp);
    _onPick = VyrGame::EventHandle<engine::Any>(this, &MGPropRecycleCollection::OnPickUpProp);
    Visitor::EventCenter().AddListener(EventConst::UseProp, _onUse);
    Visitor::EventCenter().AddListener(EventConst::PickUpProp, _onPick);
    _listening = true;
}

void MGPropRecycleCollection::Unsubscribe() {
    if (!_listening) return;
    Visitor::EventCenter().RemoveListener(EventConst::UseProp, _onUse);
    Visitor::EventCenter().RemoveListener(EventConst::PickUpProp, _onPick);
    _listening = false;
}

void MGPropRecycleCollection::OnInit() {
    MiniGame::OnInit();
    Subscribe();
    // The key has to be set before Restore loads by it, and Store later writes under the same one.
    SaveKey = miniGameID;
    Restore(PuzzleInput::Load(SaveKey));
    _initialized = true;
}

void MGPropRecycleCollection::OnLeave() {
    MiniGame::OnLeave();
    if (!_initialized) return;
    Store();
    Unsubscribe();
}

void MGPropRecycleCollection::OnEnabled() {
    MiniGame::OnEnabled();
    if (_initialized) Subscribe();
}

// Compares squared distances, which order the same way as real ones. With slots at x 0 and 4, a
// position at x 1 gives 1 against 9 and picks the first. Slots without a refPoint are passed over,
// an equal distance keeps the earlier slot, and items.size() means that none was found.
std::size_t MGPropRecycleCollection::NearestSlot(const engine::Vector3& position) const {
    std::size_t best = items.size();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Transform* at = items[i].refPoint.get();
        if (!at) continue;
        const float d = (at->position() - position).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void MGPropRecycleCollection::OnUseProp(const engine::Any& args) {
    const std::string used = UsedId(args);
    const int layer = engine::NameToLayer("PropUse");
    engine::Camera* camera = Visitor::SceneCamera();
    // An unknown layer gives a negative number, which must not reach the shift that builds the
    // mask below.
    if (layer < 0 || !camera) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const std::vector<engine::SceneObject*> hits =
        TouchUtility::PickObjects(engine::Vector2(mouse.x, mouse.y), camera, 1 << layer);
    engine::SceneObject* hit = nullptr;
    for (engine::SceneObject* o : hits) {
        if (o) {
            hit = o;
            break;
        }
    }
    if (!hit) return;
    // The slot is chosen by the position of the object that was hit, not by the pointer, so each
    // use area should lie closest to its own refPoint.
    const std::size_t slot = NearestSlot(hit->transform().position());
    if (slot >= items.size()) return;
    RecycleItemInfo& item = items[slot];
    for (RecycleTargetInfo& target : targets) {
        // A target answers to two ids: originPropID on the first use, such as 5, and propID when
        // it is used again, such as 55.
        if (target.propID != used && target.originPropID != used) continue;
        if (Prop* prop = target.prop.get()) {
            if (const engine::Transform* at = item.refPoint.get()) prop->transform().SetPosition(at->position());
            if (engine::Transform* icon = prop->transform().Find("icon")) icon->SetLocalScale({1.0f, 1.0f, 1.0f});
            Pop(prop->sceneObject());
            // The prop may be gone when the delay ends, so the callback holds a Ref and asks it
            // again instead of keeping the bare pointer.
            engine::Ref<Prop> again(prop);
            DelayUtility::Run(kRepickDelay, [again] {
                if (Prop* p = again.get()) p->ResetPicked();
            });
        }
        // The recycled prop itself was used, so its entries leave the prop save and the backpack.
        // A first use through originPropID leaves both alone.
        if (target.propID == used) {
            PropSaveData::Instance().DeleteData(used);
            PropBackpackSaveData::Instance().RemoveProp(used);
        }
    }
    if (!audioID.empty()) PlaySound(audioID);
    // A filled slot offers no use area; OnPickUpProp brings it back.
    if (engine::SceneObject* area = item.propUseArea.get()) area->SetActive(false);
    item.curProp = GetCurPropID(used);
    Store();
    CheckCanUnlock();
}

void MGPropRecycleCollection::OnPickUpProp(const engine::Any& id) {
    const std::string picked = UsedId(id);
    bool found = false;
    engine::Vector3 at;
    for (RecycleTargetInfo& target : targets) {
        // Only propID counts here, so picking up the first form of a prop does not empty a slot.
        if (target.propID != picked) continue;
        if (Prop* prop = target.prop.get()) {
            prop->sceneObject().SetActive(false);
            at = prop->transform().position();
            found = true;
        }
    }
    if (!found) return;
    // Placing a prop moved it exactly onto its slot's refPoint, so the nearest slot is the one it
    // lay in.
    const std::size_t slot = NearestSlot(at);
    if (slot >= items.size()) return;
    // The emptied slot is not written here; the next use or OnLeave stores it.
    items[slot].curProp.clear();
    // The callback gets its own Ref to the area, so it depends neither on this puzzle nor on the
    // items list still being there.
    engine::Ref<engine::SceneObject> area = items[slot].propUseArea;
    DelayUtility::Run(kAreaBackDelay, [area] {
        if (engine::SceneObject* a = area.get()) a->SetActive(true);
    });
}

void MGPropRecycleCollection::Restore(const std::string& content) {
    const std::optional<PuzzleInput::Array> saved = PuzzleInput::Read(content, miniGameID);
    // With no saved array the slots are just emptied; FixData is not consulted and no target is
    // moved.
    if (!saved) {
        for (RecycleItemInfo& item : items) item.curProp.clear();
        return;
    }
    std::vector<std::string> entries;
    // One entry is made per slot and FixData keeps the length, so the index below stays valid for
    // each item.
    for (std::size_t i = 0; i < items.size(); ++i) entries.push_back(PuzzleInput::TextAt(*saved, i));
    entries = FixData(std::move(entries));
    for (std::size_t i = 0; i < items.size(); ++i) {
        RecycleItemInfo& item = items[i];
        item.curProp = entries[i];
        // An empty slot keeps its use area as it is, ready to take a prop.
        if (item.curProp.empty()) continue;
        for (RecycleTargetInfo& target : targets) {
            if (target.propID != item.curProp && target.originPropID != item.curProp) continue;
            if (Prop* prop = target.prop.get()) {
                if (const engine::Transform* at = item.refPoint.get()) prop->transform().SetPosition(at->position());
                prop->sceneObject().SetActive(true);
            }
        }
        if (engine::SceneObject* area = item.propUseArea.get()) area->SetActive(false);
    }
}

void MGPropRecycleCollection::Store() {
    PuzzleInput::Array array = PuzzleInput::Array::array();
    // Empty slots are written as empty strings, so that later entries keep their positions.
    for (const RecycleItemInfo& item : items) array.push_back(item.curProp);
    PuzzleInput::Store(SaveKey, PuzzleInput::Write(array));
}

// Each slot must hold its own prop. Slots meant for 55 and 56 that hold 56 and 55 do not solve the
// puzzle.
bool MGPropRecycleCollection::CanUnlock() {
    for (const RecycleItemInfo& item : items)
        if (item.curProp != item.propID) return false;
    return true;
}

}  // namespace Brinmor4

// The unlocked flag is not registered, since OnInit sets it from the save and the prop manager.
ENGINE_REFLECT(Brinmor4::PropCollectionItemInfo, "Brinmor4.PropCollectionItemInfo") {
    t.Field("prop", &Brinmor4::PropCollectionItemInfo::prop);
    t.Field("propID", &Brinmor4::PropCollectionItemInfo::propID);
}
ENGINE_REFLECT(Brinmor4::MGPropCollection, "Brinmor4.MGPropCollection") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::MGPropCollection::audioID);
    t.Field("items", &Brinmor4::MGPropCollection::items);
}
// As with unlocked above, curProp is left out: it is play state that Restore fills.
ENGINE_REFLECT(Brinmor4::RecycleItemInfo, "Brinmor4.RecycleItemInfo") {
    t.Field("propID", &Brinmor4::RecycleItemInfo::propID);
    t.Field("propUseArea", &Brinmor4::RecycleItemInfo::propUseArea);
    t.Field("refPoint", &Brinmor4::RecycleItemInfo::refPoint);
}
ENGINE_REFLECT(Brinmor4::RecycleTargetInfo, "Brinmor4.RecycleTargetInfo") {
    t.Field("originPropID", &Brinmor4::RecycleTargetInfo::originPropID);
    t.Field("propID", &Brinmor4::RecycleTargetInfo::propID);
    t.Field("prop", &Brinmor4::RecycleTargetInfo::prop);
}
ENGINE_REFLECT(Brinmor4::MGPropRecycleCollection, "Brinmor4.MGPropRecycleCollection") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::MGPropRecycleCollection::audioID);
    t.Field("items", &Brinmor4::MGPropRecycleCollection::items);
    t.Field("targets", &Brinmor4::MGPropRecycleCollection::targets);
}
