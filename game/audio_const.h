/*
 * Gives the game's audio ids compile-time names, so that callers such as the achievements view
 * pass a constant to the sound player instead of spelling out the id.
 */
#pragma once
// Audio ids that the game's code names; each is a key of the audio
// catalogue. Three names share the clip of Audio_Prop_Select.

#include <string_view>

namespace Brinmor4 {

struct AudioConst {
    static constexpr std::string_view BGM_Menu = "BGM_01_Piano_Cello_Voice";
    static constexpr std::string_view BGM_Outside = "BGM_03_Vibe_Progressive";
    static constexpr std::string_view BGM_Bonfire = "BGM_05_Wide_Sad_ViolinSolo";
    static constexpr std::string_view BGM_Ending = "BGM_07_Sad_Piano_GuitarSolo";
    static constexpr std::string_view BGM_Inside = "BGM_09_Vibe_Loose";
    static constexpr std::string_view BG_Title = "Ambience_Ocean";
    static constexpr std::string_view Audio_ui_Click = "Normal_ui_Click";
    static constexpr std::string_view Audio_Prop_Pickup = "Normal_Prop_Pickup";
    static constexpr std::string_view Audio_Prop_Select = "Normal_Prop_Select";
    static constexpr std::string_view Audio_Prop_Use = "Normal_Prop_Use";
    static constexpr std::string_view Audio_Btn_Mechanical = "Normal_Button_Mechanical";
    static constexpr std::string_view Audio_Btn_Electronic = "Normal_Button_Electronic";
    // The achievement tests count this id by its literal text, so a new value has to be changed
    // there too.
    static constexpr std::string_view Audio_Gain_Thing = "Normal_GainThing";
    // Repeats the literal instead of referring to Audio_Prop_Select, as Audio_ChangeScene does, so
    // a new id for one leaves the other two as they are.
    static constexpr std::string_view Audio_ui_Exit = "Normal_Prop_Select";
    static constexpr std::string_view Audio_ChangeScene = "Normal_Prop_Select";
};

}  // namespace Brinmor4
