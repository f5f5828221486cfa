// The core's error texts and the filling of their "%s".
#include "viewer3d/src/events/orbis_error_codes.h"

#include <iterator>

namespace orbis3d {

namespace {

struct OrbisErrorRow {
  LONG code;
  const WCHAR* text;
};

constexpr OrbisErrorRow kOrbisErrorRows[] = {
    {kOrbisErrorNoRenderer, u"Kestrane cannot load an essential component (KSGraphics.dll)."},
    {kOrbisErrorNoKernel, u"Kestrane cannot load an essential component (Vantre2.dll)."},
    {kOrbisErrorNoImportManager, u"Kestrane cannot load an essential component (Tarn.dll)."},
    {kOrbisErrorComponents, u"Kestrane cannot load some essential components."},
    {kOrbisErrorViewportDetection, u"Exception error while detecting active viewport.\r\n%s"},
    {kOrbisErrorToolActivation, u"Exception: Tool cannot be activated.\r\n%s"},
    {kOrbisErrorDesktopOpen, u"Kestrane was unable to open the .3D in desktop mode."},
    {kOrbisErrorUrlOpen, u"Kestrane is unable to open the requested url."},
    {kOrbisErrorInsideBrowser, u"Operation not allowed inside the browser."},
};

}  // namespace

// Searches the rows in order. The text is a literal, so the pointer stays valid and is not the
// caller's to free.
const WCHAR* OrbisErrorText(LONG code) {
  for (const OrbisErrorRow& row : kOrbisErrorRows)
    if (row.code == code) return row.text;
  return nullptr;
}

// Plain text replacement: with the detail "Bad file", the two characters "%s" give way to those
// eight. One search is made, so a "%s" inside the detail stays as it is.
ks::wstring FormatOrbisError(LONG code, const WCHAR* detail) {
  const WCHAR* text = OrbisErrorText(code);
  if (!text) return {};
  ks::wstring formatted(text);
  const size_t at = formatted.find(u"%s");
  if (at != ks::wstring::npos) formatted.replace(at, 2, detail ? detail : u"");
  // In the table's texts "%s" stands last, so the cut takes the end of a long detail and keeps the
  // fixed sentence.
  if (formatted.size() > kOrbisErrorTextMax) formatted.resize(kOrbisErrorTextMax);
  return formatted;
}

}  // namespace orbis3d
