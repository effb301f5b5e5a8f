// The desktop's share sheet with a picture held in memory (the game's logo):
// the picture is written as a PNG in the data folder and that file, holding
// the same pixels, is what the viewer opens; the text goes to the clipboard.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/device/linux/linux_device.h"
#include "platform/resources/texture_data.h"

namespace engine {
namespace {

std::filesystem::path FreshFolder() {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("brimblow-social-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data");
  return folder;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stand-in for xdg-open that notes its argument and exits with `code`.
std::filesystem::path FakeOpener(const std::filesystem::path& folder, int code) {
  const auto script = folder / ("opener" + std::to_string(code));
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (folder / "args.txt").string()
                        << "'\nexit " << code << "\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(DesktopShare, ALogoInMemoryIsWrittenAsAPictureAndOpened) {
  const auto folder = FreshFolder();
  std::string clipboard;
  std::vector<ShareResult> results;
  LinuxDevice device({.env = [&folder](const char* name) -> std::optional<std::string> {
                        if (std::string_view(name) == "XDG_DATA_HOME")
                          return (folder / "data").string();
                        return std::nullopt;
                      },
                      .opener = FakeOpener(folder, 0).string(),
                      .set_clipboard = [&clipboard](const std::string& t) { clipboard = t; }});

  TextureData logo{.name = "Logos/Icon",
                   .id = NextTextureId(),
                   .width = 2,
                   .height = 2,
                   .pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 0}};
  ShareRequest request;
  request.text = "Come and play";
  request.SetImageTexture(&logo);
  device.Share(request, [&results](ShareResult r) { results.push_back(r); });
  for (int i = 0; i < 500 && device.RunningChildren() > 0; ++i) {
    device.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  EXPECT_EQ(clipboard, "Come and play");
  EXPECT_EQ(results, std::vector<ShareResult>{ShareResult::kShared});
  const auto picture = folder / "data" / "brimblow" / "shared_picture.png";
  EXPECT_EQ(ReadAll(folder / "args.txt"), picture.string() + "\n");
  const std::string bytes = ReadAll(picture);
  const auto decoded = DecodePng(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "shared");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, logo.pixels);

  // A picture that cannot be written fails at once and starts nothing.
  TextureData empty{.name = "broken"};
  request.SetImageTexture(&empty);
  device.Share(request, [&results](ShareResult r) { results.push_back(r); });
  EXPECT_EQ(device.RunningChildren(), 0u);
  EXPECT_EQ(results, (std::vector<ShareResult>{ShareResult::kShared, ShareResult::kFailed}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
