// A language resource module with compiled-in default texts: every text of
// the utility library's own dialogs shows in English when its module is
// missing.
//
//   VelResModule texts(u"VelWin32Res.dll");   // the UI language's module, if any
//   WCHAR caption[128];
//   texts.LoadString(caption, 128, 200, u"Details >>");
#pragma once

#include <initializer_list>

#include "platform/base/types.h"

class VelResModule {
 public:
  VelResModule() = default;
  // Loads the file for the process UI language (VelLoadLocalizedDll).
  explicit VelResModule(const WCHAR* fileName);
  explicit VelResModule(HMODULE module) : module_(module) {}

  // With a module: text `id` (empty when it has none). Without: the
  // default. Either cut to fit and terminated.
  void LoadString(WCHAR* target, DWORD length, UINT id, const WCHAR* defaultText) const;
  void LoadString(UINT id, WCHAR* target, DWORD length, const WCHAR* defaultText) const {
    LoadString(target, length, id, defaultText);
  }
  void LoadStringDefault(WCHAR* target, DWORD length, UINT id, const WCHAR* defaultText) const {
    LoadString(target, length, id, defaultText);
  }
  // The text (or default) with %1, %2 ... filled in; empty on a bad pattern.
  void LoadFormatted(WCHAR* target, DWORD length, UINT id, const WCHAR* defaultText,
                     std::initializer_list<const WCHAR*> inserts) const;

  HMODULE Handle() const { return module_; }
  bool IsLoaded() const { return module_ != nullptr; }

 private:
  HMODULE module_ = nullptr;
};
