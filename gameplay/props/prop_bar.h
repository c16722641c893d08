#pragma once
// The inventory bar over the levels (and the title). It shows one prop of
// the bar section at a time, pages through them with wrap-around, shows the
// prop's caption for a moment, marks the held prop (hand marker, dimmed
// neighbours) and shows each picked-up prop's arrival, one arrival per
// second. "PropID" of "Global_Savedata" follows the shown prop, so a new
// visit or a restart shows the same one.
//
// A tap on the shown item holds it (while the player has control); a tap on
// the held item ends the hold ("Audio_btn_exit"). Taps and page presses are
// ignored during an arrival; page presses also during the caption's rise
// and without control. A page press ends any hold.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/sched/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "framework_data/localization/localization_label.h"
#include "gameplay/props/prop_item.h"

namespace Brinmor4 {

class PropBar : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::Transform> propRoot;
    engine::Ref<engine::SceneObject> itemTemplate;
    engine::Ref<engine::CanvasGroup> contentGroup;
    engine::Ref<engine::Image> handImg;
    engine::Ref<VyrGame::LocalizationLabel> propLabel;
    engine::Ref<engine::Button> leftBtn;
    engine::Ref<engine::Button> rightBtn;
    engine::Ref<engine::CanvasGroup> bgG;
    bool isButtonShowed = true;
    engine::Vector3 topContentPos{0.0f, 160.0f, 0.0f};
    engine::Vector3 originContentPos{0.0f, 60.0f, 0.0f};
    engine::Vector3 bgGLeftPos{-100.0f, 0.0f, 0.0f};
    engine::Vector3 bgGRightPos{100.0f, 0.0f, 0.0f};

    // The bar's shown scale.
    static constexpr float kShownScale = 1.1f;

    void InitProps();
    void OnItemClick(PropItem& item);
    void ClearProps();
    void OnLeftStep() { Step(false); }
    void OnRightStep() { Step(true); }

    // Read by tests and the walkthrough runner.
    const std::vector<std::string>& PropIDs() const { return _propID; }
    int PropIndex() const { return _propIndex; }
    std::string ShownPropID() const;
    PropItem* ItemOf(const std::string& id) const;
    PropItem* HoldingItem() const { return _currentHolding.get(); }
    bool IsGetting() const { return _getting; }
    bool IsBusy() const { return _busy; }
    std::size_t QueuedArrivals() const { return _gettingQueue.size(); }

    // Delayed steps, called by name.
    void ShowPropBarAndButton();
    void PlayCaption();
    void ClearBusy() { _busy = false; }
    void HideCaption();
    void MarkTextHidden() { _isTextHide = true; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;

  private:
    void OnPickUpProp(const engine::Any& id);
    void OnUseProp(const engine::Any& args);
    void OnHoldProp(const engine::Any& id);
    void OnCancelHoldProp();
    void RemoveHighlight();
    void UpdateButtons();
    void NextArrival();
    engine::Routine Arrival(std::string id);
    PropItem* AddItem(const VyrGame::PropVO& row, bool playTween);
    void Step(bool right);
    void Page(bool right);
    void ShowCaption(float delay);
    void ShowCaptionAtOnce();
    // Stops the caption's tweens and sets its label to the shown prop's name.
    void StopCaptionAndShowName();
    void PlaceCaption();
    void SetGlobalPropID(const std::string& id);
    void SetBarScale(float scale);

    std::map<std::string, engine::Ref<PropItem>> _items;
    std::map<std::string, int> _itemTokens;
    engine::Ref<PropItem> _currentHolding;
    std::vector<std::string> _propID;
    std::deque<std::string> _gettingQueue;
    int _propIndex = 0;
    bool _busy = false;
    bool _getting = false;
    bool _playTextAudio = true;
    bool _isTextHide = true;
    bool _listening = false;
    bool _buttonsBound = false;
    engine::Ref<engine::RectTransform> labelRect;
    VyrGame::EventHandle<engine::Any> _onPickUp, _onUse, _onHold;
    VyrGame::EventHandle<> _onCancel;
};

}  // namespace Brinmor4
