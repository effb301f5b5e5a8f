// The asset catalogue and the pools, on the real bundle and templates.
#include <gtest/gtest.h>

#include <string>

#include "game/balloon/balloon_script.h"
#include "game/pool/gradient_image_h.h"
#include "match_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider2d.h"
#include "platform/resources/resources.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/text_label.h"

namespace {

using quor::ThemeType;

// Checks the asset tables and the object pools as the main scene builds them at start-up. The
// tests look assets up by index, then take objects out, store them back, clear or destroy pools,
// and compare slot numbers and object pointers to see which one was handed out. Balloons and
// general floating texts are lent until they are stored and can run out; reserved texts and
// particle effects are handed out again without being returned. Each test gets a new scene, so
// slot numbers can be counted from an untouched pool.
class PoolTest : public ::testing::Test, public MatchScene {
 protected:
  // Dereferences the component without a check, so it may only be given objects that carry a
  // particle system.
  engine::ParticleSystem& Ps(engine::SceneObject* o) {
    return *o->GetComponent<engine::ParticleSystem>();
  }
};

// The log capture is built before the engine, so it also holds complaints made while the bundle
// was loading.
TEST_F(PoolTest, EveryNamedAssetLoadsWithoutAComplaint) {
  ASSERT_TRUE(pool().PoolCreated());
  for (const std::string& line : log_.lines) {
    // Searching backwards from position 0 can only match at the start of the line, so a line that
    // mentions the word further on does not count.
    EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
    EXPECT_EQ(line.rfind("Error", 0), std::string::npos) << line;
    EXPECT_EQ(line.rfind("WARNING", 0), std::string::npos) << line;
  }
  for (int i = 0; i < PoolManager::kMaxSprBalloonLayers; ++i)
    EXPECT_NE(pool().SpriteBaseLayerRef(i), nullptr);
  for (int i = 0; i < quor::kThemeDecalCount; ++i)
    EXPECT_NE(pool().SpriteDecalRef(i), nullptr) << i;
  for (int i = 0; i < quor::kThemeUiSpriteTypeCount; ++i)
    EXPECT_NE(pool().UiSpriteRef(i), nullptr) << i;
  for (int i = 0; i < quor::kThemeTypeCount; ++i)
    EXPECT_NE(pool().SpriteBkgndThemeRef(i), nullptr) << i;
  for (int i = 0; i < PoolManager::kMaxTextGradients; ++i)
    EXPECT_NE(pool().TextGradientRef(i), nullptr);
  for (int i = 0; i < quor::kThemeSoundEffectCount; ++i)
    EXPECT_NE(pool().SoundEffectRef(i), nullptr) << i;
  for (int i = 0; i < quor::kThemeMusicTrackCount; ++i)
    EXPECT_NE(pool().MusicTrackRef(i), nullptr) << i;
  for (int i = 0; i < PoolManager::kMaxPsMaterials; ++i)
    EXPECT_NE(pool().PsMaterialRef(i), nullptr) << i;
  EXPECT_NE(pool().UiTitleRef(0), nullptr);
  EXPECT_NE(pool().LogoTextureRef(), nullptr);
  EXPECT_EQ(pool().SpriteDecalRef(33), nullptr);  // outside the table: nothing, no crash
}

// The test above shows only that the entries exist. This one shows that an index leads to the
// right asset, which a table shifted by one would get wrong.
TEST_F(PoolTest, IndicesMapToTheirNamedAssets) {
  struct Case {
    const engine::Sprite* sprite;
    const char* name;
  };
  // Themes may share art: cotton candy shows the regular heart and night the Halloween one. The
  // entry just before the night heart is a night tile, which pins the position of that row within
  // the table.
  const Case cases[] = {
      {pool().SpriteBaseLayerRef(PoolManager::kSprBalloonLayer_Shine), "t0_balloon_shine"},
      {pool().SpriteDecalRef(static_cast<int>(quor::ThemeDecal::kRegularTime)),
       "item_regular_clock"},
      {pool().SpriteDecalRef(static_cast<int>(quor::ThemeDecal::kHalloweenStarsTwo)),
       "item_halloween_stars_two"},
      {pool().SpriteDecalRef(static_cast<int>(quor::ThemeDecal::kXmasBomb)), "item_xmas_bomb"},
      {pool().UiSpriteRef(static_cast<int>(quor::ThemeUiSpriteType::kCottonCandyScoreHeart)),
       "ui_regular_score_heart"},
      {pool().UiSpriteRef(static_cast<int>(quor::ThemeUiSpriteType::kNightScoreHeart)),
       "ui_halloween_score_heart"},
      {pool().UiSpriteRef(static_cast<int>(quor::ThemeUiSpriteType::kNightScoreHeart) - 1),
       "ui_night_score_bar_bottom_tile"},
      {pool().UiSpriteRef(35), "ui_sunset_score_heart"},
      {pool().SpriteBkgndThemeRef(quor::ToIndex(ThemeType::kRaining)), "hgradient_grayscale"},
      {pool().UiTitleRef(0), "ui_regular_game_title"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.sprite, nullptr) << c.name;
    EXPECT_EQ(c.sprite->name, c.name);
  }
  EXPECT_EQ(
      pool().SoundEffectRef(static_cast<int>(quor::ThemeSoundEffect::kHalloweenBalloonDeath))->name,
      "Audio/sound/Sound_Halloween_BalloonDeath");
  EXPECT_EQ(pool().MusicTrackRef(static_cast<int>(quor::ThemeMusicTrack::kOneEyedMaestro))->name,
            "Audio/music/One-eyed Maestro Loop Short");
  EXPECT_EQ(pool()
                .PsMaterialRef(static_cast<int>(quor::PsThemeMaterialType::kHalloweenBrokenClock))
                ->sprite,
            "fx_clock_shard_halloween");
}

// The numbers are the pool sizes. The 110 particle systems are 50 hearts, 50 clocks and 10
// fireworks in one array.
TEST_F(PoolTest, PoolsAreBuiltOnceUnderTheirContainers) {
  const struct {
    const char* container;
    size_t count;
  } containers[] = {{"Balloon Container", 50},
                    {"Vanishing-Text Container", 10},
                    {"Background Container", 9},
                    {"Particle System Container", 110}};
  for (const auto& c : containers) {
    engine::SceneObject* cnt = engine_.scene().Find(c.container);
    ASSERT_NE(cnt, nullptr) << c.container;
    // An exact count, so building a pool twice under the same container would fail here.
    EXPECT_EQ(cnt->children().size(), c.count) << c.container;
  }
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    const PoolManager::PoolObject& slot = pool().BalloonSlot(i);
    // Each slot knows its own number, which is what a balloon later uses to return itself. Until
    // then it is inactive, marked free and parked at a height of -10, below the view.
    EXPECT_EQ(slot.index_ref_, i);
    ASSERT_NE(slot.object_, nullptr);
    EXPECT_FALSE(slot.object_->activeSelf());
    EXPECT_FALSE(slot.in_use_);
    EXPECT_FLOAT_EQ(slot.object_->transform.position.y, -10.0f);
  }
  // The name carries the index in the whole array, not within the kind: clocks begin at 50 and
  // fireworks end at 109.
  EXPECT_EQ(pool().ParticleSystemSlot(0).object_->name(), "PS BH - 0");
  EXPECT_EQ(pool().ParticleSystemSlot(50).object_->name(), "PS BC - 50");
  EXPECT_EQ(pool().ParticleSystemSlot(109).object_->name(), "PS FW - 109");
  EXPECT_FLOAT_EQ(pool().ParticleSystemSlot(77).object_->transform.position.x, -10.0f);
}

