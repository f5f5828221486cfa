// The framework's texts: loaded by number from its resource module
// "KS3BaseRes.dll" (the data file <module folder>/<language id>/KS3BaseRes.ksres,
// utility/vel_resource_dll.h), each with the compiled-in English default
// that stands in when the module or the text is missing.
//
//   VelResModule texts(KS3_BaseResources::kFileName);
//   ks::wstring text = KS3_LoadText(texts, 1002, u"Component Initialization failed");
//   ks::wstring title = KS3_FormatText(texts, 129, u"%1 on %2", {name, host});
#pragma once

#include <initializer_list>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "utility/vel_res_module.h"

namespace KS3_BaseResources {
inline constexpr const WCHAR* kFileName = u"KS3BaseRes.dll";
}  // namespace KS3_BaseResources

// The module's text `id`; the default when the module is not loaded or has no such text.
ks::wstring KS3_LoadText(const VelResModule& module, UINT id, const WCHAR* defaultText);
// Text `id` (or the default) with %1, %2 ... filled by the inserts
// (message-format rules); the pattern itself when it does not format.
ks::wstring KS3_FormatText(const VelResModule& module, UINT id, const WCHAR* defaultFormat,
                           std::initializer_list<const WCHAR*> inserts);
