/*
 * Writes a drawing to a metafile twice: as EMF+ records in the caller's floating-point units, and
 * as plain EMF records in scaled integer coordinates for readers without EMF+. On the EMF+ side
 * pens, brushes, fonts and images go into numbered slots, and an object is written again only when
 * its bytes differ from what its slot holds. On the plain side one pen, brush and font are
 * current, each remembered by a key. Open comes first and Close last, and world_ follows the
 * transform calls so that both sides place shapes alike. Drawing methods share the scratch buffers
 * data_ and points_, so a nested drawing call overwrites them.
 */
#include "platform/gdiplus/src/emfplus_recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/base/screen_metrics.h"
#include "platform/gdi/line_caps.h"

namespace Gdiplus {

namespace emf = ks::emf;
namespace emfplus = ks::emfplus;

namespace {

constexpr emf::SizeL kScreenPixels{1280, 1024};
// Two coordinates clamped to opposite ends of this range differ by 2^31 - 2, which still fits an
// int32_t.
constexpr double kLogicalLimit = 1073741823.0;  // 2^30 - 1

// Derives the size from the pixel density the rest of the program uses, so the pixel and
// millimetre sizes handed to the writer agree. At 4 pixels a millimetre, 1280 by 1024 gives 320 by
// 256.
emf::SizeL ScreenMillimeters() {
  const float perMm = ks::ScreenPixelsPerMillimetre();
  return {static_cast<int32_t>(std::lround(kScreenPixels.cx / perMm)),
          static_cast<int32_t>(std::lround(kScreenPixels.cy / perMm))};
}

COLORREF ColourRef(const Color& c) { return RGB(c.GetR(), c.GetG(), c.GetB()); }

// Appends the bytes and fills up with zeros to a multiple of four, so that the next field starts
// aligned. With 8 bytes held and 5 added the buffer ends at 16, the last three being zero. A size
// of zero skips the copy, so data may then be null.
void PutBytes(std::vector<uint8_t>& out, const void* data, size_t size) {
  const size_t at = out.size(), end = (at + size + 3) & ~size_t(3);
  // Grows to at least double: reserving just the needed size would reallocate at nearly every
  // small field.
  if (out.capacity() < end) out.reserve(std::max<size_t>(end, 2 * out.capacity() + 64));
  out.resize(end, 0);
  if (size) std::memcpy(out.data() + at, data, size);
}

// Copies the value as it lies in memory, so T must be a plain type without pointers or padding.
// The assertion keeps PutBytes from slipping filler between two fields.
template <class T>
void Put(std::vector<uint8_t>& out, const T& value) {
  static_assert(sizeof(T) % 4 == 0);
  PutBytes(out, &value, sizeof(T));
}

// Anything that is not a hatch is cast to SolidBrush, so a further brush type needs a branch of
// its own here before it may be passed in. PenObject uses this too, for the brush that ends a pen.
void PutBrush(std::vector<uint8_t>& out, const Brush& brush) {
  Put(out, emfplus::kVersion);
  if (brush.GetType() == BrushTypeHatchFill) {
    const auto& h = static_cast<const HatchBrush&>(brush);
    Put(out, uint32_t{emfplus::kBrushHatch});
    Put(out, uint32_t(h.GetHatchStyle()));
    Put(out, h.GetForegroundColor().GetValue());
    Put(out, h.GetBackgroundColor().GetValue());
  } else {
    Put(out, uint32_t{emfplus::kBrushSolid});
    Put(out, static_cast<const SolidBrush&>(brush).GetColor().GetValue());
  }
}

// 8 by 8 patterns of the hatch styles, rows top-down, the most significant
// bit leftmost (for the plain EMF fallback of the styles GDI lacks).
constexpr uint8_t kHatchRows[HatchStyleTotal][8] = {
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                                // horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},           // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},           // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},           // backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},           // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},           // diagonal cross
    {0x80, 0, 0, 0, 0x08, 0, 0, 0},                             // 5 %
    {0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0},                       // 10 %
    {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0},                       // 20 %
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},           // 25 %
    {0x8A, 0x44, 0xA8, 0x11, 0x8A, 0x44, 0xA8, 0x11},           // 30 %
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11},           // 40 %
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},           // 50 %
    {0xAA, 0x77, 0xAA, 0xDD, 0xAA, 0x77, 0xAA, 0xDD},           // 60 %
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55},           // 70 %
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},           // 75 %
    {0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE},           // 80 %
    {0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF, 0x7F},           // 90 %
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},           // light downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},           // light upward diagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99},           // dark downward diagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99},           // dark upward diagonal
    {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83},           // wide downward diagonal
    {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1},           // wide upward diagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},           // light vertical
    {0xFF, 0, 0, 0, 0xFF, 0, 0, 0},                             // light horizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},           // narrow vertical
    {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0},                       // narrow horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},           // dark vertical
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},                       // dark horizontal
    {0x88, 0x44, 0x22, 0x11, 0, 0, 0, 0},                       // dashed downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0, 0, 0, 0},                       // dashed upward diagonal
    {0xF0, 0, 0, 0, 0x0F, 0, 0, 0},                             // dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08},           // dashed vertical
    {0x80, 0x04, 0x40, 0x02, 0x20, 0x01, 0x10, 0x08},           // small confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D},           // large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},           // zig zag
    {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03},           // wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81},           // diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},           // horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51},           // weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0},           // plaid
    {0x80, 0x40, 0x80, 0x00, 0x08, 0x04, 0x08, 0x00},           // divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},           // dotted grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00},           // dotted diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01},           // shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99},           // trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8},           // sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},           // small grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99},           // small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},           // large checker board
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01},           // outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00},           // solid diamond
};

