/*
 * Drives the results panel's texts and buttons, and works out the records, the fireworks and the
 * length of each count. Open resets the panel and blocks leaving it, the Show methods write the
 * running numbers, and Finish brings the buttons back and allows the exit. Close allows the exit
 * too, and marks the panel closed.
 */
#include "hud/manager/results_count.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "hud/localization/localization_text.h"
#include "hud/manager/score_bar.h"

namespace {

// "Combo x 7 :": the table's words for the combo line, then the count.
std::string_view ComboText(int combo, std::array<char, 48>& out) {
  const std::string words = LocalizationText::getText("resume_combo");
  // Words are cut at 32 bytes, leaving 16 for the rest: a space, up to 11 characters of number, a
  // space and a colon take 14.
  const std::size_t n = std::min(words.size(), out.size() - 16);
  char* p = std::copy_n(words.data(), n, out.data());
  *p++ = ' ';
  p = std::to_chars(p, out.data() + out.size() - 2, combo).ptr;
  *p++ = ' ';
  *p++ = ':';
  // The view points into the caller's buffer, which must outlive its use.
  return {out.data(), static_cast<std::size_t>(p - out.data())};
}

}  // namespace

ResultsCount::Records ResultsCount::RecordsToSave(const ScoreBar& score) {
  // The combo bonus counts towards the points record. Taking the larger value means a weaker match
  // leaves both records as they were.
  return {std::max(score.Points() + score.CombosMax() * ScoreBar::kComboValue,
                   score.StartingBestPoints()),
          std::max(score.CombosMax(), score.BestCombo())};
}

int32_t ResultsCount::ComboRecordTens(int32_t combos_max, int32_t best_combo) {
  // Rounds up to whole tens: beating 10 with 23 gives (13 + 9) / 10 = 2, and beating it by one
  // gives 1. An equalled record gives 0.
  return combos_max > best_combo ? (combos_max - best_combo + 9) / 10 : 0;
}

int32_t ResultsCount::FireworksFor(int32_t final_points, int32_t combo_record) {
  // One for each started thousand, with a floor raised by the combo record: 4200 points give 5,
  // but a combo record of 2 lifts that to 6. With no combo record, 12000 points give 10.
  const int32_t fireworks = (final_points + 999) / 1000;
  if (fireworks < combo_record + 4) return combo_record + 4;
  return std::min(fireworks, 10);
}

float ResultsCount::PointsSeconds(int32_t points) {
  // 2500 points take 2.5 seconds; 0 still takes 1, and 9000 takes 3.
  return std::clamp(static_cast<float>(points) / 1000.0f, 1.0f, 3.0f);
}

float ResultsCount::CombosSeconds(int32_t combos) {
  return std::clamp(static_cast<float>(combos) / 10.0f, 1.0f, 3.0f);
}

void ResultsCount::Open() {
  panel_resume_is_closed_ = false;
  ui_.SetActive(HudId::kTextResumeTextNewRecordPoints, false);
  ui_.SetActive(HudId::kTextResumeTextNewRecordCombos, false);
  ui_.SetActive(HudId::kTextResumeRecordPoints, true);
  ui_.SetActive(HudId::kTextResumeRecordCombos, true);
  ui_.SetActive(HudId::kButtonResumeRetry, false);
  ui_.SetActive(HudId::kButtonResumeBack, false);
  ui_.SetActive(HudId::kButtonResumeShareSocial, false);
  ui_.SetText(HudId::kTextResumeNumberPoints, "0");
  ui_.SetText(HudId::kTextResumeNumberCombos, "0");
  ui_.SetText(HudId::kTextResumeFinalScore, "0");
  std::array<char, 48> combo_line{};
  ui_.SetText(HudId::kTextResumeTextCombos, ComboText(0, combo_line));
  abort_resume_animation_ = false;
  can_exit_resume_ = false;
}

void ResultsCount::Finish(bool share) {
  ui_.SetActive(HudId::kButtonResumeRetry, true);
  ui_.SetActive(HudId::kButtonResumeBack, true);
  // Without share the button stays hidden, as Open left it.
  if (share) ui_.SetActive(HudId::kButtonResumeShareSocial, true);
  can_exit_resume_ = true;
}

void ResultsCount::Close() {
  can_exit_resume_ = true;
  panel_resume_is_closed_ = true;
}

void ResultsCount::ShowScorePoints(int new_score) const {
  ui_.SetNumber(HudId::kTextScorePoints, new_score);
}

void ResultsCount::ShowFinalPoints(int new_score) const {
  ui_.SetNumber(HudId::kTextResumeNumberPoints, new_score);
  ui_.SetNumber(HudId::kTextResumeFinalScore, new_score);
}

void ResultsCount::ShowComboPoints(int new_score, int32_t points) const {
  std::array<char, 48> buffer{};
  ui_.SetText(HudId::kTextResumeTextCombos, ComboText(new_score, buffer));
  ui_.SetNumber(HudId::kTextResumeNumberCombos, new_score * ScoreBar::kComboValue);
  // new_score is a number of combos here, so it is multiplied by the combo value before joining
  // the points.
  ui_.SetNumber(HudId::kTextResumeFinalScore, points + new_score * ScoreBar::kComboValue);
}

void ResultsCount::ShowComboRecord(int32_t best_combo) const {
  std::array<char, 24> buffer{};
  buffer[0] = 'x';
  buffer[1] = ' ';
  // to_chars writes no terminator, so the text's length comes from the end pointer.
  char* end = std::to_chars(buffer.data() + 2, buffer.data() + buffer.size(), best_combo).ptr;
  ui_.SetText(HudId::kTextResumeRecordCombos,
              std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
  ui_.SetActive(HudId::kTextResumeTextNewRecordCombos, true);
}

void ResultsCount::ShowPointsRecord(int32_t best_points) const {
  ui_.SetActive(HudId::kTextResumeRecordPoints, true);
  ui_.SetNumber(HudId::kTextResumeRecordPoints, best_points);
  ui_.SetActive(HudId::kTextResumeTextNewRecordPoints, true);
}
