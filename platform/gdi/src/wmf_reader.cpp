// WMF records: the walk over the file, the record-by-record translation
// into EMF records, and the whole-file conversion.
#include "platform/gdi/wmf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/emf_records.h"

namespace ks {
namespace {

// The functions that Translate has a case for, and the end record, which ReadWmfRecords deals with
// itself. Any other function falls to Translate's default case and is dropped.
enum WmfFunction : uint16_t {
  kWmfEof = 0x0000,
  kWmfSaveDc = 0x001E,
  kWmfCreatePalette = 0x00F7,
  kWmfSetBkMode = 0x0102,
  kWmfSetMapMode = 0x0103,
  kWmfSetPolyFillMode = 0x0106,
  kWmfRestoreDc = 0x0127,
  kWmfSelectObject = 0x012D,
  kWmfSetTextAlign = 0x012E,
  kWmfDibCreatePatternBrush = 0x0142,
  kWmfDeleteObject = 0x01F0,
  kWmfCreatePatternBrush = 0x01F9,
  kWmfSetBkColor = 0x0201,
  kWmfSetTextColor = 0x0209,
  kWmfSetWindowOrg = 0x020B,
  kWmfSetWindowExt = 0x020C,
  kWmfSetViewportOrg = 0x020D,
  kWmfSetViewportExt = 0x020E,
  kWmfLineTo = 0x0213,
  kWmfMoveTo = 0x0214,
  kWmfCreatePenIndirect = 0x02FA,
  kWmfCreateFontIndirect = 0x02FB,
  kWmfCreateBrushIndirect = 0x02FC,
  kWmfPolygon = 0x0324,
  kWmfPolyline = 0x0325,
  kWmfExcludeClipRect = 0x0415,
  kWmfIntersectClipRect = 0x0416,
  kWmfEllipse = 0x0418,
  kWmfRectangle = 0x041B,
  kWmfTextOut = 0x0521,
  kWmfPolyPolygon = 0x0538,
  kWmfRoundRect = 0x061C,
  kWmfCreateRegion = 0x06FF,
  kWmfArc = 0x0817,
  kWmfPie = 0x081A,
  kWmfChord = 0x0830,
  kWmfExtTextOut = 0x0A32,
  kWmfDibStretchBlt = 0x0B41,
  kWmfStretchDib = 0x0F43,
};

// Select and delete records name a slot in one 16-bit word, so the table is kept within that range
// however many objects a file creates.
constexpr size_t kMaxSlots = 65535;

// Windows-1252's characters 0x80 to 0x9F; the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// 0x80 gives 0x20AC, the euro sign, while 0xE9 lies outside the table and stays 0xE9.
char16_t FromCp1252(uint8_t c) { return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c); }

// Reads the 16-bit words of a record's parameters.
class WmfParams {
 public:
  explicit WmfParams(std::span<const uint8_t> p) : p_(p) {}
  // An odd byte at the end is not counted.
  size_t Words() const { return p_.size() / 2; }
  int16_t S(size_t i) const { return int16_t(U(i)); }
  // Word i is bytes 2i and 2i + 1, low byte first. Past the end it reads as 0 instead of failing,
  // so a caller that has to tell a short record from a zero asks Has first.
  uint16_t U(size_t i) const {
    if (2 * i + 2 > p_.size()) return 0;
    return uint16_t(p_[2 * i] | (p_[2 * i + 1] << 8));
  }
  // Two words with the low one first, the form in which colours and raster operations are stored.
  uint32_t U32(size_t i) const { return uint32_t(U(i)) | (uint32_t(U(i + 1)) << 16); }
  bool Has(size_t words) const { return Words() >= words; }
  std::span<const uint8_t> Bytes(size_t fromWord) const {
    return 2 * fromWord <= p_.size() ? p_.subspan(2 * fromWord) : std::span<const uint8_t>();
  }

