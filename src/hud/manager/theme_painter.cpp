// Painting the interface in the theme in force (theme_painter.h): one pass
// over every themed element, the fonts last, by each text's role. Texts that
// no theme colours (the combo counter, the new-record and new-theme notices,
// the countdown and the game-over text) keep the face colour the layout and
// the match give them. Every outlined text is kept readable over what the
// theme puts behind it (hud_readable.cpp).
#include <array>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/manager/button_scroll_view.h"
#include "hud/manager/hud_cues.h"
#include "hud/manager/theme_painter.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "themes/colors/color_table.h"
#include "themes/fonts/font_manager.h"
#include "themes/record/theme.h"

using quor::GameColor;
using quor::HudElement;

namespace {

using ThemeColor = GameColor (Theme::*)() const;

// Buttons tinted with the theme's button colour, before the results panel's
// tile is set.
constexpr std::array kTintedButtonsFirst = {
    HudId::kButtonScorePause,        HudId::kButtonAudioSound,
    HudId::kButtonAudioMusic,        HudId::kButtonAudioVibration,
    HudId::kButtonMainMenuClassic,   HudId::kButtonMainMenuArcade,
    HudId::kButtonMainMenuChallenge, HudId::kButtonMainMenuSettings,
    HudId::kButtonMainMenuThemes,    HudId::kButtonMainMenuShareSocial,
    HudId::kButtonSettingsBack,      HudId::kButtonSettingsLanguage,
    HudId::kButtonSettingsCredits,   HudId::kButtonSettingsPrivacy,
};
// After the tutorial toggle's box.
constexpr std::array kTintedButtonsPanels = {
    HudId::kButtonThemesBack,       HudId::kButtonCreditsBack,     HudId::kButtonLanguageBack,
    HudId::kButtonLanguageEnglish,  HudId::kButtonLanguageSpanish, HudId::kButtonLanguageFrench,
    HudId::kButtonLanguageJapanese,
};
// After the results panel's tile.
constexpr std::array kTintedButtonsLast = {
    HudId::kButtonResumeBack,      HudId::kButtonResumeRetry, HudId::kButtonResumeShareSocial,
    HudId::kButtonPauseContinue,   HudId::kButtonPauseReset,  HudId::kButtonPauseQuit,
    HudId::kButtonExitKeepPlaying, HudId::kButtonExitExit,
};

// These labels share the theme's button text colour. Paint sets only their face colour, not an
// outline; their fonts come from their kButtonText rows in kTextRoles, so a new label needs an
// entry in both tables.
constexpr std::array kButtonLabels = {
    HudId::kTextButtonClassic,
    HudId::kTextButtonArcade,
    HudId::kTextButtonChallenge,
    HudId::kTextButtonSettingsLanguage,
    HudId::kTextButtonSettingsCredits,
    HudId::kTextButtonSettingsPrivacy,
    HudId::kTextButtonLanguageEnglish,
    HudId::kTextButtonLanguageSpanish,
    HudId::kTextButtonLanguageFrench,
    HudId::kTextButtonLanguageJapanese,
    HudId::kTextPauseContinue,
    HudId::kTextPauseReset,
    HudId::kTextPauseQuit,
};

constexpr std::array kHearts = {HudId::kImageHeartRight, HudId::kImageHeartMid,
                                HudId::kImageHeartLeft};

// Which outline a coloured text wears: the score counters' own, the one of
// every other outlined text, or none set by the theme.
enum class Outline { kOther, kScore, kNone };

// One row of the colour pass: the text, the Theme getter that gives its face colour, and the
// outline rule. The getter is kept as a member pointer and called on whichever theme is in force,
// so the table itself stays constant when the theme changes.
struct ThemedText {
  HudId id;
  ThemeColor color;
  Outline outline;
};

// The array's size is deduced from the list, which is why each row spells out ThemedText. No text
// here is also in kLayoutColouredTexts, so each one gets its outline from a single loop of Paint.
// The tutorial label is the one whose colour is set again afterwards, by PaintTutorialToggle.
constexpr std::array kThemedTexts = {
    ThemedText{HudId::kTextSettingsTutorial, &Theme::ColorTextToogle_Tutorial, Outline::kOther},
    ThemedText{HudId::kTextSettingsColorMarks, &Theme::ColorTextToogle_Tutorial, Outline::kOther},
    ThemedText{HudId::kTextCopyright, &Theme::ColorTextPanelCredits_Job, Outline::kOther},
    ThemedText{HudId::kTextExitTitle, &Theme::ColorTextPanelCredits_Job, Outline::kOther},
    ThemedText{HudId::kTextCreditsDevelopedTitle, &Theme::ColorTextPanelCredits_Job,
               Outline::kOther},
    ThemedText{HudId::kTextCreditsProgrammingTitle, &Theme::ColorTextPanelCredits_Job,
               Outline::kOther},
    ThemedText{HudId::kTextCreditsArtWorkTitle, &Theme::ColorTextPanelCredits_Job, Outline::kOther},
    ThemedText{HudId::kTextCreditsAckTitle, &Theme::ColorTextPanelCredits_Job, Outline::kOther},
    ThemedText{HudId::kTextCreditsMusicTitle, &Theme::ColorTextPanelCredits_Job, Outline::kOther},
    ThemedText{HudId::kTextExitQuestion, &Theme::ColorTextPanelCredits_Name, Outline::kOther},
    ThemedText{HudId::kTextCreditsDevelopedName, &Theme::ColorTextPanelCredits_Name,
               Outline::kOther},
    ThemedText{HudId::kTextCreditsProgrammingName, &Theme::ColorTextPanelCredits_Name,
               Outline::kOther},
    ThemedText{HudId::kTextCreditsArtWorkName, &Theme::ColorTextPanelCredits_Name, Outline::kOther},
    ThemedText{HudId::kTextCreditsAckName, &Theme::ColorTextPanelCredits_Name, Outline::kOther},
    ThemedText{HudId::kTextCreditsMusicName, &Theme::ColorTextPanelCredits_Name, Outline::kOther},
    ThemedText{HudId::kTextResumeNumberPoints, &Theme::ColorTextPanelResume_PointsNumber,
               Outline::kOther},
    ThemedText{HudId::kTextResumeNumberCombos, &Theme::ColorTextPanelResume_ComboNumber,
               Outline::kOther},
    ThemedText{HudId::kTextResumeFinalScore, &Theme::ColorTextPanelResume_TotalPointsNumber,
               Outline::kOther},
    ThemedText{HudId::kTextResumeRecordPoints, &Theme::ColorTextPanelResume_RecordPointsNumber,
               Outline::kOther},
    ThemedText{HudId::kTextResumeRecordCombos, &Theme::ColorTextPanelResume_RecordComboNumber,
               Outline::kOther},
    ThemedText{HudId::kTextResumeTextPoints, &Theme::ColorTextPanelResume_PointsText,
               Outline::kOther},
    ThemedText{HudId::kTextResumeTextCombos, &Theme::ColorTextPanelResume_ComboText,
               Outline::kOther},
    ThemedText{HudId::kTextResumeTextRecord, &Theme::ColorTextPanelResume_RecordText,
               Outline::kOther},
    ThemedText{HudId::kTextScorePoints, &Theme::ColorTextPanelScore_Points, Outline::kScore},
    ThemedText{HudId::kTextScoreTime, &Theme::ColorTextPanelScore_Time, Outline::kScore},
    ThemedText{HudId::kTextInGameStarting, &Theme::ColorTextPanelInGame_StartText, Outline::kNone},
    ThemedText{HudId::kTextInGameTextRecordPoints, &Theme::ColorTextPanelInGame_RecordPointsText,
               Outline::kOther},
    ThemedText{HudId::kTextInGameTextRecordCombos, &Theme::ColorTextPanelInGame_RecordComboText,
               Outline::kOther},
    ThemedText{HudId::kTextInGameRecordPoints, &Theme::ColorTextPanelInGame_RecordPointsNumber,
               Outline::kOther},
    ThemedText{HudId::kTextInGameRecordCombo, &Theme::ColorTextPanelInGame_RecordComboNumber,
               Outline::kOther},
    ThemedText{HudId::kTextSettingsTitle, &Theme::ColorText_PanelTitle, Outline::kNone},
    ThemedText{HudId::kTextLanguageTitle, &Theme::ColorText_PanelTitle, Outline::kNone},
    ThemedText{HudId::kTextThemesTitle, &Theme::ColorText_PanelTitle, Outline::kNone},
    ThemedText{HudId::kTextCreditsTitle, &Theme::ColorText_PanelTitle, Outline::kNone},
    ThemedText{HudId::kTextPauseTitle, &Theme::ColorText_PanelTitle, Outline::kNone},
    ThemedText{HudId::kTextResumeTitle, &Theme::ColorText_PanelTitle, Outline::kNone},
};

// Texts whose face colour the layout gives, whatever the theme; their
// outline still follows the backdrop the theme puts behind them.
constexpr std::array kLayoutColouredTexts = {
    HudId::kTextMainMenuTagline,
    HudId::kTextMainMenuNewTheme,
    HudId::kTextInGameGameOver,
    HudId::kTextInGameNewRecord,
    HudId::kTextInGameCountDownNumber,
    HudId::kTextResumeTextNewRecordPoints,
    HudId::kTextResumeTextNewRecordCombos,
};

// Ties a text to the role that picks its font and material. Roles are independent of colours: the
// in-game record texts have colour getters of their own but share kBase with the settings labels.
struct TextRole {
  HudId id;
  HudElement role;
};

// Every text by its role, in the order the fonts are handed out.
constexpr std::array kTextRoles = {
    TextRole{HudId::kTextButtonClassic, HudElement::kButtonText},
    TextRole{HudId::kTextButtonArcade, HudElement::kButtonText},
    TextRole{HudId::kTextButtonChallenge, HudElement::kButtonText},
    TextRole{HudId::kTextButtonSettingsLanguage, HudElement::kButtonText},
    TextRole{HudId::kTextButtonSettingsCredits, HudElement::kButtonText},
    TextRole{HudId::kTextButtonSettingsPrivacy, HudElement::kButtonText},
    TextRole{HudId::kTextButtonLanguageEnglish, HudElement::kButtonText},
    TextRole{HudId::kTextButtonLanguageSpanish, HudElement::kButtonText},
    TextRole{HudId::kTextButtonLanguageFrench, HudElement::kButtonText},
    TextRole{HudId::kTextButtonLanguageJapanese, HudElement::kButtonText},
    TextRole{HudId::kTextPauseContinue, HudElement::kButtonText},
    TextRole{HudId::kTextPauseReset, HudElement::kButtonText},
    TextRole{HudId::kTextPauseQuit, HudElement::kButtonText},
    TextRole{HudId::kTextMainMenuTagline, HudElement::kBase},
    TextRole{HudId::kTextMenuGoogleCaption, HudElement::kBase},
    TextRole{HudId::kTextMenuAppleCaption, HudElement::kBase},
    TextRole{HudId::kTextResumeGoogleCaption, HudElement::kBase},
    TextRole{HudId::kTextResumeAppleCaption, HudElement::kBase},
    TextRole{HudId::kTextMainMenuNewTheme, HudElement::kRecord},
    TextRole{HudId::kTextResumeTextNewRecordPoints, HudElement::kRecord},
    TextRole{HudId::kTextResumeTextNewRecordCombos, HudElement::kRecord},
    TextRole{HudId::kTextScoreCombos, HudElement::kRecord},
    TextRole{HudId::kTextInGameNewRecord, HudElement::kRecord},
    TextRole{HudId::kTextCopyright, HudElement::kVersion},
    TextRole{HudId::kTextSettingsTitle, HudElement::kTitle},
    TextRole{HudId::kTextLanguageTitle, HudElement::kTitle},
    TextRole{HudId::kTextThemesTitle, HudElement::kTitle},
    // (the theme buttons follow the themes title)
    TextRole{HudId::kTextCreditsTitle, HudElement::kTitle},
    TextRole{HudId::kTextPauseTitle, HudElement::kTitle},
    TextRole{HudId::kTextResumeTitle, HudElement::kTitle},
    TextRole{HudId::kTextInGameStarting, HudElement::kTitle},
    TextRole{HudId::kTextSettingsTutorial, HudElement::kBase},
    TextRole{HudId::kTextSettingsColorMarks, HudElement::kBase},
    TextRole{HudId::kTextResumeTextPoints, HudElement::kBase},
    TextRole{HudId::kTextResumeTextCombos, HudElement::kBase},
    TextRole{HudId::kTextInGameRecordPoints, HudElement::kBase},
    TextRole{HudId::kTextInGameRecordCombo, HudElement::kBase},
    TextRole{HudId::kTextInGameTextRecordPoints, HudElement::kBase},
    TextRole{HudId::kTextInGameTextRecordCombos, HudElement::kBase},
    TextRole{HudId::kTextExitTitle, HudElement::kBase},
    TextRole{HudId::kTextExitQuestion, HudElement::kBase},
    TextRole{HudId::kTextCreditsDevelopedTitle, HudElement::kCreditsJob},
    TextRole{HudId::kTextCreditsProgrammingTitle, HudElement::kCreditsJob},
    TextRole{HudId::kTextCreditsArtWorkTitle, HudElement::kCreditsJob},
    TextRole{HudId::kTextCreditsAckTitle, HudElement::kCreditsJob},
    TextRole{HudId::kTextCreditsMusicTitle, HudElement::kCreditsJob},
    TextRole{HudId::kTextCreditsDevelopedName, HudElement::kCreditsName},
    TextRole{HudId::kTextCreditsProgrammingName, HudElement::kCreditsName},
    TextRole{HudId::kTextCreditsArtWorkName, HudElement::kCreditsName},
    TextRole{HudId::kTextCreditsAckName, HudElement::kCreditsName},
    TextRole{HudId::kTextCreditsMusicName, HudElement::kCreditsName},
    TextRole{HudId::kTextResumeNumberPoints, HudElement::kScore},
    TextRole{HudId::kTextResumeNumberCombos, HudElement::kScore},
    TextRole{HudId::kTextResumeFinalScore, HudElement::kScore},
    TextRole{HudId::kTextScorePoints, HudElement::kScore},
    TextRole{HudId::kTextScoreTime, HudElement::kScore},
    TextRole{HudId::kTextResumeRecordPoints, HudElement::kResumeMaxRecordNumber},
    TextRole{HudId::kTextResumeRecordCombos, HudElement::kResumeMaxRecordNumber},
    TextRole{HudId::kTextResumeTextRecord, HudElement::kResumeMaxRecordText},
    TextRole{HudId::kTextInGameCountDownNumber, HudElement::kGameOver},
    TextRole{HudId::kTextInGameGameOver, HudElement::kGameOver},
};

}  // namespace

