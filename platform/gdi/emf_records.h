// The records of an enhanced metafile (EMF) that the suite writes and
// reads: their type numbers and the fixed layouts of their bodies. A file
// is a sequence of little-endian records, each opening with a 32-bit type
// and a 32-bit size (a multiple of 4, the 8 bytes included); the first is
// the header, the last the end-of-file record.
//
//   ks::emf::Header h;                        // 108 bytes with both extensions
//   h.signature == ks::emf::kSignature;       // " EMF"
//
// EMF+ travels inside comment records (kComment) whose data open with the
// "EMF+" identifier; the writer and reader pass such data through as bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ks::emf {

enum RecordType : uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kEof = 14,
  kSetPixelV = 15,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kMoveToEx = 27,
  kExcludeClipRect = 29,
  kIntersectClipRect = 30,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kLineTo = 54,
  kArcTo = 55,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kComment = 70,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kCreateDibPatternBrushPt = 94,
  kExtCreatePen = 95,
};

inline constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
inline constexpr uint32_t kVersion = 0x00010000;
// Stock object indexes have the top bit set.
inline constexpr uint32_t kStockWhiteBrush = 0x80000000;  // what a device context starts with
inline constexpr uint32_t kStockBlackPen = 0x80000007;
inline constexpr uint32_t kStockNullBrush = 0x80000005;
inline constexpr uint32_t kStockNullPen = 0x80000008;
inline constexpr bool IsStockObject(uint32_t index) { return (index & 0x80000000u) != 0; }
inline constexpr uint32_t kPenSolid = 0;
inline constexpr uint32_t kPenNull = 5;
inline constexpr uint32_t kPenInsideFrame = 6;  // solid, for a line
inline constexpr uint32_t kPenUserStyle = 7;
inline constexpr uint32_t kPenGeometric = 0x00010000;
inline constexpr uint32_t kPenEndcapRound = 0x0000, kPenEndcapSquare = 0x0100, kPenEndcapFlat = 0x0200;
inline constexpr uint32_t kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2, kBrushDibPatternPt = 6;
// Hatch styles plain EMF brushes know (HS_HORIZONTAL ... HS_DIAGCROSS).
inline constexpr uint32_t kHatchHorizontal = 0, kHatchVertical = 1, kHatchForwardDiagonal = 2,
                          kHatchBackwardDiagonal = 3, kHatchCross = 4, kHatchDiagonalCross = 5;
inline constexpr uint32_t kGraphicsModeAdvanced = 2;
inline constexpr uint32_t kModifyIdentity = 1;
inline constexpr uint32_t kFillAlternate = 1;
inline constexpr uint32_t kBkTransparent = 1;
inline constexpr uint32_t kTextAlignBaseline = 24;
inline constexpr uint32_t kTextAlignRight = 2;
inline constexpr uint32_t kTextAlignCenter = 6;
inline constexpr uint32_t kSrcCopy = 0x00CC0020;

