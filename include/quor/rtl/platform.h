// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <quor/export.h>

namespace quor {

// The few desktop services the engine and the controls call. Headless programs keep the
// silent defaults; the Qt layer installs real ones with SetPlatformServices. Texts are
// code page 1250.
class QUOR_EXPORT PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Screen cursor: crDefault is 0, the hourglass -11.
  virtual int ScreenCursor() const { return cursor_; }
  virtual void SetScreenCursor(int cursor) { cursor_ = cursor; }
  // A modal message; returns when the user has closed it.
  virtual void ShowMessage(const std::string& /*text*/) {}
  // A modal message that tells of an error (the error icon where the platform has one);
  // by default the plain message.
  virtual void ShowError(const std::string& text) { ShowMessage(text); }
  // A modal input prompt; false when the user cancelled. `value` holds the default on
  // entry and the answer on return.
  virtual bool InputQuery(const std::string& /*caption*/, const std::string& /*prompt*/,
                          std::string& /*value*/) { return false; }
  // The shell's "open" request for a file, a web address or a mail target.
  virtual bool ShellOpen(const std::string& /*target*/) { return false; }

 private:
  int cursor_ = 0;
};

inline constexpr int crDefault = 0;
inline constexpr int crHourGlass = -11;

QUOR_EXPORT PlatformServices& Platform();
// Installs `services` (not owned; nullptr restores the silent defaults).
QUOR_EXPORT void SetPlatformServices(PlatformServices* services);

// Sets the screen cursor for its lifetime and restores the previous one after.
class QUOR_EXPORT ScopedScreenCursor {
 public:
  explicit ScopedScreenCursor(int cursor) : saved_(Platform().ScreenCursor()) {
    Platform().SetScreenCursor(cursor);
  }
  ~ScopedScreenCursor() { Platform().SetScreenCursor(saved_); }

 private:
  int saved_;
};

}  // namespace quor
