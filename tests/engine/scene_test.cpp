// Scene building: life cycle order, find by name, templates, single instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/single_instance.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/template.h"

namespace {

// Builds scenes from JSON text, templates and direct calls, then checks the order of the life
// cycle, name lookup, destruction and the handling of bad data. Recorder components append their
// steps to the list this pointer names; the fixture points it at its own list and resets it at the
// end. Most scene tests load or create objects, step frames and then compare that list, the log or
// the scene's contents.
std::vector<std::string>* g_events = nullptr;

// Records its life cycle as "<object>.<step>"; in Awake it also looks for
// the object named in its "peer" setting.
class Recorder : public engine::Behaviour {
 public:
  // Awake uses the peer name, so the settings have to be read before it runs. Without a "peer" key
  // the name is empty and Awake skips the search.
  void Load(const nlohmann::json& data) override { peer_ = data.value("peer", std::string()); }
  void Awake() override {
    Note("Awake");
    if (!peer_.empty()) found_peer_ = scene().Find(peer_) != nullptr;
  }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Holds what the search saw at the moment of Awake, not whether the peer exists now.
  bool found_peer_ = false;

 private:
  void Note(const char* step) {
    // With no list in place the step is dropped, so a Recorder may outlive the fixture's body.
    if (g_events) g_events->push_back(object().name() + "." + step);
  }
  std::string peer_;
};

// Passing the class itself to the base gives this type its own instance pointer, which the tests
// read as Keeper::instance.
class Keeper : public engine::SingleInstance<Keeper> {};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    // A component type is looked up by this name when objects are built, so it must be registered
    // before any scene or template that uses it.
    engine_.components().Register<Recorder>("Recorder");
    engine_.components().Register<Keeper>("Keeper");
    g_events = &events_;
  }
  // This body runs before the members are destroyed, so steps noted while the engine is torn down
  // are not recorded.
  ~SceneTest() override { g_events = nullptr; }

  void Frame(float dt = 1.0f / 60.0f) { engine_.Frame(dt, {}); }

  // The list and the log capture are declared before the engine, so they are destroyed after it.
  std::vector<std::string> events_;
  engine::LogCapture log_;
  engine::Engine engine_;
};

TEST_F(SceneTest, LifeCycleRunsAwakeForTheWholeFileThenStartBeforeUpdate) {
  ASSERT_TRUE(engine_.scene().Load(nlohmann::json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "peer": "B"}]},
    {"name": "B", "components": [{"type": "Recorder"}]},
    {"name": "Off", "active": false, "components": [{"type": "Recorder"}]}
  ]})")));
  // Awake of A ran after B existed, so A found it.
  EXPECT_TRUE(engine_.scene().Find("A")->GetComponent<Recorder>()->found_peer_);
  // An inactive object gets its Awake along with the others; only its Start waits.
  EXPECT_EQ(events_, (std::vector<std::string>{"A.Awake", "B.Awake", "Off.Awake"}));

  events_.clear();
  // A frame of 0.02 s is long enough for one fixed step. The 0.001 s frames further down are too
  // short for another, so no FixedUpdate shows up in their lists.
  Frame(0.02f);
  EXPECT_EQ(events_, (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate",
                                               "B.FixedUpdate", "A.Update", "B.Update"}));

  // An inactive object starts only once it becomes active, before its Update.
  events_.clear();
  engine_.scene().Find("Off")->SetActive(true);
  Frame(0.001f);
  // Off starts before A updates although it comes last in the scene: pending starts run as a pass
  // of their own ahead of the updates.
  EXPECT_EQ(events_, (std::vector<std::string>{"Off.Start", "A.Update", "B.Update", "Off.Update"}));

  // A disabled behaviour is skipped; Start never runs twice.
  events_.clear();
  // The two ways to silence a component are tested together: B's behaviour is disabled on an
  // active object, while Off's whole object is inactive.
  engine_.scene().Find("B")->GetComponent<Recorder>()->set_enabled(false);
  engine_.scene().Find("Off")->SetActive(false);
  Frame(0.001f);
  EXPECT_EQ(events_, (std::vector<std::string>{"A.Update"}));
}

