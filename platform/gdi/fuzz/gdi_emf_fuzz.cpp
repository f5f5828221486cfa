// libFuzzer target of the EMF and EMF+ record walkers: each input is an
// enhanced metafile in memory. The records are walked, every record a
// reader takes apart is read as its layout (header description, poly
// points), the EMF+ records inside the comments are walked and every
// object is parsed by its type, drawing records' points are read from the
// counts they give, and an image object's embedded metafile is walked in
// turn. Any crash or sanitizer report is a finding; a rejection must say
// why.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"

namespace gdi_emf_fuzz {

void WalkEmf(std::span<const uint8_t> bytes, int depth);

// Points of a drawing record whose count is the u32 at `countAt`, its
// points after it.
void DrawingPoints(const ks::EmfPlusRecord& r, size_t countAt) {
  uint32_t count = 0;
  if (r.data.size() < countAt + 4) return;
  std::memcpy(&count, r.data.data() + countAt, 4);
  std::vector<ks::emfplus::PointF> points;
  ks::EmfPlusPoints(r, countAt + 4, count, points);
}

void WalkEmfPlus(const std::vector<ks::EmfRecord>& records, int depth) {
  std::vector<ks::EmfPlusRecord> plus;
  std::string error;
  if (!ks::ReadEmfPlusRecords(records, plus, error) && error.empty()) __builtin_trap();
  for (const ks::EmfPlusRecord& r : plus) {
    if (r.emfIndex >= records.size()) __builtin_trap();
    switch (r.type) {
      case ks::emfplus::kObject:
        switch (ks::EmfPlusObjectType(r)) {
          case ks::emfplus::kObjectBrush: {
            ks::EmfPlusBrush brush;
            ks::ParseEmfPlusBrush(r.data, brush);
            break;
          }
          case ks::emfplus::kObjectPen: {
            ks::EmfPlusPen pen;
            ks::ParseEmfPlusPen(r.data, pen);
            break;
          }
          case ks::emfplus::kObjectPath: {
            ks::EmfPlusPath path;
            if (ks::ParseEmfPlusPath(r.data, path) && path.types.size() != path.points.size()) __builtin_trap();
            break;
          }
          case ks::emfplus::kObjectFont: {
            ks::EmfPlusFont font;
            ks::ParseEmfPlusFont(r.data, font);
            break;
          }
          case ks::emfplus::kObjectImage: {
            ks::EmfPlusImage image;
            if (ks::ParseEmfPlusImage(r.data, image) && !image.metafile.empty()) WalkEmf(image.metafile, depth + 1);
            break;
          }
          default:
            break;
        }
        break;
      case ks::emfplus::kDrawLines:
        DrawingPoints(r, 0);
        break;
      case ks::emfplus::kFillPolygon:
        DrawingPoints(r, 4);  // after the brush
        break;
      case ks::emfplus::kDrawImage:
        DrawingPoints(r, 24);  // after the image attributes, unit and source rectangle
        break;
      default:
        break;
    }
  }
}

void WalkEmf(std::span<const uint8_t> bytes, int depth) {
  if (depth > 3) return;
  std::vector<ks::EmfRecord> records;
  std::string error;
  const bool whole = ks::ReadEmfRecords(bytes, records, error);
  if (!whole && error.empty()) __builtin_trap();
  std::vector<ks::emf::PointL> points;
  for (const ks::EmfRecord& r : records) {
    switch (r.type) {
      case ks::emf::kHeader:
        ks::EmfDescription(r);
        break;
      case ks::emf::kPolygon:
      case ks::emf::kPolyline:
      case ks::emf::kPolyBezierTo:
      case ks::emf::kPolylineTo:
        ks::EmfPolyPoints(r, points);
        break;
      default:
        break;
    }
  }
  if (whole) WalkEmfPlus(records, depth);
}

}  // namespace gdi_emf_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gdi_emf_fuzz::WalkEmf(std::span<const uint8_t>(data, size), 0);
  return 0;
}
