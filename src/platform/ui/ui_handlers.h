// The handlers a layout's buttons and toggles name. The game fills this at
// start-up (the HUD registers each public handler under its own name, such as
// "OnPanelSettings_ButtonLanguage"); a button binds to its named handler when
// it first starts, or at its first press, whichever comes first. A name that
// is not registered is logged once per button, when it tries to bind.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class UiHandlers {
 public:
  using Click = std::function<void()>;
  using Change = std::function<void(bool)>;

  // The table every button in the process binds from.
  static UiHandlers& Shared();

  void Add(std::string_view name, Click handler);
  void AddChange(std::string_view name, Change handler);
  const Click* FindClick(std::string_view name) const;
  const Change* FindChange(std::string_view name) const;
  bool Contains(std::string_view name) const;
  // Drops every handler (a test's reset, or a HUD going away).
  void Clear();

 private:
  std::map<std::string, Click, std::less<>> clicks_;
  std::map<std::string, Change, std::less<>> changes_;
};

}  // namespace engine
