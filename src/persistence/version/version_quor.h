// The version record: the application's name and code and its version
// numbers, with the version text shown on the loading screen.
#pragma once

#include <string>

namespace quor {

class VersionQUOR {
 public:
  int Major() const { return major_; }
  int Minor() const { return minor_; }
  int AppCode() const { return app_code_; }
  const std::string& Version() const { return version_; }
  const std::string& Name() const { return name_; }

  void UpdateApp(const std::string& name, int app_code, int month, int year_creation);
  // Stores the numbers and composes the text: "v. 1.59.3 - 2020" (the build
  // number is kept but not shown).
  void UpdateVersion(int major, int minor, int build, int revision, int year_current);

 private:
  int major_ = 0;
  int minor_ = 0;
  int build_ = 0;
  int revision_ = 0;
  std::string name_;
  int app_code_ = 0;
  std::string version_;
  int month_ = 12;
  int year_creation_ = 2017;
  int year_current_ = 2018;
  std::string date_;
};

}  // namespace quor
