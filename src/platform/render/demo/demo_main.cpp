// brimblow_render_demo: opens the window and draws the renderer's test scene,
// switching the full-screen effect every few seconds (or on a click).
//   --screenshot <dir>  write <dir>/effect_<name>.png for each effect and exit
//   --bench <frames>    time that many frames of 250 balloons with and without
//                       each effect, print draw calls and CPU times, and exit
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/backend/glfw/glfw_window.h"
#include "platform/render/demo/demo_scene.h"
#include "platform/render/renderer.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers leave allocations behind at exit from modules already
// unloaded; the leak check cannot tell them from ours.
extern "C" const char* __asan_default_options() {
  // The AddressSanitizer runtime looks this hook up by its C name at start-up; only leak detection
  // is turned off.
  return "detect_leaks=0";
}
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Returns the process exit code: 0 when every effect was written, 1 at the first capture or file
// that fails, leaving the images already written in place.
int Screenshots(engine::GlfwWindow& window, engine::Renderer& renderer, engine::DemoAssets& assets,
                const std::string& dir) {
  std::filesystem::create_directories(dir);
  engine::RenderFrame frame;
  for (const engine::DemoEffect& effect : engine::DemoEffects()) {
    // The fixed time and balloon count give every image the same scene, so the pictures differ
    // only by effect.
    engine::BuildDemoFrame(assets, 1.5f, 40, frame);
    frame.effects = effect.settings;
    // The capture must be requested before Draw and collected afterwards with TakeScreenshot.
    renderer.RequestScreenshot();
    renderer.Draw(frame, window.FramebufferWidth(), window.FramebufferHeight());
    window.SwapBuffers();
    engine::PixelImage image;
    const std::string path = dir + "/effect_" + effect.name + ".png";
    if (!renderer.TakeScreenshot(image) || !engine::WritePng(path, image)) return 1;
    std::printf("%s (%d draw calls, %d quads)\n", path.c_str(), renderer.LastStats().draw_calls,
                renderer.LastStats().quads);
  }
  return 0;
}

// Averages over `frames`, which main keeps at 1 or more, so the divisions below are never by zero.
int Bench(engine::GlfwWindow& window, engine::Renderer& renderer, engine::DemoAssets& assets,
          int frames) {
  std::printf("renderer: %s, framebuffer %dx%d, 250 balloons + landmarks + 80 particles + texts\n",
              renderer.GlRendererName(), window.FramebufferWidth(), window.FramebufferHeight());
  std::printf("%-8s %10s %8s %16s %18s\n", "effect", "draw calls", "quads", "cpu ms/frame",
              "with gpu ms/frame");
  engine::RenderFrame frame;
  for (const engine::DemoEffect& effect : engine::DemoEffects()) {
    double cpu = 0.0, total = 0.0;
    for (int i = 0; i < frames; ++i) {
      const auto start = Clock::now();
      // Time comes from the frame index, not the clock, so each effect is measured on the same
      // sequence of scenes. Building the scene counts towards the CPU time.
      engine::BuildDemoFrame(assets, static_cast<float>(i) / 60.0f, 250, frame);
      frame.effects = effect.settings;
      renderer.Draw(frame, window.FramebufferWidth(), window.FramebufferHeight());
      const auto submitted = Clock::now();
      // glFinish blocks until the GPU has completed the submitted work, so `total` includes
      // drawing while `cpu` stops at submission. The buffer swap falls outside both spans.
      glFinish();
      const auto finished = Clock::now();
      window.SwapBuffers();
      cpu += std::chrono::duration<double, std::milli>(submitted - start).count();
      total += std::chrono::duration<double, std::milli>(finished - start).count();
    }
    // The draw calls and quads are those of the effect's last frame; only the times are averages.
    std::printf("%-8s %10d %8d %16.3f %18.3f\n", effect.name.c_str(),
                renderer.LastStats().draw_calls, renderer.LastStats().quads, cpu / frames,
                total / frames);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot_dir;
  int bench_frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--bench") == 0 && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, which the max raises to one frame. An option
      // without its value falls through to the usage message and exit code 2.
      bench_frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--screenshot <dir>] [--bench <frames>]\n", argv[0]);
      return 2;
    }
  }

  // The window is declared before the renderer and assets, so they are destroyed before it.
  engine::GlfwWindow window;
  engine::WindowConfig config;
  config.title = "Brimblow renderer demo";
  // A bench run turns vsync off so that the display's refresh does not pace the frames.
  config.vsync = bench_frames == 0;
  if (!window.Open(config)) return 1;
  engine::Renderer renderer;
  engine::DemoAssets assets;
  if (!renderer.Init() || !engine::LoadDemoAssets(assets, engine::kDemoFontPath)) return 1;

  // When both options are given, screenshots win and the bench does not run.
  if (!screenshot_dir.empty()) return Screenshots(window, renderer, assets, screenshot_dir);
  if (bench_frames > 0) return Bench(window, renderer, assets, bench_frames);

  const auto effects = engine::DemoEffects();
  size_t current = 0;
  auto last_switch = Clock::now();
  const auto start = Clock::now();
  engine::RenderFrame frame;
  while (!window.Events().close_requested && !window.Events().back_pressed) {
    window.PollEvents();
    const auto now = Clock::now();
    // A click also restarts the four-second wait, so the newly chosen effect gets its full turn.
    if (window.Events().pointer_down || now - last_switch > std::chrono::seconds(4)) {
      // The modulo wraps from the last effect back to the first.
      current = (current + 1) % effects.size();
      last_switch = now;
      std::printf("effect: %s\n", effects[current].name.c_str());
    }
    engine::BuildDemoFrame(assets, std::chrono::duration<float>(now - start).count(), 40, frame);
    // Effects are assigned after BuildDemoFrame, whose first step is to clear the frame.
    frame.effects = effects[current].settings;
    renderer.Draw(frame, window.FramebufferWidth(), window.FramebufferHeight());
    window.SwapBuffers();
  }
  return 0;
}