// Looks at slot 0 for the components and named children that the balloon code and the theme code
// rely on finding.
TEST_F(PoolTest, BalloonTemplateCarriesEverythingABalloonUses) {
  engine::SceneObject& b = pool().BalloonRef(0)->object();
  EXPECT_EQ(b.layer(), engine::kLayerBalloon);
  EXPECT_NE(b.GetComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_NE(b.GetComponent<engine::Collider2D>(), nullptr);
  EXPECT_NE(b.GetComponent<BalloonScript>(), nullptr);
  const auto* pop = b.GetComponent<engine::AudioSource>();
  ASSERT_NE(pop, nullptr);
  // Compares pointers: the source has to use the catalogue's own clip, not another one of the same
  // content.
  EXPECT_EQ(pop->clip(), pool().SoundEffectRef(
                             static_cast<int>(quor::ThemeSoundEffect::kRegularBalloonExplosion)));
  for (std::string_view name : PoolManager::spr_render_balloon_layer_name_) {
    ASSERT_NE(b.FindChild(name), nullptr) << name;
    EXPECT_NE(b.FindChild(name)->GetComponent<engine::SpriteRenderer>(), nullptr);
  }
  ASSERT_NE(b.FindChild("Img_Decal"), nullptr);
  engine::SceneObject* explosion = b.FindChild("PS_Explosion");
  ASSERT_NE(explosion, nullptr);
  ASSERT_NE(explosion->FindChild("PS_BalloonBlast"), nullptr);
  EXPECT_NE(explosion->GetComponent<engine::ParticleSystem>()->sprite_asset, nullptr);
  EXPECT_NE(
      explosion->FindChild("PS_BalloonBlast")->GetComponent<engine::ParticleSystem>()->sprite_asset,
      nullptr);

  // Switched on, the explosion clip plays out and tells the balloon once.
  b.SetActive(true);
  auto* animator = b.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Activating a balloon must not start its explosion, so the animator stays off until it is
  // switched on.
  EXPECT_FALSE(animator->enabled());
  animator->set_enabled(true);
  Seconds(1.0f);
  // One end within a second also shows that the clip does not loop.
  EXPECT_EQ(animator->EndCount(), 1);
  // Told it had exploded, the balloon went back to its pool.
  EXPECT_EQ(b.GetComponent<BalloonScript>()->state(), BalloonScript::State::kInLimbo);
  EXPECT_FALSE(b.activeSelf());
}

// The text is read straight from its slot without being taken out, so this is its parked state:
// inactive, but already with a font and a sorting layer.
TEST_F(PoolTest, FloatingTextTemplateIsAWorldLabelAboveTheBalloons) {
  const engine::SceneObject& text = *pool().VanishingTextSlot(4).object_;
  EXPECT_FALSE(text.activeSelf());
  const auto* label = text.GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->font(), nullptr);
  EXPECT_EQ(label->sorting_layer, "Effects");
}

