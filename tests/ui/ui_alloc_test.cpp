// Counts heap allocations of the interface layer's per-frame paths. The counting
// operator new and delete come from the allocation counter (tests/support).
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/ui/text_label.h"

using alloc_counter::CountAllocations;

namespace {

TEST(UiAllocTest, ResettingALabelsTextAllocatesNothingOnceItsBuffersHaveGrown) {
  engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
  engine::Engine engine;
  auto& label = engine.scene().Create("Score").AddComponent<engine::TextLabel>();
  label.SetFont(engine::Resources::Shared().LoadFont("Fonts/Quicksand"));
  ASSERT_NE(label.font(), nullptr);
  label.SetBox({200, 60}, {0.5f, 0.5f});
  label.SetText("12345");
  ASSERT_EQ(label.Quads().size(), 5u);

  // Score updates: same length, then shorter, then auto-size and wrapping at work.
  const char* texts[] = {"67890", "54321", "42", "1 :30", "0 :09"};
  const long plain = CountAllocations([&] {
    for (const char* t : texts) {
      label.SetText(t);
      label.Layout();
    }
  });
  EXPECT_EQ(plain, 0);

  label.SetAutoSize(true);
  label.SetText("99999");
  label.Layout();
  const long shrinking = CountAllocations([&] {
    for (const char* t : texts) {
      label.SetText(t);
      label.SetColor({1, 0, 0, 1});
      label.Layout();
    }
  });
  EXPECT_EQ(shrinking, 0);
  EXPECT_EQ(label.text(), "0 :09");
}

}  // namespace
