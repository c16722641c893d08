#pragma once
// The sample application's behaviour-tree actions: each logs one line on its
// first tick and succeeds.
//   TreeExampleAddItemAction  "增加道具:" + testItemId
//   TreeExampleSimpleAction   "选项选择了：" + testOption (one of OptionList);
//                             its node comment is "选择了:" + testOption
//   TreeExampleSpeakAction    starts localization (no languages chosen,
//                             English preferred), then logs
//                             "某某某说了一段自动翻译的话：" + the text of the
//                             key testLanguageId ("" for an unknown key)

#include <string>
#include <vector>

#include "engine/bt/shared_variable.h"
#include "framework/behaviour/base_tree_action.h"

namespace VyrGame {

class TreeExampleAddItemAction : public BaseTreeAction {
  public:
    engine::bt::SharedField<std::string> testItemId;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class TreeExampleSimpleAction : public BaseTreeAction {
  public:
    static const std::vector<std::string>& OptionList();

    std::string testOption;

  protected:
    engine::bt::TaskStatus OnTick() override;
    std::string OnCheckNodeComment() override { return "选择了:" + testOption; }
};

class TreeExampleSpeakAction : public BaseTreeAction {
  public:
    engine::bt::SharedField<std::string> testLanguageId;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace VyrGame
