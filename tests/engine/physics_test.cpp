// The ray cast and the camera's screen mapping.
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Casts rays at colliders and maps points between the screen and the world. The fixture places
// labelled circles in its own engine, and its cast helper fills the caller's buffer and returns
// the number of hits written. A zero direction turns a cast into a point test, while any other
// direction reports hits from the nearest outwards. The camera tests build a separate engine
// around one camera object and step frames where the result depends on time.
class PhysicsTest : public ::testing::Test {
 protected:
  engine::SceneObject& Circle(const char* name, Vec3 at, float radius, int order,
                              int layer = engine::kLayerBalloon) {
    engine::SceneObject& o = engine_.scene().Create(name);
    o.transform.position = at;
    o.set_layer(layer);
    o.AddComponent<engine::CircleCollider2D>().radius = radius;
    // Hits carry this order, so a test can tell circles apart even when they share a name.
    o.AddComponent<engine::SpriteRenderer>().sorting_order = order;
    return o;
  }
  int Cast(Vec2 origin, Vec2 direction, engine::LayerMask mask, std::span<engine::RaycastHit2D> out,
           float distance = 100.0f) {
    return engine_.scene().physics().Raycast(origin, direction, distance, out, mask);
  }

  engine::Engine engine_;
  const engine::LayerMask balloons_ = engine::LayerMask::GetMask({"Balloon"});
};

TEST_F(PhysicsTest, PointCastFindsOverlappingCollidersInJoinOrderWithTheirSortingOrder) {
  Circle("a", {0, 0, 0}, 1.0f, 3);
  Circle("b", {0.5f, 0, 0}, 1.0f, 9);
  Circle("far", {5, 5, 0}, 1.0f, 1);
  Circle("other layer", {0, 0, 0}, 1.0f, 20, engine::kLayerDefault);
  engine::SceneObject& hidden = Circle("hidden", {0, 0, 0}, 1.0f, 30);
  hidden.SetActive(false);

  std::array<engine::RaycastHit2D, 8> hits;
  // The point lies 0.2 from the centre of "a" and 0.3 from that of "b", both within radius 1. The
  // mask drops the circle on the default layer, and the inactive one is not hit.
  ASSERT_EQ(Cast({0.2f, 0}, {0, 0}, balloons_, hits), 2);
  EXPECT_EQ(hits[0].object()->name(), "a");
  EXPECT_EQ(hits[0].sorting_order, 3);
  EXPECT_EQ(hits[1].object()->name(), "b");
  EXPECT_EQ(hits[1].sorting_order, 9);
  // Without the layer filter the default-layer circle joins the two balloons; the inactive circle
  // still stays out.
  EXPECT_EQ(Cast({0.2f, 0}, {0, 0}, engine::LayerMask::Everything(), hits), 3);
  EXPECT_EQ(Cast({3, -3}, {0, 0}, balloons_, hits), 0);
}

TEST_F(PhysicsTest, CastWritesAtMostTheBufferCapacityKeepingTheNearest) {
  for (int i = 0; i < 6; ++i) {
    // The centres run from x = 10 down to x = 5, so keeping the first three colliders met would
    // give the farthest ones. The cast has to compare distances before it drops any.
    Circle("c", {static_cast<float>(10 - i), 0, 0}, 0.25f, i);  // nearest joined last
  }
  std::array<engine::RaycastHit2D, 4> hits;
  hits.fill({});
  std::span<engine::RaycastHit2D> three(hits.data(), 3);
  ASSERT_EQ(Cast({0, 0}, {1, 0}, balloons_, three), 3);
  EXPECT_EQ(hits[3].collider, nullptr);  // past the span: untouched
  EXPECT_EQ(hits[0].sorting_order, 5);
  EXPECT_EQ(hits[1].sorting_order, 4);
  EXPECT_EQ(hits[2].sorting_order, 3);
  // The nearest circle is centred at x = 5 with radius 0.25, so the ray enters it at 5 - 0.25 =
  // 4.75.
  EXPECT_NEAR(hits[0].distance, 4.75f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 4.75f, 1e-4f);
  EXPECT_EQ(Cast({0, 0}, {1, 0}, balloons_, std::span<engine::RaycastHit2D>()), 0);
  // The distance limit counts.
  EXPECT_EQ(Cast({0, 0}, {1, 0}, balloons_, hits, 5.0f), 1);
  // Backwards misses everything.
  EXPECT_EQ(Cast({0, 0}, {-1, 0}, balloons_, hits), 0);
}