 private:
  std::span<const uint8_t> p_;
};

// Writes one EMF record: a head, then the values and bytes put, padded to 4.
class EmfRecordOut {
 public:
  // The size is written as 0 to hold its place until the destructor knows it. The start is kept as
  // an offset, since the vector may move its storage while the record grows.
  EmfRecordOut(std::vector<uint8_t>& to, uint32_t type) : to_(to), start_(to.size()) {
    Put(type);
    Put(uint32_t{0});
  }
  // Completes the record: it pads to 4 bytes and then stores the padded size in the second field.
  // A record is thus valid only after its writer has gone out of scope, and no second writer may
  // be open on the same vector meanwhile.
  ~EmfRecordOut() {
    while ((to_.size() - start_) % 4) to_.push_back(0);
    const uint32_t size = uint32_t(to_.size() - start_);
    std::memcpy(to_.data() + start_ + 4, &size, 4);
  }
  template <class T>
  void Put(const T& v) {
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    to_.insert(to_.end(), b, b + sizeof(T));
  }
  void PutBytes(std::span<const uint8_t> b) { to_.insert(to_.end(), b.begin(), b.end()); }
  size_t Offset() const { return to_.size() - start_; }

 private:
  std::vector<uint8_t>& to_;
  size_t start_;
};

void PutPair(std::vector<uint8_t>& emf, uint32_t type, int32_t x, int32_t y) {
  EmfRecordOut o(emf, type);
  o.Put(x);
  o.Put(y);
}

void PutValue(std::vector<uint8_t>& emf, uint32_t type, uint32_t v) {
  EmfRecordOut o(emf, type);
  o.Put(v);
}

// WMF stores the box backwards, so it is read from its last word to its first to give left, top,
// right, bottom. The start is a parameter because some records have other words before the box.
void PutBox(EmfRecordOut& o, const WmfParams& p, size_t at) {  // bottom, right, top, left
  o.Put(int32_t(p.S(at + 3)));
  o.Put(int32_t(p.S(at + 2)));
  o.Put(int32_t(p.S(at + 1)));
  o.Put(int32_t(p.S(at)));
}

// The size of a DIB's BITMAPINFO (header and colour table), checked against the DIB.
bool DibSizes(std::span<const uint8_t> dib, uint32_t& infoSize) {
  if (dib.size() < sizeof(emf::BitmapInfoHeader)) return false;
  emf::BitmapInfoHeader h;
  std::memcpy(&h, dib.data(), sizeof h);
  // Shorter headers are refused, and a header that claims more than the data has would put the
  // colour table outside it.
  if (h.size < 40 || h.size > dib.size()) return false;
  // Without a count, 8 bits mean 256 entries, so a plain header gives 40 + 256 * 4 = 1064 bytes.
  uint64_t colours = h.clrUsed ? h.clrUsed : (h.bitCount <= 8 ? (1u << h.bitCount) : 0);
  // Bit fields store three 4-byte masks where the colours would be, so a 16-bit DIB with a 40-byte
  // header takes 52 bytes.
  if (h.compression == 3) colours = std::max<uint64_t>(colours, 3);  // bit fields
  // Summed in 64 bits, so that a huge colour count is caught by the test below instead of wrapping
  // to a small size.
  const uint64_t size = uint64_t(h.size) + colours * 4;
  if (size > dib.size()) return false;
  infoSize = uint32_t(size);
  return true;
}

}  // namespace