// Repaints everything from the current theme, and does nothing at all, fonts included, when there
// is none. It sets values outright instead of adjusting the old ones, so it can run again after
// each change of theme. The order matters in places: outlines before KeepReadable, and the
// tutorial toggle after the general tints and text colours. Null entries in `theme_buttons` are
// skipped.
void ThemePainter::Paint(std::span<Button_ScrollView* const> theme_buttons) const {
  const ::Theme* t = hud_cues::CurrentTheme();
  if (!t) return;
  // Themes name their colours as GameColor values; the table turns them into the float colours
  // that images and labels take.
  const auto color = [](GameColor c) { return quor::ColorTable::ColorFloat(c); };

  // Tiled images.
  ui_.SetImageSprite(HudId::kImageMainMenuTitle, t->SpriteMainMenuTitle());
  ui_.SetImageSprite(HudId::kPanelBackground,
                     t->UiSpriteRef(quor::UiSpriteType::kPanelBackgndTile));
  ui_.SetImageSprite(HudId::kImageScoreBaseBar, t->UiSpriteRef(quor::UiSpriteType::kTopBarTile));
  ui_.SetImageSprite(HudId::kImageScoreBottomBar,
                     t->UiSpriteRef(quor::UiSpriteType::kTopBarBottomTile));
  for (HudId heart : kHearts) {
    ui_.SetImageSprite(heart, t->UiSpriteRef(quor::UiSpriteType::kScoreHeart));
    // White leaves the sprite's own colours as they are. It is also the colour ScoreBar gives a
    // heart that is held, so after a paint all three look held, whatever grey they had before.
    ui_.SetImageColor(heart, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  }
  ui_.SetImageSprite(HudId::kImageExitBackground, t->SpriteExitDialog());

  // Button tints. The audio buttons take the tint whatever their switch; the
  // audio panel recolours them by state each time it is shown.
  const engine::Color tint = color(t->ColorButtonTint());
  // No button is in two of the three tint lists, so each is tinted once and a new button needs to
  // go into just one of them.
  for (HudId id : kTintedButtonsFirst)
    ui_.SetImageColor(id, tint);
  for (HudId id : {HudId::kToggleSettingsTutorial, HudId::kToggleSettingsColorMarks}) {
    // The toggle's tint goes to the image on its first child, not to the toggle itself, so the box
    // must stay first among the children. The empty check has to come before front(), which is
    // undefined on an empty container. A first child without an image is passed over.
    if (const engine::SceneObject* toggle = ui_.Element(id);
        toggle && !toggle->children().empty()) {
      if (auto* box = toggle->children().front()->GetComponent<engine::Image>()) box->color = tint;
    }
  }
  for (HudId id : kTintedButtonsPanels)
    ui_.SetImageColor(id, tint);
  ui_.SetImageSprite(HudId::kPanelResume, t->UiSpriteRef(quor::UiSpriteType::kResumeTile));
  for (HudId id : kTintedButtonsLast)
    ui_.SetImageColor(id, tint);

  // Button labels.
  const engine::Color label = color(t->ColorButtonText());
  for (HudId id : kButtonLabels)
    ui_.SetTextColor(id, label);

  // Theme buttons restyle themselves here; their fonts wait for ApplyFonts, which is given the
  // same span.
  for (Button_ScrollView* button : theme_buttons)
    if (button) button->ChangeAppearance();

  // Texts: colour, then outline colour, then outline width.
  for (const ThemedText& entry : kThemedTexts) {
    engine::TextLabel* text = ui_.Text(entry.id);
    if (!text) continue;
    // The inner parentheses are needed, since a call binds tighter than ->*. For kTextScoreTime
    // this calls t->ColorTextPanelScore_Time(), the same getter ScoreBar uses when the clock
    // leaves its warning, so both give the text one colour.
    text->SetColor(color((t->*entry.color)()));
    switch (entry.outline) {
      case Outline::kOther:
        text->SetOutlineColor(color(t->ColorNotScoreOutline()));
        text->SetOutlineWidth(t->WidthNotScoreOutline());
        break;
      case Outline::kScore:
        text->SetOutlineColor(color(t->ColorScoreOutline()));
        text->SetOutlineWidth(t->WidthScoreOutline());
        break;
      // The layout's outline is put back rather than left alone. Otherwise KeepReadable would
      // start from whatever an earlier paint left on the label, not from the layout's own values.
      case Outline::kNone:
        text->SetOutlineColor(ui_.LayoutOutlineColor(entry.id));
        text->SetOutlineWidth(ui_.LayoutOutlineWidth(entry.id));
        break;
    }
    // Has to follow the switch: the face and outline of this theme must be in place before the
    // text is fitted to its backdrop, and setting an outline after this call would replace its
    // result.
    KeepReadable(entry.id);
  }
  // Same outline handling as Outline::kNone above, but without SetColor. These texts may be
  // changing colour in play, as the countdown and new-record notice do while they fade, and a face
  // colour set here would cut into that.
  for (HudId id : kLayoutColouredTexts) {
    if (engine::TextLabel* text = ui_.Text(id)) {
      text->SetOutlineColor(ui_.LayoutOutlineColor(id));
      text->SetOutlineWidth(ui_.LayoutOutlineWidth(id));
      KeepReadable(id);
    }
  }

  // The tutorial switch dims its theme colours while it is locked.
  PaintTutorialToggle();

  // The particle systems are reached through the pool, so this step is left out while no pool
  // exists; the rest of the paint does not depend on it.
  if (PoolManager* pool = services().pool()) pool->UpdateParticleSystemColors();

  // Last, so that every text has its colours and outline before its font and material are handed
  // out.
  ApplyFonts(theme_buttons);
}

// Goes through kTextRoles in order and gives each label the font and material of its role. A label
// that is not found is skipped, and a text without a row in the table is not touched by this loop.
void ThemePainter::ApplyFonts(std::span<Button_ScrollView* const> theme_buttons) const {
  for (const TextRole& entry : kTextRoles) {
    if (engine::TextLabel* text = ui_.Text(entry.id)) {
      text->SetFont(FontManager::ElementFont(entry.role));
      text->SetMaterial(FontManager::ElementMaterial(entry.role));
    }
    // The row of the themes title also triggers the theme buttons. The test stands outside the
    // label check, so the buttons get their fonts even if the title itself is not found; but
    // without that row in kTextRoles they would get none here.
    if (entry.id != HudId::kTextThemesTitle) continue;
    for (Button_ScrollView* button : theme_buttons)
      if (button) button->ChangeFontToTextsAndNumbers();
  }
}

// Brings the toggle's images and colours in line with its state. The three images are set before
// the theme is looked up, so the state shows correctly even with no theme, and only the colours
// are then left as they were.
void ThemePainter::PaintTutorialToggle() const {
  const engine::Toggle* toggle = ui_.ToggleOf(HudId::kToggleSettingsTutorial);
  if (!toggle) return;
  const bool usable = toggle->interactable;
  const bool on = toggle->is_on();
  // Exactly one of the three images is active: the check when usable and on, the well when usable
  // and off, the lock when not usable. A locked toggle shows only the lock, whether it is on or
  // off.
  ui_.SetActive(HudId::kImageToggleTutorialCheck, on && usable);
  ui_.SetActive(HudId::kImageToggleTutorialWell, !on && usable);
  ui_.SetActive(HudId::kImageToggleTutorialLock, !usable);
  const ::Theme* theme = hud_cues::CurrentTheme();
  if (!theme) return;
  // Dimmed while locked: the theme's colours at half strength.
  const float alpha = usable ? 1.0f : 0.5f;
  engine::Color box = quor::ColorTable::ColorFloat(theme->ColorButtonTint());
  // Multiplies the theme's own alpha, so a tint that is already translucent stays in proportion:
  // 0.8 becomes 0.4 when locked. The colour is read afresh from the theme on each call, so
  // repeated calls do not dim it further.
  box.a *= alpha;
  if (const engine::SceneObject* go = ui_.Element(HudId::kToggleSettingsTutorial);
      go && !go->children().empty()) {
    if (auto* image = go->children().front()->GetComponent<engine::Image>()) image->color = box;
  }
  engine::Color label = quor::ColorTable::ColorFloat(theme->ColorTextToogle_Tutorial());
  // The label is dimmed less than the box, keeping 60 percent of its alpha, so 0.8 becomes 0.48.
  // The outline is not touched here and stays as the text loop of Paint left it.
  label.a *= usable ? 1.0f : 0.6f;
  ui_.SetTextColor(HudId::kTextSettingsTutorial, label);
}
