/*
 * Keeps the on-screen bar of collected props in step with the backpack and shows one prop at a
 * time with its caption. Events from the event center drive it: pick-ups are queued and played one
 * after another by the Arrival routine, holds change the highlight, and uses remove items. The
 * order of the bar lives in _propID, the shown position in _propIndex, and the item objects and
 * click tokens in maps keyed by the same ids. Two flags hold back input, _getting during an
 * arrival and _busy while a caption comes in. Caption steps are delayed calls by name, so starting
 * a new caption first cancels the pending ones.
 */
#include "gameplay/props/prop_bar.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/sched/wait.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"
#include "engine/log/log.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/audio_const.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/global_const.h"
#include "game/player/player_data.h"
#include "game/save/global_save_data.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr float kBarTween = 0.1f;
// Kept below kArrivalAdd: the bar's delayed appearance at 0.2 s has then run before the arrival's
// ShowCaption cancels pending calls at 0.3 s.
constexpr float kBarAppearDelay = 0.2f;
constexpr float kArrivalAdd = 0.3f;
constexpr float kArrivalTime = 1.0f;
constexpr float kPageTime = 0.3f;
constexpr float kPageCaptionDelay = 0.3f;
constexpr float kCaptionRise = 0.3f;
constexpr float kCaptionStay = 1.5f;
constexpr float kCaptionFade = 0.5f;
constexpr float kHandTween = 0.2f;
constexpr float kDimmed = 0.5f;

// Yields an empty string when the event carries something other than a string.
std::string TextOf(const engine::Any& value) {
    const std::string* text = value.TryGet<std::string>();
    return text ? *text : std::string();
}
std::shared_ptr<PropManager> Props() { return Visitor::PropMgr(); }
}  // namespace

void PropBar::OnEnabled() {
    BaseObject::OnEnabled();
    if (_listening) return;
    _onPickUp = VyrGame::EventHandle<engine::Any>(this, &PropBar::OnPickUpProp);
    _onUse = VyrGame::EventHandle<engine::Any>(this, &PropBar::OnUseProp);
    _onHold = VyrGame::EventHandle<engine::Any>(this, &PropBar::OnHoldProp);
    _onCancel = VyrGame::EventHandle<>(this, &PropBar::OnCancelHoldProp);
    auto& events = Visitor::EventCenter();
    events.AddListener(EventConst::PickUpProp, _onPickUp);
    events.AddListener(EventConst::UseProp, _onUse);
    events.AddListener(EventConst::HoldProp, _onHold);
    events.AddListener(EventConst::CancelHoldProp, _onCancel);
    _listening = true;
}

void PropBar::OnDisabled() {
    BaseObject::OnDisabled();
    if (auto props = Props()) props->CancelHoldPropNotPost();
    // The highlight is cleared directly here rather than through OnCancelHoldProp, so it does not
    // depend on an event arriving.
    RemoveHighlight();
    // Routines stop with the object; arrivals still queued are not kept
    // (the pick-ups themselves are saved).
    _getting = false;
    // Resetting _getting matters as much as emptying the queue: the stopped routine can no longer
    // do it, and a flag left set would block arrivals, item clicks and paging after the next
    // enable.
    _gettingQueue.clear();
    if (!_listening) return;
    auto& events = Visitor::EventCenter();
    events.RemoveListener(EventConst::PickUpProp, _onPickUp);
    events.RemoveListener(EventConst::UseProp, _onUse);
    events.RemoveListener(EventConst::HoldProp, _onHold);
    events.RemoveListener(EventConst::CancelHoldProp, _onCancel);
    _listening = false;
}

void PropBar::OnStart() {
    BaseObject::OnStart();
    if (VyrGame::LocalizationLabel* label = propLabel.get())
        labelRect = engine::Ref<engine::RectTransform>(label->GetComponent<engine::RectTransform>());
    InitProps();
    if (!_buttonsBound) {
        if (engine::Button* left = leftBtn.get()) left->onClick.AddListener(engine::Delegate<>(this, &PropBar::OnLeftStep));
        if (engine::Button* right = rightBtn.get())
            right->onClick.AddListener(engine::Delegate<>(this, &PropBar::OnRightStep));
        _buttonsBound = true;
    }
}

