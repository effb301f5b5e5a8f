/*
 * Fills the version record through two independent setters; the display text is composed once,
 * when the numbers arrive, so reading it later just returns the stored string.
 */
#include "persistence/version/version_quor.h"

namespace quor {

void VersionQUOR::UpdateApp(const std::string& name, int app_code, int month, int year_creation) {
  name_ = name;
  app_code_ = app_code;
  month_ = month;
  year_creation_ = year_creation;
}

void VersionQUOR::UpdateVersion(int major, int minor, int build, int revision, int year_current) {
  year_current_ = year_current;
  major_ = major;
  minor_ = minor;
  build_ = build;
  revision_ = revision;
  version_ = "v. " + std::to_string(major_) + "." + std::to_string(minor_) + "." +
             std::to_string(revision_) + " - " + std::to_string(year_current_);
}

}  // namespace quor
