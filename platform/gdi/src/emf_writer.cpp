/*
 * Writes an EMF picture record by record, either to a temporary file that Close renames to its
 * target or to memory that TakeBytes hands over after Close. Open or OpenMemory writes a
 * provisional header; the drawing calls then append records while the writer gathers counts,
 * handles and bounds, and Close puts the finished header over the first one. Output passes through
 * Write, which clears ok_ on failure, so a broken picture is dropped at Close. The writer also
 * mirrors the transform and current position a player will have, as the bounds depend on both.
 */
#include "platform/gdi/emf_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace ks {

namespace {

constexpr size_t kBufferBytes = 1 << 16;

// Device bounds of the doubles, rounded outwards and kept in int32 range.
int32_t Outward(double value, bool up) {
  // Rounding outwards keeps partly covered pixels inside: a left edge of -0.5 becomes -1, a right
  // edge of 10.2 becomes 11. The clamp comes before the cast because converting a double outside
  // int32 range is undefined.
  const double r = up ? std::ceil(value) : std::floor(value);
  return static_cast<int32_t>(std::clamp(r, -2147483647.0, 2147483647.0));
}

int32_t Hundredths(int32_t pixels, int32_t millimeters, int32_t devicePixels) {
  if (devicePixels <= 0) return 0;
  return static_cast<int32_t>(std::lround(100.0 * pixels * millimeters / devicePixels));
}

}  // namespace

// A writer destroyed without Close removes its temporary file and leaves the target untouched;
// after a successful Close there is no file left to remove.
EmfWriter::~EmfWriter() { Abandon(); }

void EmfWriter::Abandon() {
  inMemory_ = false;
  memory_.clear();
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  ::unlink(temporary_.c_str());
}

bool EmfWriter::Open(const std::string& path, emf::SizeL devicePixels, emf::SizeL deviceMillimeters,
                     const emf::RectL* frame, std::u16string_view description) {
  if (file_ || path.empty()) return false;
  target_ = path;
  // The temporary file lies in the target's own directory because rename cannot cross file
  // systems. mkostemp replaces the X's in place, so temporary_ then holds the real name.
  temporary_ = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file readable by its owner alone, and the rename would carry that mode
  // over to the target. Once fdopen succeeds the stream owns fd, so it is closed by hand just when
  // there is no stream.
  file_ = ::fchmod(fd, 0644) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file_) {
    ::close(fd);
    ::unlink(temporary_.c_str());
    return false;
  }
  // Must precede the first write, as setvbuf is valid only on a stream not yet used.
  std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
  return Start(devicePixels, deviceMillimeters, frame, description);
}

bool EmfWriter::OpenMemory(emf::SizeL devicePixels, emf::SizeL deviceMillimeters, const emf::RectL* frame,
                           std::u16string_view description) {
  if (file_ || inMemory_) return false;
  inMemory_ = true;
  closedWhole_ = false;
  // Bytes of an earlier picture that TakeBytes did not collect are lost here.
  memory_.clear();
  return Start(devicePixels, deviceMillimeters, frame, description);
}

bool EmfWriter::Start(emf::SizeL devicePixels, emf::SizeL deviceMillimeters, const emf::RectL* frame,
                      std::u16string_view description) {
  ok_ = true;
  dropping_ = false;
  header_ = emf::Header();
  header_.device = devicePixels;
  header_.millimeters = deviceMillimeters;
  header_.micrometers = {deviceMillimeters.cx * 1000, deviceMillimeters.cy * 1000};
  // Both counts start at zero, and writing the header below counts the header itself.
  header_.bytes = 0;
  header_.records = 0;
  fixedFrame_ = frame != nullptr;
  if (frame) header_.frame = *frame;
  std::u16string text;
  if (!description.empty()) {
    text.assign(description);
    // The text ends in two zeros, which its length includes: 5 characters give 7 units, 14 bytes,
    // padded to 16. EmfDescription strips them again when reading.
    text.append(2, u'\0');
    header_.descriptionChars = static_cast<uint32_t>(text.size());
    header_.descriptionOffset = sizeof(emf::Header);
  }
  const size_t textBytes = text.size() * 2, padded = (textBytes + 3) & ~size_t(3);
  header_.head.size = static_cast<uint32_t>(sizeof(emf::Header) + padded);
  Write(&header_, sizeof(header_));  // rewritten by Close
  if (padded) {
    std::vector<uint8_t> bytes(padded, 0);
    std::memcpy(bytes.data(), text.data(), textBytes);
    Write(bytes.data(), bytes.size());
    --header_.records;  // part of the header record
  }
  return ok_;
}