// Splits a WMF into its records, with or without a placeable header. The records are views into
// data, which must outlive out. On failure the error names the place, and out may hold the records
// read up to there.
bool ReadWmfRecords(std::span<const uint8_t> data, WmfFile& out, std::string& error) {
  out = {};
  size_t at = 0;
  uint32_t key = 0;
  if (data.size() >= 4) std::memcpy(&key, data.data(), 4);
  if (key == kWmfPlaceableKey) {
    if (data.size() < 22) {
      error = "the placeable header is cut off";
      return false;
    }
    // The placeable header is 22 bytes: the key and a handle word take the first 6, then come the
    // box and the units per inch.
    WmfParams p(data.subspan(6, 16));
    out.placeable = true;
    out.left = p.S(0), out.top = p.S(1), out.right = p.S(2), out.bottom = p.S(3);
    out.unitsPerInch = p.U(4);
    at = 22;
  }
  if (data.size() < at + 18) {
    error = "shorter than a WMF header";
    return false;
  }
  WmfParams h(data.subspan(at, 18));
  // Of the header, only type, header size and version are tested. The walk below goes by the size
  // of each record, not by the totals given here.
  if ((h.U(0) != 1 && h.U(0) != 2) || h.U(1) != 9 || (h.U(2) != 0x0300 && h.U(2) != 0x0100)) {
    error = "no WMF header (type, size 9 words, version 1 or 3)";
    return false;
  }
  at += 18;
  while (true) {
    // The position does not pass the end, because the size check below limits each step, so this
    // subtraction cannot wrap.
    if (data.size() - at < 6) {
      error = "a record head is cut off at byte " + std::to_string(at) + " (no end record)";
      return false;
    }
    uint32_t words = 0;
    uint16_t function = 0;
    std::memcpy(&words, data.data() + at, 4);
    std::memcpy(&function, data.data() + at + 4, 2);
    // A size under 3 words would not cover the record's own head, and 0 would keep the walk in
    // place for good. The remaining bytes are halved instead of the words being doubled, which
    // could overflow 32 bits.
    if (words < 3 || words > (data.size() - at) / 2) {
      error = "record " + std::to_string(out.records.size()) + " (function " + std::to_string(function) +
              ") at byte " + std::to_string(at) + " has a bad size of " + std::to_string(words) + " words";
      return false;
    }
    // The walk ends here without storing the end record; bytes after it are ignored.
    if (function == kWmfEof) break;
    out.records.push_back({function, data.subspan(at + 6, size_t(words) * 2 - 6)});
    at += size_t(words) * 2;
  }
  return true;
}

// Gives a new object the lowest free slot, the rule by which WMF numbers objects, since its create
// records name no slot. With 0, 1 and 2 in use and 1 deleted, the next object gets 1. Returns -1
// when the table is full.
int WmfTranslator::TakeSlot() {
  auto free = std::find(slots_.begin(), slots_.end(), false);
  if (free != slots_.end()) {
    *free = true;
    return int(free - slots_.begin());
  }
  if (slots_.size() >= kMaxSlots) return -1;
  slots_.push_back(true);
  return int(slots_.size() - 1);
}