// A fresh pool hands out its slots in rising order. Once empty it returns null, sets the slot to
// -1 and warns once for the failed call.
TEST_F(PoolTest, ExhaustedBalloonPoolWarnsAndAFreedSlotIsNextOut) {
  int32_t slot = -2;
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    EXPECT_EQ(pool().ExtractBalloon(slot), &pool().BalloonRef(i)->object());
    EXPECT_EQ(slot, i);
  }
  // Drops what was logged so far, so the count below covers only the failed call.
  log_.Clear();
  EXPECT_EQ(pool().ExtractBalloon(slot), nullptr);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(log_.Count("WARNING: No balloons available in pool"), 1);
  // Two slots are freed to show that each becomes available again; they come out as 7, then 30.
  pool().StoreBalloon(7);
  pool().StoreBalloon(30);
  EXPECT_EQ(pool().ExtractBalloon(slot), &pool().BalloonRef(7)->object());
  EXPECT_EQ(slot, 7);
  EXPECT_EQ(pool().ExtractBalloon(slot), &pool().BalloonRef(30)->object());
}

// Covers slots in three conditions: taken, taken and exploding, and never used. All have to end up
// in limbo, with nothing left in use.
TEST_F(PoolTest, ClearBalloonsFreesEverySlotWhateverTheBalloonIsDoing) {
  int32_t slot = -1;
  for (int i = 0; i < 5; ++i)
    pool().ExtractBalloon(slot);
  // Balloon 2 is mid-explosion: active with its explosion clip running.
  engine::SceneObject& exploding = pool().BalloonRef(2)->object();
  exploding.SetActive(true);
  exploding.GetComponent<engine::Animator>()->set_enabled(true);
  Frames(2);
  pool().ClearBalloons();
  EXPECT_EQ(pool().BalloonsInUse(), 0);
  EXPECT_FALSE(exploding.activeSelf());
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    EXPECT_EQ(pool().BalloonRef(i)->state(), BalloonScript::State::kInLimbo);
  }
  // Slot 0 was among those taken, so getting it first shows that the pool starts again from the
  // beginning.
  EXPECT_EQ(pool().ExtractBalloon(slot), &pool().BalloonRef(0)->object());
}

// Pausing applies to the whole pool, while a colour change applies only to the balloons in use,
// here slots 0 and 1.
TEST_F(PoolTest, PauseAndColourReachTheRightBalloons) {
  int32_t slot = -1;
  pool().ExtractBalloon(slot);
  pool().ExtractBalloon(slot);
  pool().PauseBalloons(true);
  EXPECT_EQ(pool().BalloonRef(49)->state(), BalloonScript::State::kInPause);  // used or not
  pool().PauseBalloons(false);
  // Resuming puts the balloon back in the state it had before the pause; it was taken out but
  // never launched, so that is limbo.
  EXPECT_EQ(pool().BalloonRef(0)->state(), BalloonScript::State::kInLimbo);
  pool().UpdateBalloonsColor(4);
  EXPECT_EQ(pool().BalloonRef(1)->SkinColorIndex(), 4);
  EXPECT_EQ(pool().BalloonRef(2)->SkinColorIndex(), 0);  // not in use
}