TEST_F(SceneTest, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
  engine::Scene& scene = engine_.scene();
  engine::SceneObject& parent = scene.Create("Parent");
  parent.AddComponent<Recorder>();
  engine::SceneObject& child = scene.Create("Child", &parent);
  child.AddComponent<Recorder>();
  // This frame gets Awake and Start out of the way, so that the list cleared next holds just the
  // steps of the destruction.
  Frame();
  events_.clear();

  parent.Destroy();
  EXPECT_EQ(scene.Find("Child"), nullptr);  // hidden at once
  Frame();
  // Destroying the parent takes the child along, and the parent is told first.
  EXPECT_EQ(events_, (std::vector<std::string>{"Parent.OnDestroy", "Child.OnDestroy"}));
  EXPECT_EQ(scene.object_count(), 0u);
  events_.clear();
  // A further frame shows that OnDestroy is not sent again.
  Frame();
  EXPECT_TRUE(events_.empty());
}

TEST_F(SceneTest, FindMatchesTheExactNameIncludingInactiveObjects) {
  engine::Scene& scene = engine_.scene();
  engine::SceneObject& first = scene.Create("Panel_Main");
  scene.Create("Panel_Main");
  engine::SceneObject& hidden = scene.Create("Panel_Pause");
  hidden.SetActive(false);

  // Names need not be unique; the object created first is found.
  EXPECT_EQ(scene.Find("Panel_Main"), &first);
  EXPECT_EQ(scene.Find("Panel_Pause"), &hidden);
  // A prefix, a different case and a trailing space all fail to match.
  EXPECT_EQ(scene.Find("Panel"), nullptr);
  EXPECT_EQ(scene.Find("panel_main"), nullptr);
  EXPECT_EQ(scene.Find("Panel_Main "), nullptr);
}

TEST_F(SceneTest, FindDescendantSearchesDepthFirstBelowTheObjectOnly) {
  engine::Scene& scene = engine_.scene();
  engine::SceneObject& root = scene.Create("ScrollView");
  engine::SceneObject& viewport = scene.Create("Viewport", &root);
  engine::SceneObject& deep = scene.Create("Content", &viewport);
  engine::SceneObject& near = scene.Create("Content", &root);  // a later sibling
  scene.Create("Elsewhere");

  // Viewport comes before the second Content, so a depth-first search enters it and meets the
  // deeper one first. A search level by level would return the sibling instead.
  EXPECT_EQ(root.FindDescendant("Content"), &deep);
  EXPECT_EQ(viewport.FindDescendant("Content"), &deep);
  EXPECT_EQ(near.FindDescendant("Content"), nullptr);  // not itself
  EXPECT_EQ(root.FindDescendant("ScrollView"), nullptr);
  EXPECT_EQ(root.FindDescendant("Elsewhere"), nullptr);
}

TEST_F(SceneTest, TemplatesInstantiateIndependentCopies) {
  auto prefab = engine::Template::FromText(R"({
    "name": "Balloon", "layer": "Balloon", "scale": [2, 2, 1],
    "components": [{"type": "SpriteRenderer", "sorting_layer": "DepthFar", "order": 7},
                   {"type": "Recorder"}, {"type": "NoSuchThing"}],
    "children": [{"name": "Decal", "position": [0.5, 0, -0.1], "active": false}]
  })",
                                           "Balloon");
  ASSERT_TRUE(prefab.has_value());
  engine::SceneObject& pool = engine_.scene().Create("Pool");
  pool.transform.position = {10, 0, 0};

  engine::SceneObject* a = engine_.scene().Instantiate(*prefab, {1, 2, 3}, &pool);
  engine::SceneObject* b = engine_.scene().Instantiate(*prefab, {-1, 0, 0}, &pool);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Balloon");
  EXPECT_EQ(a->layer(), engine::kLayerBalloon);
  EXPECT_EQ(a->parent(), &pool);
  EXPECT_EQ(a->transform.position, (engine::Vec3{1, 2, 3}));
  // The position passed in is local to the pool, which stands at x = 10, so the copy ends up at 10
  // + 1 = 11.
  EXPECT_EQ(a->WorldPosition(), (engine::Vec3{11, 2, 3}));
  const auto* renderer = a->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sorting_layer, "DepthFar");
  EXPECT_EQ(renderer->sorting_order, 7);
  engine::SceneObject* decal = a->FindChild("Decal");
  ASSERT_NE(decal, nullptr);
  EXPECT_FALSE(decal->ActiveInHierarchy());
  // The child sits at 0.5 in its parent's doubled scale.
  EXPECT_FLOAT_EQ(decal->WorldPosition().x, 12.0f);
  // Awake has already run when Instantiate returns, without a frame in between.
  EXPECT_EQ(events_, (std::vector<std::string>{"Balloon.Awake", "Balloon.Awake"}));
  // The unknown type is reported once per copy, so it is looked up when a copy is built and not
  // when the text is read.
  EXPECT_EQ(log_.Count("unknown component type \"NoSuchThing\""), 2);

  // Moving one copy leaves the other alone.
  a->transform.position.x = 5;
  EXPECT_EQ(b->transform.position.x, -1);
}

