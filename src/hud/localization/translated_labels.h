// The fixed labels of the interface that take their text from the text table,
// in the order the HUD rewrites them when the language changes. Labels not
// listed keep the text of the layout (the credits names, the results title and
// record label, the game-over text, the Japanese language button) or show
// numbers.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quor {

struct TranslatedLabel {
  std::string_view element;  // the label's name in the interface layout
  std::string_view key;      // its key in the text table
};

inline constexpr std::array<TranslatedLabel, 30> kTranslatedLabels = {{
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
}};

// How many labels come before the theme buttons in the rewrite order.
inline constexpr std::size_t kTranslatedLabelsBeforeThemeButtons = 14;

}  // namespace quor
