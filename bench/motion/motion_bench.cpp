// Cost of one motion Tick in a busy frame: 200 tweens of every kind and 20
// sequences waiting, plus 20 repeating calls. The tweens last far longer
// than the run, so every measured frame carries the same load.
#include <benchmark/benchmark.h>

#include "platform/motion/motion.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Element {
  Vec3 position;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  float value = 0.0f;
  Color color;
};

Sequence Blink(Element* e) {
  for (;;) {
    e->value = 1.0f - e->value;
    co_await WaitSeconds(0.1f);
    co_await NextFrame();
  }
}

void StartTween(Tweens& tweens, Element* e, int kind) {
  const TweenParams params{.duration = 1.0e6f, .ease = Ease::kOutBounce};
  switch (kind % 4) {
    case 0:
      tweens.Value(e, 0.0f, 1.0f, params, [e](float v) { e->value = v; });
      break;
    case 1:
      tweens.Value(e, Color{}, Color{1, 0, 0, 0}, params, [e](Color c) { e->color = c; });
      break;
    case 2:
      tweens.MoveTo(e, &e->position, {3.0f, 4.0f, 0.0f}, params);
      break;
    default:
      tweens.Shake(e, &e->position, {0.1f, 0.1f, 0.0f}, params);
      break;
  }
}

void BM_TickBusyFrame(benchmark::State& state) {
  const int tween_count = static_cast<int>(state.range(0));
  Motion motion;
  static Element elements[512];
  for (int i = 0; i < tween_count; ++i)
    StartTween(motion.tweens(), &elements[i], i);
  for (int i = 0; i < 20; ++i) {
    motion.sequences().Start(&elements[i], "Blink", Blink(&elements[i]));
    Element* e = &elements[i];
    motion.invoker().InvokeRepeating(e, "Decrease", 0.0f, 0.1f, [e] { e->value -= 0.1f; });
  }
  for (auto _ : state) {
    motion.Tick(kFrame);
    benchmark::DoNotOptimize(elements[0].value);
  }
  state.counters["tweens"] = static_cast<double>(motion.tweens().RunningCount());
}
BENCHMARK(BM_TickBusyFrame)->Arg(200)->Arg(500);

void BM_TickIdle(benchmark::State& state) {
  Motion motion;
  for (auto _ : state)
    motion.Tick(kFrame);
}
BENCHMARK(BM_TickIdle);

// Starting and ending a value tween in a reserved slot.
void BM_StartTween(benchmark::State& state) {
  Motion motion;
  Element e;
  for (auto _ : state) {
    motion.tweens().Value(&e, 0.0f, 1.0f, {.duration = 0.0f}, [&e](float v) { e.value = v; });
    motion.Tick(kFrame);
  }
}
BENCHMARK(BM_StartTween);

}  // namespace
}  // namespace engine