// GDI+ named dash styles in multiples of the width.
std::vector<float> NamedDashes(DashStyle style) {
  // Solid and custom styles both give an empty list. SelectPen takes a custom pattern from the pen
  // itself and reads an empty list as a solid line.
  switch (style) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    default: return {};
  }
}

// Converts the font's size to pixels at 96 to the inch: 12 points give 12 * 96 / 72 = 16. Units
// not listed pass through unchanged.
double EmPixels(const Font& font) {
  const double size = font.GetSize();
  switch (font.GetUnit()) {
    case UnitPoint: return size * 96.0 / 72.0;
    case UnitInch: return size * 96.0;
    case UnitDocument: return size * 96.0 / 300.0;
    case UnitMillimeter: return size * 96.0 / 25.4;
    default: return size;
  }
}

}  // namespace

// A null path records into memory instead of a file. With plusOnly the plain calls are still made
// everywhere, but the writer is told to drop their records.
bool EmfPlusRecording::Open(const std::string* path, const RectF* frame, std::u16string_view description,
                            bool plusOnly) {
  emf::RectL fixed;
  if (frame) {
    // The casts cut towards zero, and the far edges are summed before the cut: X = 0.6 with Width
    // = 10.6 gives left 0 and right 11, not 10.
    fixed = {static_cast<int32_t>(frame->X), static_cast<int32_t>(frame->Y),
             static_cast<int32_t>(frame->X + frame->Width), static_cast<int32_t>(frame->Y + frame->Height)};
  }
  const emf::RectL* kept = frame ? &fixed : nullptr;
  inMemory_ = path == nullptr;
  const bool opened = path ? writer_.Open(*path, kScreenPixels, ScreenMillimeters(), kept, description)
                           : writer_.OpenMemory(kScreenPixels, ScreenMillimeters(), kept, description);
  if (!opened) return false;
  emfplus::HeaderData header;
  data_.clear();
  Put(data_, header);
  // The EMF+ header goes out ahead of the other records made here. The dual flag announces that
  // plain records describe the same drawing, so it is left off when they are dropped.
  writer_.EmfPlus(emfplus::kHeader, plusOnly ? 0 : emfplus::kFlagDual, data_);
  // The fallback still runs, for the bounds of what is drawn.
  plusOnly_ = plusOnly;
  // Set before the state values below, so that in an EMF+ only file those plain records are
  // dropped as well.
  writer_.DropPlainRecords(plusOnly);
  // The fallback depends on these three values: hatch gaps stay see-through, crossing outlines
  // fill alternately, and String passes baseline positions to TextOut.
  writer_.Value(emf::kSetBkMode, emf::kBkTransparent);
  writer_.Value(emf::kSetPolyFillMode, emf::kFillAlternate);
  writer_.Value(emf::kSetTextAlign, emf::kTextAlignBaseline);
  // Multiplying by the identity leaves world_ as it is, but writes the plain transform that scales
  // Logical's enlarged coordinates back down. Without it shapes would come out kLogicalPerUnit
  // times too large until the first transform call.
  Transformed({1, 0, 0, 1, 0, 0}, true);
  return writer_.ok();
}

bool EmfPlusRecording::Close() {
  // A stock pen is selected before the recorded one is deleted, because GDI does not delete an
  // object that is still selected. Stock objects are not ours to delete.
  if (pen_ != emf::kStockBlackPen && pen_ != emf::kStockNullPen) {
    writer_.SelectObject(emf::kStockBlackPen);
    writer_.DeleteObject(pen_);
  }
  if (!emf::IsStockObject(brush_)) {
    writer_.SelectObject(emf::kStockNullBrush);
    writer_.DeleteObject(brush_);
  }
  if (font_) writer_.DeleteObject(font_);
  // The EMF+ end of file comes right before the EMF one.
  writer_.EmfPlus(emfplus::kEndOfFile, 0, {});
  return writer_.Close();
}

void EmfPlusRecording::Plus(uint16_t type, uint16_t flags, const std::vector<uint8_t>& data) {
  writer_.EmfPlus(type, flags, data);
}

// Puts an object into its slot and returns the slot's number, by which draw records name it. Two
// lines drawn with an equal pen thus cost one object record and two draw records. A different
// object replaces the slot's content, so the record using it has to be written before the slot is
// filled again.
uint8_t EmfPlusRecording::Object(Slot slot, uint16_t type, const std::vector<uint8_t>& bytes) {
  if (!slotValid_[slot] || slots_[slot] != bytes) {
    writer_.EmfPlus(emfplus::kObject, static_cast<uint16_t>((type << 8) | slot), bytes);
    // The slot keeps a full copy for the next comparison; for a picture that means all its pixel
    // bytes stay in memory.
    slots_[slot] = bytes;
    slotValid_[slot] = true;
  }
  return slot;
}