// An index outside the list gives an empty id, which covers an empty bar.
std::string PropBar::ShownPropID() const {
    if (_propIndex < 0 || _propIndex >= static_cast<int>(_propID.size())) return {};
    return _propID[static_cast<std::size_t>(_propIndex)];
}

PropItem* PropBar::ItemOf(const std::string& id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : it->second.get();
}

void PropBar::SetGlobalPropID(const std::string& id) { GlobalSaveData::Instance().Set(GlobalConst::PropID, id); }

void PropBar::SetBarScale(float scale) {
    // Ends a scale tween still under way, so that a quick show after a hide does not leave two
    // tweens pulling at the same scale.
    engine::KillTweens(transform());
    engine::TweenLocalScale(transform(), scale, kBarTween);
}

// Clones the template under propRoot and enters the id into _propID, _items and _itemTokens
// together. On failure it returns null before touching any of them, so the three stay in step.
// Callers check for an existing item first, since this method would append a duplicate id.
PropItem* PropBar::AddItem(const VyrGame::PropVO& row, bool playTween) {
    engine::SceneObject* original = itemTemplate.get();
    engine::Transform* root = propRoot.get();
    if (!original || !root) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(original, root);
    if (!copy) return nullptr;
    copy->SetActive(true);
    copy->transform().SetLocalPosition(original->transform().localPosition());
    copy->transform().SetLocalScale(original->transform().localScale());
    PropItem* item = copy->GetComponent<PropItem>();
    if (!item) {
        engine::Log::Error("PropBar: the item template has no PropItem");
        engine::Destroy(copy);
        return nullptr;
    }
    _itemTokens[row.ID] = item->AddClickListener([this](PropItem& clicked) { OnItemClick(clicked); });
    item->SetData(row, playTween);
    _propID.push_back(row.ID);
    _items[row.ID] = engine::Ref<PropItem>(item);
    return item;
}

void PropBar::InitProps() {
    auto props = Props();
    if (!props) return;
    for (const VyrGame::PropVO& row : props->BackpackProps()) {
        // Skips props that an arrival has already placed in the bar.
        if (_items.count(row.ID)) continue;
        if (PropItem* item = AddItem(row, false)) item->OnHide(false);
    }
    // Restores the prop shown last. With a bar of a, b, c and a stored id of c, _propIndex becomes
    // 2.
    std::string shown = GlobalSaveData::Instance().Get(GlobalConst::PropID);
    if (shown.empty() || shown == "None") {
        SetBarScale(0.0f);
        UpdateButtons();
        return;
    }
    auto at = std::find(_propID.begin(), _propID.end(), shown);
    if (at == _propID.end()) {
        // A stored id that names no prop of the bar: show the first prop.
        if (_propID.empty()) {
            SetGlobalPropID("None");
            SetBarScale(0.0f);
            UpdateButtons();
            return;
        }
        at = _propID.begin();
        SetGlobalPropID(*at);
    }
    _propIndex = static_cast<int>(at - _propID.begin());
    SetBarScale(kShownScale);
    if (PropItem* item = ItemOf(*at)) item->OnShow(true);
    UpdateButtons();
}

// The click listeners capture this bar, so they are removed before the references are dropped. The
// item objects are not destroyed here, and _propIndex is left for ShownPropID to range-check.
void PropBar::ClearProps() {
    for (auto& [id, item] : _items)
        if (PropItem* p = item.get()) p->ClearClickListeners();
    _itemTokens.clear();
    _propID.clear();
    _items.clear();
}

// Paging needs at least two props. The early return trusts isButtonShowed to match the real state
// of the buttons, so they should not be switched anywhere else without updating it.
void PropBar::UpdateButtons() {
    const bool show = _propID.size() >= 2;
    if (show == isButtonShowed) return;
    if (engine::Button* left = leftBtn.get()) left->sceneObject().SetActive(show);
    if (engine::Button* right = rightBtn.get()) right->sceneObject().SetActive(show);
    isButtonShowed = show;
}

void PropBar::ShowPropBarAndButton() {
    SetBarScale(kShownScale);
    UpdateButtons();
}

void PropBar::OnPickUpProp(const engine::Any& id) {
    _gettingQueue.push_back(TextOf(id));
    NextArrival();
}

void PropBar::NextArrival() {
    // One arrival runs at a time; the running one calls this again when it ends, which drains the
    // queue in pick-up order.
    if (_getting || _gettingQueue.empty() || !sceneObject().activeInHierarchy()) return;
    std::string id = _gettingQueue.front();
    _gettingQueue.pop_front();
    StartRoutine(Arrival(std::move(id)));
}