struct RectL {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct SizeL {
  int32_t cx = 0, cy = 0;
};
struct PointL {
  int32_t x = 0, y = 0;
};
// Page = world x M: (x', y') = (x eM11 + y eM21 + eDx, x eM12 + y eM22 + eDy).
struct XForm {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

struct RecordHead {
  uint32_t type = 0;
  uint32_t size = 0;
};

// The header record with both extensions (pixel format and micrometres).
struct Header {
  RecordHead head{kHeader, sizeof(Header)};
  RectL bounds;        // device units, inclusive; empty as (0, 0, -1, -1)
  RectL frame;         // 0.01 mm, inclusive
  uint32_t signature = kSignature;
  uint32_t version = kVersion;
  uint32_t bytes = 0;  // the whole file
  uint32_t records = 0;
  uint16_t handles = 1;  // object table entries, index 0 included
  uint16_t reserved = 0;
  uint32_t descriptionChars = 0;
  uint32_t descriptionOffset = 0;
  uint32_t paletteEntries = 0;
  SizeL device;       // reference device in pixels
  SizeL millimeters;  // and in millimetres
  uint32_t pixelFormatSize = 0;
  uint32_t pixelFormatOffset = 0;
  uint32_t openGl = 0;
  SizeL micrometers;
};
static_assert(sizeof(Header) == 108);

struct LogPen {
  uint32_t style = kPenSolid;
  PointL width;  // x only
  uint32_t colour = 0;  // COLORREF: red in the lowest byte
};

struct CreatePen {
  RecordHead head{kCreatePen, sizeof(CreatePen)};
  uint32_t index = 0;
  LogPen pen;
};
static_assert(sizeof(CreatePen) == 28);

struct ObjectIndex {  // select and delete
  RecordHead head;
  uint32_t index = 0;
};

struct PointRecord {  // move-to and line-to
  RecordHead head;
  PointL point;
};

struct Transform {
  RecordHead head{kSetWorldTransform, sizeof(Transform)};
  XForm xform;
};
static_assert(sizeof(Transform) == 32);

// Records that carry a bounds rectangle and a point array (polyline,
// polygon, polyline-to, poly-Bezier-to): the head, then `count` PointL.
struct PolyHead {
  RecordHead head;
  RectL bounds;
  uint32_t count = 0;
};
static_assert(sizeof(PolyHead) == 28);

struct BoxRecord {  // ellipse
  RecordHead head{kEllipse, sizeof(BoxRecord)};
  RectL box;
};

struct ArcRecord {  // counter-clockwise from the start radial to the end radial
  RecordHead head{kArc, sizeof(ArcRecord)};
  RectL box;
  PointL start;
  PointL end;
};
static_assert(sizeof(ArcRecord) == 40);

struct ValueRecord {  // one 32-bit value: modes, colours
  RecordHead head;
  uint32_t value = 0;
};

struct ModifyTransform {
  RecordHead head{kModifyWorldTransform, sizeof(ModifyTransform)};
  XForm xform;
  uint32_t mode = kModifyIdentity;
};

struct LogBrush {
  uint32_t style = kBrushSolid;
  uint32_t colour = 0;
  uint32_t hatch = 0;
};

struct CreateBrush {
  RecordHead head{kCreateBrushIndirect, sizeof(CreateBrush)};
  uint32_t index = 0;
  LogBrush brush;
};

// A pen with a style array; the entries follow (in logical units).
struct ExtCreatePen {
  RecordHead head{kExtCreatePen, sizeof(ExtCreatePen)};
  uint32_t index = 0;
  uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  uint32_t style = 0;
  uint32_t width = 0;
  uint32_t brushStyle = kBrushSolid;
  uint32_t colour = 0;
  uint32_t hatch = 0;
  uint32_t entries = 0;
};
static_assert(sizeof(ExtCreatePen) == 52);

// A pattern brush of a device-independent bitmap; the BITMAPINFO and the
// bits follow at the offsets.
struct CreateDibPatternBrush {
  RecordHead head{kCreateDibPatternBrushPt, sizeof(CreateDibPatternBrush)};
  uint32_t index = 0;
  uint32_t usage = 0;  // DIB_RGB_COLORS
  uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
};
static_assert(sizeof(CreateDibPatternBrush) == 32);

struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0, height = 0;
  uint16_t planes = 1, bitCount = 0;
  uint32_t compression = 0, sizeImage = 0;
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  uint32_t clrUsed = 0, clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

struct StretchDiBits {
  RecordHead head{kStretchDiBits, sizeof(StretchDiBits)};
  RectL bounds;
  int32_t xDest = 0, yDest = 0, xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0;
  uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  uint32_t usage = 0;
  uint32_t rop = kSrcCopy;
  int32_t cxDest = 0, cyDest = 0;
};
static_assert(sizeof(StretchDiBits) == 80);

// A logical font (the 92-byte LOGFONTW layout) at an object index.
struct ExtCreateFont {
  RecordHead head{kExtCreateFontIndirectW, sizeof(ExtCreateFont)};
  uint32_t index = 0;
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 400;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 1, outPrecision = 0, clipPrecision = 0,
          quality = 0, pitchAndFamily = 0;
  char16_t faceName[32] = {};
};
static_assert(sizeof(ExtCreateFont) == 104);
// What follows the LOGFONTW in the long form of the record (LogFontPanose,
// 320 bytes in all): full name, style, version, style size, match,
// reserved, vendor id, culture and PANOSE with its padding.
inline constexpr size_t kLogFontPanoseTail = 320 - 92;

// Text at a reference point; the UTF-16 string (and no spacing array)
// follows at offString from the record's start.
struct ExtTextOutW {
  RecordHead head{kExtTextOutW, sizeof(ExtTextOutW)};
  RectL bounds;
  uint32_t graphicsMode = kGraphicsModeAdvanced;
  float exScale = 0, eyScale = 0;
  PointL reference;
  uint32_t chars = 0;
  uint32_t offString = 0;
  uint32_t options = 0;
  RectL rectangle;
  uint32_t offDx = 0;
};
static_assert(sizeof(ExtTextOutW) == 76);

// Records with 16-bit points: the head of PolyHead, then `count` PointS.
struct PointS {
  int16_t x = 0, y = 0;
};

// Poly-polylines and poly-polygons: the head, `polygons` point counts,
// then the points (PointL, or PointS in the 16-bit records).
struct PolyPolyHead {
  RecordHead head;
  RectL bounds;
  uint32_t polygons = 0;
  uint32_t count = 0;
};
static_assert(sizeof(PolyPolyHead) == 32);

struct PairRecord {  // window and viewport origins and extents
  RecordHead head;
  int32_t x = 0, y = 0;
};

struct RoundRectRecord {
  RecordHead head{kRoundRect, sizeof(RoundRectRecord)};
  RectL box;
  SizeL corner;
};

// Map modes (SetMapMode).
inline constexpr uint32_t kMapText = 1, kMapLoMetric = 2, kMapHiMetric = 3, kMapLoEnglish = 4,
                          kMapHiEnglish = 5, kMapTwips = 6, kMapIsotropic = 7, kMapAnisotropic = 8;
// Stock object indexes (0x80000000 | the GetStockObject number).
inline constexpr uint32_t kStockLtGrayBrush = 0x80000001, kStockGrayBrush = 0x80000002,
                          kStockDkGrayBrush = 0x80000003, kStockBlackBrush = 0x80000004,
                          kStockWhitePen = 0x80000006;

struct Eof {
  RecordHead head{kEof, sizeof(Eof)};
  uint32_t paletteEntries = 0;
  uint32_t paletteOffset = 16;
  uint32_t sizeLast = sizeof(Eof);
};
static_assert(sizeof(Eof) == 20);

}  // namespace ks::emf