// The first three slots belong to points, mega points and combo, and each is given out on request
// even while in use. The rest form a general pool that can run out.
TEST_F(PoolTest, FloatingTextSlotsReservedAndGeneral) {
  // Neither a valid slot nor the failure value, so a call that forgot to set it would show.
  int32_t slot = -2;
  EXPECT_EQ(pool().ExtractVanishingText_Points(slot), pool().VanishingTextSlot(0).object_);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(pool().ExtractVanishingText_Points(slot),
            pool().VanishingTextSlot(0).object_);  // even in use
  pool().ExtractVanishingText_MegaPoints(slot);
  EXPECT_EQ(slot, 1);
  pool().ExtractVanishingText_Combo(slot);
  EXPECT_EQ(slot, 2);
  for (int i = PoolManager::kMinVanishingTextInPool; i < PoolManager::kMaxVanishingTextInPool;
       ++i) {
    pool().ExtractVanishingText(slot);
    EXPECT_EQ(slot, i);
  }
  EXPECT_EQ(pool().ExtractVanishingText(slot), nullptr);
  EXPECT_EQ(slot, -1);
  // Asking again for a reserved text logs nothing, so the only warning is from the empty general
  // pool.
  EXPECT_EQ(log_.Count("WARNING: No vanishing text available in pool"), 1);
  pool().StoreVanishingText(5);
  EXPECT_FALSE(pool().VanishingTextInUse(5));
  pool().ExtractVanishingText(slot);
  EXPECT_EQ(slot, 5);
  EXPECT_TRUE(pool().VanishingTextInUse(5));
}

// Each kind of effect walks through its own range of slots and starts over at the end. Nothing is
// stored back in this test, so only the wrap can bring an object round again.
TEST_F(PoolTest, ParticleEffectsAreHandedOutRoundRobin) {
  engine::SceneObject* first = pool().ExtractPS_Fireworks();
  EXPECT_EQ(first, pool().ParticleSystemSlot(100).object_);
  // Nine more after the first use up all ten fireworks, slots 100 to 109.
  for (int i = 1; i < 10; ++i)
    pool().ExtractPS_Fireworks();
  EXPECT_EQ(pool().ExtractPS_Fireworks(), first);  // the eleventh
  // Clocks still begin at their first slot, so the fireworks taken before did not move their
  // position.
  EXPECT_EQ(pool().ExtractPS_BrokenClock(), pool().ParticleSystemSlot(50).object_);
  // Takes slots 0 to 48, which leaves 49 as the last heart before the wrap to 0.
  for (int i = 0; i < 49; ++i)
    pool().ExtractPS_BrokenHeart();
  EXPECT_EQ(pool().ExtractPS_BrokenHeart(), pool().ParticleSystemSlot(49).object_);
  EXPECT_EQ(pool().ExtractPS_BrokenHeart(), pool().ParticleSystemSlot(0).object_);
}

