// Every element of the interface layout the HUD drives, by its exact name in
// the layout and the kind it must have. The HUD looks each one up once when
// it first becomes active; a missing element or one of the wrong kind is
// logged and left empty, and every operation on it is skipped, so a broken
// layout shows less but never stops the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// X(id, "layout name", kind)
#define BRIMBLOW_HUD_REGISTRY(X)                                                 \
  /* root, loading screen and version label */                                   \
  X(kCanvas, "Canvas", kPanel)                                                   \
  X(kPanelLoader, "Panel_Loader", kPanel)                                        \
  X(kLogoQuor, "Img_Logo_QUOR", kSprite)                                         \
  X(kPanelBackground, "Panel_Background", kPanel)                                \
  X(kTextCopyright, "TextMP_Copyright", kText)                                   \
  /* main menu */                                                                \
  X(kPanelMainMenu, "Panel_MainMenu", kPanel)                                    \
  X(kImageMainMenuTitle, "ImgMainMenu_Title", kImage)                            \
  X(kButtonMainMenuClassic, "ButtonMainMenu_Classic", kButton)                   \
  X(kButtonMainMenuArcade, "ButtonMainMenu_Arcade", kButton)                     \
  X(kButtonMainMenuChallenge, "ButtonMainMenu_Challenge", kButton)               \
  X(kButtonMainMenuSettings, "ButtonMainMenu_Settings", kButton)                 \
  X(kButtonMainMenuThemes, "ButtonMainMenu_Themes", kButton)                     \
  X(kButtonMainMenuShareSocial, "ButtonMainMenu_ShareSocial", kButton)           \
  X(kPanelMainMenuGooglePlay, "ButtonMainMenu_GooglePlay", kPanel)               \
  X(kPanelMainMenuAppStore, "ButtonMainMenu_AppStore", kPanel)                   \
  X(kTextButtonClassic, "TextMP_Button_Classic", kText)                          \
  X(kTextButtonArcade, "TextMP_Button_Arcade", kText)                            \
  X(kTextButtonChallenge, "TextMP_Button_Challenge", kText)                      \
  X(kTextMainMenuNewTheme, "TextMP_MainMenu_NewTheme", kText)                    \
  /* audio sub-panel */                                                          \
  X(kPanelAudio, "Panel_Audio", kPanel)                                          \
  X(kButtonAudioSound, "ButtonAudio_Sound", kButton)                             \
  X(kButtonAudioMusic, "ButtonAudio_Music", kButton)                             \
  X(kButtonAudioVibration, "ButtonAudio_Vibration", kButton)                     \
  /* settings */                                                                 \
  X(kPanelSettings, "Panel_Settings", kPanel)                                    \
  X(kButtonSettingsBack, "ButtonSettings_BackButton", kButton)                   \
  X(kButtonSettingsLanguage, "ButtonSettings_Language", kButton)                 \
  X(kButtonSettingsCredits, "ButtonSettings_Credits", kButton)                   \
  X(kButtonSettingsPrivacy, "ButtonSettings_Privacy", kButton)                   \
  X(kToggleSettingsTutorial, "Settings_ToggleTutorial", kToggle)                 \
  X(kTextSettingsTitle, "TextMP_Settings_Title", kText)                          \
  X(kTextButtonSettingsLanguage, "TextMP_Button_Settings_Language", kText)       \
  X(kTextButtonSettingsCredits, "TextMP_Button_Settings_Credits", kText)         \
  X(kTextSettingsTutorial, "TextMP_Text_Settings_Tutorial", kText)               \
  X(kTextButtonSettingsPrivacy, "TextMP_Button_Settings_Privacy", kText)         \
  X(kToggleSettingsColorMarks, "Settings_ToggleColorMarks", kToggle)             \
  X(kTextSettingsColorMarks, "TextMP_Text_Settings_ColorMarks", kText)           \
  /* language */                                                                 \
  X(kPanelLanguage, "Panel_Language", kPanel)                                    \
  X(kButtonLanguageBack, "ButtonLanguage_BackButton", kButton)                   \
  X(kButtonLanguageEnglish, "ButtonLanguage_English", kButton)                   \
  X(kButtonLanguageSpanish, "ButtonLanguage_Spanish", kButton)                   \
  X(kButtonLanguageFrench, "ButtonLanguage_French", kButton)                     \
  X(kTextLanguageTitle, "TextMP_Language_Title", kText)                          \
  X(kTextButtonLanguageEnglish, "TextMP_Button_Language_English", kText)         \
  X(kTextButtonLanguageSpanish, "TextMP_Button_Language_Spanish", kText)         \
  X(kTextButtonLanguageFrench, "TextMP_Button_Language_French", kText)           \
  /* themes */                                                                   \
  X(kPanelThemes, "Panel_Themes", kPanel)                                        \
  X(kPanelThemesContent, "SV_ThemesContent", kPanel)                             \
  X(kButtonThemesBack, "ButtonThemes_BackButton", kButton)                       \
  X(kTextThemesTitle, "TextMP_Themes_Title", kText)                              \
  /* credits */                                                                  \
  X(kPanelCredits, "Panel_Credits", kPanel)                                      \
  X(kButtonCreditsBack, "ButtonCredits_BackButton", kButton)                     \
  X(kTextCreditsTitle, "TextMP_Credits_Title", kText)                            \
  X(kTextCreditsDevelopedTitle, "TextMP_Credits_DevelopedTitle", kText)          \
  X(kTextCreditsProgrammingTitle, "TextMP_Credits_ProgrammingTitle", kText)      \
  X(kTextCreditsArtWorkTitle, "TextMP_Credits_ArtWorkTitle", kText)              \
  X(kTextCreditsAckTitle, "TextMP_Credits_AckTitle", kText)                      \
  X(kTextCreditsMusicTitle, "TextMP_Credits_MusicTitle", kText)                  \
  X(kTextCreditsDevelopedName, "TextMP_Credits_DevelopedName", kText)            \
  X(kTextCreditsProgrammingName, "TextMP_Credits_ProgrammingName", kText)        \
  X(kTextCreditsArtWorkName, "TextMP_Credits_ArtWorkName", kText)                \
  X(kTextCreditsAckName, "TextMP_Credits_AckName", kText)                        \
  X(kTextCreditsMusicName, "TextMP_Credits_MusicName", kText)                    \
  /* in-match score bar */                                                       \
  X(kPanelInGame, "Panel_InGame", kPanel)                                        \
  X(kPanelInGameScore, "Panel_InGame_Score", kPanel)                             \
  X(kImageScoreBaseBar, "Image_Score_BaseBar", kImage)                           \
  X(kImageScoreBottomBar, "Image_Score_BottomBar", kImage)                       \
  X(kImageScoreTimeWarning, "Image_Score_TimeWarning", kImage)                   \
  X(kImageHeartRight, "HeartRightImage", kImage)                                 \
  X(kImageHeartMid, "HeartMidImage", kImage)                                     \
  X(kImageHeartLeft, "HeartLeftImage", kImage)                                   \
  X(kTextScorePoints, "TextMP_Score_Points", kText)                              \
  X(kTextScoreCombos, "TextMP_Score_Combos", kText)                              \
  X(kImageScoreComboMark, "Image_Score_ComboMark", kImage)                       \
  X(kTextScoreTime, "TextMP_Score_Time", kText)                                  \
  X(kButtonScorePause, "ButtonScore_Pause", kButton)                             \
  X(kPanelInGameScoreBaseBar, "Panel_InGame_Score_BaseBar", kPanel)              \
  /* in-match centre texts */                                                    \
  X(kPanelInGameText, "Panel_InGame_Text", kPanel)                               \
  X(kTextInGameStarting, "TextMP_InGame_Starting", kText)                        \
  X(kTextInGameGameOver, "TextMP_InGame_GameOver", kText)                        \
  X(kTextInGameCountDownNumber, "TextMP_InGame_CountDownNumber", kText)          \
  X(kTextInGameNewRecord, "TextMP_InGame_NewRecord", kText)                      \
  X(kTextInGameTextRecordPoints, "TextMP_InGame_TextRecordPoints", kText)        \
  X(kTextInGameTextRecordCombos, "TextMP_InGame_TextRecordCombos", kText)        \
  X(kTextInGameRecordPoints, "TextMP_InGame_RecordPoints", kText)                \
  X(kTextInGameRecordCombo, "TextMP_InGame_RecordCombo", kText)                  \
  /* pause */                                                                    \
  X(kPanelPause, "Panel_Pause", kPanel)                                          \
  X(kButtonPauseContinue, "ButtonPauseFlow_Continue", kButton)                   \
  X(kButtonPauseReset, "ButtonPauseFlow_Reset", kButton)                         \
  X(kButtonPauseQuit, "ButtonPauseFlow_Quit", kButton)                           \
  X(kTextPauseTitle, "TextMP_Pause_Title", kText)                                \
  /* results */                                                                  \
  X(kPanelResume, "Panel_ResumeMatch", kPanel)                                   \
  X(kButtonResumeBack, "ButtonResume_BackButton", kButton)                       \
  X(kButtonResumeRetry, "ButtonResume_Retry", kButton)                           \
  X(kButtonResumeShareSocial, "ButtonResume_ShareSocial", kButton)               \
  X(kPanelResumeGooglePlay, "ButtonResume_GooglePlay", kPanel)                   \
  X(kPanelResumeAppStore, "ButtonResume_AppStore", kPanel)                       \
  X(kTextResumeTitle, "TextMP_Resume_Title", kText)                              \
  X(kTextResumeTextPoints, "TextMP_Resume_Text_Points", kText)                   \
  X(kTextResumeTextCombos, "TextMP_Resume_Text_Combos", kText)                   \
  X(kTextResumeTextRecord, "TextMP_Resume_Text_Record", kText)                   \
  X(kTextResumeTextNewRecordPoints, "TextMP_Resume_Text_NewRecordPoints", kText) \
  X(kTextResumeTextNewRecordCombos, "TextMP_Resume_Text_NewRecordCombos", kText) \
  X(kTextResumeNumberPoints, "TextMP_Resume_Number_Points", kText)               \
  X(kTextResumeNumberCombos, "TextMP_Resume_Number_Combos", kText)               \
  X(kTextResumeFinalScore, "TextMP_Resume_FinalScore", kText)                    \
  X(kTextResumeRecordPoints, "TextMP_Resume_Record_Points", kText)               \
  X(kTextResumeRecordCombos, "TextMP_Resume_Record_Combos", kText)               \
  /* exit dialog */                                                              \
  X(kPanelExitGame, "Panel_ExitGame", kPanel)                                    \
  X(kImageExitBackground, "Image_Exit_Background", kImage)                       \
  X(kButtonExitKeepPlaying, "ButtonIcon_KeepPlaying", kButton)                   \
  X(kButtonExitExit, "ButtonIcon_Exit", kButton)                                 \
  X(kTextExitTitle, "TextMP_Exit_Title", kText)                                  \
  X(kTextExitQuestion, "TextMP_Exit_Question", kText)                            \
  /* debug console */                                                            \
  X(kPanelDebugConsole, "Panel_DebugConsole", kPanel)                            \
  X(kTextDebugConsole, "TextMP_DebugConsole", kText)                             \
  /* more of the layout's words and buttons */                                   \
  X(kTextMainMenuTagline, "MainMenu_Tagline", kText)                             \
  X(kButtonLanguageJapanese, "ButtonLanguage_Japanese", kButton)                 \
  X(kTextButtonLanguageJapanese, "TextMP_Button_Language_Japanese", kText)       \
  X(kTextPauseContinue, "Text_Pause_Continue", kText)                            \
  X(kTextPauseReset, "Text_Pause_Reset", kText)                                  \
  X(kTextPauseQuit, "Text_Pause_Quit", kText)                                    \
  X(kTextMenuGoogleCaption, "ButtonMainMenu_GooglePlay_Caption", kText)          \
  X(kTextMenuAppleCaption, "ButtonMainMenu_AppStore_Caption", kText)             \
  X(kTextResumeGoogleCaption, "ButtonResume_GooglePlay_Caption", kText)          \
  X(kTextResumeAppleCaption, "ButtonResume_AppStore_Caption", kText)             \
  X(kImageToggleTutorialWell, "Settings_ToggleTutorial_Well", kImage)            \
  X(kImageToggleTutorialLock, "Settings_ToggleTutorial_Lock", kImage)            \
  X(kImageToggleTutorialCheck, "Settings_ToggleTutorial_Check", kImage)