TEST_F(SceneTest, BadDataIsLoggedAndSkipped) {
  EXPECT_FALSE(engine::Template::FromText("[1, 2]", "Broken").has_value());
  EXPECT_FALSE(engine::Template::FromText("{not json", "Broken").has_value());
  EXPECT_FALSE(engine_.scene().Load(nlohmann::json::parse(R"({"things": []})")));
  EXPECT_FALSE(engine_.scene().LoadFile("/nonexistent/scene.json"));
  // A bad entry does not fail the load: the 7 is skipped and the object after it is still built.
  EXPECT_TRUE(engine_.scene().Load(nlohmann::json::parse(R"({"objects": [
    7, {"name": "Ok", "layer": "Nowhere", "position": "here",
        "components": [{"type": "SpriteRenderer", "order": "front"}]}
  ]})")));
  engine::SceneObject* ok = engine_.scene().Find("Ok");
  ASSERT_NE(ok, nullptr);
  // An unknown layer name falls back to the default layer, and a position that is not an array
  // leaves the object at the origin.
  EXPECT_EQ(ok->layer(), engine::kLayerDefault);
  EXPECT_EQ(ok->transform.position, engine::Vec3{});
  EXPECT_NE(ok->GetComponent<engine::SpriteRenderer>(), nullptr);
  // Four inputs above are refused outright. The bad values inside the accepted scene do not add to
  // the errors.
  EXPECT_EQ(log_.Count("ERROR"), 4);
  EXPECT_TRUE(log_.Contains("unknown layer \"Nowhere\""));
  // The one bad value is named; the component's other settings still apply.
  EXPECT_TRUE(log_.Contains("\"order\" of a sprite renderer is not a whole number"));
}

TEST_F(SceneTest, ASecondInstanceDestroysItself) {
  ASSERT_TRUE(engine_.scene().Load(nlohmann::json::parse(R"({"objects": [
    {"name": "First", "components": [{"type": "Keeper"}]},
    {"name": "Second", "components": [{"type": "Keeper"}]}
  ]})")));
  ASSERT_NE(Keeper::instance, nullptr);
  EXPECT_EQ(Keeper::instance->object().name(), "First");
  // The second keeper's destruction takes effect at the end of a frame, so it is looked for after
  // one has run.
  Frame();
  EXPECT_EQ(engine_.scene().Find("Second"), nullptr);
  EXPECT_EQ(engine_.scene().object_count(), 1u);
  EXPECT_TRUE(log_.Contains("a second \"Second\" was destroyed"));

  // The kept one survives an unload; destroying it clears the instance.
  engine_.scene().Create("Other");
  engine_.scene().Unload();
  EXPECT_NE(engine_.scene().Find("First"), nullptr);
  EXPECT_EQ(engine_.scene().Find("Other"), nullptr);
  engine_.scene().Find("First")->Destroy();
  Frame();
  // The pointer must be cleared with the object, or it would dangle and block a later keeper.
  EXPECT_EQ(Keeper::instance, nullptr);
}

TEST(LayerTest, NamesAndMasks) {
  EXPECT_EQ(engine::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(engine::NameToLayer("UI"), 5);
  EXPECT_EQ(engine::NameToLayer("Balloon"), 8);
  EXPECT_EQ(engine::NameToLayer("balloon"), -1);
  EXPECT_EQ(engine::LayerToName(8), "Balloon");
  const auto mask = engine::LayerMask::GetMask({"Balloon", "UI", "Missing"});
  // The unknown name adds no bit, which leaves 256 + 32 = 288.
  EXPECT_EQ(mask.bits, (1u << 8) | (1u << 5));
  EXPECT_TRUE(mask.Contains(8));
  EXPECT_FALSE(mask.Contains(0));
  // -1 is what NameToLayer returns for an unknown name, so such a result can be passed on and
  // matches no mask.
  EXPECT_FALSE(mask.Contains(-1));
}

}  // namespace
