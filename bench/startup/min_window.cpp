// The reference for the game's start-up: the smallest GLFW + OpenGL ES 2
// program that opens a window like the game's (540 x 960, an ES 2 context),
// clears one frame and shows it. Prints the time from main to the frame on
// the screen in the game's own --timings words, so one script reads both.
// It asks for its context the way the game does (the system's own API, GLX
// on X11), so the ratio compares like with like.
#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>

int main() {
  const auto start = std::chrono::steady_clock::now();
  if (glfwInit() != GLFW_TRUE) {
    std::fprintf(stderr, "min_window: no display\n");
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  GLFWwindow* window = glfwCreateWindow(540, 960, "min_window", nullptr, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "min_window: no OpenGL ES 2 context\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  glClearColor(0.4f, 0.7f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glfwSwapBuffers(window);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("Start-up to the first drawn frame: %.1f ms\n", ms);
  std::fflush(stdout);
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
