/*
 * Switches the user's language from a scene component, either to one chosen by name or to the next
 * in a fixed cycle. Both ways end in SetUserLanguage, which hands the LanguageId number to the
 * user data.
 */
#include "framework_data/localization/language_id_ctrl.h"

#include <iterator>

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {

namespace {

void SetUserLanguage(LanguageId id) {
    // Without user data the request is dropped silently.
    if (auto userData = Visitor::UserData()) userData->SetLanguageId(static_cast<int>(id));
}

}  // namespace

LanguageId LanguageIdCtrl::ToLanguageId(LanguageName name) {
    // The two enums number their members differently (English is 2 here and 10 in LanguageId), so
    // a plain cast would pick the wrong language.
    switch (name) {
        case LanguageName::Chinese:
            return LanguageId::Chinese;
        case LanguageName::ChineseTraditional:
            return LanguageId::ChineseTraditional;
        case LanguageName::English:
            return LanguageId::English;
        case LanguageName::Japanese:
            return LanguageId::Japanese;
        case LanguageName::French:
            return LanguageId::French;
        case LanguageName::Spanish:
            return LanguageId::Spanish;
        case LanguageName::Russian:
            return LanguageId::Russian;
        case LanguageName::Korean:
            return LanguageId::Korean;
        case LanguageName::Arabic:
            return LanguageId::Arabic;
    }
    // Reached only by a value that is none of the nine members, such as a number cast to the enum.
    return LanguageId::Chinese;
}

void LanguageIdCtrl::SetId() {
    SetUserLanguage(ToLanguageId(languageName));
}

// Starts from the saved language and not from index, so a switch made elsewhere is taken into
// account; index only records the result. With Russian saved, position is 6 and (6 + 1) % 9 gives
// 7, Arabic.
void LanguagePanelTest::NextLanguage() {
    auto userData = Visitor::UserData();
    const auto saved = static_cast<LanguageId>(userData ? userData->LanguageId() : -1);
    const int count = static_cast<int>(std::size(kOrder));
    // Stays 0 when the saved language is not in the list.
    int position = 0;
    for (int i = 0; i < count; ++i) {
        if (kOrder[i] == saved) position = i;
    }
    index = (position + 1) % count;
    SetUserLanguage(kOrder[index]);
}

}  // namespace VyrGame

ENGINE_REFLECT_ENUM(VyrGame::LanguageIdCtrl::LanguageName, "VyrGame.LanguageIdCtrl.LanguageName") {
    using N = VyrGame::LanguageIdCtrl::LanguageName;
    t.Value("Chinese", N::Chinese);
    t.Value("ChineseTraditional", N::ChineseTraditional);
    t.Value("English", N::English);
    t.Value("Japanese", N::Japanese);
    t.Value("French", N::French);
    t.Value("Spanish", N::Spanish);
    t.Value("Russian", N::Russian);
    t.Value("Korean", N::Korean);
    t.Value("Arabic", N::Arabic);
}

ENGINE_REFLECT(VyrGame::LanguageIdCtrl, "VyrGame.LanguageIdCtrl") {
    t.Base<VyrGame::BaseObject>();
    t.Field("languageName", &VyrGame::LanguageIdCtrl::languageName);
    t.Method("SetId", &VyrGame::LanguageIdCtrl::SetId);
}

ENGINE_REFLECT(VyrGame::LanguagePanelTest, "VyrGame.LanguagePanelTest") {
    t.Base<VyrGame::BaseObject>();
    t.Field("index", &VyrGame::LanguagePanelTest::index);
    t.Method("NextLanguage", &VyrGame::LanguagePanelTest::NextLanguage);
}
