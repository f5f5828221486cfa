// Metafiles written byte by byte for the tests and benchmarks that play or
// keep one (GDI+'s player, the 2D control's drawables): one
// drawing (a red-edged blue rectangle, a thin black circle, a thick line and
// a green triangle on a 200 x 150 pixel picture) as plain EMF, as WMF with
// the placeable header, and as an EMF+ dual file whose fallback is the same
// drawing; and a builder for other records.
//
//   std::vector<uint8_t> emf = ks::testing::GdiDrawingEmf();
//   ks::testing::EmfBuilder b(200, 150);
//   b.Record(ks::emf::kSetMapMode, Words{8});
//   std::vector<uint8_t> bytes = b.Finish();
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/gdi/emf_records.h"
#include "platform/gdi/emfplus_records.h"
#include "platform/gdi/wmf_reader.h"

namespace ks::testing {

// Little-endian bytes put one value after another.
class Bytes {
 public:
  template <class T>
  Bytes& Put(const T& v) {
    Raw(&v, sizeof(T));
    return *this;
  }
  Bytes& I32(std::initializer_list<int32_t> vs) {
    for (int32_t v : vs) Put(v);
    return *this;
  }
  Bytes& I16(std::initializer_list<int16_t> vs) {
    for (int16_t v : vs) Put(v);
    return *this;
  }
  Bytes& F(std::initializer_list<float> vs) {
    for (float v : vs) Put(v);
    return *this;
  }
  Bytes& Append(const std::vector<uint8_t>& b) {
    Raw(b.data(), b.size());
    return *this;
  }
  // Reserved ahead, then resized and copied: GCC misreads an insert of a
  // few bytes into a fresh vector as an overflow.
  void Raw(const void* bytes, size_t size) {
    const size_t at = data.size(), end = at + size;
    if (data.capacity() < end) data.reserve(std::max<size_t>(end, 2 * data.capacity() + 64));
    data.resize(end, 0);
    if (size) std::memcpy(data.data() + at, bytes, size);
  }
  std::vector<uint8_t> data;
};

class EmfBuilder {
 public:
  EmfBuilder(int32_t width, int32_t height) {
    emf::Header h;
    h.bounds = {0, 0, width - 1, height - 1};
    h.frame = {0, 0, width * 2540 / 96, height * 2540 / 96};
    h.device = {1920, 1080};
    h.millimeters = {508, 286};
    h.micrometers = {508000, 285750};
    h.handles = 16;
    out_.Put(h);
    ++records_;
  }
  EmfBuilder& Record(uint32_t type, const Bytes& body) {
    out_.Put(type).Put(uint32_t(8 + (body.data.size() + 3) / 4 * 4));
    out_.Append(body.data);
    while (out_.data.size() % 4) out_.data.push_back(0);
    ++records_;
    return *this;
  }
  // One EMF+ record in a comment of its own.
  EmfBuilder& Plus(uint16_t type, uint16_t flags, const Bytes& data) {
    const uint32_t padded = uint32_t((data.data.size() + 3) / 4 * 4);
    Bytes c;
    c.Put(uint32_t(16 + padded)).Put(emfplus::kCommentIdentifier);
    c.Put(type).Put(flags).Put(uint32_t(12 + padded)).Put(padded).Append(data.data);
    return Record(emf::kComment, c);
  }
  std::vector<uint8_t> Finish() {
    Record(emf::kEof, Bytes().Put(uint32_t{0}).Put(uint32_t{16}).Put(uint32_t{20}));
    auto* h = reinterpret_cast<emf::Header*>(out_.data.data());
    h->bytes = uint32_t(out_.data.size());
    h->records = records_;
    return out_.data;
  }

