// The comment lines of a printed page: file, document, date and time of
// printing and user, each in the header or footer slot (left, centre or
// right) its print options give it, at the corners and edges of the
// printable area.
#include <array>
#include <string>

#include "platform/base/date_format.h"
#include "platform/base/environment.h"
#include "platform/base/wintime.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "viewer3d/src/control/orbis.h"

namespace {

// Applied to each line and again to a slot's joined text.
constexpr size_t kMaxCommentLength = 255;
constexpr Gdiplus::REAL kCommentPoints = 10.0f;

ks::wstring Cut(ks::wstring text) {
  if (text.size() > kMaxCommentLength) text.resize(kMaxCommentLength);
  return text;
}

// Date and time come from one reading of the clock, so they can't fall on either side of midnight.
// LOCALE_NOUSEROVERRIDE takes the locale's own formats and passes over the user's changes to them.
ks::wstring PrintedOn() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  WCHAR date[128] = {}, time[128] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &now, nullptr, date, 128);
  GetTimeFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &now, nullptr, time, 128);
  return ks::wstring(u"Printed on: ") + date + u" " + time;
}

ks::wstring PrintedBy() {
  WCHAR user[256] = {};
  DWORD size = 256;
  // On failure the name is emptied and only the label is printed.
  if (!GetUserNameW(user, &size)) user[0] = 0;
  return ks::wstring(u"Printed by: ") + user;
}

// The face of the default GUI font (the system font's when it has none).
ks::wstring CommentFace() {
  for (int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT}) {
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(stock), sizeof font, &font) && font.lfFaceName[0]) return font.lfFaceName;
  }
  return {};
}

using Slots = std::array<std::array<ks::wstring, 3>, 2>;  // [location][justification]

// The getter is passed as a member pointer so that the four comments share these checks. Only
// VARIANT_TRUE itself shows a line; a plain 1 does not. The range test is needed because the
// options store any numbers they are given, and these index the array.
void Place(Slots& slots, IKSOrbisPrintOptions* options,
           HRESULT (STDMETHODCALLTYPE IKSOrbisPrintOptions::*get)(VARIANT_BOOL*, int*, int*), const ks::wstring& text) {
  VARIANT_BOOL show = VARIANT_FALSE;
  int location = -1, justification = -1;
  if (FAILED((options->*get)(&show, &location, &justification)) || show != VARIANT_TRUE) return;
  if (location < 0 || location > 1 || justification < 0 || justification > 2) return;
  ks::wstring& slot = slots[location][justification];
  // Lines given the same slot are joined in the order of the Place calls, as in "File: a,
  // Document: b", then cut again as a whole.
  slot = Cut(slot.empty() ? text : slot + u", " + text);
}

}  // namespace

void Orbis::DrawPrintComments(Gdiplus::Graphics& page, float pageWidth, float pageHeight, float marginX,
                              float marginY) {
  IKSOrbisPrintOptions* options = print_.options.Get();
  if (!options) return;
  Slots slots;
  Place(slots, options, &IKSOrbisPrintOptions::GetFilenameComment, Cut(u"File: " + print_.fileName));
  Place(slots, options, &IKSOrbisPrintOptions::GetDocnameComment, Cut(u"Document: " + print_.docName));
  Place(slots, options, &IKSOrbisPrintOptions::GetDateTimeComment, Cut(PrintedOn()));
  Place(slots, options, &IKSOrbisPrintOptions::GetUserComment, Cut(PrintedBy()));

  // Positions are in pixels while the font is sized in points, so the text keeps its printed size
  // at any resolution.
  page.SetPageUnit(Gdiplus::UnitPixel);
  page.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
  const ks::wstring face = CommentFace();
  Gdiplus::FontFamily named(face.c_str());
  // May point at named, which therefore has to outlive the font's construction. The generic family
  // is GDI+'s own shared object and must not be deleted.
  const Gdiplus::FontFamily* family =
      named.GetLastStatus() == Gdiplus::Ok ? &named : Gdiplus::FontFamily::GenericSansSerif();
  Gdiplus::Font font(family, kCommentPoints, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
  // A page 1000 wide with a margin of 50 gives 50, 500 and 950. Each anchor works with its
  // alignment below, so right-hand text ends at 950 and footer text ends above the bottom margin.
  const Gdiplus::REAL x[3] = {marginX, pageWidth * 0.5f, pageWidth - marginX};
  const Gdiplus::REAL y[2] = {marginY, pageHeight - marginY};
  const Gdiplus::StringAlignment across[3] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                              Gdiplus::StringAlignmentFar};
  const Gdiplus::StringAlignment down[2] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentFar};
  for (int location = 0; location < 2; ++location) {
    for (int justification = 0; justification < 3; ++justification) {
      const ks::wstring& text = slots[location][justification];
      if (text.empty()) continue;
      Gdiplus::StringFormat format;
      format.SetAlignment(across[justification]);
      format.SetLineAlignment(down[location]);
      // A layout rectangle of zero size acts as a point: the text is neither wrapped nor clipped,
      // and the format aligns it about that point.
      page.DrawString(text.c_str(), -1, &font, Gdiplus::RectF{x[justification], y[location], 0, 0}, &format, &black);
    }
  }
}
