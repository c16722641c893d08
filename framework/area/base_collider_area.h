#pragma once
// BaseColliderArea: the tag filter and the validity switch of the areas.
//
// CheckValid(other) accepts the other collider when (`filterTag` is empty or
// its object has that tag) and (no refused tags were added, or its tag is
// not one of them). `isValid` takes no part in the test: SetValid switches
// the area's own object on or off, and an inactive object gets no callbacks.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class BaseColliderArea : public BaseObject {
  public:
    bool isValid = true;
    std::string filterTag;
    // Tags refused; empty until the first AddFilterTag.
    std::vector<std::string> filterTags;

    void SetValid(bool valid);
    bool IsValid() const { return isValid; }
    void AddFilterTag(const std::string& tag);
    void RemoveFilterTag(const std::string& tag);

  protected:
    bool CheckValid(const engine::Component& other) const;
};

}  // namespace VyrGame
