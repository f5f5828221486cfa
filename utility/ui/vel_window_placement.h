// The placement of a framework window stored in the registry as the binary
// value "WindowPlacement" (the 44-byte window-placement record).
//
//   VelWindowPlacement placement(frame);
//   placement.Load(HKEY_CURRENT_USER, u"Software\\Orvane\\Workspace\\MainFrame");
//   ...
//   placement.Save(HKEY_CURRENT_USER, u"Software\\Orvane\\Workspace\\MainFrame");
#pragma once

#include "platform/registry/registry.h"
#include "utility/ui/vel_win_base.h"

class VelWindowPlacement {
 public:
  explicit VelWindowPlacement(VelWinBase& window) : m_window(window) {}
  // Writes the window's placement; when it cannot be read (no window) the
  // stored value is deleted and the result is false.
  bool Save(HKEY root, const WCHAR* path);
  // Applies a stored placement of exactly 44 bytes whose length field is
  // 44; false otherwise, the window unchanged.
  bool Load(HKEY root, const WCHAR* path);

  static bool Save(VelWinBase& window, HKEY root, const WCHAR* path) { return VelWindowPlacement(window).Save(root, path); }
  static bool Load(VelWinBase& window, HKEY root, const WCHAR* path) { return VelWindowPlacement(window).Load(root, path); }

 private:
  VelWinBase& m_window;
};
