/*
 * Draws and measures text on a DC with the face of its selected font. Each entry point looks up
 * the DC and face, fails when either is missing, turns the text into its shown form and measures
 * that form. Drawing ends in Paint, which records the text, draws glyphs on a vector surface, or
 * blends a coverage mask into pixels.
 */
#include "platform/gdi/text.h"

#include <algorithm>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/vector_text.h"

namespace {

using namespace ks::gdi;

// A negative count means the text ends at its terminator; a null pointer gives an empty view
// whatever the count.
std::u16string_view TextOf(LPCWSTR text, int count) {
  if (!text) return {};
  return count < 0 ? ks::WView(text) : std::u16string_view(text, static_cast<size_t>(count));
}

// The shown text of a label: "&x" gives x, "&&" gives "&".
std::u16string StripPrefixes(std::u16string_view text) {
  std::u16string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // Steps onto the character after the ampersand, which is then copied even if it is an
    // ampersand: "a&&b" gives "a&b". A lone "&" at the end is dropped.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    shown += text[i];
  }
  return shown;
}

// Replaces one character with one, so "a\r\nb" keeps its length and gets two spaces.
std::u16string OneLine(std::u16string_view text) {
  std::u16string line(text);
  std::replace(line.begin(), line.end(), u'\r', u' ');
  std::replace(line.begin(), line.end(), u'\n', u' ');
  return line;
}

// Draws the text's lines with their top-left at (x, y) in the DC's text
// colour, over a background box when the mode is OPAQUE.
bool Paint(DcObject* dc, const FontFace* face, std::u16string_view text, int x, int y) {
  const TextExtent extent = face->Measure(text);
  // Nothing to draw counts as success, so DrawTextW still returns a line height for empty text.
  if (extent.width <= 0 || extent.height <= 0) return true;
  // Recording comes before BeginDraw, as a recorded call needs no cairo context.
  if (RecordingOf(dc)) {
    RecordText(*dc, text, x, y, face->Height());
    return true;
  }
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return false;
  // 2 is OPAQUE. The box is filled first so that the glyphs land on top of it.
  if (dc->bkMode == 2) {
    SetSourceColor(cr, dc->bkColor);
    cairo_rectangle(cr, x, y, extent.width, extent.height);
    cairo_fill(cr);
  }
  if (IsVectorSurface(dc->Surface())) {
    SetSourceColor(cr, dc->textColor);
    DrawVectorText(cr, *face, text, x, y);
    cairo_destroy(cr);
    return true;
  }
  // Cairo pads A8 rows to its own stride while the face fills tight rows, hence the copy row by
  // row. At a width of 5, row 1 starts at byte 5 of the coverage but at byte 8 of the mask.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, extent.width, extent.height);
  const int stride = cairo_image_surface_get_stride(mask);
  std::vector<uint8_t> coverage(static_cast<size_t>(extent.width) * extent.height, 0);
  face->Draw(text, coverage.data(), extent.width, extent.height, 0, 0);
  cairo_surface_flush(mask);
  unsigned char* rows = cairo_image_surface_get_data(mask);
  for (int row = 0; row < extent.height; ++row)
    std::copy_n(coverage.data() + static_cast<size_t>(row) * extent.width, extent.width, rows + row * stride);
  // Cairo has to be told that its pixels were changed directly, just as the flush was needed
  // before touching them.
  cairo_surface_mark_dirty(mask);
  SetSourceColor(cr, dc->textColor);
  cairo_mask_surface(cr, mask, x, y);
  cairo_surface_destroy(mask);
  cairo_destroy(cr);
  return true;
}

const FontFace* FaceOf(DcObject* dc) { return dc && dc->font ? dc->font->Face() : nullptr; }

}  // namespace

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  DcObject* found = FindDc(dc);
  const FontFace* face = FaceOf(found);
  if (!face) return FALSE;
  return Paint(found, face, OneLine(TextOf(text, count)), x, y) ? TRUE : FALSE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
  const FontFace* face = FaceOf(FindDc(dc));
  if (!face || !size) return FALSE;
  const std::u16string line = OneLine(TextOf(text, count));
  const TextExtent extent = face->Measure(line);
  size->cx = extent.width;
  // The height is the face's line height, not the measured one, so an empty string still reports a
  // full line.
  size->cy = face->Height();
  return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  DcObject* found = FindDc(dc);
  const FontFace* face = FaceOf(found);
  if (!face || !metrics) return FALSE;
  *metrics = TEXTMETRICW{};
  metrics->tmHeight = face->Height();
  metrics->tmAscent = face->Ascent();
  metrics->tmDescent = face->Descent();
  // The widths of "x" and "W" stand for the average and the maximum, and are kept at 1 or more so
  // that callers can divide by them.
  metrics->tmAveCharWidth = std::max(1, face->Measure(u"x").width);
  metrics->tmMaxCharWidth = std::max(1, face->Measure(u"W").width);
  // A weight of 0 in a LOGFONT means no preference, reported here as the normal 400.
  metrics->tmWeight = found->font->logFont.lfWeight ? found->font->logFont.lfWeight : 400;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = u'?';
  metrics->tmBreakChar = u' ';
  return TRUE;
}

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
  DcObject* found = FindDc(dc);
  const FontFace* face = FaceOf(found);
  if (!face || !rect) return 0;
  std::u16string shown(TextOf(text, count));
  if (!(format & DT_NOPREFIX)) shown = StripPrefixes(shown);
  if (format & DT_SINGLELINE) shown = OneLine(shown);
  const TextExtent extent = face->Measure(shown);
  const int height = std::max(extent.height, face->Height());
  // Measuring only: left and top stay, right and bottom move to fit the text, and nothing is
  // drawn.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + extent.width;
    rect->bottom = rect->top + height;
    return height;
  }
  int x = rect->left, y = rect->top;
  // With a rectangle from 10 to 110 and text 40 wide, x is 10 + (100 - 40) / 2 = 40. Text wider
  // than the rectangle starts left of it.
  if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - extent.width) / 2;
  else if (format & DT_RIGHT) x = rect->right - extent.width;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - height) / 2;
  else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) y = rect->bottom - height;
  return Paint(found, face, shown, x, y) ? height : 0;
}