// Appends the EMF form of one WMF record. False means that nothing was appended, either because
// the parameters are too short or because the record has no counterpart here; a create record may
// still have taken its slot. Records must come in file order, as the slots carry over from call to
// call.
bool WmfTranslator::Translate(uint16_t function, std::span<const uint8_t> params, std::vector<uint8_t>& emf) {
  const WmfParams p(params);
  switch (function) {
    case kWmfSaveDc:
      // The unnamed writer is destroyed at the end of the statement, which leaves a complete
      // record of just its 8-byte head.
      EmfRecordOut(emf, emf::kSaveDc);
      return true;
    case kWmfRestoreDc:
      if (!p.Has(1)) return false;
      // The sign is extended first, so a relative level of -1 becomes 0xFFFFFFFF and not 0xFFFF.
      PutValue(emf, emf::kRestoreDc, uint32_t(int32_t(p.S(0))));
      return true;
    case kWmfSetBkMode:
    case kWmfSetMapMode:
    case kWmfSetPolyFillMode:
    case kWmfSetTextAlign: {
      if (!p.Has(1)) return false;
      const uint32_t type = function == kWmfSetBkMode         ? emf::kSetBkMode
                            : function == kWmfSetMapMode      ? emf::kSetMapMode
                            : function == kWmfSetPolyFillMode ? emf::kSetPolyFillMode
                                                              : emf::kSetTextAlign;
      PutValue(emf, type, p.U(0));
      return true;
    }
    case kWmfSetBkColor:
    case kWmfSetTextColor:
      if (!p.Has(2)) return false;
      // The mask keeps the three colour bytes and clears the top one, which is not part of an RGB
      // value.
      PutValue(emf, function == kWmfSetBkColor ? emf::kSetBkColor : emf::kSetTextColor, p.U32(0) & 0xFFFFFF);
      return true;
    case kWmfSetWindowOrg:
    case kWmfSetWindowExt:
    case kWmfSetViewportOrg:
    case kWmfSetViewportExt:
    case kWmfLineTo:
    case kWmfMoveTo: {
      if (!p.Has(2)) return false;
      const uint32_t type = function == kWmfSetWindowOrg     ? emf::kSetWindowOrgEx
                            : function == kWmfSetWindowExt   ? emf::kSetWindowExtEx
                            : function == kWmfSetViewportOrg ? emf::kSetViewportOrgEx
                            : function == kWmfSetViewportExt ? emf::kSetViewportExtEx
                            : function == kWmfLineTo         ? emf::kLineTo
                                                             : emf::kMoveToEx;
      PutPair(emf, type, p.S(1), p.S(0));  // y first in WMF
      return true;
    }
    case kWmfExcludeClipRect:
    case kWmfIntersectClipRect:
    case kWmfEllipse:
    case kWmfRectangle: {
      if (!p.Has(4)) return false;
      EmfRecordOut o(emf, function == kWmfExcludeClipRect     ? emf::kExcludeClipRect
                 : function == kWmfIntersectClipRect ? emf::kIntersectClipRect
                 : function == kWmfEllipse           ? emf::kEllipse
                                                     : emf::kRectangle);
      PutBox(o, p, 0);
      return true;
    }
    case kWmfRoundRect: {
      if (!p.Has(6)) return false;
      EmfRecordOut o(emf, emf::kRoundRect);
      // The corner's height and width come before the box, so the box starts at word 2; the corner
      // is then written width first.
      PutBox(o, p, 2);
      o.Put(int32_t(p.S(1)));
      o.Put(int32_t(p.S(0)));
      return true;
    }
    case kWmfArc:
    case kWmfPie:
    case kWmfChord: {
      if (!p.Has(8)) return false;
      EmfRecordOut o(emf, function == kWmfArc ? emf::kArc : function == kWmfPie ? emf::kPie : emf::kChord);
      // The end and start points fill words 0 to 3, each with y before x, and the box follows at
      // word 4.
      PutBox(o, p, 4);
      o.Put(int32_t(p.S(3)));  // start x, y
      o.Put(int32_t(p.S(2)));
      o.Put(int32_t(p.S(1)));  // end x, y
      o.Put(int32_t(p.S(0)));
      return true;
    }
    case kWmfPolygon:
    case kWmfPolyline: {
      if (!p.Has(1)) return false;
      const uint16_t n = p.U(0);
      if (!p.Has(1 + size_t(n) * 2)) return false;
      EmfRecordOut o(emf, function == kWmfPolygon ? emf::kPolygon16 : emf::kPolyline16);
      // The bounds are left empty, as WMF has none to pass on.
      o.Put(emf::RectL{});
      o.Put(uint32_t(n));
      // Polygon points are stored x first, unlike single points, and already as the 16-bit pairs
      // of the EMF record, so their bytes are copied unchanged.
      o.PutBytes(p.Bytes(1).first(size_t(n) * 4));
      return true;
    }
    case kWmfPolyPolygon: {
      if (!p.Has(1)) return false;
      const uint16_t polygons = p.U(0);
      if (!p.Has(1 + size_t(polygons))) return false;
      size_t total = 0;
      for (size_t i = 0; i < polygons; ++i) total += p.U(1 + i);
      // One word for the number of polygons, one count for each, then two words a point: polygons
      // of 3 and 4 points need 1 + 2 + 14 = 17 words.
      if (!p.Has(1 + polygons + total * 2)) return false;
      EmfRecordOut o(emf, emf::kPolyPolygon16);
      o.Put(emf::RectL{});
      o.Put(uint32_t(polygons));
      o.Put(uint32_t(total));
      // The counts grow from 16 to 32 bits, so unlike the points they are written one by one.
      for (size_t i = 0; i < polygons; ++i) o.Put(uint32_t(p.U(1 + i)));
      o.PutBytes(p.Bytes(1 + polygons).first(total * 4));
      return true;
    }
    case kWmfCreatePenIndirect: {
      // The slot is taken before the parameters are checked. A bad create record thus still uses
      // up its number, and later select records keep pointing at the right objects. The other
      // create cases do the same.
      const int slot = TakeSlot();
      if (!p.Has(5) || slot < 0) return false;
      EmfRecordOut o(emf, emf::kCreatePen);
      // EMF handle 0 is the metafile itself, so slot 0 becomes handle 1; select and delete add the
      // same 1.
      o.Put(uint32_t(slot + 1));
      o.Put(uint32_t(p.U(0)));
      // The pen's width is a point of which x alone counts, so WMF's word 2 is skipped and the
      // colour is read from words 3 and 4.
      o.Put(emf::PointL{p.S(1), 0});
      o.Put(p.U32(3) & 0xFFFFFF);
      return true;
    }
    case kWmfCreateBrushIndirect: {
      const int slot = TakeSlot();
      if (!p.Has(4) || slot < 0) return false;
      EmfRecordOut o(emf, emf::kCreateBrushIndirect);
      o.Put(uint32_t(slot + 1));
      o.Put(uint32_t(p.U(0)));
      o.Put(p.U32(1) & 0xFFFFFF);
      o.Put(uint32_t(p.U(3)));
      return true;
    }
    case kWmfCreateFontIndirect: {
      const int slot = TakeSlot();
      if (!p.Has(9) || slot < 0) return false;
      emf::ExtCreateFont f;
      f.index = uint32_t(slot + 1);
      f.height = p.S(0), f.width = p.S(1), f.escapement = p.S(2), f.orientation = p.S(3), f.weight = p.S(4);
      // Five words of sizes and weight come first, then eight single bytes, then the face name.
      // The 9 words required above cover the first two parts, so b[0] to b[7] exist.
      const auto b = p.Bytes(5);
      f.italic = b[0], f.underline = b[1], f.strikeOut = b[2], f.charSet = b[3];
      f.outPrecision = b[4], f.clipPrecision = b[5], f.quality = b[6], f.pitchAndFamily = b[7];
      // Copies at most 31 characters and stops early at a zero byte or at the end of the record,
      // so a name without a terminator is accepted.
      for (size_t i = 0; i < 31 && 8 + i < b.size() && b[8 + i]; ++i) f.faceName[i] = FromCp1252(b[8 + i]);
      const auto* bytes = reinterpret_cast<const uint8_t*>(&f);
      emf.insert(emf.end(), bytes, bytes + sizeof f);
      return true;
    }
    case kWmfDibCreatePatternBrush: {
      const int slot = TakeSlot();
      uint32_t infoSize = 0;
      if (!p.Has(2) || slot < 0 || !DibSizes(p.Bytes(2), infoSize)) return false;
      const auto dib = p.Bytes(2);
      EmfRecordOut o(emf, emf::kCreateDibPatternBrushPt);
      o.Put(uint32_t(slot + 1));
      o.Put(uint32_t(p.U(1)));
      // These four values are the offset and size of the BITMAPINFO and then of the bits, counted
      // from the start of the record. The DIB is appended in one piece, so the bits begin right
      // where its colour table ends.
      o.Put(uint32_t(sizeof(emf::CreateDibPatternBrush)));
      o.Put(infoSize);
      o.Put(uint32_t(sizeof(emf::CreateDibPatternBrush) + infoSize));
      o.Put(uint32_t(dib.size() - infoSize));
      o.PutBytes(dib);  // the BITMAPINFO, then the bits
      return true;
    }
    case kWmfCreatePalette:
    case kWmfCreatePatternBrush:
    case kWmfCreateRegion:
      TakeSlot();  // objects not drawn still take their slot
      return false;
    case kWmfSelectObject:
    case kWmfDeleteObject: {
      if (!p.Has(1)) return false;
      const uint16_t slot = p.U(0);
      // A slot that was not handed out, or has been deleted since, gives no EMF record.
      if (slot >= slots_.size() || !slots_[slot]) return false;
      if (function == kWmfDeleteObject) slots_[slot] = false;
      PutValue(emf, function == kWmfSelectObject ? emf::kSelectObject : emf::kDeleteObject, uint32_t(slot) + 1);
      return true;
    }
    case kWmfTextOut:
    case kWmfExtTextOut: {
      int32_t x = 0, y = 0;
      uint16_t n = 0, options = 0;
      std::span<const uint8_t> text;
      if (function == kWmfTextOut) {
        if (!p.Has(1)) return false;
        n = p.U(0);
        // Text of odd length is padded to a whole word: 5 characters take 3 words, which puts y in
        // word 4 and x in word 5.
        const size_t words = (size_t(n) + 1) / 2;
        if (!p.Has(1 + words + 2)) return false;
        text = p.Bytes(1).first(n);
        y = p.S(1 + words), x = p.S(2 + words);
      } else {
        if (!p.Has(4)) return false;
        y = p.S(0), x = p.S(1), n = p.U(2), options = p.U(3);
        // Either of these two options means that a rectangle of four words stands before the text;
        // it is stepped over.
        const size_t from = (options & 0x0006) ? 8 : 4;
        if (p.Bytes(from).size() < n) return false;
        text = p.Bytes(from).first(n);
      }
      emf::ExtTextOutW t;
      t.graphicsMode = 1;
      t.reference = {x, y};
      t.chars = n;
      // The string follows directly after the fixed part. Each byte becomes one 16-bit unit, so
      // the character count stays n.
      t.offString = sizeof(emf::ExtTextOutW);
      EmfRecordOut o(emf, emf::kExtTextOutW);
      // The writer has already put the type and size, so the first 8 bytes of the struct are left
      // out.
      o.PutBytes(std::span(reinterpret_cast<const uint8_t*>(&t) + 8, sizeof t - 8));
      for (uint8_t c : text) o.Put(FromCp1252(c));
      return true;
    }
    case kWmfStretchDib:
    case kWmfDibStretchBlt: {
      // StretchDIB: rop, usage, then the rectangles; DIBStretchBlt has no usage word.
      const size_t usageWords = function == kWmfStretchDib ? 1 : 0;
      // The raster operation takes two words and the coordinates eight, so the DIB starts at word
      // 11 for StretchDIB and at word 10 for DIBStretchBlt.
      const size_t fixed = 2 + usageWords + 8;
      uint32_t infoSize = 0;
      // A record that carries no DIB fails in DibSizes and is dropped.
      if (!p.Has(fixed) || !DibSizes(p.Bytes(fixed), infoSize)) return false;
      const auto dib = p.Bytes(fixed);
      const size_t r = 2 + usageWords;  // srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest
      emf::StretchDiBits s;
      s.xDest = p.S(r + 7), s.yDest = p.S(r + 6), s.cxDest = p.S(r + 5), s.cyDest = p.S(r + 4);
      s.xSrc = p.S(r + 3), s.ySrc = p.S(r + 2), s.cxSrc = p.S(r + 1), s.cySrc = p.S(r);
      s.usage = usageWords ? p.U(2) : 0;
      s.rop = p.U32(0);
      s.offBmi = sizeof s;
      s.cbBmi = infoSize;
      // Header and colour table go right after the struct and the bits right after them, which is
      // how the DIB is laid out when it is appended below.
      s.offBits = sizeof s + infoSize;
      s.cbBits = uint32_t(dib.size() - infoSize);
      EmfRecordOut o(emf, emf::kStretchDiBits);
      o.PutBytes(std::span(reinterpret_cast<const uint8_t*>(&s) + 8, sizeof s - 8));
      o.PutBytes(dib);
      return true;
    }
    default:
      return false;
  }
}