// Lays the pen out as flags, unit and width, then just those optional fields whose flag is set,
// then its colour as a solid brush. A solid pen with flat caps has no optional fields at all.
uint8_t EmfPlusRecording::PenObject(const Pen& pen) {
  std::vector<uint8_t> b;
  b.reserve(96);
  Put(b, emfplus::kVersion);
  Put(b, uint32_t{0});
  uint32_t flags = 0;
  // An arrow cap ends the line flat: its head is recorded as a shape of its
  // own (ArrowHeads), which every reader draws.
  const LineCap start = pen.StartArrow() ? LineCapFlat : pen.GetStartCap();
  const LineCap end = pen.EndArrow() ? LineCapFlat : pen.GetEndCap();
  if (start != LineCapFlat) flags |= emfplus::kPenStartCap;
  if (end != LineCapFlat) flags |= emfplus::kPenEndCap;
  if (pen.GetDashStyle() != DashStyleSolid) flags |= emfplus::kPenLineStyle;
  // The pattern flag needs a non-empty pattern, so a count of zero is not written.
  if (pen.GetDashStyle() == DashStyleCustom && !pen.DashPattern().empty()) flags |= emfplus::kPenDashedLine;
  Put(b, flags);
  Put(b, uint32_t{UnitWorld});
  Put(b, pen.GetWidth());
  // A reader finds the optional fields by the flags alone, so these tests have to match the flags
  // and keep this order. A round start cap with the custom pattern {3, 1} gives the cap, the
  // style, the count 2, then 3 and 1.
  if (flags & emfplus::kPenStartCap) Put(b, int32_t(start));
  if (flags & emfplus::kPenEndCap) Put(b, int32_t(end));
  if (flags & emfplus::kPenLineStyle) Put(b, int32_t(pen.GetDashStyle()));
  if (flags & emfplus::kPenDashedLine) {
    Put(b, uint32_t(pen.DashPattern().size()));
    for (float d : pen.DashPattern()) Put(b, d);
  }
  PutBrush(b, SolidBrush(pen.GetColor()));
  return Object(kPenSlot, emfplus::kObjectPen, b);
}

// A solid colour travels inside the draw record itself, marked by a flag; a hatch becomes an
// object and its slot number is returned. The flag is added with OR because callers may already
// hold a path or font number in flags. Call this before writing the draw record, since it may
// write an object record first.
uint32_t EmfPlusRecording::BrushField(const Brush& brush, uint16_t& flags) {
  if (brush.GetType() == BrushTypeSolidColor) {
    flags |= emfplus::kFlagBrushIsColor;
    return static_cast<const SolidBrush&>(brush).GetColor().GetValue();
  }
  std::vector<uint8_t> b;
  PutBrush(b, brush);
  return Object(kBrushSlot, emfplus::kObjectBrush, b);
}

// ---- the fallback's objects and coordinates ------------------------------

emf::PointL EmfPlusRecording::Logical(double x, double y) const {
  // Clamped before rounding, as a value beyond int32_t could not be converted.
  const auto v = [](double c) {
    return static_cast<int32_t>(std::lround(std::clamp(c * kLogicalPerUnit, -kLogicalLimit, kLogicalLimit)));
  };
  return {v(x), v(y)};
}

// Converts both corners instead of a corner and a size, so boxes sharing an edge round it to the
// same coordinate. The sums are made in double to keep small widths at large offsets. A negative
// width or height comes out as swapped corners.
emf::RectL EmfPlusRecording::LogicalBox(const RectF& box) const {
  const emf::PointL a = Logical(box.X, box.Y), b = Logical(double(box.X) + box.Width, double(box.Y) + box.Height);
  return {a.x, a.y, b.x, b.y};
}

// Makes the given pen current on the plain side, creating an object only when the key of style,
// width, colour and dash lengths changes. A null or fully transparent pen selects the stock null
// pen. Any other alpha is drawn opaque, since a COLORREF carries none.
void EmfPlusRecording::SelectPen(const Pen* pen) {
  std::vector<uint32_t> key;
  if (pen && pen->GetColor().GetA() != 0) {
    const double width = double(pen->GetWidth()) * kLogicalPerUnit;
    // Pens thinner than one logical unit become cosmetic ones: width 0 in the key, no cap style,
    // and dashes counted in single units.
    const bool geometric = width >= 1.0;
    std::vector<float> dashes =
        pen->GetDashStyle() == DashStyleCustom ? pen->DashPattern() : NamedDashes(pen->GetDashStyle());
    uint32_t style = dashes.empty() ? emf::kPenSolid : emf::kPenUserStyle;
    if (geometric) {
      style |= emf::kPenGeometric;
      // A GDI pen has one cap style for both ends, so the start cap decides.
      const LineCap cap = pen->GetStartCap();
      style |= cap == LineCapRound || cap == LineCapRoundAnchor ? emf::kPenEndcapRound
               : cap == LineCapSquare || cap == LineCapSquareAnchor ? emf::kPenEndcapSquare
                                                                    : emf::kPenEndcapFlat;
    }
    key = {style, geometric ? static_cast<uint32_t>(std::min(width, kLogicalLimit)) : 0u,
           ColourRef(pen->GetColor())};
    // Dash lengths are multiples of the pen width in GDI+ but absolute in the EMF pen. With a
    // logical width of 40, dash-dot {3, 1, 1, 1} becomes 120, 40, 40, 40. The lower bound of 1
    // keeps a short dash from rounding to nothing.
    const double unit = geometric ? width : 1.0;
    for (float d : dashes) key.push_back(static_cast<uint32_t>(std::clamp(std::lround(d * unit), 1L, 1L << 30)));
  }
  if (key.empty()) {
    if (pen_ == emf::kStockNullPen) return;
    writer_.SelectObject(emf::kStockNullPen);
    // Deleted after the null pen took its place, as a selected object cannot be deleted.
    if (pen_ != emf::kStockBlackPen) writer_.DeleteObject(pen_);
    pen_ = emf::kStockNullPen;
    // The key is forgotten along with its object, so that the same pen asked for again is created
    // anew and not mistaken for the current one.
    penKey_.clear();
    return;
  }
  if (key == penKey_) return;
  // The first three entries are style, width and colour; whatever follows is the dash list, empty
  // for a solid line.
  const uint32_t made =
      writer_.ExtCreatePen(key[0], key[1], key[2], std::span<const uint32_t>(key).subspan(3));
  writer_.SelectObject(made);
  if (pen_ != emf::kStockBlackPen && pen_ != emf::kStockNullPen) writer_.DeleteObject(pen_);
  pen_ = made;
  penKey_ = std::move(key);
}

