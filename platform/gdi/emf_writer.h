// EmfWriter: writes an enhanced metafile record by record straight to a
// file, and on Close the end-of-file record and the header (bounds, frame,
// sizes, record and handle counts), so a file of any length is written in
// one pass with a small buffer.
//
//   ks::EmfWriter out;
//   if (!out.Open("/tmp/cut.emf", {1920, 1080}, {508, 286})) ...
//   out.SetWorldTransform({1.0f / 256, 0, 0, 1.0f / 256, 0, 0});
//   const uint32_t pen = out.CreatePen(0, 0, RGB(255, 0, 0));
//   out.SelectObject(pen);
//   out.MoveTo(0, 0);
//   out.LineTo(256, 512);        // logical units: (1, 2) on the page
//   out.SelectObject(ks::emf::kStockBlackPen);
//   out.DeleteObject(pen);
//   bool complete = out.Close();
//
// Bounds are those of the lines drawn, mapped by the world transform current
// when they were drawn; the frame is the bounds in 0.01 mm of the reference
// device. Object indexes start at 1 and a deleted index is used again.
// Comment records carry data the writer does not interpret; EmfPlus wraps
// one EMF+ record (emfplus_records.h) in its comment. A frame given to
// Open is kept instead of the one of the bounds, and a description is
// stored after the header.
//
// OpenMemory keeps the records in memory instead, and TakeBytes hands the
// finished file over. While plain drawing is dropped (DropPlainRecords),
// only comments (EMF+ records among them) are written; the records dropped
// still count towards the bounds, so an EMF+ only file has the bounds of
// what it draws.
//
// The records go into a temporary file beside the target, which Close
// renames into place only when the whole file was written: a failed write,
// a target that cannot be replaced (a folder) or a writer destroyed before
// Close leaves the target as it was and no temporary file behind. Every
// call after a failed write does nothing; Close then answers false. Not
// thread-safe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/emfplus_records.h"

namespace ks {

class KS_PLATFORM_API EmfWriter {
 public:
  EmfWriter() = default;
  ~EmfWriter();
  EmfWriter(const EmfWriter&) = delete;
  EmfWriter& operator=(const EmfWriter&) = delete;

  // Starts the file for the UTF-8 path (a temporary file in its folder,
  // which fails when the folder does not exist) and reserves the header.
  bool Open(const std::string& path, emf::SizeL devicePixels, emf::SizeL deviceMillimeters,
            const emf::RectL* frame = nullptr, std::u16string_view description = {});
  // The same file kept in memory, for TakeBytes after Close.
  bool OpenMemory(emf::SizeL devicePixels, emf::SizeL deviceMillimeters, const emf::RectL* frame = nullptr,
                  std::u16string_view description = {});
  bool ok() const { return (file_ != nullptr || inMemory_) && ok_; }
  // Drops every record but comments until turned off again.
  void DropPlainRecords(bool drop) { dropping_ = drop; }

  void SetWorldTransform(const emf::XForm& xform);
  // Back to the identity world transform.
  void ResetWorldTransform();
  // A pen at a free object index, which is returned.
  uint32_t CreatePen(uint32_t style, int32_t width, COLORREF colour);
  // An extended pen with its style entries (PS_USERSTYLE) at a free index.
  uint32_t ExtCreatePen(uint32_t style, uint32_t width, COLORREF colour, std::span<const uint32_t> entries);
  uint32_t CreateBrush(const emf::LogBrush& brush);
  // An 8 by 8 pattern brush: rows top-down, the most significant bit
  // leftmost, a set bit in the foreground colour and a clear one in the
  // background colour.
  uint32_t CreatePatternBrush(const uint8_t (&rows)[8], COLORREF foreground, COLORREF background);
  // The font record (its index field is filled in); the index is returned.
  uint32_t CreateFont(emf::ExtCreateFont font);
  void SelectObject(uint32_t index);
  void DeleteObject(uint32_t index);
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  // kPolyline, kPolygon, kPolylineTo or kPolyBezierTo with its points.
  void Poly(emf::RecordType type, std::span<const emf::PointL> points);
  void Ellipse(const emf::RectL& box);
  // Outlined with the pen and filled with the brush.
  void Rectangle(const emf::RectL& box);
  void Arc(const emf::RectL& box, emf::PointL start, emf::PointL end);
  // A record of one 32-bit value (modes, text colour).
  void Value(emf::RecordType type, uint32_t value);
  // kBeginPath, kEndPath or kCloseFigure.
  void PathMark(emf::RecordType type);
  // kStrokePath or kStrokeAndFillPath over the bounds of the path's points.
  void DrawPath(emf::RecordType type);
  // Text whose reference point (by the text alignment) is at `at`.
  void TextOut(emf::PointL at, std::u16string_view text);
  // ARGB pixels, rows top-down, stretched over the logical rectangle.
  void StretchPixels(const emf::RectL& dest, int32_t width, int32_t height, std::span<const uint32_t> pixels);
  // A comment record holding the bytes (padded to a multiple of 4).
  void Comment(std::span<const uint8_t> data);
  // A comment record holding one EMF+ record of the type, flags and data.
  void EmfPlus(uint16_t type, uint16_t flags, std::span<const uint8_t> data);
  // The plain records of another enhanced metafile (not its header, end or
  // EMF+ records), its page placed by `placement` (a world transform onto
  // this file's page), between SaveDC and RestoreDC: its objects take free
  // indexes of this file's table and go at its end, its world transforms
  // are composed with the placement. False, with nothing written, for a
  // damaged file or one that sets its own window or viewport, which the
  // placement cannot be composed with. Bounds are not taken from it.
  bool AppendMetafile(std::span<const uint8_t> emf, const emf::XForm& placement);

  // The header's frame (0.01 mm) from now on, instead of the bounds at the
  // reference device.
  void SetFrame(const emf::RectL& frame) {
    header_.frame = frame;
    fixedFrame_ = true;
  }
  // Ends the file; true when every record and the header reached it.
  bool Close();
  // The bytes of a memory file that closed whole (empty otherwise); the
  // writer keeps none.
  std::vector<uint8_t> TakeBytes();

 private:
  // The header reserved, with the description after it.
  bool Start(emf::SizeL devicePixels, emf::SizeL deviceMillimeters, const emf::RectL* frame,
             std::u16string_view description);
  void Write(const void* data, size_t size);
  // One record of a fixed part and a tail, the size filled in and padded.
  void WriteRecord(void* fixed, size_t fixedSize, std::span<const uint8_t> tail = {});
  uint32_t NewIndex();
  void Include(int32_t x, int32_t y);
  emf::RectL Logical(std::span<const emf::PointL> points) const;

  // Closes and removes the temporary file.
  void Abandon();

  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  bool dropping_ = false;
  bool closedWhole_ = false;
  std::vector<uint8_t> memory_;
  std::string target_, temporary_;
  bool ok_ = false;
  emf::Header header_;
  emf::XForm xform_;
  emf::PointL current_;
  bool hasBounds_ = false;
  bool fixedFrame_ = false;
  bool inPath_ = false;
  bool pathHasBounds_ = false;
  emf::RectL pathBounds_;
  double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  std::vector<bool> used_ = {true};  // index 0 is the metafile itself
};

}  // namespace ks
