// A backend owns the loop: it gathers input, measures time, calls
// Engine::Frame and presents. The headless backend steps a fixed clock with
// scripted input; the desktop window and the web build are further backends.
#pragma once

namespace engine {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  // Runs frames until the engine asks to quit (or the backend's own limit);
  // returns the process exit code.
  virtual int Run(Engine& engine) = 0;
};

}  // namespace engine