// Works as SelectPen does, with the first key entry telling solid (0) from hatched (1). A null
// brush or a fully clear solid one leaves the key empty and selects the stock null brush; a
// hatch's alpha is not looked at.
void EmfPlusRecording::SelectBrush(const Brush* brush) {
  std::vector<uint32_t> key;
  if (brush && brush->GetType() == BrushTypeSolidColor) {
    const Color c = static_cast<const SolidBrush*>(brush)->GetColor();
    if (c.GetA() != 0) key = {0, ColourRef(c)};
  } else if (brush) {
    const auto* h = static_cast<const HatchBrush*>(brush);
    key = {1, ColourRef(h->GetForegroundColor()), ColourRef(h->GetBackgroundColor()), uint32_t(h->GetHatchStyle())};
  }
  if (key.empty()) {
    if (brush_ == emf::kStockNullBrush) return;
    writer_.SelectObject(emf::kStockNullBrush);
    if (!emf::IsStockObject(brush_)) writer_.DeleteObject(brush_);
    brush_ = emf::kStockNullBrush;
    brushKey_.clear();
    return;
  }
  if (key == brushKey_) return;
  uint32_t made = 0;
  if (key[0] == 0) {
    made = writer_.CreateBrush({emf::kBrushSolid, key[1], 0});
  } else if (key[3] <= HatchStyleDiagonalCross) {
    // GDI's own hatches match GDI+'s first six; the background shows
    // through (transparent background mode).
    made = writer_.CreateBrush({emf::kBrushHatched, key[1], key[3]});
  } else {
    // The modulo keeps the index inside kHatchRows for a style past its end. Unlike GDI's own
    // hatches, the pattern brush is given both colours.
    made = writer_.CreatePatternBrush(kHatchRows[key[3] % HatchStyleTotal], key[1], key[2]);
  }
  writer_.SelectObject(made);
  if (!emf::IsStockObject(brush_)) writer_.DeleteObject(brush_);
  brush_ = made;
  brushKey_ = std::move(key);
}

// The whole font description serves as the key, so a change of size, weight, slant or family makes
// a new font object and nothing else does.
void EmfPlusRecording::SelectFont(const Font& font, double emUnits) {
  emf::ExtCreateFont f;
  // Negative on purpose: GDI reads a negative height as the em height, a positive one as the
  // taller cell height.
  f.height = -static_cast<int32_t>(std::lround(std::min(emUnits * kLogicalPerUnit, kLogicalLimit)));
  f.weight = (font.GetStyle() & FontStyleBold) ? 700 : 400;
  f.italic = (font.GetStyle() & FontStyleItalic) ? 1 : 0;
  const std::u16string& name = font.FamilyName();
  // Cut at 31 characters because GDI's face name holds 32 with its closing zero.
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 31), f.faceName);
  std::vector<uint32_t> key(sizeof(f) / 4);
  std::memcpy(key.data(), &f, sizeof(f));
  // font_ is zero until a first font is made, so an equal key alone does not prove that one is
  // selected.
  if (font_ && key == fontKey_) return;
  const uint32_t made = writer_.CreateFont(f);
  writer_.SelectObject(made);
  if (font_) writer_.DeleteObject(font_);
  font_ = made;
  fontKey_ = std::move(key);
}

// ---- state -----------------------------------------------------------------

void EmfPlusRecording::SetAntiAlias(SmoothingMode mode) {
  // Bit 0 says whether smoothing is on, and the mode itself sits above it: high quality, 2 in
  // GDI+, is written as 5. No plain record is made for this.
  const bool on = mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality;
  writer_.EmfPlus(emfplus::kSetAntiAliasMode, static_cast<uint16_t>((uint16_t(mode) << 1) | (on ? 1 : 0)), {});
}

void EmfPlusRecording::SetTextHint(TextRenderingHint hint) {
  writer_.EmfPlus(emfplus::kSetTextRenderingHint, static_cast<uint16_t>(hint), {});
}