// An effect has to finish by itself, because nobody returns it to the pool before its slot comes
// round again.
TEST_F(PoolTest, EffectsPlayWhereTheyArePutAndEnd) {
  for (engine::SceneObject* fx : {pool().ExtractPS_BrokenHeart(), pool().ExtractPS_BrokenClock(),
                                  pool().ExtractPS_Fireworks()}) {
    SCOPED_TRACE(fx->name());
    fx->transform.position = {1.0f, 2.0f, 0.0f};
    engine::ParticleSystem& ps = Ps(fx);
    EXPECT_NE(ps.sprite_asset, nullptr);
    ps.Play();
    Frames(10);
    // Checked with ASSERT because the next lines read the first particle, which must exist.
    ASSERT_GT(ps.ParticleCount(), 0);
    // The tolerance leaves room for ten frames of flight, yet is too small for the parked position
    // at x = -10.
    EXPECT_NEAR(ps.Particles()[0].position.x, 1.0f, 1.5f);
    EXPECT_NEAR(ps.Particles()[0].position.y, 2.0f, 1.5f);
    Seconds(3.0f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
  }
}

TEST_F(PoolTest, ThemeMaterialsReachTheHeartAndClockEffects) {
  // The lock is lifted first, so the result does not hang on whether Halloween starts out locked.
  themes().ThemeInfo(quor::ToIndex(ThemeType::kHalloween))->SetLocked(false);
  ASSERT_TRUE(themes().EnableTheme(ThemeType::kHalloween));
  // Passes the materials of the theme now in force on to the pooled effects.
  pool().UpdateParticleSystemColors();
  const auto* heart =
      pool().PsMaterialRef(static_cast<int>(quor::PsThemeMaterialType::kHalloweenBrokenHeart));
  // Slot 13 is a heart, 99 the last clock and 105 a firework, so every range is sampled, including
  // an end.
  EXPECT_EQ(Ps(pool().ParticleSystemSlot(13).object_).material, heart);
  EXPECT_EQ(Ps(pool().ParticleSystemSlot(13).object_).sprite, "fx_heart_shard_halloween");
  EXPECT_EQ(Ps(pool().ParticleSystemSlot(99).object_).sprite, "fx_clock_shard_halloween");
  EXPECT_EQ(Ps(pool().ParticleSystemSlot(105).object_).sprite,
            "fx_spark");  // fireworks keep theirs
}

// Each theme has its own background object, and only the shown ones are active.
TEST_F(PoolTest, OneBackgroundPerThemeCoversTheViewFarBehind) {
  EXPECT_TRUE(pool().BackgroundShown(ThemeType::kDay));
  const engine::SceneObject* night =
      pool().BackgroundSlot(quor::ToIndex(ThemeType::kNight)).object_;
  EXPECT_EQ(night->name(), "Background-kNight");
  EXPECT_FALSE(night->activeSelf());
  EXPECT_FLOAT_EQ(night->transform.position.z, 1450.0f);
  const engine::Camera& camera = *engine_.main_camera();
  const engine::Vec2 size = pool().SpriteBkgndThemeRef(quor::ToIndex(ThemeType::kNight))->Size();
  // The drawn image is 1.1 times the view in both directions. Width and height are fitted
  // separately, so the sprite's own proportions need not match the screen's.
  EXPECT_NEAR(size.y * night->transform.scale.y, 2.0f * camera.orthographic_size * 1.1f, 1e-3f);
  EXPECT_NEAR(size.x * night->transform.scale.x,
              2.0f * camera.orthographic_size * camera.aspect() * 1.1f, 1e-3f);
  pool().EnableBackground(ThemeType::kNight, true);
  EXPECT_TRUE(pool().BackgroundShown(ThemeType::kNight));
  // Switches off whatever is shown, so a caller need not know which theme was in force.
  pool().DisableBackgrounds();
  for (int i = 0; i < quor::kThemeTypeCount; ++i)
    EXPECT_FALSE(pool().BackgroundShown(ThemeType(i)));
}

// Works the fit out with round numbers. The view is 10 units high and, at aspect 0.5, 5 wide. With
// the 1.1 margin the scales are 11 / 20 = 0.55 in height and 5.5 / 10 = 0.55 in width.
TEST_F(PoolTest, GradientScaleFromSpriteAndCamera) {
  engine::Sprite sprite;  // 10 x 20 world units
  sprite.rect = {0, 0, 1000, 2000};
  sprite.pixels_per_unit = 100.0f;
  // Set before Create, which takes the camera's aspect into account when it computes the scale.
  engine_.set_screen_size({500.0f, 1000.0f});  // aspect 0.5
  engine::SceneObject& o = engine_.scene().Create("Gradient");
  o.AddComponent<engine::SpriteRenderer>();
  auto& gradient = o.AddComponent<GradientImageH>();
  gradient.Create({0, 0, 1450}, &sprite);
  EXPECT_NEAR(o.transform.scale.x, 0.55f, 1e-5f);
  EXPECT_NEAR(o.transform.scale.y, 0.55f, 1e-5f);
  EXPECT_EQ(gradient.spr_render_->sprite_asset, &sprite);
}

// After the pool is destroyed the container remains, but it is empty, and the slots hold null
// instead of pointers to objects that are gone.
TEST_F(PoolTest, DestroyingAPoolEmptiesItsContainer) {
  pool().DestroyParticleSystems();
  // The scene is checked only after a further frame, which gives it the chance to carry out the
  // removal.
  Frames(1);
  EXPECT_TRUE(engine_.scene().Find("Particle System Container")->children().empty());
  EXPECT_EQ(engine_.scene().Find("PS FW - 100"), nullptr);
  EXPECT_EQ(pool().ParticleSystemSlot(100).object_, nullptr);
}

}  // namespace
