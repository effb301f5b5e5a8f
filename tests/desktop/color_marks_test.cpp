// Colour marks in a real window: each colour slot's mark is a shape of its
// own at the smallest balloon size; with the marks on, a program that sees
// the frame through a colour-blind eye (deuteranopia and protanopia, the
// Machado 2009 matrices at full severity) still names every balloon's slot
// and the streak's colour by shape alone; with the marks off nothing of them
// is drawn. Screenshots, plain and simulated, are kept for review.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "balloon_targets.h"
#include "game/balloon/balloon_script.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/color_marks.h"
#include "game/pool/pool_manager.h"
#include "game/shared/game_types.h"
#include "game_window.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "picture.h"
#include "platform/effects/camera_effects.h"
#include "platform/effects/effects_lens.h"
#include "platform/resources/sprite.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace quor {
// Test names and ctest's list show the theme by name.
void PrintTo(ThemeType theme, std::ostream* out) {
  *out << ThemeTypeName(theme).substr(1);
}
}  // namespace quor

namespace engine {
namespace {

// "Day", "Tv80s": the theme's name, for test and file names.
std::string ThemeLabel(quor::ThemeType theme) {
  return std::string(quor::ThemeTypeName(theme).substr(1));
}

using State = GameManager::State;
using StateGame = GameManager::StateGame;
using Matrix = std::array<std::array<float, 3>, 3>;

// Machado, Oliveira and Fernandes 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The picture as a colour-blind viewer sees it.
Picture Simulate(const Picture& p, const Matrix& m) {
  Picture out = p;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    float lin[3];
    for (int c = 0; c < 3; ++c)
      lin[c] = ToLinear(p.rgba[i + c] / 255.0f);
    for (int r = 0; r < 3; ++r) {
      const float v = m[r][0] * lin[0] + m[r][1] * lin[1] + m[r][2] * lin[2];
      out.rgba[i + r] = static_cast<uint8_t>(std::lround(ToSrgb(v) * 255.0f));
    }
  }
  return out;
}

void KeepPng(const Picture& p, const std::string& name) {
  const auto path = std::filesystem::current_path() / "game_screenshots" / name;
  std::filesystem::create_directories(path.parent_path());
  stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);
  std::printf("screenshot: %s\n", path.c_str());
}

float Luma(const uint8_t* px) {
  return (0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2]) / 255.0f;
}

// The old television's bent picture tube, as its effect bends the world:
// each screen point shows the picture (what the camera sees) a little further
// from the centre. A curvature of 0 is a flat screen.
struct Tube {
  float curvature = 0;
  Vec2 size;  // the window, in pixels
  // The camera's screen point that the screen point `at` shows.
  Vec2 Shows(Vec2 at) const {
    if (curvature == 0) return at;
    EffectsSettings tv;
    tv.old_tv.enabled = true;
    tv.old_tv.curvature = curvature;
    const Vec2 uv = PictureUvShownAt(tv, {at.x / size.x, at.y / size.y});
    return {uv.x * size.x, uv.y * size.y};
  }
  // The screen point where the camera's screen point `p` is shown.
  Vec2 Showing(Vec2 p) const {
    Vec2 at = p;
    for (int i = 0; i < 20 && curvature != 0; ++i) {
      const Vec2 seen = Shows(at);
      at = {at.x + (p.x - seen.x) * 0.8f, at.y + (p.y - seen.y) * 0.8f};
    }
    return at;
  }
};

// Where a mark lies on the screen: its centre, the world-to-mark mapping and
// the half size of its square canvas, in screen pixels.
struct MarkPlace {
  Vec2 centre;         // world
  float rotation = 0;  // degrees
  float scale = 1;     // world scale of the sprite
  float half_px = 0;   // half the canvas in screen pixels
};