// Multiplies op into world_ and writes the result for the plain side. Points are row vectors, so
// the left matrix acts first: appending applies op after the present transform, prepending before
// it. With a scale of 2 in place, a shift by 5 moves the drawing 5 when appended and 10 when
// prepended.
void EmfPlusRecording::Transformed(const double (&op)[6], bool append) {
  const double* a = append ? world_ : op;
  const double* b = append ? op : world_;
  // Computed into m first, because world_ is itself one of the factors.
  const double m[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                       a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                       a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  std::copy(m, m + 6, world_);
  // Only the four factors that multiply coordinates are divided, as Logical has already enlarged
  // those. The two offsets are added afterwards and stay whole. Were kLogicalPerUnit 16, x = 2.5
  // would be stored as 40 and multiplied by m[0] / 16.
  const double s = 1.0 / kLogicalPerUnit;
  writer_.SetWorldTransform({float(m[0] * s), float(m[1] * s), float(m[2] * s), float(m[3] * s), float(m[4]),
                             float(m[5])});
}

// The EMF+ side records the operation itself and the plain side the resulting matrix. Both have to
// get the same append choice, here and in Scale and Rotate, or the two drawings drift apart.
void EmfPlusRecording::Translate(double dx, double dy, bool append) {
  data_.clear();
  Put(data_, float(dx));
  Put(data_, float(dy));
  Plus(emfplus::kTranslateWorldTransform, append ? emfplus::kFlagAppend : 0, data_);
  Transformed({1, 0, 0, 1, dx, dy}, append);
}

void EmfPlusRecording::Scale(double sx, double sy, bool append) {
  data_.clear();
  Put(data_, float(sx));
  Put(data_, float(sy));
  Plus(emfplus::kScaleWorldTransform, append ? emfplus::kFlagAppend : 0, data_);
  Transformed({sx, 0, 0, sy, 0, 0}, append);
}

void EmfPlusRecording::Rotate(double degrees, bool append) {
  data_.clear();
  Put(data_, float(degrees));
  Plus(emfplus::kRotateWorldTransform, append ? emfplus::kFlagAppend : 0, data_);
  // The record takes degrees, the matrix needs radians. At 90 degrees the point (1, 0) goes to (0,
  // 1), which is clockwise on a page whose y runs down.
  const double r = degrees * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r);
  Transformed({c, s, -s, c, 0, 0}, append);
}

void EmfPlusRecording::Reset() {
  writer_.EmfPlus(emfplus::kResetWorldTransform, 0, {});
  std::fill(world_, world_ + 6, 0.0);
  world_[0] = world_[3] = 1;
  // world_ is already the identity here; this call is what writes it to the plain side.
  Transformed({1, 0, 0, 1, 0, 0}, true);
}

// ---- drawing ---------------------------------------------------------------

void EmfPlusRecording::Lines(const Pen& pen, const PointF* points, int count, bool closed) {
  const uint8_t id = PenObject(pen);
  data_.clear();
  data_.reserve(4 + size_t(count) * 8);
  Put(data_, uint32_t(count));
  PutBytes(data_, points, size_t(count) * sizeof(PointF));
  Plus(emfplus::kDrawLines, static_cast<uint16_t>(id | (closed ? emfplus::kFlagClosed : 0)), data_);
  SelectPen(&pen);
  // A plain polygon is filled with whatever brush is current, so an outline needs the null brush.
  // A polyline is not filled and leaves the brush alone.
  if (closed) SelectBrush(nullptr);
  points_.resize(size_t(count));
  for (int i = 0; i < count; ++i) points_[i] = Logical(points[i].X, points[i].Y);
  writer_.Poly(closed ? emf::kPolygon : emf::kPolyline, points_);
  // Comes last because the heads are drawn through Lines and FillPolygon, which reuse data_ and
  // points_. A closed figure has no ends to put heads on.
  if (!closed && count >= 2) ArrowHeads(pen, points, count);
}

// Draws the heads as shapes of their own, so both record kinds show them. The figure must be open
// and hold at least two points; Lines and Path check this before calling.
void EmfPlusRecording::ArrowHeads(const Pen& pen, const PointF* figure, int count) {
  if (!pen.StartArrow() && !pen.EndArrow()) return;
  // A fresh pen with just colour and width: it brings no arrows along, and the heads are drawn as
  // closed figures, so Lines does not come back here for them.
  Pen outline(pen.GetColor(), pen.GetWidth());
  const SolidBrush fill(pen.GetColor());
  const auto head = [&](const Pen::Arrow& arrow, PointF from, PointF tip) {
    const double w = pen.GetWidth();
    // Arrow sizes are multiples of the pen width: an arrow width of 3 on a pen 2 wide spans 6
    // units.
    const std::vector<ks::gdi::CapPoint> corners =
        ks::gdi::ArrowHeadCorners({from.X, from.Y}, {tip.X, tip.Y}, arrow.width * w, arrow.height * w, 0);
    if (corners.empty()) return;
    std::vector<PointF> points;
    for (const auto& c : corners) points.push_back({float(c.x), float(c.y)});
    if (arrow.filled)
      FillPolygon(fill, points.data(), int(points.size()));
    else
      Lines(outline, points.data(), int(points.size()), true);
  };
  // The neighbouring point gives the direction. On a Bezier figure that is the nearest control
  // point, so the head follows the curve's tangent.
  if (pen.StartArrow()) head(*pen.StartArrow(), figure[1], figure[0]);
  if (pen.EndArrow()) head(*pen.EndArrow(), figure[count - 2], figure[count - 1]);
}

