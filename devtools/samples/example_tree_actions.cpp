/*
 * Defines three behaviour-tree actions that log a line and report success. Reflection registers
 * each under the type name that a tree asset uses, along with the field the asset can fill. Each
 * tick logs, marks success and then returns the status given by the base tick.
 */
#include "devtools/samples/example_tree_actions.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/localization_manager.h"

ENGINE_REFLECT(VyrGame::TreeExampleAddItemAction, "VyrGame.TreeExampleAddItemAction") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("testItemId", &VyrGame::TreeExampleAddItemAction::testItemId);
}

ENGINE_REFLECT(VyrGame::TreeExampleSimpleAction, "VyrGame.TreeExampleSimpleAction") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("testOption", &VyrGame::TreeExampleSimpleAction::testOption);
}

ENGINE_REFLECT(VyrGame::TreeExampleSpeakAction, "VyrGame.TreeExampleSpeakAction") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("testLanguageId", &VyrGame::TreeExampleSpeakAction::testLanguageId);
}

namespace VyrGame {

engine::bt::TaskStatus TreeExampleAddItemAction::OnTick() {
    engine::Log::Info("增加道具:" + testItemId.Value());
    // Marked before the base tick, whose return value becomes this action's status.
    TaskSuccess();
    return BaseTreeAction::OnTick();
}

const std::vector<std::string>& TreeExampleSimpleAction::OptionList() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> options{"1", "2", "100", "测试测试"};
    return options;
}

engine::bt::TaskStatus TreeExampleSimpleAction::OnTick() {
    engine::Log::Info("选项选择了：" + testOption);
    TaskSuccess();
    return BaseTreeAction::OnTick();
}

engine::bt::TaskStatus TreeExampleSpeakAction::OnTick() {
    std::string text;
    if (auto* localization = Visitor::Localization()) {
        // Must precede the lookup, which reads from the tables this call prepares. It runs on each
        // tick of the action.
        localization->Init(LanguageId::None, LanguageId::None, LanguageId::English);
        // A key without a text yields an empty string, so the logged line ends after its colon.
        text = localization->GetLocalization(testLanguageId.Value()).value_or(std::string());
    }
    engine::Log::Info("某某某说了一段自动翻译的话：" + text);
    TaskSuccess();
    return BaseTreeAction::OnTick();
}

}  // namespace VyrGame
