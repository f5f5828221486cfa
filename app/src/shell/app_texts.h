// The main program's texts by number, from its language resource module
// ("KestraneRes.dll", the data file <program folder>/<language id>/KestraneRes.ksres),
// and the numbers its shell uses.
//
//   ks::wstring message = app.Texts().Format(kTextNoComponentForVerb, {verb});
#pragma once

#include <initializer_list>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace kestrane {

constexpr UINT kTextAddinLoading = 102;         // %1 the add-in's name
constexpr UINT kTextStarting = 103;
constexpr UINT kTextCheckingUpdates = 127;
constexpr UINT kTextPreparingStartPage = 128;
constexpr UINT kTextAddinSetupFailed = 541;
constexpr UINT kTextNoXmlServices = 1019;
constexpr UINT kTextStartFailed = 1026;
constexpr UINT kTextNoCommandBars = 1027;       // %1 the COM error's text
constexpr UINT kTextDocumentNotOpened = 1028;   // %1 the document argument
constexpr UINT kTextComponentNotCreated = 1031; // %1 the ProgID
constexpr UINT kTextNotAComponent = 1032;       // %1 the ProgID
constexpr UINT kTextNoComponentForVerb = 1039;  // %1 the verb
constexpr UINT kTextCopyFailed = 1040;          // %1 the system's reason
constexpr UINT kTextCopyPaths = 1046;           // %1 source, %2 target
constexpr UINT kTextFoldersTitle = 1047;
constexpr UINT kTextAddinFailed = 1048;        // %1 the system's text of the failure
constexpr UINT kTextAddinBroken = 1049;
// The keys of the frame (accelerators).
constexpr UINT kAcceleratorTable = 1048;

// A language module the program cannot run without: when it is missing
// the user sees "A required language dll cannot be loaded" with its path
// and the process ends with -1, unless the host set a hook of its own
// (VelSetMissingResourceHook), which then decides.
HMODULE LoadRequiredLanguageModule(LANGID language, const WCHAR* file);

class AppTexts {
 public:
  void SetModule(HMODULE module) { m_module = module; }
  HMODULE Module() const { return m_module; }
  // The text, empty when the module lacks it.
  ks::wstring Get(UINT id) const;
  // The text with %1, %2... filled in; the bare text when it has no inserts
  // to fill or cannot be formatted.
  ks::wstring Format(UINT id, std::initializer_list<const WCHAR*> inserts) const;

 private:
  HMODULE m_module = nullptr;
};

}  // namespace kestrane
