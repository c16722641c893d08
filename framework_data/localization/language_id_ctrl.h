#pragma once
// Two small components that set the user's language through
// UserData::SetLanguageId (which also switches the localization):
//   LanguageIdCtrl::SetId()         the language its languageName names;
//   LanguagePanelTest::NextLanguage() the next of nine languages after the
//       saved one (a language outside the list counts as the first).

#include "framework/core/base_object.h"
#include "framework_data/localization/language_id.h"

namespace VyrGame {

class LanguageIdCtrl : public BaseObject {
  public:
    enum class LanguageName {
        Chinese = 0,
        ChineseTraditional = 1,
        English = 2,
        Japanese = 3,
        French = 4,
        Spanish = 5,
        Russian = 6,
        Korean = 7,
        Arabic = 8
    };
    LanguageName languageName = LanguageName::Chinese;

    static LanguageId ToLanguageId(LanguageName name);
    void SetId();
};

class LanguagePanelTest : public BaseObject {
  public:
    // The cycle order (Arabic before Korean here).
    static constexpr LanguageId kOrder[] = {LanguageId::Chinese, LanguageId::ChineseTraditional,
                                            LanguageId::English, LanguageId::Japanese,
                                            LanguageId::French,  LanguageId::Spanish,
                                            LanguageId::Russian, LanguageId::Arabic,
                                            LanguageId::Korean};
    int index = 0;

    void NextLanguage();
};

}  // namespace VyrGame