// Finds the picture's place in its own units and its size in pixels at 96 dpi. A placeable header
// decides when there is one; otherwise the first window origin and the first window extent in the
// file do. The origin may be missing and then stays as it was read, but a size is required.
bool FindWmfPictureBox(const WmfFile& wmf, WmfPictureBox& box, std::string& error) {
  // Widened before subtracting: edges at -32768 and 32767 are 65535 apart, more than 16 signed
  // bits hold.
  box = {wmf.left, wmf.top, int32_t(wmf.right) - wmf.left, int32_t(wmf.bottom) - wmf.top, 0, 0};
  // A placeable header that gives no units is read as 1440 to the inch.
  double perInch = wmf.unitsPerInch ? wmf.unitsPerInch : 1440;
  if (!wmf.placeable) {
    bool org = false, ext = false;
    for (const auto& r : wmf.records) {
      WmfParams p(r.params);
      if (r.function == kWmfSetWindowOrg && !org && p.Has(2)) box.left = p.S(1), box.top = p.S(0), org = true;
      if (r.function == kWmfSetWindowExt && !ext && p.Has(2)) box.width = p.S(1), box.height = p.S(0), ext = true;
    }
    // Without a placeable header a unit counts as one pixel.
    perInch = 96;
  }
  if (box.width == 0 || box.height == 0) {
    error = "the WMF gives no size (no placeable box and no window extent)";
    return false;
  }
  // 2880 units at 1440 to the inch give 192 pixels. An extent may be negative, hence the absolute
  // value, and a tiny picture still gets one pixel.
  box.pixelWidth = std::max<int32_t>(1, int32_t(std::abs(box.width) * 96.0 / perInch + 0.5));
  box.pixelHeight = std::max<int32_t>(1, int32_t(std::abs(box.height) * 96.0 / perInch + 0.5));
  return true;
}