void EmfPlusRecording::FillPolygon(const Brush& brush, const PointF* points, int count) {
  uint16_t flags = 0;
  // Fetched before data_ is filled, so that a hatch's object record precedes the polygon that
  // refers to it.
  const uint32_t field = BrushField(brush, flags);
  data_.clear();
  Put(data_, field);
  Put(data_, uint32_t(count));
  PutBytes(data_, points, size_t(count) * sizeof(PointF));
  Plus(emfplus::kFillPolygon, flags, data_);
  // The null pen keeps the plain polygon from getting an outline that the EMF+ fill does not have.
  SelectPen(nullptr);
  SelectBrush(&brush);
  points_.resize(size_t(count));
  for (int i = 0; i < count; ++i) points_[i] = Logical(points[i].X, points[i].Y);
  writer_.Poly(emf::kPolygon, points_);
}

void EmfPlusRecording::Arc(const Pen& pen, const RectF& box, float start, float sweep) {
  const uint8_t id = PenObject(pen);
  data_.clear();
  Put(data_, start);
  Put(data_, sweep);
  Put(data_, box);
  Plus(emfplus::kDrawArc, id, data_);
  // GDI runs counter-clockwise on the page: from the far end back to the start.
  const double cx = double(box.X) + box.Width / 2.0, cy = double(box.Y) + box.Height / 2.0;
  // GDI uses the radial points just for their direction from the centre, so they may lie beyond
  // the ellipse. The extra 1 keeps them off the centre when the box is empty.
  const double reach = std::max(box.Width, box.Height) + 1.0, deg = std::numbers::pi / 180.0;
  const auto radial = [&](double a) { return Logical(cx + reach * std::cos(a * deg), cy + reach * std::sin(a * deg)); };
  // For start 0 and sweep 90 this gives from 90, at the bottom, to 0, at the right. Start 90 with
  // sweep -90 names the same quarter and gives the same pair.
  const double from = sweep >= 0 ? start + double(sweep) : start, to = sweep >= 0 ? start : start + double(sweep);
  SelectPen(&pen);
  writer_.Arc(LogicalBox(box), radial(from), radial(to));
}

// EMF+ needs a fill record and an outline record, the fill first so that the outline lies on top.
// The plain Ellipse does both at once with the selected pen and brush, where null selects the
// stock null object.
void EmfPlusRecording::Ellipse(const Pen* pen, const Brush* brush, const RectF& box) {
  if (brush) {
    uint16_t flags = 0;
    const uint32_t field = BrushField(*brush, flags);
    data_.clear();
    Put(data_, field);
    Put(data_, box);
    Plus(emfplus::kFillEllipse, flags, data_);
  }
  if (pen) {
    const uint8_t id = PenObject(*pen);
    data_.clear();
    Put(data_, box);
    Plus(emfplus::kDrawEllipse, id, data_);
  }
  SelectPen(pen);
  SelectBrush(brush);
  writer_.Ellipse(LogicalBox(box));
}

// Stores the path once as an object that the fill and outline records both name, then replays its
// points as a plain GDI path. Types must run parallel to Points, one for each.
void EmfPlusRecording::Path(const Pen* pen, const Brush* brush, const GraphicsPath& path) {
  const auto& pts = path.Points();
  const auto& types = path.Types();
  std::vector<uint8_t> b;
  b.reserve(12 + pts.size() * 9 + 3);
  Put(b, emfplus::kVersion);
  Put(b, uint32_t(pts.size()));
  Put(b, uint32_t{0});
  PutBytes(b, pts.data(), pts.size() * sizeof(PointF));
  PutBytes(b, types.data(), types.size());
  const uint8_t id = Object(kPathSlot, emfplus::kObjectPath, b);
  if (brush) {
    // Starts with the path's slot number, to which BrushField may add the colour flag.
    uint16_t flags = id;
    const uint32_t field = BrushField(*brush, flags);
    data_.clear();
    Put(data_, field);
    Plus(emfplus::kFillPath, flags, data_);
  }
  if (pen) {
    const uint8_t penId = PenObject(*pen);
    data_.clear();
    // The flags already name the path here, so the pen's number goes into the data, unlike in
    // DrawLines.
    Put(data_, uint32_t(penId));
    Plus(emfplus::kDrawPath, id, data_);
  }
  // The fallback path: one move per figure, runs of lines and Beziers.
  SelectPen(pen);
  SelectBrush(brush);
  writer_.PathMark(emf::kBeginPath);
  for (size_t i = 0; i < pts.size();) {
    // The low three bits tell the kind of point; the closing mark lies outside them and is tested
    // apart.
    const uint8_t kind = types[i] & 0x07;
    if (kind == PathPointTypeStart) {
      const emf::PointL p = Logical(pts[i].X, pts[i].Y);
      writer_.MoveTo(p.x, p.y);
      if (types[i] & PathPointTypeCloseSubpath) writer_.PathMark(emf::kCloseFigure);
      ++i;
      continue;
    }
    points_.clear();
    size_t j = i;
    bool close = false;
    // Gathers points of one kind up to a change of kind or a closing point. Start, Line, closing
    // Line thus becomes a MoveTo, one polyline of two points and a CloseFigure.
    while (j < pts.size() && (types[j] & 0x07) == kind) {
      points_.push_back(Logical(pts[j].X, pts[j].Y));
      close = (types[j] & PathPointTypeCloseSubpath) != 0;
      ++j;
      if (close) break;
    }
    // Each Bezier takes three points, so an incomplete tail is dropped: 7 points become 6.
    if (kind == PathPointTypeBezier) points_.resize(points_.size() / 3 * 3);
    writer_.Poly(kind == PathPointTypeBezier ? emf::kPolyBezierTo : emf::kPolylineTo, points_);
    if (close) writer_.PathMark(emf::kCloseFigure);
    i = j;
  }
  writer_.PathMark(emf::kEndPath);
  // Stroking and filling covers a fill without a pen too, since SelectPen has then chosen the null
  // pen.
  writer_.DrawPath(brush ? emf::kStrokeAndFillPath : emf::kStrokePath);
  if (!pen) return;
  // A second pass for the arrow heads. It has to wait until the path is drawn, because ArrowHeads
  // writes records and selects objects of its own, which must not land between the path's begin
  // and end.
  for (size_t start = 0; start < pts.size();) {
    size_t end = start + 1;
    while (end < pts.size() && (types[end] & 0x07) != PathPointTypeStart) ++end;
    if (!(types[end - 1] & PathPointTypeCloseSubpath) && end - start >= 2)
      ArrowHeads(*pen, &pts[start], int(end - start));
    start = end;
  }
}

