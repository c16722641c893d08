#pragma once
// The customer-service button of the options screen: a tap opens the
// information window with "客服邮箱：", a line break and the address.

#include <string>

#include "engine/core/component.h"

namespace Brinmor4 {

class EmailOption : public engine::Component {
  public:
    std::string address = "support@tarvelgames.example";

    void OnEmailClick();
};

}  // namespace Brinmor4