// Adds one to the record count per call, so a caller that writes a record in pieces must set the
// count right afterwards. While dropping_ is set, nothing is written or counted.
void EmfWriter::Write(const void* data, size_t size) {
  if (!ok() || dropping_) return;
  if (inMemory_) {
    try {
      const auto* b = static_cast<const uint8_t*>(data);
      memory_.insert(memory_.end(), b, b + size);
    } catch (const std::bad_alloc&) {
      ok_ = false;
      return;
    }
  } else if (std::fwrite(data, 1, size, file_) != size) {
    ok_ = false;
    return;
  }
  header_.bytes += static_cast<uint32_t>(size);
  ++header_.records;
}

// `fixed` must begin with a RecordHead whose type is set; its size is filled in here. The tail is
// padded with zeros to a multiple of 4, as ReadEmfRecords demands: 10 bytes of text take 12.
// Callers that need the tail's true length store it in a field of their own.
void EmfWriter::WriteRecord(void* fixed, size_t fixedSize, std::span<const uint8_t> tail) {
  if (!ok() || dropping_) return;
  const size_t padded = (tail.size() + 3) & ~size_t(3);
  auto* head = static_cast<emf::RecordHead*>(fixed);
  head->size = static_cast<uint32_t>(fixedSize + padded);
  const uint32_t records = header_.records;
  Write(fixed, fixedSize);
  if (!tail.empty()) Write(tail.data(), tail.size());
  const uint8_t zeros[3] = {};
  if (padded != tail.size()) Write(zeros, padded - tail.size());
  header_.records = records + 1;
}

// Takes the lowest free slot. With slots 0 to 3 in use, deleting 2 makes 2 the next index, while
// the header's handle count stays at 4: it holds the largest table a player needs, capped at the
// field's 16 bits.
uint32_t EmfWriter::NewIndex() {
  const auto free = std::find(used_.begin(), used_.end(), false);
  const auto index = static_cast<uint32_t>(free - used_.begin());
  if (free == used_.end())
    used_.push_back(true);
  else
    *free = true;
  header_.handles = static_cast<uint16_t>(std::min<size_t>(65535, std::max<size_t>(header_.handles, used_.size())));
  return index;
}

