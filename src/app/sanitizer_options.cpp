// Mesa's drivers and the X libraries leave allocations behind at exit from
// modules that are already unloaded, so no suppression can name them: the
// desktop game runs AddressSanitizer without the leak check (the test
// programs of the engine and the game keep it).
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