// Plays one pick-up over 1.0 s. With a, b in the bar and a shown, the arrival of c hides a at
// once, appends c at 0.3 s with _propIndex 2, and frees the bar at 1.0 s. The id and the row are
// held by value because they must outlive the waits.
engine::Routine PropBar::Arrival(std::string id) {
    _getting = true;
    const VyrGame::PropVO row = PropManager::Row(id);
    if (!_propID.empty()) {
        if (PropItem* shown = ItemOf(ShownPropID())) shown->OnHide(true);
    } else {
        CallLater("ShowPropBarAndButton", kBarAppearDelay);
    }
    co_await engine::WaitSeconds(kArrivalAdd);
    // A prop already in the bar (picked again) shows its own item.
    PropItem* item = ItemOf(id);
    if (item) item->PlayShowTween();
    else item = AddItem(row, true);
    auto at = std::find(_propID.begin(), _propID.end(), id);
    // The index moves before ShowCaption because the caption takes its text from ShownPropID.
    if (at != _propID.end()) _propIndex = static_cast<int>(at - _propID.begin());
    ShowCaption(0.0f);
    UpdateButtons();
    co_await engine::WaitSeconds(kArrivalTime - kArrivalAdd);
    _getting = false;
    NextArrival();
}

void PropBar::RemoveHighlight() {
    PropItem* held = _currentHolding.get();
    _currentHolding = nullptr;
    if (held) {
        held->OnUnselect();
        for (auto& [id, item] : _items)
            if (PropItem* p = item.get()) p->SetAlpha(1.0f);
    }
    if (engine::Image* hand = handImg.get()) {
        // A grow tween still running would bring the hand back after the scale is set to zero.
        // This part runs even when nothing is held.
        engine::KillTweens(hand->transform());
        hand->transform().SetLocalScale(engine::Vector3());
    }
}

void PropBar::OnHoldProp(const engine::Any& value) {
    // Switching straight from one held prop to another needs the old one unselected and the alphas
    // restored first. An id without an item in the bar therefore ends with no highlight.
    RemoveHighlight();
    const std::string id = TextOf(value);
    PropItem* held = ItemOf(id);
    if (!held) return;
    _currentHolding = engine::Ref<PropItem>(held);
    held->OnSelect();
    for (auto& [other, item] : _items)
        if (PropItem* p = item.get()) p->SetAlpha(other == id ? 1.0f : kDimmed);
    if (engine::Image* hand = handImg.get()) engine::TweenLocalScale(hand->transform(), 1.0f, kHandTween);
    // Silences the paper sound for the next caption only; PlayCaption and ShowCaptionAtOnce turn
    // it on again.
    _playTextAudio = false;
    // A caption still on screen is replaced in place, without fading in and rising again.
    if (_isTextHide) ShowCaption(0.0f);
    else ShowCaptionAtOnce();
}

void PropBar::OnCancelHoldProp() { RemoveHighlight(); }

void PropBar::OnItemClick(PropItem& item) {
    if (_getting) return;
    auto props = Props();
    if (!props) return;
    const std::string id = item.Data().ID;
    // Tapping the held prop puts it back. This comes before the control check, so a hold can be
    // released even while the player has no control.
    if (props->IsHoldingProp() && props->HoldingPropID() == id) {
        PlaySound("Audio_btn_exit");
        props->CancelHoldProp();
        return;
    }
    if (!PlayerData::Controlable()) return;
    PlaySound(AudioConst::Audio_Prop_Select);
    props->HoldProp(id);
}

void PropBar::Step(bool right) {
    // _busy is set by ShowCaption, which after a step lasts 0.3 + 0.3 = 0.6 s, the same time the
    // two halves of the page animation take.
    if (!PlayerData::Controlable() || _busy || _getting) return;
    if (auto props = Props()) props->CancelHoldProp();
    if (_propID.size() <= 1) return;
    Page(right);
    ShowCaption(kPageCaptionDelay);
}

