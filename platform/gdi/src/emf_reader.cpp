/*
 * Walks the bytes of an EMF file into records and decodes their variable parts. ReadEmfRecords
 * comes first; ReadEmfPlusRecords then draws the EMF+ records out of its comment records, and the
 * Parse functions decode EMF+ object data through a Cursor that remembers a failed read. Records
 * hold spans into the caller's bytes, not copies, so those bytes must outlive them. Counts taken
 * from the data are checked against the bytes at hand before storage is sized by them. After a
 * false return an output may be partly filled.
 */
#include "platform/gdi/emf_reader.h"

#include <algorithm>
#include <cmath>

namespace ks {

bool ReadEmfRecords(std::span<const uint8_t> data, std::vector<EmfRecord>& records, std::string& error,
                    std::string* note) {
  records.clear();
  if (note) note->clear();
  emf::Header header;
  if (data.size() < 88) {  // the header without its extensions
    error = "shorter than an EMF header (" + std::to_string(data.size()) + " bytes)";
    return false;
  }
  // Older headers can be shorter than the struct: fields past the end of the data keep their
  // defaults.
  std::memcpy(&header, data.data(), std::min(sizeof(header), data.size()));
  if (header.head.type != emf::kHeader || header.signature != emf::kSignature) {
    error = "no EMF header record with the \" EMF\" signature";
    return false;
  }
  // The header's byte and record counts are advisory, as every reader takes
  // them (some writers count one record fewer than they write): the records
  // are walked within the data to the end-of-file record.
  size_t at = 0;
  // Bytes after the end-of-file record are ignored. The size check above ensures a first pass,
  // which either stores a record or returns, so records.back() below has something to refer to.
  while (at < data.size() && (records.empty() || records.back().type != emf::kEof)) {
    emf::RecordHead head;
    if (data.size() - at < sizeof(head)) {
      error = "a record head is cut off at byte " + std::to_string(at);
      return false;
    }
    std::memcpy(&head, data.data() + at, sizeof(head));
    // The size counts the 8-byte head itself, so a size of 0 cannot stall the walk. As `at` stays
    // within the data, the subtraction cannot wrap.
    if (head.size < 8 || head.size % 4 != 0 || head.size > data.size() - at) {
      error = "record " + std::to_string(records.size()) + " (type " + std::to_string(head.type) + ") at byte " +
              std::to_string(at) + " has a bad size " + std::to_string(head.size);
      if (header.bytes > data.size())
        error += " (the header counts " + std::to_string(header.bytes) + " bytes, the data hold " +
                 std::to_string(data.size()) + ")";
      return false;
    }
    records.push_back({head.type, data.subspan(at, head.size)});
    at += head.size;
  }
  if (records.back().type != emf::kEof) {
    error = "no end-of-file record";
    if (header.bytes > data.size())
      error += " (the header counts " + std::to_string(header.bytes) + " bytes, the data hold " +
               std::to_string(data.size()) + ")";
    return false;
  }
  // A mismatch is worth a note but not a failure. The byte count is compared with the end of the
  // last record, not with the size of the data, so trailing bytes don't cause one.
  if (note) {
    if (header.records != records.size())
      *note = "the header counts " + std::to_string(header.records) + " records, the file holds " +
              std::to_string(records.size());
    if (header.bytes != at) {
      if (!note->empty()) *note += "; ";
      *note += "the header counts " + std::to_string(header.bytes) + " bytes, the records end at byte " +
               std::to_string(at);
    }
  }
  return true;
}

namespace {

// Reads little-endian values from a span, failing (and staying failed)
// when one would pass the end.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}
  template <class T>
  bool Read(T& out) {
    // at_ never exceeds the size, so the difference cannot wrap. A failed read leaves `out` as it
    // was, which lets callers read several fields in a row and test ok() once at the end.
    if (!ok_ || data_.size() - at_ < sizeof(T)) return ok_ = false;
    std::memcpy(&out, data_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  std::span<const uint8_t> Take(size_t n) {
    // An empty result can also mean that n was 0; ok() tells the two apart.
    if (!ok_ || data_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    auto s = data_.subspan(at_, n);
    at_ += n;
    return s;
  }
  bool ok() const { return ok_; }

 private:
  std::span<const uint8_t> data_;
  size_t at_ = 0;
  bool ok_ = true;
};

// A path of a custom cap's optional data: its length, then the path.
bool ReadCapPath(Cursor& c, EmfPlusPath& path) {
  int32_t length = 0;
  // A negative length is refused before the cast, which would turn it into a huge size.
  if (!c.Read(length) || length < 0) return false;
  const auto bytes = c.Take(size_t(length));
  return c.ok() && ParseEmfPlusPath(bytes, path);
}

// EmfPlusCustomStartCapData / EndCapData: the size, then the custom line
// cap object (version, type and the arrow's or the paths' data).
bool ReadCustomCap(Cursor& c, std::optional<EmfPlusCustomCap>& out) {
  uint32_t size = 0, version = 0;
  if (!c.Read(size) || size < 8) return false;
  // The cap is read by its own cursor, so its fields cannot run into what follows it, and `c`
  // stands behind the cap however much of it is left unread. If Take fails, the body is empty, the
  // first read of `b` fails and the ok() check below catches it.
  auto body = c.Take(size);
  Cursor b(body);
  EmfPlusCustomCap cap;
  b.Read(version);
  b.Read(cap.type);
  if (cap.type == emfplus::kCapAdjustableArrow) {
    b.Read(cap.arrow);
    cap.widthScale = cap.arrow.widthScale;
  } else if (cap.type == emfplus::kCapDefault) {
    uint32_t flags = 0, baseCap = 0, strokeCaps[3] = {};
    float miterLimit = 0;
    emfplus::PointF hotSpots[2];
    b.Read(flags);
    b.Read(baseCap);
    b.Read(cap.baseInset);
    // Arrays are read whole, here 12 bytes for three values; the fields that aren't kept are still
    // read to reach those after them.
    b.Read(strokeCaps);
    b.Read(miterLimit);
    b.Read(cap.widthScale);
    b.Read(hotSpots);
    // The fill path is stored before the line path, and each is present just when its flag is set.
    if ((flags & emfplus::kCapFillPath) && !ReadCapPath(b, cap.fill)) return false;
    if ((flags & emfplus::kCapLinePath) && !ReadCapPath(b, cap.line)) return false;
  }
  if (!b.ok() || !std::isfinite(cap.widthScale)) return false;
  out = std::move(cap);
  return true;
}

}  // namespace

bool EmfPolyPoints(const EmfRecord& record, std::vector<emf::PointL>& points) {
  emf::PolyHead head;
  points.clear();
  if (!record.As(head)) return false;
  // Dividing the room left, instead of multiplying the count, keeps a huge count from overflowing
  // past the check.
  if (head.count > (record.bytes.size() - sizeof(head)) / sizeof(emf::PointL)) return false;
  points.resize(head.count);
  // A record of no points is valid and leaves no storage to copy into.
  if (head.count > 0)
    std::memcpy(points.data(), record.bytes.data() + sizeof(head), head.count * sizeof(emf::PointL));
  return true;
}

std::u16string EmfDescription(const EmfRecord& header) {
  emf::Header h;
  if (!header.As(h) || h.descriptionChars == 0) return {};
  // The offset counts from the start of the record and the length is in 16-bit units. Zeros at the
  // end are dropped below, while those inside the text stay as separators.
  if (h.descriptionOffset > header.bytes.size() ||
      h.descriptionChars > (header.bytes.size() - h.descriptionOffset) / 2)
    return {};
  std::u16string text(h.descriptionChars, u'\0');
  std::memcpy(text.data(), header.bytes.data() + h.descriptionOffset, text.size() * 2);
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

bool ReadEmfPlusRecords(std::span<const EmfRecord> records, std::vector<EmfPlusRecord>& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    const EmfRecord& r = records[i];
    // A comment has its 8-byte head, the data size at byte 8 and the identifier at byte 12. Those
    // too short for an identifier, or with another one, are skipped before their size is judged,
    // so foreign comments cannot fail the read.
    if (r.type != emf::kComment || r.bytes.size() < 16) continue;
    uint32_t dataSize = 0, identifier = 0;
    std::memcpy(&dataSize, r.bytes.data() + 8, 4);
    std::memcpy(&identifier, r.bytes.data() + 12, 4);
    if (identifier != emfplus::kCommentIdentifier) continue;
    // The data size includes the 4-byte identifier. A comment of 40 bytes can thus declare up to
    // 28: the identifier and 24 bytes of EMF+ records.
    if (dataSize < 4 || dataSize > r.bytes.size() - 12) {
      error = "comment " + std::to_string(i) + " has a bad data size " + std::to_string(dataSize);
      return false;
    }
    auto data = r.bytes.subspan(16, dataSize - 4);
    for (size_t at = 0; at < data.size();) {
      emfplus::Head h;
      if (data.size() - at < sizeof(h)) {
        error = "an EMF+ record head is cut off in comment " + std::to_string(i);
        return false;
      }
      std::memcpy(&h, data.data() + at, sizeof(h));
      // 12 bytes are the EMF+ head. The data may be shorter than the rest of the record, so the
      // walk advances by h.size and not by the data size.
      if (h.size < 12 || h.size % 4 != 0 || h.size > data.size() - at || h.dataSize > h.size - 12) {
        error = "EMF+ record (type " + std::to_string(h.type) + ") in comment " + std::to_string(i) +
                " has a bad size " + std::to_string(h.size);
        return false;
      }
      out.push_back({h.type, h.flags, data.subspan(at + 12, h.dataSize), i});
      at += h.size;
    }
  }
  return true;
}

bool EmfPlusPoints(const EmfPlusRecord& r, size_t offset, size_t count, std::vector<emfplus::PointF>& points) {
  points.clear();
  const bool compressed = (r.flags & 0x4000) != 0;
  const size_t each = compressed ? 4 : 8;
  // With 20 bytes of data and offset 4, four compressed points (two 16-bit integers each) fit, but
  // just two points of floats.
  if (offset > r.data.size() || count > (r.data.size() - offset) / each) return false;
  points.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* p = r.data.data() + offset + k * each;
    if (compressed) {
      int16_t xy[2];
      std::memcpy(xy, p, 4);
      points[k] = {float(xy[0]), float(xy[1])};
    } else {
      std::memcpy(&points[k], p, 8);
    }
  }
  return true;
}

bool ParseEmfPlusBrush(std::span<const uint8_t> data, EmfPlusBrush& out) {
  Cursor c(data);
  uint32_t version = 0;
  out = {};
  c.Read(version);
  c.Read(out.type);
  // For other brush types the type alone is filled in and the result is still true, so callers
  // must look at the type before they use the colours.
  if (out.type == emfplus::kBrushSolid) {
    c.Read(out.color);
  } else if (out.type == emfplus::kBrushHatch) {
    c.Read(out.hatch);
    c.Read(out.color);
    c.Read(out.background);
  }
  return c.ok();
}

bool ParseEmfPlusPen(std::span<const uint8_t> data, EmfPlusPen& out) {
  Cursor c(data);
  uint32_t version = 0, type = 0;
  out = {};
  c.Read(version);
  c.Read(type);
  c.Read(out.flags);
  c.Read(out.unit);
  c.Read(out.width);
  // The optional fields follow one another without tags, in the order tested here. Fields that
  // aren't kept must still be skipped, or the later ones would be read from the wrong place.
  const uint32_t f = out.flags;
  if (f & emfplus::kPenTransform) c.Take(24);
  if (f & emfplus::kPenStartCap) c.Read(out.startCap);
  if (f & emfplus::kPenEndCap) c.Read(out.endCap);
  if (f & emfplus::kPenJoin) c.Take(4);
  if (f & emfplus::kPenMiterLimit) c.Take(4);
  if (f & emfplus::kPenLineStyle) c.Read(out.lineStyle);
  if (f & emfplus::kPenDashedLineCap) c.Take(4);
  if (f & emfplus::kPenDashedLineOffset) c.Take(4);
  if (f & emfplus::kPenDashedLine) {
    uint32_t n = 0;
    // A rough bound that stops a damaged count from allocating far more than the data could fill;
    // the reads themselves do the exact check.
    if (c.Read(n) && n <= data.size() / 4) {
      out.dashes.resize(n);
      for (float& d : out.dashes) c.Read(d);
    } else {
      return false;
    }
  }
  if (f & emfplus::kPenNonCenter) c.Take(4);
  if (f & emfplus::kPenCompoundLine) {
    uint32_t n = 0;
    if (!c.Read(n) || n > data.size() / 4) return false;
    c.Take(size_t(n) * 4);
  }
  if ((f & emfplus::kPenCustomStartCap) && !ReadCustomCap(c, out.startCustom)) return false;
  if ((f & emfplus::kPenCustomEndCap) && !ReadCustomCap(c, out.endCustom)) return false;
  // Failures of the optional fields above surface here, before the brush is read.
  if (!c.ok()) return false;
  // The brush object follows the pen data.
  uint32_t brushVersion = 0;
  if (!c.Read(brushVersion)) return false;
  uint32_t brushType = 0;
  if (!c.Read(brushType)) return false;
  out.brush.type = brushType;
  if (brushType == emfplus::kBrushSolid) {
    c.Read(out.brush.color);
  } else if (brushType == emfplus::kBrushHatch) {
    c.Read(out.brush.hatch);
    c.Read(out.brush.color);
    c.Read(out.brush.background);
  }
  return c.ok();
}

bool ParseEmfPlusPath(std::span<const uint8_t> data, EmfPlusPath& out) {
  Cursor c(data);
  uint32_t version = 0, count = 0, flags = 0;
  out = {};
  c.Read(version);
  c.Read(count);
  c.Read(flags);
  if (!c.ok()) return false;
  const size_t each = (flags & 0x4000) ? 4 : 8;
  // A point takes its coordinates and one type byte: 5 bytes compressed, 9 as floats. The 12-byte
  // head is left out of this bound: in 57 bytes a count of 6 floats passes here, then fails in the
  // loop, as 12 + 6 * 8 is 60.
  if (count > data.size() / (each + 1)) return false;
  out.points.resize(count);
  for (auto& p : out.points) {
    if (each == 4) {
      int16_t xy[2];
      if (!c.Read(xy)) return false;
      p = {float(xy[0]), float(xy[1])};
    } else if (!c.Read(p)) {
      return false;
    }
  }
  auto types = c.Take(count);
  out.types.assign(types.begin(), types.end());
  return c.ok();
}

bool ParseEmfPlusFont(std::span<const uint8_t> data, EmfPlusFont& out) {
  Cursor c(data);
  uint32_t version = 0, reserved = 0, length = 0;
  out = {};
  c.Read(version);
  c.Read(out.emSize);
  c.Read(out.unit);
  c.Read(out.style);
  c.Read(reserved);
  c.Read(length);
  // The length is in 16-bit units. Taking the bytes before the string is resized means that a
  // false length fails without allocating.
  auto name = c.Take(size_t(length) * 2);
  if (!c.ok()) return false;
  out.family.resize(length);
  std::memcpy(out.family.data(), name.data(), name.size());
  return true;
}

bool ParseEmfPlusImage(std::span<const uint8_t> data, EmfPlusImage& out) {
  Cursor c(data);
  uint32_t version = 0;
  out = {};
  c.Read(version);
  c.Read(out.type);
  // Of a bitmap just the size is read here, not its pixels.
  if (out.type == emfplus::kImageBitmap) {
    c.Read(out.width);
    c.Read(out.height);
  } else if (out.type == emfplus::kImageMetafile) {
    uint32_t size = 0;
    c.Read(out.metafileType);
    c.Read(size);
    out.metafile = c.Take(size);
  }
  return c.ok();
}

}  // namespace ks
