// Layout maths of the interface: canvas scaling, layout boxes (anchors,
// pivots, offsets, scale, re-parenting) and image geometry.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
}

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() {
    engine::SceneObject& root = engine_.scene().Create("Canvas");
    canvas_ = &root.AddComponent<engine::Canvas>();
    canvas_object_ = &root;
  }
  RectTransform& Box(const char* name, engine::SceneObject* parent) {
    return engine_.scene().Create(name, parent).AddComponent<RectTransform>();
  }

  engine::Engine engine_;
  engine::Canvas* canvas_ = nullptr;
  engine::SceneObject* canvas_object_ = nullptr;
};

TEST_F(LayoutTest, CanvasScalesByTheSmallerRatio) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 size;  // canvas area in canvas units
  };
  const Case cases[] = {
      {{720, 1280}, 1.0f, {720, 1280}},    // the reference phone
      {{1080, 1920}, 1.5f, {720, 1280}},   // same shape, denser
      {{1080, 2400}, 1.5f, {720, 1600}},   // a taller phone: more room at top and bottom
      {{1280, 1280}, 1.0f, {1280, 1280}},  // a square desktop window: more room at the sides
  };
  for (const Case& c : cases) {
    engine_.set_screen_size(c.screen);
    EXPECT_FLOAT_EQ(canvas_->Scale(), c.scale) << c.screen.x << "x" << c.screen.y;
    ExpectNear(canvas_->Size(), c.size, "size");
    ExpectNear(canvas_->CanvasToScreen(canvas_->ScreenToCanvas({300, 500})), {300, 500}, "round");
  }
}

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsGiveKnownCornersAtTwoWindowSizes) {
  // A top bar stretched across the top, 140 high, 20 in from the sides.
  RectTransform& bar = Box("Bar", canvas_object_);
  bar.anchor_min = {0, 1};
  bar.anchor_max = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.set_offset_min({20, -140});
  bar.set_offset_max({-20, 0});
  // A 100 x 60 button pinned 30 in from the bar's right edge, centred vertically.
  RectTransform& pause = Box("Pause", &bar.object());
  pause.anchor_min = pause.anchor_max = {1, 0.5f};
  pause.pivot = {1, 0.5f};
  pause.anchored_position = {-30, 0};
  pause.size_delta = {100, 60};

  struct Case {
    Vec2 screen;
    Rect bar;    // canvas units
    Rect pause;  // canvas units
  };
  const Case cases[] = {
      {{720, 1280}, {20, 1140, 680, 140}, {570, 1180, 100, 60}},
      {{1080, 2400}, {20, 1460, 680, 140}, {570, 1500, 100, 60}},
  };
  for (const Case& c : cases) {
    engine_.set_screen_size(c.screen);
    EXPECT_EQ(bar.CanvasRect(), c.bar) << c.screen.y;
    EXPECT_EQ(pause.CanvasRect(), c.pause) << c.screen.y;
    const auto corners = pause.ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
    const float s = canvas_->Scale();
    ExpectNear(corners[0], Vec2{c.pause.x, c.pause.y} * s, "bottom-left");
    ExpectNear(corners[2], Vec2{c.pause.x + c.pause.width, c.pause.y + c.pause.height} * s,
               "top-right");
    EXPECT_TRUE(pause.ContainsScreenPoint(Vec2{c.pause.x + 50, c.pause.y + 30} * s));
    EXPECT_FALSE(pause.ContainsScreenPoint(Vec2{c.pause.x - 1, c.pause.y + 30} * s));
  }
  // Offsets and (anchored position, size) are two views of one box.
  ExpectNear(bar.offset_min(), {20, -140}, "offset_min");
  ExpectNear(bar.offset_max(), {-20, 0}, "offset_max");
  ExpectNear(bar.size_delta, {-40, 140}, "size_delta");
  ExpectNear(bar.anchored_position, {0, 0}, "anchored_position");
}

TEST_F(LayoutTest, ScaleAndPivotMoveTheCornersAroundThePivot) {
  RectTransform& box = Box("Box", canvas_object_);
  box.anchored_position = {0, 0};  // centre of the canvas
  box.size_delta = {200, 100};
  box.pivot = {0, 0};  // the lower-left corner sits at the centre
  box.object().transform.scale = {2, 0.5f, 1};
  EXPECT_EQ(box.CanvasRect(), (Rect{360, 640, 400, 50}));
  // A child inherits the scale.
  RectTransform& child = Box("Child", &box.object());
  child.anchor_min = {0, 0};
  child.anchor_max = {1, 1};
  child.size_delta = {0, 0};
  EXPECT_EQ(child.CanvasRect(), (Rect{360, 640, 400, 50}));
}