// Needs a non-empty bar because of the modulo below; Step calls it only with two props or more.
// The background shrinks towards the side paged to, jumps to the opposite side at scale zero and
// grows back to the centre.
void PropBar::Page(bool right) {
    if (engine::CanvasGroup* bg = bgG.get()) {
        engine::Transform& t = bg->transform();
        engine::KillTweens(t);
        engine::TweenLocalScale(t, 0.0f, kPageTime);
        const engine::Vector3 away = right ? bgGRightPos : bgGLeftPos;
        const engine::Vector3 from = right ? bgGLeftPos : bgGRightPos;
        // The callback fires after 0.3 s, when the background may already be destroyed, so it
        // holds a reference it can test instead of a raw pointer.
        engine::Ref<engine::Transform> ref(&t);
        engine::TweenLocalPosition(t, away, kPageTime)->OnComplete([ref, from] {
            engine::Transform* tr = ref.get();
            if (!tr) return;
            tr->SetLocalPosition(from);
            tr->SetLocalScale(engine::Vector3());
            engine::TweenLocalScale(*tr, 1.0f, kPageTime);
            engine::TweenLocalPosition(*tr, engine::Vector3(), kPageTime);
        });
    }
    if (PropItem* shown = ItemOf(ShownPropID())) shown->OnHide(true);
    const int count = static_cast<int>(_propID.size());
    // Wraps at both ends. Adding count keeps the left step from going negative: with three props,
    // index 0 gives (0 - 1 + 3) % 3 = 2.
    _propIndex = right ? (_propIndex + 1) % count : (_propIndex - 1 + count) % count;
    SetGlobalPropID(ShownPropID());
    if (PropItem* next = ItemOf(ShownPropID())) next->OnShow(true);
}

void PropBar::OnUseProp(const engine::Any& value) {
    const UserPropArgs* args = value.TryGet<UserPropArgs>();
    // A use that does not consume the prop leaves the bar as it is.
    if (!args || !args->isDestroyProp) return;
    auto found = _items.find(args->propID);
    if (found != _items.end()) {
        if (PropItem* item = found->second.get()) {
            // The item stays visible for another 0.3 s while it shrinks, so its listener goes
            // first and taps on it no longer count. The maps forget it at once, and the callback
            // holds only the object to destroy.
            item->RemoveClickListener(_itemTokens[args->propID]);
            engine::Ref<engine::SceneObject> object(&item->sceneObject());
            engine::KillTweens(item->transform());
            engine::TweenLocalScale(item->transform(), 0.0f, kPageTime)->OnComplete([object] {
                if (engine::SceneObject* o = object.get()) engine::Destroy(o);
            });
        }
        _items.erase(found);
        _itemTokens.erase(args->propID);
    }
    auto at = std::find(_propID.begin(), _propID.end(), args->propID);
    if (at == _propID.end()) return;
    const int removed = static_cast<int>(at - _propID.begin());
    _propID.erase(at);
    // The shown prop stays shown when one before it goes.
    if (removed < _propIndex) --_propIndex;
    if (_propIndex >= static_cast<int>(_propID.size())) _propIndex = 0;
    if (!_propID.empty()) {
        if (PropItem* shown = ItemOf(ShownPropID())) shown->OnShow(true);
        UpdateButtons();
        SetGlobalPropID(ShownPropID());
    } else {
        SetBarScale(0.0f);
        UpdateButtons();
        SetGlobalPropID("None");
    }
}

void PropBar::ShowCaption(float delay) {
    // Drops the steps of the previous caption; its pending HideCaption would otherwise fade out
    // the new one too early. With a delay of 0.3 the caption plays at 0.3 s, _busy ends at 0.6 s
    // and hiding starts at 1.8 s.
    CancelCallLater();
    _isTextHide = false;
    _busy = true;
    CallLater("PlayCaption", delay);
    CallLater("ClearBusy", delay + kCaptionRise);
    CallLater("HideCaption", delay + kCaptionStay);
}

void PropBar::PlayCaption() {
    if (_playTextAudio) PlaySound("Audio_paper01");
    engine::CanvasGroup* group = contentGroup.get();
    // Runs before the alpha and position are set, since old tweens would overwrite them, and
    // before PlaceCaption, which measures the new text.
    StopCaptionAndShowName();
    if (group) {
        group->SetAlpha(0.0f);
        PlaceCaption();
        engine::TweenAlpha(*group, 1.0f, kCaptionRise);
    }
    _playTextAudio = true;
}

