#pragma once
// The prop service (Visitor::PropMgr): pick-up, hold and use of props. It
// keeps only the held prop's id (empty when none is held, and at every
// start); the picked props ("Prop_Savedata"), the props in the inventory bar
// with their uses ("PropBackpack_Savedata") and the prop the bar shows
// ("PropID" of "Global_Savedata") live in their save sections.
//
// Events on the global event centre: "PickUpProp" (id), "HoldProp" (id),
// "CancelHoldProp" (no argument), "UseProp" (UserPropArgs).
//
// While a prop is held, a per-frame check on the driver watches the primary
// pointer: a press over the interface keeps the hold (the bar handles it);
// any other press lets every prop-use area under it on the "PropUse" layer
// try the held prop, in the physics query's order, and then ends the hold.

#include <string>
#include <vector>

#include "framework_data/config/prop_cfg.h"

namespace Brinmor4 {

// The payload of "UseProp".
struct UserPropArgs {
    std::string propID;
    // This use reached the prop's usage count and took it out of the bar.
    bool isDestroyProp = false;
    static UserPropArgs Create(std::string propID, bool isDestroyProp) { return {std::move(propID), isDestroyProp}; }
    bool operator==(const UserPropArgs&) const = default;
};

class PropManager {
  public:
    PropManager() = default;
    ~PropManager();
    PropManager(const PropManager&) = delete;
    PropManager& operator=(const PropManager&) = delete;

    bool IsHoldingProp() const { return !_holdingPropID.empty(); }
    const std::string& HoldingPropID() const { return _holdingPropID; }

    // Holds a prop of the bar: posts "HoldProp" and starts the per-frame
    // check. A prop not in the bar logs "试图使用背包里没有的道具: <id>" and
    // nothing else happens.
    void HoldProp(const std::string& propID);
    // Ends a hold: posts "CancelHoldProp" and stops the check. Nothing when
    // no prop is held.
    void CancelHoldProp();
    // Ends a hold without posting (the bar, when it is switched off).
    void CancelHoldPropNotPost();
    // True after UseProp when the prop is the held one and still in the bar;
    // otherwise false and nothing changes.
    bool TryUseProp(const std::string& propID);
    // Counts one use; true when the use took the prop out of the bar.
    bool UseProp(const std::string& propID);
    // Records a pick-up: "PropID", both sections, then "PickUpProp".
    void PickUpProp(const std::string& propID);

    bool HavePickedProp(const std::string& propID) const;
    bool ContainsPropInBackpack(const std::string& propID) const;
    // Picked up once and no longer in the bar (used up).
    bool HasUseProp(const std::string& propID) const;
    // The table row of every prop of the bar, in bar order (props without a
    // row are left out, with an error line).
    std::vector<VyrGame::PropVO> BackpackProps() const;

    // The table row of a prop; a prop without one logs
    // "Prop table: no row for prop <id>" and gets a row of its id alone
    // with a usage count of 1.
    static VyrGame::PropVO Row(const std::string& propID);

    // The per-frame check (public for benchmarks).
    void OnUpdate();

  private:
    void StopCheck();

    std::string _holdingPropID;
    bool _checking = false;
};

}  // namespace Brinmor4
