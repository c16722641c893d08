/*
 * Writes pick-ups and uses to the save sections and then posts an event, so listeners such as the
 * bar read state that is already up to date. Holding a prop registers a per-frame check with the
 * driver, and every way of ending the hold removes it again. The held id and the flag for the
 * registered check are the only state kept here.
 */
#include "gameplay/props/prop_manager.h"

#include "engine/core/project_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "framework/core/driver_manager.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/global_const.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"
#include "gameplay/props/prop_use_area.h"
#include "gameplay/utility/touch_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr const char* kPropUseLayer = "PropUse";
}

// The driver's delegate points at this object, so it must be removed before the object goes away.
PropManager::~PropManager() { StopCheck(); }

void PropManager::HoldProp(const std::string& propID) {
    if (!PropBackpackSaveData::Instance().Contains(propID)) {
        engine::Log::Error("试图使用背包里没有的道具: " + propID);
        return;
    }
    // Set before the event so that listeners already see the prop as held. Holding a second prop
    // replaces the first without a cancel event.
    _holdingPropID = propID;
    Visitor::EventCenter().PostEvent(EventConst::HoldProp, propID);
    // Changing props during a hold comes through here again; the flag keeps the check from being
    // registered twice.
    if (!_checking) {
        _checking = true;
        Visitor::Driver()->AddFrameUpdate(engine::Delegate<>(this, &PropManager::OnUpdate));
    }
}

void PropManager::CancelHoldProp() {
    if (!IsHoldingProp()) return;
    // Cleared before the event, so a listener that calls CancelHoldProp in response returns at the
    // first line instead of posting again.
    _holdingPropID.clear();
    Visitor::EventCenter().PostEvent(EventConst::CancelHoldProp);
    StopCheck();
}

void PropManager::CancelHoldPropNotPost() {
    if (!IsHoldingProp()) return;
    _holdingPropID.clear();
    StopCheck();
}

void PropManager::StopCheck() {
    if (!_checking) return;
    _checking = false;
    // The destructor comes through here too, so a driver that no longer exists is accepted.
    if (auto* driver = Visitor::Driver()) driver->RemoveFrameUpdate(engine::Delegate<>(this, &PropManager::OnUpdate));
}

bool PropManager::TryUseProp(const std::string& propID) {
    // The bar is checked as well because a use leaves the hold in place. When one press covers two
    // areas and the first uses the prop up, the second gets false.
    if (!IsHoldingProp() || _holdingPropID != propID || !ContainsPropInBackpack(propID)) return false;
    UseProp(propID);
    return true;
}

VyrGame::PropVO PropManager::Row(const std::string& propID) {
    if (auto row = VyrGame::PropCfg::Instance().GetData(propID)) return *row;
    engine::Log::Error("Prop table: no row for prop " + propID);
    VyrGame::PropVO row;
    row.ID = propID;
    row.UsageCount = 1;
    return row;
}

bool PropManager::UseProp(const std::string& propID) {
    const VyrGame::PropVO row = Row(propID);
    PropBackpackSaveData& bar = PropBackpackSaveData::Instance();
    bar.UseProp(propID);
    // The count is read after this use was added and before the entry is removed. With a usage
    // count of 2, the first use gives 1 and the prop stays; the second gives 2 and takes it out.
    const bool destroy = bar.Get(propID).usageCount >= row.UsageCount;
    if (destroy) bar.RemoveProp(propID);
    Visitor::EventCenter().PostEvent(EventConst::UseProp, UserPropArgs::Create(propID, destroy));
    return destroy;
}

void PropManager::PickUpProp(const std::string& propID) {
    // Set at once for each pick-up, so after three quick ones "PropID" already names the last
    // while the bar is still showing the first arrive.
    GlobalSaveData::Instance().Set(GlobalConst::PropID, propID);
    PropSaveData::Instance().PickProp(propID);
    PropBackpackSaveData::Instance().AddProp(propID);
    Visitor::EventCenter().PostEvent(EventConst::PickUpProp, propID);
}

bool PropManager::HavePickedProp(const std::string& propID) const { return PropSaveData::Instance().HaveProp(propID); }

bool PropManager::ContainsPropInBackpack(const std::string& propID) const {
    return PropBackpackSaveData::Instance().Contains(propID);
}

bool PropManager::HasUseProp(const std::string& propID) const {
    return HavePickedProp(propID) && !ContainsPropInBackpack(propID);
}

std::vector<VyrGame::PropVO> PropManager::BackpackProps() const {
    std::vector<VyrGame::PropVO> rows;
    for (const PropBackpackItem& item : PropBackpackSaveData::Instance().PropList()) {
        if (auto row = VyrGame::PropCfg::Instance().GetData(item.propID)) rows.push_back(*row);
        else engine::Log::Error("Prop table: no row for prop " + item.propID);
    }
    return rows;
}

void PropManager::OnUpdate() {
    if (!IsHoldingProp() || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 point(mouse.x, mouse.y);
    // Returning here keeps the hold, so that a tap on the held item or a page button can reach the
    // bar.
    if (TouchUtility::IsTouchedUI(point)) return;
    const int layer = engine::NameToLayer(kPropUseLayer);
    // A missing layer gives a negative number, which must not be used as a shift; layer 8, for
    // example, gives the mask 256.
    if (layer >= 0) {
        if (engine::Camera* camera = Visitor::SceneCamera()) {
            for (PropUseAreaBase* area : TouchUtility::PickObjectsOfType<PropUseAreaBase>(point, camera, 1 << layer))
                area->TryUseProp();
        }
    } else {
        engine::Log::Error("PropManager: no layer named PropUse");
    }
    // Comes after the areas, since TryUseProp needs the prop to be held still. A press that hits
    // no area ends the hold as well.
    CancelHoldProp();
}

}  // namespace Brinmor4