TEST_F(PhysicsTest, BoxesAndScaledParentsAreHitWhereTheyAre) {
  engine::SceneObject& parent = engine_.scene().Create("parent");
  parent.transform.position = {2, 0, 0};
  parent.transform.scale = {2, 2, 1};
  engine::SceneObject& box = engine_.scene().Create("box", &parent);
  box.set_layer(engine::kLayerBalloon);
  box.transform.position = {1, 0, 0};                       // world x = 4
  box.AddComponent<engine::BoxCollider2D>().size = {1, 1};  // world 2 x 2
  std::array<engine::RaycastHit2D, 2> hits;
  // The box covers x from 3 to 5 and y from -1 to 1, so this point is just inside and the next one
  // just outside.
  EXPECT_EQ(Cast({4.9f, 0.9f}, {0, 0}, balloons_, hits), 1);
  EXPECT_EQ(Cast({5.1f, 0}, {0, 0}, balloons_, hits), 0);
  ASSERT_EQ(Cast({0, 0.5f}, {1, 0}, balloons_, hits), 1);
  EXPECT_NEAR(hits[0].distance, 3.0f, 1e-4f);
  box.Destroy();
  // Destruction completes at the end of a frame, so a frame of zero length is enough to remove the
  // collider.
  engine_.Frame(0.0f, {});
  EXPECT_EQ(engine_.scene().physics().collider_count(), 0u);
}

TEST(CameraTest, ScreenPointsMapOntoTheOrthographicView) {
  engine::Engine engine;  // 720 x 1280 portrait
  engine::SceneObject& eye = engine.scene().Create("Main Camera");
  eye.transform.position = {1, 2, -10};
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  ASSERT_EQ(engine.main_camera(), &camera);
  EXPECT_FLOAT_EQ(camera.orthographic_size, 5.0f);
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);

  const Vec2 centre = camera.ScreenToWorldPoint({360, 640});
  EXPECT_FLOAT_EQ(centre.x, 1.0f);
  EXPECT_FLOAT_EQ(centre.y, 2.0f);
  const Vec2 top_right = camera.ScreenToWorldPoint({720, 1280});
  // Half the view's height is 5, so half its width is 5 * 0.5625 = 2.8125, measured from the
  // camera's x of 1.
  EXPECT_FLOAT_EQ(top_right.x, 1.0f + 5.0f * 0.5625f);
  EXPECT_FLOAT_EQ(top_right.y, 7.0f);
  const Vec2 back = camera.WorldToScreenPoint({1.0f, -3.0f});
  EXPECT_FLOAT_EQ(back.x, 360.0f);
  EXPECT_FLOAT_EQ(back.y, 0.0f);
  const engine::Ray ray = camera.ScreenPointToRay({0, 0});
  EXPECT_EQ(ray.origin, (Vec3{1.0f - 2.8125f, -3.0f, -10.0f}));
  EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST(CameraTest, ShakeMovesTheCameraAndPutsItBack) {
  engine::Engine engine;
  engine::SceneObject& eye = engine.scene().Create("Main Camera");
  eye.transform.position = {0, 0, -10};
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  // The shake lasts 0.5 s. The 20 frames below cover about 0.33 s of it, and the two long frames
  // afterwards carry the time past its end.
  camera.Shake({0.3f, 0.3f, 0}, 0.5f);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    engine.Frame(1.0f / 60.0f, {});
    const Vec3 p = eye.transform.position;
    // The flag gathers over all frames, because a single frame's offset may happen to be zero.
    moved = moved || p.x != 0.0f || p.y != 0.0f;
    EXPECT_LE(std::abs(p.x), 0.3f + 1e-5f);
    EXPECT_EQ(p.z, -10.0f);
  }
  EXPECT_TRUE(moved);
  engine.Frame(0.25f, {});
  engine.Frame(0.25f, {});
  EXPECT_EQ(eye.transform.position, (Vec3{0, 0, -10}));
}

}  // namespace
