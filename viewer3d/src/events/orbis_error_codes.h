// The error codes the 3D control's core reports (0xC004xxxx, the control's
// module prefix) with their texts, and the formatting of the texts that
// carry a caught error's own text.
//
//   reporter.ReportError(orbis3d::kOrbisErrorNoRenderer);   // the text from the table
//   ks::wstring text = orbis3d::FormatOrbisError(orbis3d::kOrbisErrorViewportDetection, error.Text());
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

constexpr LONG OrbisCode(unsigned long code) { return static_cast<LONG>(code); }

inline constexpr LONG kOrbisErrorNoRenderer = OrbisCode(0xC00401FF);
inline constexpr LONG kOrbisErrorNoKernel = OrbisCode(0xC00401FE);
inline constexpr LONG kOrbisErrorNoImportManager = OrbisCode(0xC0040201);
inline constexpr LONG kOrbisErrorComponents = OrbisCode(0xC0040200);
inline constexpr LONG kOrbisErrorViewportDetection = OrbisCode(0xC004030C);  // "%s": the caught error
inline constexpr LONG kOrbisErrorToolActivation = OrbisCode(0xC00407EE);     // "%s": the caught error
inline constexpr LONG kOrbisErrorDesktopOpen = OrbisCode(0xC004028A);
inline constexpr LONG kOrbisErrorUrlOpen = OrbisCode(0xC0040294);
inline constexpr LONG kOrbisErrorInsideBrowser = OrbisCode(0xC004044C);

// The longest text an error carries once formatted.
inline constexpr size_t kOrbisErrorTextMax = 4095;

// The information messages of the core.
inline constexpr WCHAR kOrbisInitializationFailed[] = u"--- INITIALIZATION FAILED ---";
inline constexpr WCHAR kOrbisRendererUnavailable[] = u"KSGraphics feature not available";

// The table's text for a code, null for a code it does not hold.
const WCHAR* OrbisErrorText(LONG code);

// The code's text with "%s" replaced by detail (null: empty), cut at
// kOrbisErrorTextMax characters; the detail is never read as a format.
// Empty for a code the table does not hold.
ks::wstring FormatOrbisError(LONG code, const WCHAR* detail = nullptr);

}  // namespace orbis3d
