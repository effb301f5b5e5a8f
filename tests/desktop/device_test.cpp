// Device services of the Linux desktop and the rules they share: the system
// language, the XDG data folder, which addresses reach xdg-open (and that
// they reach it as one argument, with no shell in between), the device
// identifier, the share sheet's result and safe screenshot names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/device_rules.h"
#include "platform/device/headless_device.h"
#include "platform/device/linux/linux_device.h"

namespace engine {
namespace {

using Env = std::map<std::string, std::string>;

// The returned lookup holds its own copy of the map, so a temporary such as From({{"HOME",
// "/home/p"}}) may die while a device still uses it. A missing name gives nullopt and an empty
// value gives "", which lets the tables below test unset and empty variables separately.
EnvLookup From(const Env& env) {
  return [env](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
}

// The process id keeps parallel runs apart, and deleting first drops what an earlier call left.
// Two tests in one process must not share a name, or the second wipes the first one's files.
std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("brimblow-device-test-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A file that cannot be opened reads as an empty string, so an opener that did not run shows up as
// a mismatch with the expected arguments.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SystemLanguage, LanguageListFirstThenLcAllLcMessagesLang) {
  struct Case {
    Env env;
    std::string expected;
  };
  // LANGUAGE is a colon-separated list whose empty entries are skipped: ":fr_CA:en" gives "fr",
  // while ":" names nothing and LANG decides. An empty variable counts as unset. Territory,
  // encoding and modifier are cut off and case is folded, so "EN_us" gives "en"; C, POSIX, digits
  // and no variables at all fall back to "en".
  const Case cases[] = {
      {{{"LANGUAGE", "ja_JP:fr"}, {"LC_ALL", "es_ES.UTF-8"}, {"LANG", "fr_FR"}}, "ja"},
      {{{"LANGUAGE", "es"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, "es"},
      {{{"LANGUAGE", ":fr_CA:en"}, {"LANG", "ja_JP"}}, "fr"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "ja_JP"}}, "fr"},
      {{{"LANGUAGE", ":"}, {"LANG", "es_ES"}}, "es"},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "ja_JP"}}, "fr"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "ja_JP"}}, "es"},
      {{{"LC_MESSAGES", ""}, {"LANG", "ja_JP.eucJP"}}, "ja"},
      {{{"LANG", "de_DE@euro"}}, "de"},
      {{{"LANG", "pt-BR"}}, "pt"},
      {{{"LANG", "EN_us"}}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "1234"}}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& [k, v] : c.env)
      label += k + "=" + v + " ";
    EXPECT_EQ(SystemLanguageFromEnvironment(From(c.env)), c.expected) << label;
  }
}