// What an element must carry: a panel is any object (switched on and off,
// moved by its layout box), the others the component of their kind. The
// logo is a sprite: an interface image or a world sprite renderer.
enum class HudKind : std::uint8_t { kPanel, kImage, kText, kButton, kToggle, kSprite };

// The enumerators come from the rows of BRIMBLOW_HUD_REGISTRY in row order and get no explicit
// values, so they count up from 0: kCanvas is 0, kPanelLoader 1, kLogoQuor 2. The number of an id
// is therefore its row, which is what lets it index kHudRegistry. Inserting, removing or moving a
// row renumbers the ids after it, so code must hold on to the enumerators; a bare number stored
// somewhere loses its meaning when the rows change.
enum class HudId : int {
// Takes three parameters because the list hands three arguments to whatever macro it is given, but
// keeps only the id. The comma it ends with also follows the last row, which an enum allows. It is
// undefined right after use, so the name does not leak into the files that include this header.
#define BRIMBLOW_HUD_ID(id, name, kind) id,
  // A new element needs one new row in the list; this enum and the table below both pick it up.
  // The list is a single macro, so each line but its last ends in a backslash: a row put after
  // kImageToggleTutorialCheck needs one added to that row first. Remarks between the rows must
  // keep the block form, since a line remark would swallow the rows joined after it. An id used
  // twice fails to compile here as a redefinition, while a repeated layout name compiles.
  BRIMBLOW_HUD_REGISTRY(BRIMBLOW_HUD_ID)
#undef BRIMBLOW_HUD_ID
};

