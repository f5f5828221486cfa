// The recording of an EMF+ metafile: each call goes to the file at once as
// its EMF+ records and then, in a dual file, its plain EMF fallback (an
// EMF+ only file drops the fallback but keeps its bounds). The file is on
// disk or, without a path, in memory until TakeBytes.
//
// EMF+ objects take fixed slots (pen 0, brush 1, path 2, font 3, string
// format 4, image 5); an object is written again only when it differs from
// the one its slot holds, so a run of drawings with one pen writes it once.
// The fallback draws in logical units of 1/16 world unit (coordinates
// rounded to them) under a world transform of 1/16 times the Graphics'
// transform, and keeps its GDI pen, brush and font while they stay the same.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/emf_writer.h"
#include "platform/gdiplus/graphics.h"

namespace Gdiplus {

class EmfPlusRecording {
 public:
  static constexpr double kLogicalPerUnit = 16.0;

  // A null path records into memory.
  bool Open(const std::string* path, const RectF* frame, std::u16string_view description, bool plusOnly);
  // Writes both end-of-file records; true when the file is complete.
  bool Close();
  bool InMemory() const { return inMemory_; }
  // The memory file after a Close that completed it.
  std::vector<uint8_t> TakeBytes() { return writer_.TakeBytes(); }

  void SetAntiAlias(SmoothingMode mode);
  void SetTextHint(TextRenderingHint hint);
  void Translate(double dx, double dy, bool append);
  void Scale(double sx, double sy, bool append);
  void Rotate(double degrees, bool append);
  void Reset();
  const double* World() const { return world_; }

  void Lines(const Pen& pen, const PointF* points, int count, bool closed);
  void FillPolygon(const Brush& brush, const PointF* points, int count);
  void Arc(const Pen& pen, const RectF& box, float start, float sweep);
  void Ellipse(const Pen* pen, const Brush* brush, const RectF& box);
  void Path(const Pen* pen, const Brush* brush, const GraphicsPath& path);
  void String(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat* format,
              const Brush& brush);
  void Picture(const Image& image, const RectF& dest);
  // ARGB pixels (rows top-down) stretched over the rectangle, with their
  // plain fallback.
  void Pixels(int width, int height, std::span<const uint32_t> pixels, const RectF& dest);
  // An EMF (EMF+ when `plus`) drawn from its bounds, `width` by `height`
  // pixels, onto the rectangle; no fallback (see Picture).
  void EmbeddedMetafile(std::span<const uint8_t> emf, bool plus, UINT width, UINT height, const RectF& dest);

 private:
  enum Slot : uint8_t { kPenSlot, kBrushSlot, kPathSlot, kFontSlot, kFormatSlot, kImageSlot, kSlots };

  // Writes the object when its slot holds another; returns the slot.
  uint8_t Object(Slot slot, uint16_t type, const std::vector<uint8_t>& bytes);
  uint8_t PenObject(const Pen& pen);
  // The brush field of a fill: the ARGB of a solid brush (setting the
  // colour flag) or the slot of a brush object.
  uint32_t BrushField(const Brush& brush, uint16_t& flags);
  void Plus(uint16_t type, uint16_t flags, const std::vector<uint8_t>& data);
  // The DrawImage record of the image object in its slot, whole, onto dest.
  void DrawImageRecord(uint8_t id, UINT width, UINT height, const RectF& dest);
  void Transformed(const double (&op)[6], bool append);
  // The heads of the pen's arrow caps at the ends of an open figure, as
  // shapes of their own in the pen's colour: the pen object itself ends
  // its lines flat, since readers differ on custom caps and some refuse
  // the whole file for one.
  void ArrowHeads(const Pen& pen, const PointF* figure, int count);

  ks::emf::PointL Logical(double x, double y) const;
  ks::emf::RectL LogicalBox(const RectF& box) const;
  void SelectPen(const Pen* pen);
  void SelectBrush(const Brush* brush);
  void SelectFont(const Font& font, double emUnits);

  ks::EmfWriter writer_;
  bool inMemory_ = false;
  bool plusOnly_ = false;
  double world_[6] = {1, 0, 0, 1, 0, 0};
  std::vector<uint8_t> slots_[kSlots];
  bool slotValid_[kSlots] = {};
  std::vector<uint8_t> data_;  // reused record data
  std::vector<ks::emf::PointL> points_;

  // The fallback's current objects and what they were made of; a device
  // context starts with the black pen and the white brush, so the first
  // outline-only shape selects the null brush.
  uint32_t pen_ = ks::emf::kStockBlackPen, brush_ = ks::emf::kStockWhiteBrush, font_ = 0;
  std::vector<uint32_t> penKey_, brushKey_;
  std::vector<uint32_t> fontKey_;
  uint32_t textColour_ = UINT32_MAX;
};

}  // namespace Gdiplus