emf::RectL EmfWriter::Logical(std::span<const emf::PointL> points) const {
  // Right and bottom below left and top mark an empty rectangle, here and in the other bounds.
  if (points.empty()) return {0, 0, -1, -1};
  emf::RectL r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const emf::PointL& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// Maps a logical point by the current transform and widens the picture's bounds, so it must be
// called while the transform that draws the point is set. With eM11 = 2, eM21 = 0 and eDx = 5, x =
// 10 lands on 25. Inside a path bracket the point also widens the path's own bounds, which
// DrawPath writes. The picture's bounds stay doubles until Close, to be rounded once.
void EmfWriter::Include(int32_t x, int32_t y) {
  const double px = x * double(xform_.eM11) + y * double(xform_.eM21) + xform_.eDx;
  const double py = x * double(xform_.eM12) + y * double(xform_.eM22) + xform_.eDy;
  if (inPath_) {
    const emf::RectL d{Outward(px, false), Outward(py, false), Outward(px, true), Outward(py, true)};
    if (!pathHasBounds_) {
      pathBounds_ = d;
      pathHasBounds_ = true;
    } else {
      pathBounds_ = {std::min(pathBounds_.left, d.left), std::min(pathBounds_.top, d.top),
                     std::max(pathBounds_.right, d.right), std::max(pathBounds_.bottom, d.bottom)};
    }
  }
  if (!hasBounds_) {
    minX_ = maxX_ = px;
    minY_ = maxY_ = py;
    hasBounds_ = true;
    return;
  }
  minX_ = std::min(minX_, px);
  maxX_ = std::max(maxX_, px);
  minY_ = std::min(minY_, py);
  maxY_ = std::max(maxY_, py);
}

void EmfWriter::SetWorldTransform(const emf::XForm& xform) {
  emf::Transform r;
  r.xform = xform;
  Write(&r, sizeof(r));
  // Kept in step with the record, since Include maps later points by xform_.
  xform_ = xform;
}

void EmfWriter::ResetWorldTransform() {
  emf::ModifyTransform r;
  Write(&r, sizeof(r));
  xform_ = emf::XForm();
}

uint32_t EmfWriter::CreatePen(uint32_t style, int32_t width, COLORREF colour) {
  const uint32_t index = NewIndex();
  emf::CreatePen r;
  r.index = index;
  r.pen.style = style;
  r.pen.width.x = width;
  r.pen.colour = colour;
  Write(&r, sizeof(r));
  return index;
}

uint32_t EmfWriter::ExtCreatePen(uint32_t style, uint32_t width, COLORREF colour,
                                 std::span<const uint32_t> entries) {
  emf::ExtCreatePen r;
  r.index = NewIndex();
  r.style = style;
  r.width = width;
  r.colour = colour;
  // Stays 0 for a pen without entries, although a slot follows in the tail.
  r.entries = static_cast<uint32_t>(entries.size());
  // Readers take the first style entry as part of the fixed layout: a pen
  // without entries still carries one unused slot.
  static const uint32_t kNoEntry = 0;
  if (entries.empty())
    WriteRecord(&r, sizeof(r), {reinterpret_cast<const uint8_t*>(&kNoEntry), 4});
  else
    WriteRecord(&r, sizeof(r), {reinterpret_cast<const uint8_t*>(entries.data()), entries.size() * 4});
  return r.index;
}

uint32_t EmfWriter::CreateBrush(const emf::LogBrush& brush) {
  emf::CreateBrush r;
  r.index = NewIndex();
  r.brush = brush;
  Write(&r, sizeof(r));
  return r.index;
}

uint32_t EmfWriter::CreatePatternBrush(const uint8_t (&rows)[8], COLORREF foreground, COLORREF background) {
  // A 1-bit bitmap: the header, two palette entries (RGBQUAD: blue, green,
  // red, 0) and eight rows of 4 bytes, bottom-up.
  struct {
    emf::BitmapInfoHeader info;
    uint32_t palette[2];
    uint32_t bits[8];
  } tail{};
  tail.info.width = 8;
  tail.info.height = 8;
  tail.info.bitCount = 1;
  tail.info.sizeImage = 32;
  tail.info.clrUsed = 2;
  // Swaps red and blue: a COLORREF has red in its low byte, a palette entry blue. Pure red,
  // 0x0000FF, becomes 0xFF0000.
  const auto quad = [](COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
  tail.palette[0] = quad(background);
  tail.palette[1] = quad(foreground);
  // rows[0] is the top row and goes last. Its byte is the low one of the 32-bit value, thus first
  // in little-endian memory, where a 1-bit bitmap keeps its leftmost eight pixels. A rows[0] of
  // 0x80 sets the top left pixel to the foreground.
  for (int i = 0; i < 8; ++i) tail.bits[i] = rows[7 - i];
  emf::CreateDibPatternBrush r;
  r.index = NewIndex();
  // Offsets count from the start of the record: the bitmap header and palette directly follow the
  // fixed part, and the bits follow them.
  r.offBmi = sizeof(r);
  r.cbBmi = sizeof(tail.info) + sizeof(tail.palette);
  r.offBits = r.offBmi + r.cbBmi;
  r.cbBits = sizeof(tail.bits);
  WriteRecord(&r, sizeof(r), {reinterpret_cast<const uint8_t*>(&tail), sizeof(tail)});
  return r.index;
}

uint32_t EmfWriter::CreateFont(emf::ExtCreateFont font) {
  font.index = NewIndex();
  // The logical font in its long form, as GDI writes it: full name, style,
  // version and PANOSE after the LOGFONTW, here left empty. Readers that
  // take the record as that form (libEMF's among them) read it whole.
  static const uint8_t kPanoseTail[emf::kLogFontPanoseTail] = {};
  WriteRecord(&font, sizeof(font), kPanoseTail);
  return font.index;
}

void EmfWriter::Poly(emf::RecordType type, std::span<const emf::PointL> points) {
  if (!ok()) return;
  emf::PolyHead r{{type, 0}, Logical(points), static_cast<uint32_t>(points.size())};
  // These two types draw from the current position, so it belongs to the bounds too. Bézier
  // control points are included like the others; the curve lies within their hull, so the bounds
  // may be wide but not too small.
  if (type == emf::kPolylineTo || type == emf::kPolyBezierTo) Include(current_.x, current_.y);
  for (const emf::PointL& p : points) Include(p.x, p.y);
  if (!points.empty()) current_ = points.back();
  // The bounds are those of the logical points mapped by the transform.
  WriteRecord(&r, sizeof(r), {reinterpret_cast<const uint8_t*>(points.data()), points.size() * sizeof(emf::PointL)});
}

// Takes in all four corners, since under a rotation two opposite ones do not span the box. Turned
// by 45 degrees, (0,0) and (10,10) both land on x = 0, while the other two reach about 7 to either
// side.
void EmfWriter::Ellipse(const emf::RectL& box) {
  emf::BoxRecord r;
  r.box = box;
  Include(box.left, box.top);
  Include(box.right, box.top);
  Include(box.right, box.bottom);
  Include(box.left, box.bottom);
  Write(&r, sizeof(r));
}

void EmfWriter::Rectangle(const emf::RectL& box) {
  emf::BoxRecord r;
  // BoxRecord's default type is the one Ellipse uses, so it must be replaced here.
  r.head.type = emf::kRectangle;
  r.box = box;
  Include(box.left, box.top);
  Include(box.right, box.bottom);
  Write(&r, sizeof(r));
}

// The bounds take in the whole box, however short the arc is. The start and end points merely give
// directions from the centre and may lie far outside the box, so they are left out.
void EmfWriter::Arc(const emf::RectL& box, emf::PointL start, emf::PointL end) {
  emf::ArcRecord r;
  r.box = box;
  r.start = start;
  r.end = end;
  Include(box.left, box.top);
  Include(box.right, box.top);
  Include(box.right, box.bottom);
  Include(box.left, box.bottom);
  Write(&r, sizeof(r));
}

void EmfWriter::Value(emf::RecordType type, uint32_t value) {
  const emf::ValueRecord r{{type, sizeof(emf::ValueRecord)}, value};
  Write(&r, sizeof(r));
}

void EmfWriter::PathMark(emf::RecordType type) {
  const emf::RecordHead r{type, sizeof(emf::RecordHead)};
  Write(&r, sizeof(r));
  // A new bracket forgets the last path's bounds. The end of the bracket keeps them, because
  // DrawPath comes after it.
  if (type == emf::kBeginPath) {
    inPath_ = true;
    pathHasBounds_ = false;
  } else if (type == emf::kEndPath) {
    inPath_ = false;
  }
}

void EmfWriter::DrawPath(emf::RecordType type) {
  struct {
    emf::RecordHead head;
    // 24 bytes are the 8-byte head and the 16-byte bounds. A path without points gets the empty
    // rectangle.
    emf::RectL bounds;
  } r{{type, 24}, pathHasBounds_ ? pathBounds_ : emf::RectL{0, 0, -1, -1}};
  Write(&r, sizeof(r));
}

void EmfWriter::TextOut(emf::PointL at, std::u16string_view text) {
  emf::ExtTextOutW r;
  r.reference = at;
  // The count is that of the text alone, without the padding WriteRecord adds: 3 characters take 6
  // bytes and 2 zeros. The picture's bounds grow by the reference point alone.
  r.chars = static_cast<uint32_t>(text.size());
  r.offString = sizeof(r);
  r.bounds = {0, 0, -1, -1};
  r.rectangle = {0, 0, -1, -1};
  Include(at.x, at.y);
  WriteRecord(&r, sizeof(r), {reinterpret_cast<const uint8_t*>(text.data()), text.size() * 2});
}

void EmfWriter::StretchPixels(const emf::RectL& dest, int32_t width, int32_t height,
                              std::span<const uint32_t> pixels) {
  // An empty image, or one whose pixel count does not match its size, writes no record. The signs
  // are tested first, so that the casts to size_t cannot turn a negative size into a huge one.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return;
  emf::StretchDiBits r;
  r.xDest = dest.left;
  r.yDest = dest.top;
  r.cxDest = dest.right - dest.left;
  r.cyDest = dest.bottom - dest.top;
  r.cxSrc = width;
  r.cySrc = height;
  r.offBmi = sizeof(r);
  r.cbBmi = sizeof(emf::BitmapInfoHeader);
  r.offBits = r.offBmi + r.cbBmi;
  r.cbBits = static_cast<uint32_t>(pixels.size() * 4);
  Include(dest.left, dest.top);
  Include(dest.right, dest.bottom);
  r.bounds = {0, 0, -1, -1};
  // 32-bit rows bottom-up: the ARGB values are already BGRA in memory.
  std::vector<uint8_t> tail(r.cbBmi + r.cbBits);
  emf::BitmapInfoHeader info;
  info.width = width;
  info.height = height;
  info.bitCount = 32;
  info.sizeImage = r.cbBits;
  std::memcpy(tail.data(), &info, sizeof(info));
  // The pixels come top row first and are stored in reverse: of three rows, row 2 is copied to the
  // front.
  for (int32_t row = 0; row < height; ++row)
    std::memcpy(tail.data() + sizeof(info) + size_t(row) * width * 4, pixels.data() + size_t(height - 1 - row) * width,
                size_t(width) * 4);
  WriteRecord(&r, sizeof(r), tail);
}

void EmfWriter::SelectObject(uint32_t index) {
  const emf::ObjectIndex r{{emf::kSelectObject, sizeof(emf::ObjectIndex)}, index};
  Write(&r, sizeof(r));
}

void EmfWriter::DeleteObject(uint32_t index) {
  const emf::ObjectIndex r{{emf::kDeleteObject, sizeof(emf::ObjectIndex)}, index};
  Write(&r, sizeof(r));
  // The slot becomes free for the next object once the deletion is written. Slot 0 stands for the
  // metafile itself and stays taken; an index beyond the table, such as a stock object's, changes
  // nothing here.
  if (index < used_.size() && index != 0) used_[index] = false;
}

// Moving draws nothing, so the bounds stay as they are. The position joins them when LineTo or one
// of the "To" records of Poly draws from it.
void EmfWriter::MoveTo(int32_t x, int32_t y) {
  const emf::PointRecord r{{emf::kMoveToEx, sizeof(emf::PointRecord)}, {x, y}};
  Write(&r, sizeof(r));
  current_ = {x, y};
}

void EmfWriter::LineTo(int32_t x, int32_t y) {
  const emf::PointRecord r{{emf::kLineTo, sizeof(emf::PointRecord)}, {x, y}};
  Write(&r, sizeof(r));
  Include(current_.x, current_.y);
  Include(x, y);
  current_ = {x, y};
}

// The record's size includes the padding, its data size does not: 5 bytes of data give a record of
// 20 bytes and a data size of 5.
void EmfWriter::Comment(std::span<const uint8_t> data) {
  const size_t padded = (data.size() + 3) & ~size_t(3);
  struct {
    emf::RecordHead head;
    uint32_t dataSize;
  } r{{emf::kComment, static_cast<uint32_t>(12 + padded)}, static_cast<uint32_t>(data.size())};
  if (!ok()) return;
  // One record in three writes: count it once.
  const uint32_t records = header_.records;
  // Comments are written even while other records are being dropped; the previous setting is put
  // back below.
  const bool dropping = std::exchange(dropping_, false);
  Write(&r, sizeof(r));
  Write(data.data(), data.size());
  const uint8_t zeros[3] = {};
  Write(zeros, padded - data.size());
  dropping_ = dropping;
  header_.records = records + 1;
}

// Wraps one EMF+ record in a comment of its own. The 28 bytes are the record head (8), the data
// size (4), the identifier (4) and the EMF+ head (12). With 6 bytes of data, padded to 8, the
// record takes 36 bytes, the comment's data 24 and the EMF+ record 20. Here the data sizes include
// the padding, so a reader gets the zeros as part of the data.
void EmfWriter::EmfPlus(uint16_t type, uint16_t flags, std::span<const uint8_t> data) {
  if (!ok()) return;
  const size_t padded = (data.size() + 3) & ~size_t(3);
  struct {
    emf::RecordHead head;
    uint32_t dataSize;
    uint32_t identifier;
    emfplus::Head plus;
  } r{{emf::kComment, static_cast<uint32_t>(28 + padded)},
      static_cast<uint32_t>(16 + padded),
      emfplus::kCommentIdentifier,
      {type, flags, static_cast<uint32_t>(12 + padded), static_cast<uint32_t>(padded)}};
  const uint32_t records = header_.records;
  const bool dropping = std::exchange(dropping_, false);
  Write(&r, sizeof(r));
  if (!data.empty()) Write(data.data(), data.size());
  const uint8_t zeros[3] = {};
  if (padded != data.size()) Write(zeros, padded - data.size());
  dropping_ = dropping;
  header_.records = records + 1;
}

bool EmfWriter::Close() {
  if (!file_ && !inMemory_) return false;
  // The end-of-file record must be written even while records are dropped, and before the header
  // is finished, because it adds to the byte and record counts.
  dropping_ = false;
  const emf::Eof eof;
  Write(&eof, sizeof(eof));
  if (hasBounds_) {
    header_.bounds = {Outward(minX_, false), Outward(minY_, false), Outward(maxX_, true), Outward(maxY_, true)};
  } else {
    header_.bounds = {0, 0, -1, -1};
  }
  // A frame given by the caller stands; otherwise it is the bounds converted to hundredths of a
  // millimetre.
  if (!fixedFrame_ && hasBounds_) {
    header_.frame = {Hundredths(header_.bounds.left, header_.millimeters.cx, header_.device.cx),
                     Hundredths(header_.bounds.top, header_.millimeters.cy, header_.device.cy),
                     Hundredths(header_.bounds.right, header_.millimeters.cx, header_.device.cx),
                     Hundredths(header_.bounds.bottom, header_.millimeters.cy, header_.device.cy)};
  } else if (!fixedFrame_) {
    header_.frame = {0, 0, -1, -1};
  }
  bool done = ok();
  if (inMemory_) {
    // Ends writing whether or not the picture is whole.
    ok_ = false;
    if (!done || memory_.size() < sizeof(header_)) {
      Abandon();
      return false;
    }
    std::memcpy(memory_.data(), &header_, sizeof(header_));
    inMemory_ = false;
    closedWhole_ = true;
    return true;
  }
  done = done && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(&header_, 1, sizeof(header_), file_) == sizeof(header_);
  // Errors of the buffered writes, such as a full disk, may show up just here or at fclose, so
  // both are checked before the target is replaced.
  done = done && std::fflush(file_) == 0;
  ok_ = false;
  if (!done) {
    Abandon();
    return false;
  }
  const bool closed = std::fclose(file_) == 0;
  // Cleared even when fclose failed, since a stream must not be closed twice.
  file_ = nullptr;
  // rename replaces the target in one step, so another process finds either the old file or the
  // whole new one.
  if (!closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    ::unlink(temporary_.c_str());
    return false;
  }
  return true;
}

// Hands the bytes over once: empty before a successful Close of a memory picture, and again on a
// second call.
std::vector<uint8_t> EmfWriter::TakeBytes() {
  if (!closedWhole_) return {};
  closedWhole_ = false;
  return std::exchange(memory_, {});
}

}  // namespace ks
