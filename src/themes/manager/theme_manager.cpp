/*
 * Keeps one record per theme in slots indexed by ThemeType value and tracks which of them is
 * current. Start fills the slots through CreateThemes and only then sets themes_created_, which
 * EnableTheme and CheckForUnlockingThemes test before they touch a record. CheckForUnlockingThemes
 * clears a record's locked flag and EnableTheme refuses a locked record, so an unlock has to come
 * before the switch. AssetsArrived is a static query that matches a record's themed identifiers
 * against the files the resource loader still awaits.
 */
#include "themes/manager/theme_manager.h"

#include <string>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "platform/resources/resources.h"
#include "themes/catalogue/theme_catalogue.h"
#include "themes/fonts/font_manager.h"
#include "themes/record/log_line.h"

namespace {

bool ValidSlot(int index) {
  return index >= 0 && index < ThemeManager::kMaxThemes;
}

void LogBadSlot(int index) {
  quor::LogLine("ERROR: theme index " + std::to_string(index) + " is out of range (0 to " +
                std::to_string(ThemeManager::kMaxThemes - 1) + ")");
}

// No file that `theme` plays or draws text with is still on its way.
bool ThemeFilesPresent(const Theme& theme, engine::Resources& resources) {
  if (resources.Awaited(PoolManager::MusicTrackName(static_cast<int>(theme.ThemedMusicTrack()))))
    return false;
  for (int sound = 0; sound < quor::kSoundEffectCount; ++sound) {
    const auto themed = theme.ThemedSound(static_cast<quor::SoundEffect>(sound));
    if (themed && resources.Awaited(PoolManager::SoundEffectName(static_cast<int>(*themed))))
      return false;
  }
  const auto fonts = FontManager::ConfigurationFonts(theme.HudLocalConfiguration());
  // Without a font list there is nothing to check the faces against, so the theme counts as not
  // arrived.
  if (!fonts) return false;
  for (const std::string& font : *fonts)
    if (resources.FontAwaited(font)) return false;
  return true;
}

}  // namespace

void ThemeManager::Start() {
  if (!CreateThemes()) {
    // CreateThemes cleared current_theme_ before it failed, so EnableTheme keeps answering false
    // although some slots may hold records.
    PrintError("Error: themes not created");
    return;
  }
  themes_created_ = true;
  // Current but not in force: the game flow enables the saved theme later.
  current_theme_ = theme_list_[static_cast<size_t>(quor::ToIndex(quor::ThemeType::kDay))].get();
}

Theme* ThemeManager::ThemeInfo(int theme_index) const {
  if (!ValidSlot(theme_index)) {
    LogBadSlot(theme_index);
    return nullptr;
  }
  return theme_list_[static_cast<size_t>(theme_index)].get();
}

bool ThemeManager::AssetsArrived(quor::ThemeType theme) {
  engine::Resources& resources = engine::Resources::Shared();
  if (!resources.Awaiting()) return true;
  const int index = quor::ToIndex(theme);
  // The slot is tested here because ThemeInfo would log a line at each call for a value outside
  // the enumeration.
  const Theme* record = instance && ValidSlot(index) ? instance->ThemeInfo(index) : nullptr;
  // Asked only while something waits (each frame at most), so not kept.
  return record != nullptr && ThemeFilesPresent(*record, resources);
}

bool ThemeManager::EnableTheme(quor::ThemeType theme) {
  const int index = quor::ToIndex(theme);
  if (!ValidSlot(index)) {
    LogBadSlot(index);
    return false;
  }
  if (!themes_created_ || current_theme_ == nullptr) return false;
  Theme* record = theme_list_[static_cast<size_t>(index)].get();
  // Tested before the lock, so asking again for the theme in force succeeds without switching its
  // background and effects off and on.
  if (record->Enabled()) return true;
  if (record->Locked()) return false;
  // The outgoing theme goes first because both act on the same main camera; in reverse order its
  // switch-off would have the last word. After Start this also runs on Day, which is current but
  // not enabled.
  current_theme_->Enable(false);
  current_theme_ = record;
  current_theme_->Enable(true);
  return true;
}

bool ThemeManager::CheckForUnlockingThemes() {
  if (!themes_created_ || total_themes_ < 2) return false;
  bool unlocked = false;
  // Slot 0 is the free Day theme.
  for (int slot = 1; slot < total_themes_; ++slot) {
    Theme* theme = theme_list_[static_cast<size_t>(slot)].get();
    // Locked is asked first because CheckForUnlocking sets HasToBeUnlocked, which would bring the
    // notice back for a theme that is already unlocked.
    if (theme && theme->Locked() && theme->CheckForUnlocking()) {
      theme->SetLocked(false);
      unlocked = true;
    }
  }
  return unlocked;
}

bool ThemeManager::CreateThemes() {
  total_themes_ = 0;
  current_theme_ = nullptr;
  // This destroys earlier records, so pointers taken from ThemeInfo or CurrentTheme do not outlive
  // a second call.
  for (auto& slot : theme_list_)
    slot.reset();
  const PoolManager* pool = services().pool();
  for (quor::ThemeType type : quor::kThemeBuildOrder) {
    // The record takes its slot before it is built, so a failed one still
    // occupies it.
    auto& slot = theme_list_[static_cast<size_t>(quor::ToIndex(type))];
    slot = std::make_unique<Theme>();
    Theme& theme = *slot;
    if (!quor::BuildTheme(type, theme)) return false;
    if (pool) {
      theme.SetSpriteMainMenuTitle(pool->UiTitleRef(static_cast<int>(quor::UiTitleType::kRegular)));
      // Read after BuildTheme, since a record that Create has not filled has a map length of 0 and
      // the lookup would fail.
      if (const auto tile = theme.ThemedUiSprite(quor::UiSpriteType::kPanelBackgndTile)) {
        theme.SetSpriteExitDialog(pool->UiSpriteRef(static_cast<int>(*tile)));
      }
    }
    // Counted only once built: if the third theme fails, three slots are occupied but the total is
    // 2.
    ++total_themes_;
  }
  return true;
}

void ThemeManager::PrintError(std::string_view error) const {
  quor::LogLine(error);
}