// The EMF+ record leaves the layout to the reader, while the fallback works out a baseline for
// each line itself. It splits at line feeds only and does not wrap text to the layout's width.
void EmfPlusRecording::String(std::u16string_view text, const Font& font, const RectF& layout,
                              const StringFormat* format, const Brush& brush) {
  std::vector<uint8_t> b;
  Put(b, emfplus::kVersion);
  Put(b, font.GetSize());
  Put(b, uint32_t(font.GetUnit()));
  Put(b, int32_t(font.GetStyle()));
  Put(b, uint32_t{0});
  Put(b, uint32_t(font.FamilyName().size()));
  // Lengths are counted in UTF-16 units but copied in bytes: a name of 5 units takes 10 bytes,
  // padded to 12.
  PutBytes(b, font.FamilyName().data(), font.FamilyName().size() * 2);
  const uint8_t fontId = Object(kFontSlot, emfplus::kObjectFont, b);
  // Kept for both sides: it is written as the format object and steers the alignment of the
  // fallback. Without a format its defaults stand.
  emfplus::StringFormatData sf;
  if (format) {
    sf.flags = uint32_t(format->GetFormatFlags());
    sf.language = format->GetLanguage();
    // Where the text stands about its layout (for an empty one, about its
    // corner): dropped, a label centred over a point stood below and right.
    sf.alignment = uint32_t(format->GetAlignment());
    sf.lineAlign = uint32_t(format->GetLineAlignment());
  }
  b.clear();
  Put(b, sf);
  const uint8_t formatId = Object(kFormatSlot, emfplus::kObjectStringFormat, b);
  uint16_t flags = fontId;
  const uint32_t field = BrushField(brush, flags);
  data_.clear();
  Put(data_, field);
  Put(data_, uint32_t(formatId));
  Put(data_, uint32_t(text.size()));
  Put(data_, layout);
  PutBytes(data_, text.data(), text.size() * 2);
  Plus(emfplus::kDrawString, flags, data_);
  // Fallback: each line's text on its baseline.
  const double em = EmPixels(font), emHeight = std::max<double>(1, font.EmHeight());
  // Font design units scaled to the em in pixels: an ascent of 1536 in an em of 2048 at 16 pixels
  // gives 12.
  const double ascent = em * font.CellAscent() / emHeight, spacing = em * font.LineSpacing() / emHeight;
  SelectFont(font, em);
  // Plain text has a single colour, so a hatch brush lends its foreground.
  const Color colour = brush.GetType() == BrushTypeSolidColor ? static_cast<const SolidBrush&>(brush).GetColor()
                                                              : static_cast<const HatchBrush&>(brush).GetForegroundColor();
  if (ColourRef(colour) != textColour_) {
    textColour_ = ColourRef(colour);
    writer_.Value(emf::kSetTextColor, textColour_);
  }
  // The lines placed by the format's alignments, as the EMF+ record places
  // them: horizontally by the text alignment, vertically as a block.
  const auto placed = [](double room, double size, uint32_t align) {
    // Alignment 1 centres and 2 moves to the far side; other values stay at the near edge.
    return align == 1 ? (room - size) / 2 : align == 2 ? room - size : 0.0;
  };
  // A line feed at the very end counts as starting another, empty line.
  const double lineCount = double(std::count(text.begin(), text.end(), u'\n') + 1);
  // Two lines of spacing 20 centred in a height of 100 start 30 below its top. In an empty layout
  // they start at -20, so the block stands centred about the point.
  const double top = layout.Y + placed(std::max(0.0, double(layout.Height)), spacing * lineCount, sf.lineAlign);
  // The size passed is 0 because the text's width is not measured here. x is just the left edge,
  // middle or right edge, and the alignment set below makes GDI place the text about it.
  const double x = layout.X + placed(std::max(0.0, double(layout.Width)), 0, sf.alignment);
  const uint32_t align = emf::kTextAlignBaseline | (sf.alignment == 1   ? emf::kTextAlignCenter
                                                    : sf.alignment == 2 ? emf::kTextAlignRight
                                                                        : 0u);
  if (align != emf::kTextAlignBaseline) writer_.Value(emf::kSetTextAlign, align);
  size_t k = 0;
  // The bound includes text.size(), so the empty line after a final line feed is visited too; the
  // last round sets at one past the size and ends the loop.
  for (size_t at = 0; at <= text.size(); ++k) {
    size_t end = text.find(u'\n', at);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    // Empty lines write no record, but k still counts them, so "A", an empty line and "B" leave a
    // gap of one line.
    if (!line.empty()) writer_.TextOut(Logical(x, top + ascent + double(k) * spacing), line);
    at = end + 1;
  }
  // Put back because a later String writes its alignment only when it is not the baseline one.
  if (align != emf::kTextAlignBaseline) writer_.Value(emf::kSetTextAlign, emf::kTextAlignBaseline);
}