void PropBar::StopCaptionAndShowName() {
    if (engine::CanvasGroup* group = contentGroup.get()) {
        // The alpha tween belongs to the group and the movement to its transform, so each is
        // stopped separately.
        engine::KillTweens(*group);
        engine::KillTweens(group->transform());
    }
    if (VyrGame::LocalizationLabel* label = propLabel.get()) {
        const std::string key = PropManager::Row(ShownPropID()).Key;
        label->ChangeKey(key);
        label->ChangeLocalization(key);
    }
}

void PropBar::PlaceCaption() {
    engine::CanvasGroup* group = contentGroup.get();
    if (!group) return;
    float width = 0.0f;
    if (engine::RectTransform* rect = labelRect.get()) {
        width = engine::LayoutRebuilder::PreferredSize(*rect, 0);
        rect->SetSizeDelta(engine::Vector2(width, rect->sizeDelta().y));
    }
    // Long names shift the caption left. A width of 500 gives w = 250 + 20 - 226 = 44 and x = -54
    // at both start and end, so the caption moves straight along the other axes. A width of 300
    // gives -56, and the configured positions apply; the switch lies at 412.
    const float w = width / 2.0f + 20.0f - 226.0f;
    const float startX = w > 0.0f ? -10.0f - w : originContentPos.x;
    const float endX = w > 0.0f ? -10.0f - w : topContentPos.x;
    engine::Transform& t = group->transform();
    t.SetLocalPosition(engine::Vector3(startX, originContentPos.y, originContentPos.z));
    engine::TweenLocalPosition(t, engine::Vector3(endX, topContentPos.y, topContentPos.z), kCaptionRise);
}

void PropBar::ShowCaptionAtOnce() {
    CancelCallLater();
    // The cancel above may have removed a pending ClearBusy, and without this reset paging would
    // stay blocked.
    _busy = false;
    _playTextAudio = true;
    _isTextHide = false;
    engine::CanvasGroup* group = contentGroup.get();
    StopCaptionAndShowName();
    if (group) {
        group->SetAlpha(1.0f);
        group->transform().SetLocalPosition(topContentPos);
    }
    CallLater("HideCaption", kCaptionStay);
}

void PropBar::HideCaption() {
    if (engine::CanvasGroup* group = contentGroup.get()) engine::TweenAlpha(*group, 0.0f, kCaptionFade);
    // The text counts as hidden after 0.3 s although the fade takes 0.5 s, so a hold during the
    // last 0.2 s already starts a full new caption.
    CallLater("MarkTextHidden", kCaptionRise);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::PropBar, "Brinmor4.PropBar") {
    t.Base<VyrGame::BaseObject>();
    t.Field("propRoot", &Brinmor4::PropBar::propRoot);
    t.Field("itemTemplate", &Brinmor4::PropBar::itemTemplate);
    t.Field("contentGroup", &Brinmor4::PropBar::contentGroup);
    t.Field("handImg", &Brinmor4::PropBar::handImg);
    t.Field("propLabel", &Brinmor4::PropBar::propLabel);
    t.Field("leftBtn", &Brinmor4::PropBar::leftBtn);
    t.Field("rightBtn", &Brinmor4::PropBar::rightBtn);
    t.Field("bgG", &Brinmor4::PropBar::bgG);
    t.Field("isButtonShowed", &Brinmor4::PropBar::isButtonShowed);
    t.Field("topContentPos", &Brinmor4::PropBar::topContentPos);
    t.Field("originContentPos", &Brinmor4::PropBar::originContentPos);
    t.Field("bgGLeftPos", &Brinmor4::PropBar::bgGLeftPos);
    t.Field("bgGRightPos", &Brinmor4::PropBar::bgGRightPos);
    // The delayed calls look up this method and the four after it by these strings, so renaming
    // one means changing its CallLater as well.
    t.Method("ShowPropBarAndButton", &Brinmor4::PropBar::ShowPropBarAndButton);
    t.Method("PlayCaption", &Brinmor4::PropBar::PlayCaption);
    t.Method("ClearBusy", &Brinmor4::PropBar::ClearBusy);
    t.Method("HideCaption", &Brinmor4::PropBar::HideCaption);
    t.Method("MarkTextHidden", &Brinmor4::PropBar::MarkTextHidden);
    t.Method("OnLeftStep", &Brinmor4::PropBar::OnLeftStep);
    t.Method("OnRightStep", &Brinmor4::PropBar::OnRightStep);
}
