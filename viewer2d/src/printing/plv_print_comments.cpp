// The comment lines of a printed page: file, document, date and time of
// printing, user and scale, each in the slot (top or bottom; left, centre
// or right) its print options give it, joined by ", " where several share
// a slot, at the corners and edge centres of the printable area.
#include "viewer2d/src/printing/plv_print_comments.h"

#include <array>
#include <string>

#include "platform/base/date_format.h"
#include "platform/base/environment.h"
#include "platform/base/wintime.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {

constexpr size_t kPlvMaxCommentLength = 255;
constexpr Gdiplus::REAL kPlvCommentPoints = 10.0f;

// Counts UTF-16 units, without the terminator.
std::u16string PlvCutComment(std::u16string text) {
  if (text.size() > kPlvMaxCommentLength) text.resize(kPlvMaxCommentLength);
  return text;
}

std::u16string PlvPrintedOn() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // Zeroed, so a formatting call that fails leaves an empty string to append.
  WCHAR date[128] = {}, time[128] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &now, nullptr, date, 128);
  GetTimeFormatW(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, &now, nullptr, time, 128);
  return std::u16string(u"Printed on: ") + date + u" " + time;
}

std::u16string PlvPrintedBy() {
  WCHAR user[256] = {};
  DWORD size = 256;
  if (!GetUserNameW(user, &size)) user[0] = 0;
  return std::u16string(u"Printed by: ") + user;
}

// Takes the first stock font that reports a face name; if neither does, the empty result leaves
// the choice to PlvCommentFont's fallback.
std::u16string PlvCommentFace() {
  for (int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT}) {
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(stock), sizeof font, &font) && font.lfFaceName[0]) return font.lfFaceName;
  }
  return {};
}

using PlvCommentSlots = std::array<std::array<std::u16string, 3>, 2>;  // [location][justification]

// Adds one comment to its slot, with the getter passed as a member pointer so that all five
// comments share these checks.
void PlvPlaceComment(PlvCommentSlots& slots, IKSPloverPrintOptions* options,
                     HRESULT (STDMETHODCALLTYPE IKSPloverPrintOptions::*get)(VARIANT_BOOL*, int*, int*),
                     const std::u16string& text) {
  VARIANT_BOOL show = VARIANT_FALSE;
  // Starts out of range, so a getter that succeeds without filling these is still rejected below.
  int location = -1, justification = -1;
  if (FAILED((options->*get)(&show, &location, &justification)) || show != VARIANT_TRUE) return;
  if (location < 0 || location > 1 || justification < 0 || justification > 2) return;
  std::u16string& slot = slots[location][justification];
  // Cut again after joining, so the limit holds for the whole slot: texts of 200 and 100 units
  // join to 302 and keep 255, losing the end of the later one.
  slot = PlvCutComment(slot.empty() ? text : slot + u", " + text);
}

}  // namespace

std::unique_ptr<Gdiplus::Font> PlvCommentFont() {
  const std::u16string face = PlvCommentFace();
  Gdiplus::FontFamily named(face.c_str());
  // The generic family is GDI+'s own shared object and must not be deleted; `named` only has to
  // live until the Font is built.
  const Gdiplus::FontFamily* family =
      named.GetLastStatus() == Gdiplus::Ok ? &named : Gdiplus::FontFamily::GenericSansSerif();
  return std::make_unique<Gdiplus::Font>(family, kPlvCommentPoints, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
}

// Line spacing in pixels at the given resolution. PrintFitPage reserves its margins from this
// value, so a change of font or size also changes which pages fit.
float PlvCommentFontHeight(float dpi) { return PlvCommentFont()->GetHeight(dpi); }

void CPlover::DrawPrintComments(Gdiplus::Graphics& surface, float width, float height, float offsetX,
                                float offsetY, const std::u16string& scaleText) {
  IKSPloverPrintOptions* options = print_.options.Get();
  // Without options the page still prints, just with no comments.
  if (!options) return;
  PlvCommentSlots slots;
  // The order of these calls is the order of texts within a shared slot: with file and document
  // both at top left, the file comes first.
  PlvPlaceComment(slots, options, &IKSPloverPrintOptions::GetFilenameComment,
                  PlvCutComment(u"File: " + printFileName_));
  PlvPlaceComment(slots, options, &IKSPloverPrintOptions::GetDocnameComment,
                  PlvCutComment(u"Document: " + documentName_));
  PlvPlaceComment(slots, options, &IKSPloverPrintOptions::GetDateTimeComment, PlvCutComment(PlvPrintedOn()));
  PlvPlaceComment(slots, options, &IKSPloverPrintOptions::GetUserComment, PlvCutComment(PlvPrintedBy()));
  PlvPlaceComment(slots, options, &IKSPloverPrintOptions::GetScalingComment, PlvCutComment(u"Scaling: " + scaleText));

  const std::unique_ptr<Gdiplus::Font> font = PlvCommentFont();
  Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000u));
  // Anchors in physical sheet pixels; PrintToDC has already shifted the surface for a printer's
  // offset. A width of 5100 with an offset of 150 gives x = 150, 2550 and 4950.
  const Gdiplus::REAL x[3] = {offsetX, width / 2, width - offsetX};
  const Gdiplus::REAL y[2] = {offsetY, height - offsetY};
  const Gdiplus::StringAlignment across[3] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter,
                                              Gdiplus::StringAlignmentFar};
  // Top lines hang down from their anchor and bottom lines grow up from theirs, which keeps both
  // inside the vertical margins.
  const Gdiplus::StringAlignment down[2] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentFar};
  for (int location = 0; location < 2; ++location) {
    for (int justification = 0; justification < 3; ++justification) {
      const std::u16string& text = slots[location][justification];
      if (text.empty()) continue;
      Gdiplus::StringFormat format(0);
      format.SetAlignment(across[justification]);
      format.SetLineAlignment(down[location]);
      // A rectangle of zero size serves as a mere anchor point: GDI+ neither wraps nor clips the
      // text, and the alignments decide which way it extends.
      surface.DrawString(text.c_str(), -1, font.get(), Gdiplus::RectF{x[justification], y[location], 0, 0}, &format,
                         &black);
    }
  }
}

}  // namespace plover
