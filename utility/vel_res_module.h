// A language resource module with compiled-in default texts: every text of
// the utility library's own dialogs shows in English when its module is
// missing.
//
//   VelResModule texts(u"VelWin32Res.dll");   // the UI language's module, if any
//   WCHAR caption[128];
//   texts.LoadString(caption, 128, 200, u"Details >>");
#pragma once

#include <span>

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
  // The format `id` (the default format without a module) with %1, %2 ...
  // filled by the texts that follow (message-format rules), at most
  // length - 1 characters; empty on a bad format.
  //   texts.FormatString(title, 128, 129, u"%1 on %2", name, host);
  template <class... Inserts>
  void FormatString(WCHAR* buffer, DWORD length, UINT id, const WCHAR* defaultFormat, Inserts... inserts) const {
    const WCHAR* const list[] = {static_cast<const WCHAR*>(inserts)..., nullptr};
    FormatStringList(buffer, length, id, defaultFormat, std::span<const WCHAR* const>(list, sizeof...(Inserts)));
  }
  // The same with a ready list of inserts.
  void FormatStringList(WCHAR* buffer, DWORD length, UINT id, const WCHAR* defaultFormat,
                        std::span<const WCHAR* const> inserts) const;

  HMODULE Handle() const { return module_; }
  bool IsLoaded() const { return module_ != nullptr; }

 private:
  HMODULE module_ = nullptr;
};
