/*
 * Gives each event name one compile-time spelling, so that the code posting an event and the code
 * listening for it cannot drift apart through a typing slip: a misspelt constant fails to compile,
 * whereas a misspelt string literal would not.
 */
#pragma once
// The game's event names. All are posted on the global event centre except
// LoadLevelRequest, which the level manager dispatches on its own
// dispatcher. Each value equals its own name.

#include <string_view>

namespace Brinmor4 {

// Static constexpr members are implicitly inline, so many source files can include them without a
// separate definition. Each view points at a string literal, which lives for the whole program, so
// a view may be kept without copying its text.
struct EventConst {
    static constexpr std::string_view LoginSuccess = "LoginSuccess";
    static constexpr std::string_view LoadLevelRequest = "LoadLevelRequest";
    static constexpr std::string_view OnDoorStateChanged = "OnDoorStateChanged";
    static constexpr std::string_view OnMiniGameUnlock = "OnMiniGameUnlock";
    static constexpr std::string_view PickUpProp = "PickUpProp";
    static constexpr std::string_view UseProp = "UseProp";
    static constexpr std::string_view HoldProp = "HoldProp";
    static constexpr std::string_view CancelHoldProp = "CancelHoldProp";
    static constexpr std::string_view SaveDataDeleted = "SaveDataDeleted";
    static constexpr std::string_view EnterLevel = "EnterLevel";
    static constexpr std::string_view MapSelectChange = "MapSelectChange";
    static constexpr std::string_view OnTitleShow = "OnTitleShow";
    static constexpr std::string_view OnEndingOneShow = "OnEndingOneShow";
    static constexpr std::string_view OnEndingShow = "OnEndingShow";
    static constexpr std::string_view TurnOnBGM = "TurnOnBGM";
    static constexpr std::string_view TurnOffBGM = "TurnOffBGM";
    static constexpr std::string_view ChangeBGM = "ChangeBGM";
    static constexpr std::string_view BanControl = "BanControl";
    static constexpr std::string_view GainControl = "GainControl";
    // FlowMenu posts this once MenuScene has loaded, before it shows the menu view.
    static constexpr std::string_view ClearPoolCache = "ClearPoolCache";
    static constexpr std::string_view PopUpClosed = "PopUpClosed";
    static constexpr std::string_view LanguageChanged = "LanguageChanged";
    static constexpr std::string_view NotTheBird = "NotTheBird";
    static constexpr std::string_view GainNotTheBird = "GainNotTheBird";
    static constexpr std::string_view DeerOnAutumn = "DeerOnAutumn";
};

}  // namespace Brinmor4
