// ReadEmfRecords: walks the records of an enhanced metafile held in memory,
// checking the frame every reader relies on: a header record first with the
// " EMF" signature, every record's size a multiple of 4 of at least 8 bytes
// inside the data, up to an end-of-file record. The header's record and byte
// counts are advisory, as other readers take them: a mismatch is noted, not
// refused, and bytes past the end-of-file record are not read. Record
// bodies are handed back as they are.
//
//   std::vector<ks::EmfRecord> records;
//   std::string error;
//   if (!ks::ReadEmfRecords(bytes, records, error)) fail(error);
//   for (const auto& r : records) if (r.type == ks::emf::kLineTo) ...
//
// A record's body can be read as its layout (emf_records.h) with
// EmfRecord::As once its size has been checked against that layout.
//
// ReadEmfPlusRecords then walks the EMF+ records inside the comments
// (emfplus_records.h), each with the index of the EMF record holding it, so
// a reader sees the EMF+ drawing and the plain EMF fallback after it; the
// Parse functions read the variable objects and points with every length
// checked against the record.
//
//   std::vector<ks::EmfPlusRecord> plus;
//   if (!ks::ReadEmfPlusRecords(records, plus, error)) fail(error);
//   for (const auto& r : plus)
//     if (r.type == ks::emfplus::kObject && ks::EmfPlusObjectType(r) == ks::emfplus::kObjectPen) {
//       ks::EmfPlusPen pen;
//       if (ks::ParseEmfPlusPen(r.data, pen)) ... pen.width, pen.dashes
//     }
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/emfplus_records.h"

namespace ks {

struct EmfRecord {
  uint32_t type = 0;
  std::span<const uint8_t> bytes;  // the whole record, type and size included

  // A copy of the record as T; false when the record is shorter than T.
  template <class T>
  bool As(T& out) const {
    if (bytes.size() < sizeof(T)) return false;
    std::memcpy(&out, bytes.data(), sizeof(T));
    return true;
  }
};

// False with the reason (and the records read so far) for damaged data.
// `note`, when given, receives what the header miscounts (empty when none).
KS_PLATFORM_API bool ReadEmfRecords(std::span<const uint8_t> data, std::vector<EmfRecord>& records,
                                    std::string& error, std::string* note = nullptr);

// Whether the record is a comment holding EMF+ records.
inline bool IsEmfPlusComment(const EmfRecord& r) {
  uint32_t id = 0;
  if (r.type != emf::kComment || r.bytes.size() < 16) return false;
  std::memcpy(&id, r.bytes.data() + 12, 4);
  return id == emfplus::kCommentIdentifier;
}

// The points of a polyline, polygon, polyline-to or poly-Bezier-to record;
// false when the count does not fit the record.
KS_PLATFORM_API bool EmfPolyPoints(const EmfRecord& record, std::vector<emf::PointL>& points);
// The header's description text (without the closing nulls).
KS_PLATFORM_API std::u16string EmfDescription(const EmfRecord& header);

struct EmfPlusRecord {
  uint16_t type = 0;
  uint16_t flags = 0;
  std::span<const uint8_t> data;  // the record's data, after its 12-byte head
  size_t emfIndex = 0;            // the EMF comment record holding it

  template <class T>
  bool As(T& out) const {
    if (data.size() < sizeof(T)) return false;
    std::memcpy(&out, data.data(), sizeof(T));
    return true;
  }
};

// False with the reason for a damaged EMF+ record.
KS_PLATFORM_API bool ReadEmfPlusRecords(std::span<const EmfRecord> records, std::vector<EmfPlusRecord>& out,
                                        std::string& error);

inline uint16_t EmfPlusObjectType(const EmfPlusRecord& r) { return static_cast<uint16_t>((r.flags >> 8) & 0x7F); }
inline uint8_t EmfPlusObjectId(const EmfPlusRecord& r) { return static_cast<uint8_t>(r.flags & 0xFF); }

// `count` points at byte `offset` of the data: floats, or 16-bit integers
// when the record's flags have the compressed bit (0x4000).
KS_PLATFORM_API bool EmfPlusPoints(const EmfPlusRecord& r, size_t offset, size_t count,
                                   std::vector<emfplus::PointF>& points);

struct EmfPlusBrush {
  uint32_t type = 0;
  uint32_t color = 0;  // solid colour or hatch foreground
  uint32_t hatch = 0;
  uint32_t background = 0;
};
struct EmfPlusPath {
  std::vector<emfplus::PointF> points;
  std::vector<uint8_t> types;
};
// A custom line cap (line_caps.h places it): an adjustable arrow, or the
// paths a cap of its own shape fills and strokes, in its frame of pen
// widths times `widthScale`.
struct EmfPlusCustomCap {
  uint32_t type = 0;  // emfplus::CustomCapType
  emfplus::ArrowCapData arrow;
  float widthScale = 1, baseInset = 0;
  EmfPlusPath fill, line;
};
struct EmfPlusPen {
  uint32_t flags = 0;
  uint32_t unit = 0;
  float width = 0;
  int32_t startCap = 0, endCap = 0;
  int32_t lineStyle = 0;
  std::vector<float> dashes;
  std::optional<EmfPlusCustomCap> startCustom, endCustom;
  EmfPlusBrush brush;
};
struct EmfPlusFont {
  float emSize = 0;
  uint32_t unit = 0;
  int32_t style = 0;
  std::u16string family;
};
struct EmfPlusImage {
  uint32_t type = 0;
  int32_t width = 0, height = 0;  // bitmaps
  uint32_t metafileType = 0;      // metafiles
  std::span<const uint8_t> metafile;
};

// Object data (EmfPlusRecord::data of a kObject record).
KS_PLATFORM_API bool ParseEmfPlusBrush(std::span<const uint8_t> data, EmfPlusBrush& out);
KS_PLATFORM_API bool ParseEmfPlusPen(std::span<const uint8_t> data, EmfPlusPen& out);
KS_PLATFORM_API bool ParseEmfPlusPath(std::span<const uint8_t> data, EmfPlusPath& out);
KS_PLATFORM_API bool ParseEmfPlusFont(std::span<const uint8_t> data, EmfPlusFont& out);
KS_PLATFORM_API bool ParseEmfPlusImage(std::span<const uint8_t> data, EmfPlusImage& out);

}  // namespace ks
