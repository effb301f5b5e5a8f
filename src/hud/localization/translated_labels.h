// The fixed labels of the interface that take their text from the text table,
// in the order the HUD rewrites them when the language changes. Labels not
// listed show numbers, or a language's own name (the language buttons of
// Japanese), or are built from a key and a number (the results' combo line).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quor {

struct TranslatedLabel {
  std::string_view element;  // the label's name in the interface layout
  std::string_view key;      // its key in the text table
};

inline constexpr std::array<TranslatedLabel, 47> kTranslatedLabels = {{
    {"TextMP_Button_Classic", "classic"},
    {"TextMP_Button_Arcade", "arcade"},
    {"TextMP_Button_Challenge", "challenge"},
    {"TextMP_MainMenu_NewTheme", "new!!"},
    {"TextMP_Settings_Title", "settings"},
    {"TextMP_Button_Settings_Language", "language"},
    {"TextMP_Button_Settings_Credits", "credits"},
    {"TextMP_Text_Settings_Tutorial", "tutorial"},
    {"TextMP_Button_Settings_Privacy", "privacy_policy"},
    {"TextMP_Language_Title", "language"},
    {"TextMP_Button_Language_English", "language_en"},
    {"TextMP_Button_Language_Spanish", "language_sp"},
    {"TextMP_Button_Language_French", "language_fr"},
    {"TextMP_Themes_Title", "themes"},
    // The theme buttons are translated here, between the themes title and the
    // credits (each button looks up its theme's name).
    {"TextMP_Credits_Title", "credits"},
    {"TextMP_Credits_DevelopedTitle", "msg_developed"},
    {"TextMP_Credits_ProgrammingTitle", "msg_programming"},
    {"TextMP_Credits_ArtWorkTitle", "msg_art"},
    {"TextMP_Credits_AckTitle", "msg_ack"},
    {"TextMP_Credits_MusicTitle", "msg_music"},
    {"TextMP_Pause_Title", "pause"},
    {"TextMP_Resume_Text_Points", "resume_points"},
    {"TextMP_Resume_Text_NewRecordPoints", "new_record"},
    {"TextMP_Resume_Text_NewRecordCombos", "new_record"},
    {"TextMP_Exit_Title", "exit_title"},
    {"TextMP_Exit_Question", "exit_question"},
    {"TextMP_InGame_Starting", "msg_go"},
    {"TextMP_InGame_TextRecordPoints", "record_points"},
    {"TextMP_InGame_TextRecordCombos", "record_combo"},
    {"TextMP_InGame_NewRecord", "new_record"},
    {"TextMP_Text_Settings_ColorMarks", "color_marks"},
    // The layout's other words.
    {"MainMenu_Tagline", "msg_tagline"},
    {"ButtonMainMenu_GooglePlay_Caption", "store_google_play"},
    {"ButtonMainMenu_AppStore_Caption", "store_app_store"},
    {"Text_Pause_Continue", "pause_continue"},
    {"Text_Pause_Reset", "pause_restart"},
    {"Text_Pause_Quit", "pause_menu"},
    {"TextMP_Resume_Title", "results"},
    {"TextMP_Resume_Text_Record", "record"},
    {"ButtonResume_GooglePlay_Caption", "store_google_play"},
    {"ButtonResume_AppStore_Caption", "store_app_store"},
    {"TextMP_InGame_GameOver", "game_over"},
    {"TextMP_Credits_DevelopedName", "credits_name_developed"},
    {"TextMP_Credits_ProgrammingName", "credits_name_programming"},
    {"TextMP_Credits_ArtWorkName", "credits_name_art"},
    {"TextMP_Credits_AckName", "credits_name_ack"},
    {"TextMP_Credits_MusicName", "credits_name_music"},
}};

// How many labels come before the theme buttons in the rewrite order.
inline constexpr std::size_t kTranslatedLabelsBeforeThemeButtons = 14;

}  // namespace quor