 private:
  Bytes out_;
  uint32_t records_ = 0;
};

inline constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000, kBlack = 0;  // COLORREF

// The drawing's GDI records (into any EMF builder).
inline void PutGdiDrawing(EmfBuilder& b) {
  using namespace emf;
  b.Record(kCreatePen, Bytes().Put(uint32_t{1}).Put(uint32_t{0}).I32({3, 0}).Put(kRed));
  b.Record(kSelectObject, Bytes().Put(uint32_t{1}));
  b.Record(kCreateBrushIndirect, Bytes().Put(uint32_t{2}).Put(uint32_t{0}).Put(kBlue).Put(uint32_t{0}));
  b.Record(kSelectObject, Bytes().Put(uint32_t{2}));
  b.Record(kRectangle, Bytes().I32({20, 20, 100, 80}));
  b.Record(kCreatePen, Bytes().Put(uint32_t{3}).Put(uint32_t{0}).I32({0, 0}).Put(kBlack));
  b.Record(kSelectObject, Bytes().Put(uint32_t{3}));
  b.Record(kSelectObject, Bytes().Put(kStockNullBrush));
  b.Record(kEllipse, Bytes().I32({110, 20, 180, 90}));
  b.Record(kCreatePen, Bytes().Put(uint32_t{4}).Put(uint32_t{0}).I32({2, 0}).Put(kBlack));
  b.Record(kSelectObject, Bytes().Put(uint32_t{4}));
  b.Record(kMoveToEx, Bytes().I32({10, 140}));
  b.Record(kLineTo, Bytes().I32({190, 100}));
  b.Record(kCreateBrushIndirect, Bytes().Put(uint32_t{5}).Put(uint32_t{0}).Put(kGreen).Put(uint32_t{0}));
  b.Record(kSelectObject, Bytes().Put(uint32_t{5}));
  b.Record(kSelectObject, Bytes().Put(uint32_t{3}));
  b.Record(kPolygon16, Bytes().I32({0, 0, 0, 0}).Put(uint32_t{3}).I16({30, 100, 60, 140, 90, 100}));
}

inline std::vector<uint8_t> GdiDrawingEmf() {
  EmfBuilder b(200, 150);
  PutGdiDrawing(b);
  return b.Finish();
}

// The same drawing as WMF records, placeable at 96 units per inch.
inline std::vector<uint8_t> GdiDrawingWmf() {
  Bytes f;
  f.Put(kWmfPlaceableKey).I16({0, 0, 0, 200, 150, 96}).Put(uint32_t{0});
  uint16_t sum = 0;
  for (size_t k = 0; k < 20; k += 2) sum ^= uint16_t(f.data[k] | (f.data[k + 1] << 8));
  f.Put(sum);
  Bytes records;
  auto rec = [&](uint16_t fn, const Bytes& params) {
    records.Put(uint32_t(3 + params.data.size() / 2)).Put(fn).Append(params.data);
  };
  auto colour = [](uint32_t c) { return Bytes().Put(c); };
  rec(0x020B, Bytes().I16({0, 0}));      // window origin (y, x)
  rec(0x020C, Bytes().I16({150, 200}));  // window extent
  rec(0x02FA, Bytes().I16({0, 3, 0}).Append(colour(kRed).data));  // pen: slot 0
  rec(0x012D, Bytes().I16({0}));
  rec(0x02FC, Bytes().I16({0}).Append(colour(kBlue).data).I16({0}));  // brush: slot 1
  rec(0x012D, Bytes().I16({1}));
  rec(0x041B, Bytes().I16({80, 100, 20, 20}));  // rectangle (bottom, right, top, left)
  rec(0x02FA, Bytes().I16({0, 0, 0}).Append(colour(kBlack).data));  // slot 2
  rec(0x012D, Bytes().I16({2}));
  rec(0x02FC, Bytes().I16({1}).Append(colour(0).data).I16({0}));  // null brush: slot 3
  rec(0x012D, Bytes().I16({3}));
  rec(0x0418, Bytes().I16({90, 180, 20, 110}));  // ellipse
  rec(0x02FA, Bytes().I16({0, 2, 0}).Append(colour(kBlack).data));  // slot 4
  rec(0x012D, Bytes().I16({4}));
  rec(0x0214, Bytes().I16({140, 10}));  // move to (y, x)
  rec(0x0213, Bytes().I16({100, 190}));
  rec(0x02FC, Bytes().I16({0}).Append(colour(kGreen).data).I16({0}));  // slot 5
  rec(0x012D, Bytes().I16({5}));
  rec(0x012D, Bytes().I16({2}));
  rec(0x0324, Bytes().I16({3, 30, 100, 60, 140, 90, 100}));  // polygon
  rec(0x0000, Bytes());
  Bytes h;
  h.I16({1, 9, 0x0300}).Put(uint32_t(9 + records.data.size() / 2)).I16({6}).Put(uint32_t{10}).I16({0});
  return f.Append(h.data).Append(records.data).data;
}

// An EMF+ pen object: width in world units, ARGB colour.
inline Bytes PlusPen(float width, uint32_t argb) {
  return Bytes().Put(emfplus::kVersion).Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0}).F({width})
      .Put(emfplus::kVersion).Put(uint32_t{0}).Put(argb);
}

// The same drawing as EMF+ records, each followed by its GDI fallback.
// With `misplacedFallback` the fallback is drawn 40 pixels lower, so a
// player that plays it shows ink where the EMF+ drawing has none.
inline std::vector<uint8_t> DualDrawingEmf(bool misplacedFallback = false) {
  using namespace emfplus;
  EmfBuilder b(200, 150);
  b.Plus(kHeader, kFlagDual, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(uint32_t{96}).Put(uint32_t{96}));
  if (misplacedFallback)
    b.Record(emf::kSetWorldTransform, Bytes().F({1, 0, 0, 1, 0, 40}));
  b.Plus(kObject, uint16_t((kObjectPen << 8) | 0), PlusPen(3, 0xFFFF0000));
  b.Plus(kObject, uint16_t((kObjectPen << 8) | 1), PlusPen(0, 0xFF000000));
  b.Plus(kObject, uint16_t((kObjectPen << 8) | 2), PlusPen(2, 0xFF000000));
  b.Plus(0x400A, kFlagBrushIsColor, Bytes().Put(0xFF0000FFu).Put(uint32_t{1}).F({20, 20, 80, 60}));
  b.Plus(0x400B, 0, Bytes().Put(uint32_t{1}).F({20, 20, 80, 60}));
  b.Plus(kDrawEllipse, 1, Bytes().F({110, 20, 70, 70}));
  b.Plus(kDrawLines, 2, Bytes().Put(uint32_t{2}).F({10, 140, 190, 100}));
  b.Plus(kFillPolygon, kFlagBrushIsColor, Bytes().Put(0xFF008000u).Put(uint32_t{3}).F({30, 100, 60, 140, 90, 100}));
  b.Plus(kDrawLines, uint16_t(1 | kFlagClosed), Bytes().Put(uint32_t{3}).F({30, 100, 60, 140, 90, 100}));
  PutGdiDrawing(b);
  b.Plus(kEndOfFile, 0, Bytes());
  return b.Finish();
}

}  // namespace ks::testing