TEST_F(LayoutTest, AChildThatFillsItsHostRidesWithIt) {
  RectTransform& settings = Box("Panel_Settings", canvas_object_);
  settings.anchor_min = {0, 0};
  settings.anchor_max = {1, 1};
  settings.set_offset_min({40, 200});
  settings.set_offset_max({-40, -100});
  settings.anchored_position.y += 1500;  // parked above the screen
  RectTransform& audio = Box("Panel_Audio", canvas_object_);
  audio.anchor_min = {0, 0};
  audio.anchor_max = {1, 1};
  audio.size_delta = {0, 0};
  const Rect on_canvas = audio.CanvasRect();
  EXPECT_EQ(on_canvas, (Rect{0, 0, 720, 1280}));

  // Joining the settings panel: re-parented, the local layout is kept, and
  // with no edge offsets of its own it covers its host exactly.
  audio.object().SetParent(&settings.object());
  audio.set_offset_min({0, 0});
  audio.set_offset_max({0, 0});
  EXPECT_EQ(audio.CanvasRect(), (Rect{40, 1700, 640, 980}));
  // The host slides in: the child comes on screen with it.
  settings.anchored_position.y -= 1500;
  EXPECT_EQ(settings.CanvasRect(), (Rect{40, 200, 640, 980}));
  EXPECT_EQ(audio.CanvasRect(), settings.CanvasRect());

  // Leaving: back on the canvas, where it was at first.
  audio.object().SetParent(canvas_object_);
  EXPECT_EQ(audio.CanvasRect(), on_canvas);
}

TEST(ImageGeometryTest, SlicedImagesKeepTheirBordersAndShrinkThemInSmallBoxes) {
  engine::Engine engine;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rect = {0, 0, 64, 32};
  sprite->uv = {0.5f, 0.25f, 0.25f, 0.125f};  // somewhere in an atlas
  sprite->border = {16, 8, 16, 8};            // left, bottom, right, top
  auto& image = engine.scene().Create("Button").AddComponent<engine::Image>();
  image.sprite = sprite;
  image.type = engine::ImageType::kSliced;

  std::vector<engine::ImageQuad> quads;
  image.BuildQuads({0, 0, 300, 100}, quads);
  ASSERT_EQ(quads.size(), 9u);
  // Corners keep the border size; the centre takes the rest.
  EXPECT_EQ(quads[0].rect, (Rect{0, 0, 16, 8}));
  EXPECT_EQ(quads[4].rect, (Rect{16, 8, 268, 84}));
  EXPECT_EQ(quads[8].rect, (Rect{284, 92, 16, 8}));
  // The bottom-left corner samples the sprite's bottom-left 16 x 8 pixels
  // (uv y runs down from the sprite's top).
  EXPECT_NEAR(quads[0].uv.x, 0.5f, 1e-6f);
  EXPECT_NEAR(quads[0].uv.y, 0.25f + 0.125f * (24.0f / 32.0f), 1e-6f);
  EXPECT_NEAR(quads[0].uv.width, 0.25f * 0.25f, 1e-6f);
  EXPECT_NEAR(quads[0].uv.height, 0.125f * 0.25f, 1e-6f);

  // A box narrower than both side borders: they shrink in proportion and meet.
  image.BuildQuads({0, 0, 16, 100}, quads);
  ASSERT_EQ(quads.size(), 6u);  // no middle column left
  EXPECT_EQ(quads[0].rect, (Rect{0, 0, 8, 8}));
  EXPECT_EQ(quads[1].rect, (Rect{8, 0, 8, 8}));

  image.fill_center = false;
  image.BuildQuads({0, 0, 300, 100}, quads);
  EXPECT_EQ(quads.size(), 8u);

  // Tiled: whole tiles, the last row and column cut with their uvs.
  image.type = engine::ImageType::kTiled;
  image.BuildQuads({0, 0, 160, 40}, quads);
  ASSERT_EQ(quads.size(), 6u);  // 3 columns (64, 64, 32) x 2 rows (32, 8)
  EXPECT_EQ(quads[2].rect, (Rect{128, 0, 32, 32}));
  EXPECT_NEAR(quads[2].uv.width, 0.25f * 0.5f, 1e-6f);
  EXPECT_EQ(quads[5].rect, (Rect{128, 32, 32, 8}));
  EXPECT_NEAR(quads[5].uv.height, 0.125f * 0.25f, 1e-6f);

  // Simple: one quad, the whole sprite.
  image.type = engine::ImageType::kSimple;
  image.BuildQuads({5, 5, 10, 10}, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].uv, sprite->uv);
}

}  // namespace