// One row of the list as data. BRIMBLOW_HUD_ENTRY fills the fields by position, so their order
// must stay id, name, kind unless that macro changes with it. A field added at the end without a
// matching column would still compile and be value-initialized in each row. The type must also
// stay usable in constant expressions, because the table built from it is constexpr.
struct HudEntry {
  // Repeats the row's own position: for the entry at index i, ToIndex(id) is i. A loop over the
  // table can thus tell which element it has without casting its counter back to HudId.
  HudId id;
  // A view of the string literal in the list, which lives as long as the program, so entries can
  // be copied without the name dangling. The name cannot be derived from the id: kPanelResume is
  // "Panel_ResumeMatch" and kImageHeartRight is "HeartRightImage". Renaming an id leaves this text
  // as it was; an element renamed in the layout needs the text changed too.
  std::string_view name;
  // Comes from the third column and not from the name: kPanelMainMenuGooglePlay is called
  // "ButtonMainMenu_GooglePlay" but listed as kPanel, so it need not carry a button. The kind has
  // to suit the calls made with the id, as with kToggleSettingsTutorial, which is listed as
  // kToggle and fetched through ToggleOf.
  HudKind kind;
};

// The second expansion of the list. The macro adds the scopes to the bare words of a row, so the
// first one becomes HudEntry{HudId::kCanvas, "Canvas", HudKind::kPanel}, and a misspelled kind
// stops the build. The array's element type and length are deduced from the rows, so neither is
// kept by hand. Since the enum and the table read the same rows in the same order,
// kHudRegistry[ToIndex(id)].id equals id; an entry written by hand into just one of them could
// break that. Being inline, the table is one object shared by all including files.
inline constexpr std::array kHudRegistry = {
#define BRIMBLOW_HUD_ENTRY(id, name, kind) HudEntry{HudId::id, name, HudKind::kind},
    BRIMBLOW_HUD_REGISTRY(BRIMBLOW_HUD_ENTRY)
#undef BRIMBLOW_HUD_ENTRY
};

// One more than the number of the last id, kImageToggleTutorialCheck, so valid indices run from 0
// to kHudElementCount - 1 and an array of this length has a slot for each id. It is a compile-time
// constant and can serve as an array bound. It counts rows, not the elements a layout really
// contains: one that is missing there still has its index.
inline constexpr std::size_t kHudElementCount = kHudRegistry.size();

// A scoped enum does not convert to a number by itself, so an id needs this step before it can
// index an array. For example, the first group of the list has five rows, 0 to 4, so
// ToIndex(HudId::kPanelMainMenu) is 5. Being constexpr, it also works in a static_assert or as a
// template argument.
constexpr std::size_t ToIndex(HudId id) {
  // The value is not compared with kHudElementCount. The named ids all lie below it, but a HudId
  // cast from some other int may not: -1 would become the largest std::size_t, far outside the
  // table.
  return static_cast<std::size_t>(id);
}

// HudKind has six values, and a kind added there needs a name here as well. The result is a view
// that owns no characters, so the text behind it must outlive the call, as a string literal does
// and a string built inside the function would not.
std::string_view HudKindName(HudKind kind);
