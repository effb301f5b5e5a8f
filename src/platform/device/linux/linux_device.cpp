/*
 * Carries out the device services on a desktop by starting an opener program for addresses and
 * pictures and by keeping files in one data folder. OpenUrl and Share start the program through
 * Launch and add it to children_; Poll later collects its exit status and runs the share callback,
 * so it must be called regularly for those results to arrive. The folder and the identifier are
 * worked out at first use and then kept. The clipboard, frame capture and quitting go through
 * optional functions in def_, each tested before it is called.
 */
#include "platform/device/linux/linux_device.h"

#include <fcntl.h>
#include <nettle/hmac.h>
#include <spawn.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/resources/texture_data.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kDeviceIdMessage = "brimblow";
constexpr const char* kDeviceIdFile = "device-id";
// A picture shared from memory is written here before the viewer opens it;
// each share overwrites it.
constexpr const char* kSharedPictureFile = "shared_picture.png";

// Writes the high half of each byte first, so 0x0f becomes "0f" and the text is always twice as
// long as the input.
std::string Hex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

// A file that cannot be opened gives an empty string, which the identifier code treats as having
// no id.
std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return line;
}

// 16 bytes make 32 hex digits, the length DeviceUniqueIdentifier demands of a stored id.
std::string RandomId() {
  std::random_device random;
  std::array<uint8_t, 16> bytes{};
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(random());
  return Hex(bytes.data(), bytes.size());
}

}  // namespace

// The machine id serves as the HMAC key over a fixed message, so the result is stable for a
// machine without revealing the id itself. Surrounding white space is trimmed first, since a
// trailing line break would change the key. Blank input gives an empty string, the caller's cue to
// fall back. Half of the 32-byte digest is kept, giving 32 hex digits like a random id.
std::string DeviceIdFromMachineId(std::string_view machine_id) {
  const size_t first = machine_id.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = machine_id.find_last_not_of(" \t\r\n");
  const std::string_view id = machine_id.substr(first, last - first + 1);
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, id.size(), reinterpret_cast<const uint8_t*>(id.data()));
  hmac_sha256_update(&ctx, std::strlen(kDeviceIdMessage),
                     reinterpret_cast<const uint8_t*>(kDeviceIdMessage));
  std::array<uint8_t, SHA256_DIGEST_SIZE> digest{};
  hmac_sha256_digest(&ctx, digest.size(), digest.data());
  return Hex(digest.data(), 16);
}

LinuxDevice::LinuxDevice(LinuxDeviceDef def) : def_(std::move(def)) {
  // Calling an empty std::function throws, so a lookup is filled in here and the other methods use
  // it unchecked.
  if (!def_.env) def_.env = ProcessEnvironment();
}

LinuxDevice::~LinuxDevice() {
  // Programs still running (a viewer) keep running; reap what has finished.
  for (const Child& child : children_)
    ::waitpid(child.pid, nullptr, WNOHANG);
}

std::filesystem::path LinuxDevice::PersistentDataPath() {
  if (data_folder_.empty()) {
    const std::filesystem::path folder =
        def_.data_folder.empty() ? XdgDataFolder(def_.env) : def_.data_folder;
    if (folder.empty()) {
      Log("ERROR: no data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
      return {};
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      LogParts("ERROR: the data folder ", folder.string(), " cannot be created: ", error.message());
      return {};
    }
    // Stored only after the folder exists, so a failed call leaves the member empty and the next
    // call tries again.
    data_folder_ = folder;
  }
  return data_folder_;
}

std::string LinuxDevice::DeviceUniqueIdentifier() {
  if (!device_id_.empty()) return device_id_;
  device_id_ = DeviceIdFromMachineId(ReadFirstLine(def_.machine_id_path));
  if (!device_id_.empty()) return device_id_;
  // No machine id: a random one, kept with the saves so it stays the same.
  const std::filesystem::path folder = PersistentDataPath();
  // With no folder the file path stays empty too: nothing is read or written, and the random id
  // lasts only as long as this object.
  const std::filesystem::path file = folder.empty() ? folder : folder / kDeviceIdFile;
  if (!file.empty()) device_id_ = ReadFirstLine(file.string());
  // A missing or empty file fails this length test as well, so one check covers both a first run
  // and a damaged file.
  if (device_id_.size() != 32) {
    device_id_ = RandomId();
    if (!file.empty()) std::ofstream(file) << device_id_ << '\n';
    Log("WARNING: no machine id; this device got a new random identifier");
  }
  return device_id_;
}

std::string LinuxDevice::SystemLanguage() {
  return SystemLanguageFromEnvironment(def_.env);
}

pid_t LinuxDevice::Launch(const std::string& argument) {
  // The argument array needs writable char pointers, so both strings are copied into locals that
  // outlive the spawn call.
  std::string program = def_.opener;
  std::string arg = argument;
  char* argv[] = {program.data(), arg.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The helper must not read the game's input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  // Searches PATH for the program and passes the argument as a single word with no shell to
  // interpret it. The error number is the return value, not errno.
  const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    LogParts("WARNING: cannot start ", program, ": ", std::strerror(error));
    return -1;
  }
  return pid;
}

bool LinuxDevice::OpenUrl(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    LogParts("WARNING: not opening \"", address, "\": only http and https addresses");
    return false;
  }
  const pid_t pid = Launch(std::string(address));
  if (pid < 0) return false;
  // An empty callback: Poll still reaps the process and logs a failure, but has nobody to tell.
  children_.push_back({pid, {}});
  return true;
}