// Converts a whole WMF into an EMF: a header, five records that map the picture's box to its
// pixels, the translated records and the end record. Whatever emf held is dropped, though only
// once the WMF has been read and its box found.
bool WmfToEmf(std::span<const uint8_t> data, std::vector<uint8_t>& emf, std::string& error) {
  WmfFile wmf;
  WmfPictureBox box;
  if (!ReadWmfRecords(data, wmf, error) || !FindWmfPictureBox(wmf, box, error)) return false;
  const int32_t pw = box.pixelWidth, ph = box.pixelHeight;
  emf.clear();
  emf::Header header;
  // The bounds include their last pixel, so a width of 192 ends at 191.
  header.bounds = {0, 0, pw - 1, ph - 1};
  header.device = {1920, 1080};
  header.millimeters = {508, 286};  // 96 dpi
  header.micrometers = {508000, 285750};
  // The frame is in hundredths of a millimetre: 96 pixels are one inch, or 2540.
  header.frame = {0, 0, int32_t(pw * 2540.0 / 96), int32_t(ph * 2540.0 / 96)};
  const auto* hb = reinterpret_cast<const uint8_t*>(&header);
  emf.insert(emf.end(), hb, hb + sizeof header);
  uint32_t records = 1;
  // The window set by the file replaces this one; the viewport stays on the bounds.
  PutValue(emf, emf::kSetMapMode, emf::kMapAnisotropic);
  PutPair(emf, emf::kSetWindowOrgEx, box.left, box.top);
  PutPair(emf, emf::kSetWindowExtEx, box.width, box.height);
  PutPair(emf, emf::kSetViewportOrgEx, 0, 0);
  PutPair(emf, emf::kSetViewportExtEx, pw, ph);
  records += 5;
  WmfTranslator t;
  for (const auto& r : wmf.records) {
    const size_t before = emf.size();
    // A record without a translation is left out and the picture goes on without it.
    if (!t.Translate(r.function, r.params, emf)) continue;
    // Counts what was appended by stepping over the size fields, so the count holds even if one
    // WMF record becomes several. The sizes are there, as every writer is finished when Translate
    // returns.
    for (size_t at = before; at < emf.size();) {
      uint32_t size = 0;
      std::memcpy(&size, emf.data() + at + 4, 4);
      at += size;
      ++records;
    }
  }
  emf::Eof eof;
  const auto* eb = reinterpret_cast<const uint8_t*>(&eof);
  emf.insert(emf.end(), eb, eb + sizeof eof);
  ++records;
  // The totals are known only now. The pointer is taken after the last insertion, because growth
  // of the vector could have moved the header.
  emf::Header* h = reinterpret_cast<emf::Header*>(emf.data());
  h->bytes = uint32_t(emf.size());
  h->records = records;
  h->handles = uint16_t(std::min<size_t>(65535, 1 + 256));
  return true;
}

}  // namespace ks