// Draws the whole picture, its source rectangle running from 0, 0 to the full size, onto dest. The
// id must come from Object, called just before for the image slot.
void EmfPlusRecording::DrawImageRecord(uint8_t id, UINT width, UINT height, const RectF& dest) {
  data_.clear();
  Put(data_, uint32_t{0});
  Put(data_, int32_t{UnitPixel});
  Put(data_, RectF{0, 0, REAL(width), REAL(height)});
  Put(data_, dest);
  Plus(emfplus::kDrawImage, id, data_);
}

// A metafile is embedded as such and stays scalable; any other picture is recorded as its ARGB
// pixels.
void EmfPlusRecording::Picture(const Image& image, const RectF& dest) {
  if (image.Format() == ImageFormat::Emf) {
    EmbeddedMetafile(image.MetafileBytes(), image.HasEmfPlus(), image.GetWidth(), image.GetHeight(), dest);
    return;
  }
  Pixels(int32_t(image.GetWidth()), int32_t(image.GetHeight()), image.Pixels(), dest);
}

// The rows must be packed without gaps, width * height pixels in all, as the stride written is
// width * 4.
void EmfPlusRecording::Pixels(int width, int height, std::span<const uint32_t> pixels, const RectF& dest) {
  std::vector<uint8_t> b;
  b.reserve(28 + pixels.size() * 4);
  Put(b, emfplus::kVersion);
  Put(b, uint32_t{emfplus::kImageBitmap});
  Put(b, int32_t(width));
  Put(b, int32_t(height));
  Put(b, int32_t(width * 4));
  Put(b, emfplus::kPixelFormat32bppArgb);
  Put(b, uint32_t{0});
  PutBytes(b, pixels.data(), pixels.size() * 4);
  DrawImageRecord(Object(kImageSlot, emfplus::kObjectImage, b), UINT(width), UINT(height), dest);
  writer_.StretchPixels(LogicalBox(dest), width, height, pixels);
}

void EmfPlusRecording::EmbeddedMetafile(std::span<const uint8_t> emf, bool plus, UINT width, UINT height,
                                        const RectF& dest) {
  std::vector<uint8_t> b;
  b.reserve(16 + emf.size());
  Put(b, emfplus::kVersion);
  Put(b, uint32_t{emfplus::kImageMetafile});
  Put(b, uint32_t(plus ? emfplus::kMetafileEmfPlusDual : emfplus::kMetafileEmf));
  // The true length is stored ahead of the bytes, because PutBytes may add up to three zeros after
  // them.
  Put(b, uint32_t(emf.size()));
  PutBytes(b, emf.data(), emf.size());
  DrawImageRecord(Object(kImageSlot, emfplus::kObjectImage, b), width, height, dest);
  // Its box counts towards the bounds; its plain records are the fallback,
  // its page placed onto the destination and on by this file's transform.
  const emf::RectL box = LogicalBox(dest);
  // With plain records dropped, the ellipse leaves no trace in the file and just extends the
  // bounds by the box.
  writer_.DropPlainRecords(true);
  writer_.Ellipse(box);
  // Back to the file's own setting, not to false, or an EMF+ only file would start to take plain
  // records.
  writer_.DropPlainRecords(plusOnly_);
  emf::Header inner;
  // By now the EMF+ record is written; only the fallback is given up. The size test guards the
  // header copy below, and the zero tests the two divisions.
  if (plusOnly_ || emf.size() < sizeof inner || width == 0 || height == 0) return;
  std::memcpy(&inner, emf.data(), sizeof inner);
  const double sx = dest.Width / double(width), sy = dest.Height / double(height);
  // Scales the page and moves its bounds' corner onto dest. With sx = 0.5, a left bound of 20 and
  // dest.X = 10 the shift is 0, and 20 * 0.5 + 0 = 10.
  const double fit[6] = {sx, 0, 0, sy, dest.X - inner.bounds.left * sx, dest.Y - inner.bounds.top * sy};
  const double* w = world_;
  // The product of fit, applied first, and world_; fit has no shear, so those terms are left out.
  // There is no division by kLogicalPerUnit, since the embedded coordinates did not pass through
  // Logical.
  writer_.AppendMetafile(emf, {float(fit[0] * w[0]), float(fit[0] * w[1]), float(fit[3] * w[2]), float(fit[3] * w[3]),
                               float(fit[4] * w[0] + fit[5] * w[2] + w[4]), float(fit[4] * w[1] + fit[5] * w[3] + w[5])});
}

}  // namespace Gdiplus
