/*
 * Records polylines and labels as copies and replays them with GDI calls. The Add methods take
 * points, text, font and position out of the caller's pointers, so those buffers need not last
 * until Flush, which only reads the lists. Black and white is settled when a polyline is added,
 * whereas clamping and the choice of pen wait until it is drawn. Each draw helper puts back the
 * objects it replaced in the DC before deleting its own.
 */
#include "viewer3d/src/printing/vel_vec_printing_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"

namespace {

constexpr COLORREF kLabelFill = RGB(200, 200, 200);
// Measuring and drawing share these flags, so the box fits the text; DT_NOPREFIX keeps an
// ampersand as a character instead of an underline mark.
constexpr UINT kLabelFormat = DT_NOPREFIX | DT_EXTERNALLEADING;

// 0..1 to 0..255, out-of-range values clamped (NaN is 0).
int ColourByte(double component) {
  // Written as a negation because every comparison with NaN is false: "component <= 0" would let
  // NaN through to the cast.
  if (!(component > 0)) return 0;
  return static_cast<int>(std::min(component, 1.0) * 255);
}

int PenStyleOf(int lineStyle) {
  if (lineStyle == 1) return PS_DASH;
  if (lineStyle == 2) return PS_DASHDOT;
  return PS_SOLID;
}

ks::wstring CutText(const WCHAR* text) {
  const ks::wstring_view view = ks::WView(text);
  return ks::wstring(view.substr(0, orbis3d::VelVecText::kMaxLength));
}

// A null position leaves the zeros of the new label, which places it at the origin.
void CopyPosition(const double* from, double (&to)[3]) {
  if (from) std::copy_n(from, 3, to);
}

}  // namespace

HRESULT Vel_VecPrintingEngine::AddPolyline(int pointCount, const double* points, const double* colour, int lineStyle,
                                           int lineWidth) {
  orbis3d::VelVecPolyline line;
  // A null pointer or a count below 1 gives an empty polyline that is still stored and counted;
  // DrawPolyline skips it. The cast widens the count before it is multiplied by 3.
  if (pointCount > 0 && points) line.points.assign(points, points + static_cast<size_t>(pointCount) * 3);
  line.lineStyle = lineStyle;
  line.lineWidth = lineWidth;
  // In black and white the polyline keeps its initial zeros, which are black. Changing the flag
  // later does not touch the lines already stored.
  if (colour && !blackAndWhite_) std::copy_n(colour, 3, line.colour);
  polylines_.push_back(std::move(line));
  ++polylineCount_;
  return S_OK;
}

HRESULT Vel_VecPrintingEngine::AddText(const WCHAR* text, const WCHAR* faceName, int height, const double* position) {
  orbis3d::VelVecText label;
  label.text = CutText(text);
  label.font.lfHeight = height;
  // At most 31 characters are copied into the zeroed array, so its last element stays the
  // terminator.
  const ks::wstring_view face = ks::WView(faceName).substr(0, LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), label.font.lfFaceName);
  CopyPosition(position, label.position);
  texts_.push_back(std::move(label));
  return S_OK;
}

HRESULT Vel_VecPrintingEngine::AddTextWithFont(const WCHAR* text, const LOGFONTW* font, const double* position) {
  orbis3d::VelVecText label;
  label.text = CutText(text);
  if (font) label.font = *font;
  // The caller's font may fill the whole array, so the last place is forced to zero.
  label.font.lfFaceName[LF_FACESIZE - 1] = 0;
  CopyPosition(position, label.position);
  texts_.push_back(std::move(label));
  return S_OK;
}

HRESULT Vel_VecPrintingEngine::SetScale(float scale) {
  scale_ = scale;
  return S_OK;
}

void Vel_VecPrintingEngine::Flush(HDC dc) {
  HDC target = dc ? dc : target_;
  if (!target) return;
  for (const auto& line : polylines_) DrawPolyline(target, line);
  for (const auto& label : texts_) DrawLabel(target, label);
}

void Vel_VecPrintingEngine::DrawPolyline(HDC dc, const orbis3d::VelVecPolyline& line) const {
  const size_t count = line.points.size() / 3;
  if (count == 0) return;
  std::vector<POINT> device(count);
  // Drops z and cuts fractions towards zero: (10.9, 50.2, 7) becomes the pixel (10, 50).
  for (size_t i = 0; i < count; ++i)
    device[i] = POINT{static_cast<LONG>(line.points[3 * i]), static_cast<LONG>(line.points[3 * i + 1])};
  HPEN pen = CreatePen(PenStyleOf(line.lineStyle), line.lineWidth,
                       RGB(ColourByte(line.colour[0]), ColourByte(line.colour[1]), ColourByte(line.colour[2])));
  if (!pen) return;
  HGDIOBJ old = SelectObject(dc, pen);
  // One stroke through the points: the segments GDI's move-and-line-to
  // steps draw, with a dash running on across the corners.
  if (count > 1) Polyline(dc, device.data(), static_cast<int>(count));
  // The pen must leave the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Vel_VecPrintingEngine::DrawLabel(HDC dc, const orbis3d::VelVecText& label) const {
  const int x = static_cast<int>(label.position[0]), y = static_cast<int>(label.position[1]);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HFONT font = CreateFontIndirectW(&label.font);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Without a font the label is drawn in the one the DC already has, and the null oldFont skips
  // the restoring step below.
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  // Only a starting box: the DT_CALCRECT call draws nothing and fits the box to the text in the
  // font just selected.
  RECT box{x - 3, y - 10, x + 5, y + 10};
  DrawTextW(dc, label.text.c_str(), -1, &box, DT_CALCRECT | kLabelFormat);
  // The frame comes first because Rectangle also fills its inside with the DC's brush. The grey
  // then covers only the text box, leaving a margin at the left, right and bottom; at the top it
  // covers the frame's edge, since both start at box.top.
  Rectangle(dc, box.left - 3, box.top, box.right + 8, box.bottom + 3);
  HBRUSH fill = CreateSolidBrush(kLabelFill);
  FillRect(dc, &box, fill);
  DeleteObject(fill);
  DrawTextW(dc, label.text.c_str(), -1, &box, kLabelFormat);
  if (oldFont) SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  if (font) DeleteObject(font);
  DeleteObject(pen);
}