// Names the slot of the mark drawn at `place` in `shot`: the mark sprite whose
// luminance pattern correlates best with the pixels there. Shapes only: every
// sprite is compared as it would look over a flat grey, whatever the colour
// under it. `margin` gets the best score less the second best.
int NameMark(const Picture& shot, const Camera& camera, const Tube& tube, const MarkPlace& place,
             const std::array<const Sprite*, quor::kColorMarkCount>& marks, float* margin) {
  // The marks' atlas is on the GPU by now: its pixels are read from the bundle again.
  for (const Sprite* mark : marks) {
    if (!mark->texture->EnsurePixels()) return -1;
  }
  const float size = marks[0]->Size().x;  // square canvas, world units at scale 1
  const Vec2 screen = tube.Showing(camera.WorldToScreenPoint(place.centre));
  const int r = static_cast<int>(std::ceil(place.half_px));
  const float angle = -place.rotation * 3.14159265f / 180.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  std::vector<float> seen;
  std::vector<std::array<float, quor::kColorMarkCount>> expected;
  for (int y = -r; y <= r; ++y) {
    for (int x = -r; x <= r; ++x) {
      const int sx = static_cast<int>(screen.x) + x, sy = static_cast<int>(screen.y) + y;
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return -1;
      const Vec2 w = camera.ScreenToWorldPoint(tube.Shows({sx + 0.5f, sy + 0.5f}));
      const float dx = w.x - place.centre.x, dy = w.y - place.centre.y;
      // Into the sprite's square: undo the rotation and the scale.
      const float u = (c * dx - s * dy) / (place.scale * size) + 0.5f;
      const float v = (s * dx + c * dy) / (place.scale * size) + 0.5f;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      std::array<float, quor::kColorMarkCount> want{};
      for (int k = 0; k < quor::kColorMarkCount; ++k) {
        const Sprite& m = *marks[k];
        const int tx = m.rect.x + static_cast<int>(u * m.rect.width);
        const int ty = m.rect.y + static_cast<int>((1.0f - v) * m.rect.height);
        const uint8_t* t = m.texture->Pixel(tx, ty);
        const float a = t[3] / 255.0f;
        want[k] = a * Luma(t) + (1.0f - a) * 0.5f;
      }
      seen.push_back(Luma(shot.At(sx, sy)));
      expected.push_back(want);
    }
  }
  const auto correlation = [&](int k) {
    const double n = static_cast<double>(seen.size());
    double ms = 0, mt = 0;
    for (size_t i = 0; i < seen.size(); ++i)
      ms += seen[i], mt += expected[i][k];
    ms /= n, mt /= n;
    double st = 0, ss = 0, tt = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
      const double a = seen[i] - ms, b = expected[i][k] - mt;
      st += a * b, ss += a * a, tt += b * b;
    }
    return ss > 0 && tt > 0 ? st / std::sqrt(ss * tt) : -1.0;
  };
  int best = -1;
  double best_score = -2, second = -2;
  for (int k = 0; k < quor::kColorMarkCount; ++k) {
    const double score = correlation(k);
    if (score > best_score) {
      second = best_score, best_score = score, best = k;
    } else if (score > second) {
      second = score;
    }
  }
  *margin = static_cast<float>(best_score - second);
  return best;
}

class ColourMarks : public GameWindowTest {
 protected:
  void SetUp() override {
    follow_focus_ = false;
    GameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A player who has every theme, the tutorial behind them and the marks on.
    SavedGameData& saved = SaveOfAPlayerPastTheTutorial();
    saved.best_score_classic = saved.best_score_arcade = saved.best_score_challenge = 999999;
    saved.best_combo_classic = saved.best_combo_arcade = saved.best_combo_challenge = 99;
    saved.color_marks_enabled = true;
  }

  void Tap(Vec2 at) {
    Next([at](GlfwWindow& w) { w.InjectPointer(at, true); });
    Frames();
    Next([at](GlfwWindow& w) { w.InjectPointer(at, false); });
    Frames();
  }
  ::testing::AssertionResult ToMenu() {
    if (!RunFor(30.0, [&] { return game().state() == State::kMenu; }))
      return ::testing::AssertionFailure() << "the main menu did not open";
    Frames(60);  // its slide lands
    return ::testing::AssertionSuccess();
  }

