// Counts heap allocations of the interface layer's per-frame paths. This
// program replaces the global operator new and delete with counting versions;
// counting is on only inside a CountAllocations block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/ui/text_label.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

template <class F>
long CountAllocations(F&& work) {
  g_allocations = 0;
  g_counting = true;
  work();
  g_counting = false;
  return g_allocations;
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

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