TEST(DataFolder, XdgDataHomeWhenAbsoluteElseHomeLocalShare) {
  struct Case {
    Env env;
    std::string expected;
  };
  // An empty path is the answer when neither variable holds an absolute folder; a relative HOME is
  // not resolved against the working directory.
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/brimblow"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/brimblow"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {{{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/brimblow"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/brimblow"},
      {{{"HOME", "relative"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XdgDataFolder(From(c.env)).string(), c.expected);
  }
}

TEST(DataFolder, CreatedOnDemandAndEmptyWhenItCannotBe) {
  const auto root = FreshFolder("xdg");
  LinuxDevice device({.env = From({{"XDG_DATA_HOME", (root / "a/b").string()}})});
  // This check has to come before PersistentDataPath(), which creates the folder and its missing
  // parents; constructing the device must leave the disk alone.
  EXPECT_FALSE(std::filesystem::exists(root / "a"));
  EXPECT_EQ(device.PersistentDataPath(), root / "a/b/brimblow");
  EXPECT_TRUE(std::filesystem::is_directory(root / "a/b/brimblow"));

  // A file where the folder should be: no folder, a log line, no crash.
  std::ofstream(root / "blocked") << "x";
  LogCapture log;
  LinuxDevice blocked({.env = From({{"XDG_DATA_HOME", (root / "blocked").string()}})});
  // XDG_DATA_HOME names a regular file here, so no "brimblow" folder can be made beneath it.
  EXPECT_TRUE(blocked.PersistentDataPath().empty());
  EXPECT_TRUE(log.Contains("ERROR: the data folder"));
}

TEST(Addresses, OnlyHttpAndHttpsWithAHost) {
  // The scheme may be in capitals, and shell characters in the query are accepted because the
  // address is passed on as plain text.
  for (const char* ok : {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org",
                         "https://example.org/?q=a;b&c=$(x)"}) {
    EXPECT_TRUE(IsOpenableAddress(ok)) << ok;
  }
  for (const char* bad :
       {"", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.org",
        "https://", "https:///path", "example.org", "https://exa mple.org",
        "https://example.org/\n--help", "-https://x.org", "/usr/bin/xterm"}) {
    EXPECT_FALSE(IsOpenableAddress(bad)) << bad;
  }
}

// A stand-in for xdg-open that writes each argument on its own line and
// exits with the code given.
std::filesystem::path FakeOpener(const std::filesystem::path& folder, int exit_code) {
  // The exit code is part of the name, so one folder can hold a succeeding and a failing opener.
  // Both append to the same args.txt, so read it before starting another one.
  const auto script = folder / ("opener" + std::to_string(exit_code));
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                        << (folder / "args.txt").string() << "'; done\nexit " << exit_code << "\n";
  ::chmod(script.c_str(), 0755);
  // The temporary stream was closed at the end of its own statement, so the script is complete by
  // now; Linux refuses to execute a file that is still open for writing.
  return script;
}

// Polls until no helper program runs (they finish at once).
void WaitForChildren(LinuxDevice& device) {
  // 500 rounds of 5 ms bound the wait to roughly 2.5 seconds, so a helper that hangs fails the
  // test instead of blocking it.
  for (int i = 0; i < 500 && device.RunningChildren() > 0; ++i) {
    device.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
  ASSERT_EQ(device.RunningChildren(), 0u);
}

TEST(Addresses, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  const auto folder = FreshFolder("open");
  LinuxDevice device({.env = From({}), .opener = FakeOpener(folder, 0).string()});
  // Shell syntax in an address stays text: nothing is run, nothing is split.
  const std::string tricky = "https://example.org/a?b=1;touch${IFS}" + (folder / "pwned").string();
  // A shell would expand ${IFS} to white space and run touch, creating "pwned". The address itself
  // has no literal space, so it passes the address check.
  EXPECT_TRUE(device.OpenUrl(tricky));
  LogCapture log;
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(device.OpenUrl("--help"));
  EXPECT_TRUE(log.Contains("only http and https"));
  WaitForChildren(device);
  // Exactly one line means one run with one argument: a split address or a refused one reaching
  // the opener would add lines.
  EXPECT_EQ(ReadAll(folder / "args.txt"), tricky + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));

  LinuxDevice missing({.env = From({}), .opener = "brimblow-no-such-opener"});
  EXPECT_FALSE(missing.OpenUrl("https://example.org"));
}

TEST(DeviceId, StableHashedAndNeverTheMachineId) {
  const auto folder = FreshFolder("id");
  // This has the same shape as the result, 32 lowercase hex digits, so the size and alphabet
  // checks alone would accept the raw id.
  const std::string raw = "4c4c4544004b3510805ab7c04f4d3732";
  std::ofstream(folder / "machine-id") << raw << "\n";
  const LinuxDeviceDef def{.env = From({{"XDG_DATA_HOME", (folder / "data").string()}}),
                           .machine_id_path = (folder / "machine-id").string()};
  // A new device is built for each reading, so equal answers cannot come from a value cached in
  // the object.
  const std::string id = LinuxDevice(def).DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(id, LinuxDevice(def).DeviceUniqueIdentifier());
  // Even the first eight digits must not show through.
  EXPECT_EQ(id.find(raw.substr(0, 8)), std::string::npos);
  EXPECT_NE(id, raw);
  // Only the last digit differs from the raw id, 3 instead of 2.
  EXPECT_NE(id, DeviceIdFromMachineId("4c4c4544004b3510805ab7c04f4d3733"));
  EXPECT_EQ(id, DeviceIdFromMachineId(raw));  // the line break does not count

  // Without a machine id: a random identifier kept with the saves.
  LogCapture log;
  // Sharing def.env gives both fallback devices the same data folder, where the second must find
  // the first one's identifier.
  const LinuxDeviceDef none{.env = def.env, .machine_id_path = (folder / "absent").string()};
  const std::string random = LinuxDevice(none).DeviceUniqueIdentifier();
  EXPECT_EQ(random.size(), 32u);
  EXPECT_NE(random, id);
  EXPECT_EQ(random, LinuxDevice(none).DeviceUniqueIdentifier());
  // Two devices asked, but only one line is expected.
  EXPECT_EQ(log.Count("no machine id"), 1);
}

TEST(ShareSheet, TextToClipboardImageToViewerResultAfterItFinishes) {
  const auto folder = FreshFolder("share");
  const auto image = folder / "shot.png";
  std::ofstream(image) << "png";
  std::string clipboard;
  std::vector<ShareResult> results;
  // The callback refers to results, which is declared before the devices and so outlives them.
  auto done = [&results](ShareResult r) { results.push_back(r); };

  LinuxDevice device({.env = From({}),
                      .opener = FakeOpener(folder, 0).string(),
                      .set_clipboard = [&clipboard](const std::string& t) { clipboard = t; }});
  device.Share({"I scored 1200 in Classic!", image}, done);
  EXPECT_EQ(clipboard, "I scored 1200 in Classic!");
  WaitForChildren(device);
  EXPECT_EQ(ReadAll(folder / "args.txt"), image.string() + "\n");
  // A missing picture fails at once, without starting anything.
  device.Share({"text", folder / "missing.png"}, done);
  // No Poll() runs after the second Share(), so its failure must be reported within the call
  // itself.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], ShareResult::kShared);
  EXPECT_EQ(results[1], ShareResult::kFailed);

  // The viewer could not be opened: the player hears the share failed.
  LinuxDevice failing({.env = From({}), .opener = FakeOpener(folder, 3).string()});
  // This opener starts normally and exits with 3, so the failure is known only once it has ended.
  failing.Share({"text", image}, done);
  WaitForChildren(failing);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[2], ShareResult::kFailed);
}

TEST(Screenshot, OnlyPlainPngNamesInTheDataFolder) {
  const auto folder = FreshFolder("shots");
  std::vector<std::filesystem::path> asked;
  // The hook records the path asked for instead of capturing a frame, so no window is needed.
  LinuxDevice device({.env = From({{"XDG_DATA_HOME", folder.string()}}),
                      .capture_next_frame = [&asked](const auto& p) { asked.push_back(p); }});
  EXPECT_TRUE(device.CaptureScreenshot("wqx_screenshot.png"));
  for (const char* bad :
       {"../escape.png", "/tmp/x.png", "sub/x.png", ".png", ".hidden.png", "shot.jpg", ""}) {
    EXPECT_FALSE(device.CaptureScreenshot(bad)) << bad;
  }
  // One entry means none of the refused names reached the capture hook.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], folder / "brimblow" / "wqx_screenshot.png");
}

TEST(HeadlessDevice, RecordsRequestsAndAnswersSharesOnPoll) {
  int quits = 0;
  HeadlessDevice device([&quits] { ++quits; });
  EXPECT_TRUE(device.OpenUrl("https://example.org"));
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  device.Vibrate();
  EXPECT_TRUE(device.CaptureScreenshot("wqx_screenshot.png"));
  std::vector<ShareResult> results;
  // Set before Share(), this is the answer the callback gets.
  device.share_result = ShareResult::kFailed;
  device.Share({"hi", "x.png"}, [&results](ShareResult r) { results.push_back(r); });
  // The callback must wait for Poll(), so callers cannot rely on an answer inside Share().
  EXPECT_TRUE(results.empty());
  device.Poll();
  device.Quit();
  EXPECT_EQ(device.opened_urls, std::vector<std::string>{"https://example.org"});
  EXPECT_EQ(device.refused_urls, std::vector<std::string>{"file:///etc/passwd"});
  EXPECT_EQ(device.vibrations, 1);
  EXPECT_EQ(device.screenshots, std::vector<std::string>{"wqx_screenshot.png"});
  EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::kFailed});
  EXPECT_EQ(quits, 1);
  // No environment was given, yet the data folder must exist.
  EXPECT_TRUE(std::filesystem::is_directory(device.PersistentDataPath()));
}

}  // namespace
}  // namespace engine