  GameManager& game() { return *GameManager::instance; }
  // The world's picture tube: bent while the theme's old television is on.
  Tube tube() {
    const CameraEffect& tv = camera().effects().Get(CameraEffectKind::kOldTv);
    return {tv.enabled() ? tv.FloatOr("curvature", 0.0f) : 0.0f, engine_->screen_size()};
  }
  std::array<const Sprite*, quor::kColorMarkCount> Marks() {
    std::array<const Sprite*, quor::kColorMarkCount> marks{};
    for (int k = 0; k < quor::kColorMarkCount; ++k) {
      marks[k] = PoolManager::instance->SpriteColorMarkRef(k);
      EXPECT_NE(marks[k], nullptr) << k;
    }
    return marks;
  }
  // Where a balloon's mark is, and how large on the screen.
  MarkPlace PlaceOf(const BalloonScript& balloon) {
    const SceneObject& mark = balloon.color_mark()->object();
    MarkPlace place;
    const Vec3 p = mark.WorldPosition();
    place.centre = {p.x, p.y};
    place.rotation = mark.WorldRotation();
    place.scale = mark.WorldScale().x;
    const float size = PoolManager::instance->SpriteColorMarkRef(0)->Size().x;
    const Vec2 a = camera().WorldToScreenPoint({0, 0});
    const Vec2 b = camera().WorldToScreenPoint({size * place.scale, 0});
    place.half_px = std::abs(b.x - a.x) / 2.0f;
    return place;
  }

  // Ten tiny balloons standing still in a row, one of each slot, the
  // interface hidden: the smallest size a mark is drawn at.
  std::vector<BalloonScript*> StageTinyRow() {
    engine_->scene().Find("Canvas")->SetActive(false);
    std::vector<BalloonScript*> row;
    for (int k = 0; k < quor::kColorMarkCount; ++k) {
      int32_t slot = -1;
      SceneObject* o = PoolManager::instance->ExtractBalloon(slot);
      if (o == nullptr) break;
      auto* b = o->GetComponent<BalloonScript>();
      b->Create(slot, quor::BalloonType::kSpheric, quor::BalloonSize::kTiny,
                quor::BalloonAction::kRegular, k, 1, 0, 0, 0.0f, nullptr);
      o->transform.position.x = -2.4f + 0.53f * static_cast<float>(k);
      o->transform.position.y = k % 2 == 0 ? 0.5f : -0.5f;
      row.push_back(b);
    }
    Frames(2);
    backend_->HoldTime(true);
    return row;
  }
};

// At the smallest size every mark's bright fill covers other pixels than
// every other mark's; with the marks off their renderers draw nothing.
TEST_F(ColourMarks, EachSlotHasAMarkOfItsOwnAtTheSmallestSizeAndNoneWhenOff) {
  ASSERT_TRUE(ToMenu());
  const std::vector<BalloonScript*> row = StageTinyRow();
  ASSERT_EQ(row.size(), static_cast<size_t>(quor::kColorMarkCount));
  const Picture on = Screenshot("colour_marks_tiny_row.png");
  ASSERT_FALSE(on.rgba.empty());

  // Each mark's bright pixels, in the mark's own square.
  std::vector<std::vector<bool>> fills;
  int side = 0;
  for (BalloonScript* b : row) {
    const MarkPlace place = PlaceOf(*b);
    side = 2 * static_cast<int>(std::ceil(place.half_px)) + 1;
    const Vec2 c = camera().WorldToScreenPoint(place.centre);
    std::vector<bool> fill;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const uint8_t* px =
            on.At(static_cast<int>(c.x) + x - side / 2, static_cast<int>(c.y) + y - side / 2);
        fill.push_back(std::min({px[0], px[1], px[2]}) > 200);
      }
    }
    fills.push_back(fill);
  }
  std::printf("tiny marks are %d px across\n", side);
  EXPECT_GE(side, 12);
  for (int i = 0; i < quor::kColorMarkCount; ++i) {
    for (int j = i + 1; j < quor::kColorMarkCount; ++j) {
      int differ = 0, either = 0;
      for (size_t p = 0; p < fills[i].size(); ++p) {
        differ += fills[i][p] != fills[j][p] ? 1 : 0;
        either += fills[i][p] || fills[j][p] ? 1 : 0;
      }
      EXPECT_GT(either, 0) << quor::kColorMarkSprites[i];
      EXPECT_GE(differ * 5, either)
          << quor::kColorMarkSprites[i] << " against " << quor::kColorMarkSprites[j] << ": "
          << differ << " of " << either << " pixels differ";
    }
  }
  // A program names each one by shape.
  const auto marks = Marks();
  for (int k = 0; k < quor::kColorMarkCount; ++k) {
    float margin = 0;
    EXPECT_EQ(NameMark(on, camera(), tube(), PlaceOf(*row[k]), marks, &margin), k);
  }

  // Off: the same balloons, launched again, draw exactly what they draw with
  // their mark objects switched off altogether.
  HudManager::instance->SetColorMarksEnabled(false);
  for (BalloonScript* b : row)
    b->UpdateColor(b->SkinColorIndex());
  const Picture off = Screenshot("colour_marks_tiny_row_off.png");
  for (BalloonScript* b : row)
    b->object().FindChild("Img_ColorMark")->SetActive(false);
  const Picture without = Screenshot("colour_marks_tiny_row_without.png");
  EXPECT_EQ(off.rgba, without.rgba);
  EXPECT_NE(off.rgba, on.rgba);
}