void LinuxDevice::Vibrate() {
  Log("Vibrate: this device has no vibration");
}

bool LinuxDevice::CaptureScreenshot(std::string_view file_name) {
  if (!IsSafeScreenshotName(file_name)) {
    LogParts("WARNING: screenshot name \"", file_name, "\" refused");
    return false;
  }
  const std::filesystem::path folder = PersistentDataPath();
  if (folder.empty() || !def_.capture_next_frame) {
    Log("WARNING: no screenshot: nothing draws frames");
    return false;
  }
  // Only asks for the capture; true means the request was passed on, not that a file exists yet.
  def_.capture_next_frame(folder / std::string(file_name));
  return true;
}

void LinuxDevice::Share(const ShareRequest& request, ShareCallback done) {
  // The desktop's share sheet: the text goes to the clipboard, the picture
  // opens in the default viewer, from where the player passes it on. There
  // is no pop-over to place, so the anchor is not used.
  if (def_.set_clipboard) def_.set_clipboard(request.text);
  std::filesystem::path picture = request.image;
  if (picture.empty() && request.texture) picture = WriteSharedTexture(*request.texture);
  // Tests the request rather than the local path: a texture that could not be written leaves the
  // path empty, and must end as a failure below, not as a successful share of text alone.
  if (!request.HasImage()) {
    if (done) done(def_.set_clipboard ? ShareResult::kShared : ShareResult::kFailed);
    return;
  }
  std::error_code error;
  // The error_code overload reports trouble as false instead of throwing.
  if (picture.empty() || !std::filesystem::is_regular_file(picture, error)) {
    LogParts("WARNING: nothing to share: ", picture.string(), " is missing");
    if (done) done(ShareResult::kFailed);
    return;
  }
  const pid_t pid = Launch(picture.string());
  if (pid < 0) {
    if (done) done(ShareResult::kFailed);
    return;
  }
  // The callback moves into the list and runs from Poll once the opener exits; every earlier
  // return has already answered it.
  children_.push_back({pid, std::move(done)});
}

std::filesystem::path LinuxDevice::WriteSharedTexture(const TextureData& texture) {
  const std::filesystem::path folder = PersistentDataPath();
  // Widened before multiplying so large sizes do not overflow int. At four bytes a pixel, 100 by
  // 50 needs 20000 bytes.
  const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  // The order matters: the sizes are proved positive before the byte count is relied on, and
  // EnsurePixels runs before the pixel buffer is measured.
  if (folder.empty() || texture.width <= 0 || texture.height <= 0 || !texture.EnsurePixels() ||
      texture.pixels.size() < bytes) {
    LogParts("WARNING: the picture \"", texture.name, "\" cannot be shared");
    return {};
  }
  const std::filesystem::path file = folder / kSharedPictureFile;
  if (stbi_write_png(file.c_str(), texture.width, texture.height, 4, texture.pixels.data(),
                     texture.width * 4) == 0) {
    LogParts("WARNING: cannot write ", file.string());
    return {};
  }
  return file;
}

void LinuxDevice::Quit() {
  if (def_.quit) def_.quit();
}

void LinuxDevice::Poll() {
  // The index advances only past a child that stays, because erasing shifts the next one into the
  // current slot.
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    const pid_t done = ::waitpid(children_[i].pid, &status, WNOHANG);
    // Zero means still running, and an interrupted call is simply repeated at the next Poll.
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    // Taken out of the list before its callback runs, since that callback may call Share and grow
    // children_, which would invalidate a reference into it.
    Child child = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    // The exit code has meaning only after a normal exit, so a process ended by a signal, or one
    // waitpid could not report on, counts as failed.
    const bool ok = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) LogParts("WARNING: ", def_.opener, " did not open the file or address");
    if (child.done) child.done(ok ? ShareResult::kShared : ShareResult::kFailed);
  }
}

}  // namespace engine
