#pragma once
// A set-up helper: holds a project record and a general record as the
// settings service would send them, and puts their JSON text on the
// clipboard ("已将数据复制到剪贴板" in the log). The text of CopyAllToJson
// has the form of the service's "data" object.

#include <string>

#include "compliance/settings/anti_setting_data.h"
#include "engine/core/component.h"

class Anti2Json : public engine::Component {
  public:
    AntiProjectSettingData projectSettingData;
    AntiGeneralSettingData generalSettingData;

    void CopyProjectDataToJson();
    void CopyGeneralDataToJson();
    void CopyAllToJson();

  private:
    void Copy(const std::string& text);
};