// A busy Challenge match with the marks on, in every theme and its screen
// effects: a streak of three of one colour, then a moment with no taps (the
// points texts gone).
class ColourMarksInAMatch : public ColourMarks,
                            public ::testing::WithParamInterface<quor::ThemeType> {
 protected:
  void SetUp() override {
    ColourMarks::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    PlayerPrefsManager::saved_game_data().current_theme = GetParam();
  }
};

TEST_P(ColourMarksInAMatch, AColourBlindViewerTellsEverySlotApartByItsMark) {
  ASSERT_TRUE(ToMenu());
  ASSERT_TRUE(RunFor(10.0, [&] { return Centre("ButtonMainMenu_Challenge").y > 0; }));
  Tap(Centre("ButtonMainMenu_Challenge"));
  ASSERT_TRUE(RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }));
  LevelManager& level = *LevelManager::instance;
  level.SetPhase(8);  // a crowded sky

  auto in_view = [&](const BalloonScript& b) {
    const Vec3 p = b.object().WorldPosition();
    const Vec2 s = camera().WorldToScreenPoint({p.x, p.y});
    return b.state() == BalloonScript::State::kMovingUp && s.x > 40 && s.x < 500 && s.y > 60 &&
           s.y < 860;
  };
  auto balloons = [&] {
    std::vector<BalloonScript*> out;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
      if (!slot.in_use_ || !slot.object_ || !slot.object_->ActiveInHierarchy()) continue;
      out.push_back(slot.object_->GetComponent<BalloonScript>());
    }
    return out;
  };
  // Three taps on one colour, then the sky fills up.
  int colour = -1, taps = 0;
  RunFor(25.0, [&] {
    if (game().state_game() != StateGame::kPlaying) return true;
    int shown = 0;
    for (BalloonScript* b : balloons())
      shown += in_view(*b) ? 1 : 0;
    if (taps >= 3) return shown >= 9;
    for (BalloonScript* b : balloons()) {
      if (!in_view(*b) || (colour >= 0 && b->SkinColorIndex() != colour)) continue;
      if (b->Action() != quor::BalloonAction::kRegular) continue;
      colour = b->SkinColorIndex();
      // Where the player sees it: through the television's tube, if on.
      Tap(tube().Showing(camera().WorldToScreenPoint(BodyPoint(b->object()))));
      ++taps;
      break;
    }
    return false;
  });
  ASSERT_EQ(game().state_game(), StateGame::kPlaying);
  ASSERT_GE(level.total_same_color(), 1);
  // The points texts and the explosions fade first.
  const auto quiet_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  RunFor(3.0, [&] { return std::chrono::steady_clock::now() >= quiet_until; });
  const std::string theme = ThemeLabel(GetParam());
  const auto marks = Marks();
  const struct {
    const char* name;
    const Matrix& matrix;
  } viewers[] = {{"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};
  auto drawn_after = [](const BalloonScript& a, const BalloonScript& b) {
    if (a.depth_index() != b.depth_index()) return a.depth_index() > b.depth_index();
    return a.index_ref() > b.index_ref();
  };
  // A few moments, the sky moving on between them, until enough balloons of
  // enough colours have been named. A sky can keep to three colours for eight
  // moments (seen once in some ninety runs), so there are up to sixteen.
  int named = 0;
  std::set<int> slots, sizes;
  float worst = 1.0f;
  for (int moment = 0; moment < 16 && (named < 8 || slots.size() < 4); ++moment) {
    if (moment > 0) {
      backend_->HoldTime(false);
      Frames(50);
    }
    backend_->HoldTime(true);
    std::string name = "colour_marks_match_" + theme;
    if (moment > 0) name += std::string(1, '_') + std::to_string(moment);
    const Picture shot = Screenshot(name + ".png");
    ASSERT_FALSE(shot.rgba.empty());
    if (game().state_game() != StateGame::kPlaying) break;
    if (moment == 0) {
      const RenderStats& drawn = backend_->renderer().LastStats();
      std::printf("the frame: %zu balloons with marks, %d world and %d effect draw calls\n",
                  balloons().size(), drawn.world_draw_calls, drawn.effect_draw_calls);
    }

    // The balloons whose mark nothing drawn later covers.
    const auto all = balloons();
    std::vector<BalloonScript*> clear;
    for (BalloonScript* b : all) {
      if (!in_view(*b)) continue;
      const MarkPlace place = PlaceOf(*b);
      const float reach = place.half_px * 1.42f;
      const Vec2 m = camera().WorldToScreenPoint(place.centre);
      // Wholly in the window and below the score bar.
      bool covered = m.x - reach < 0 || m.x + reach >= shot.width || m.y - reach < 0 ||
                     m.y + reach >= shot.height * 0.92f;
      for (const BalloonScript* other : all) {
        if (other == b || !drawn_after(*other, *b)) continue;
        const Vec3 o = other->object().WorldPosition();
        const float scale = other->object().WorldScale().y;
        const Vec2 centre = camera().WorldToScreenPoint({o.x, o.y + 0.036f * scale});
        const Vec2 edge = camera().WorldToScreenPoint({o.x, o.y + 0.036f * scale + 0.3f * scale});
        covered |= std::hypot(centre.x - m.x, centre.y - m.y) < std::abs(edge.y - centre.y) + reach;
      }
      if (!covered) clear.push_back(b);
    }

    // The streak indicator's mark, beside the streak counter.
    const SceneObject* combo_mark = engine_->scene().Find("Image_Score_ComboMark");
    ASSERT_NE(combo_mark, nullptr);
    EXPECT_TRUE(combo_mark->ActiveInHierarchy());
    const auto corners = combo_mark->GetComponent<RectTransform>()->WorldCorners();
    MarkPlace streak;
    streak.centre = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    streak.scale = (corners[2].x - corners[0].x) / marks[0]->Size().x;
    streak.half_px = std::abs(camera().WorldToScreenPoint({corners[2].x, 0}).x -
                              camera().WorldToScreenPoint({corners[0].x, 0}).x) /
                     2.0f;

    for (const auto& viewer : viewers) {
      SCOPED_TRACE(std::string(viewer.name) + ", moment " + std::to_string(moment));
      const Picture seen = Simulate(shot, viewer.matrix);
      if (moment == 0) KeepPng(seen, name + "_" + viewer.name + ".png");
      for (const BalloonScript* b : clear) {
        float margin = 0;
        EXPECT_EQ(NameMark(seen, camera(), tube(), PlaceOf(*b), marks, &margin),
                  b->SkinColorIndex())
            << "balloon in pool slot " << b->index_ref() << ", size " << b->depth_index()
            << ", action " << static_cast<int>(b->Action());
        worst = std::min(worst, margin);
      }
      float margin = 0;
      // The interface is drawn over the effects: flat.
      EXPECT_EQ(NameMark(seen, camera(), Tube{}, streak, marks, &margin), level.color_bonus())
          << "the streak indicator";
    }
    named += static_cast<int>(clear.size());
    for (const BalloonScript* b : clear) {
      slots.insert(b->SkinColorIndex());
      sizes.insert(b->depth_index());
    }
  }
  std::printf(
      "%d marks named in both simulations: %zu slots, %zu sizes; the closest call won "
      "by %.2f in correlation\n",
      named, slots.size(), sizes.size(), worst);
  EXPECT_GE(named, 8);
  EXPECT_GE(slots.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Themes, ColourMarksInAMatch,
                         ::testing::Values(quor::ThemeType::kDay, quor::ThemeType::kHalloween,
                                           quor::ThemeType::kCottonCandy, quor::ThemeType::kXMas,
                                           quor::ThemeType::kRaining, quor::ThemeType::kNight,
                                           quor::ThemeType::kTv80s, quor::ThemeType::kPulp,
                                           quor::ThemeType::kSunset),
                         [](const auto& param_info) { return ThemeLabel(param_info.param); });

}  // namespace
}  // namespace engine
