// The EMF+ records the suite writes and reads. EMF+ travels inside EMF
// comment records: the comment's data open with the "EMF+" identifier and
// hold one or more EMF+ records, each a 16-bit type, 16-bit flags, a
// 32-bit size (the 12-byte head included, a multiple of 4) and a 32-bit
// data size. A dual file has the EMF+ header first (right after the EMF
// header), every drawing followed by its plain EMF fallback records, and
// the EMF+ end-of-file before the EMF one.
//
//   ks::emfplus::Head h;   // h.type == ks::emfplus::kDrawLines, h.flags & 0xFF: the pen's object id
//
// Objects (pens, brushes, paths, fonts, images, string formats) are kept in
// a table of 64 slots; an object record's flags carry the slot in the low
// byte and the object type in bits 8 to 14. Coordinates are floats in world
// units; a matrix is (m11, m12, m21, m22, dx, dy), p' = (x m11 + y m21 + dx,
// x m12 + y m22 + dy).
#pragma once

#include <cstdint>

namespace ks::emfplus {

inline constexpr uint32_t kCommentIdentifier = 0x2B464D45;  // "EMF+"
inline constexpr uint32_t kVersion = 0xDBC01002;            // signature and graphics version 2
inline constexpr uint32_t kObjectSlots = 64;

enum RecordType : uint16_t {
  kHeader = 0x4001,
  kEndOfFile = 0x4002,
  kObject = 0x4008,
  kFillPolygon = 0x400C,
  kDrawLines = 0x400D,
  kFillEllipse = 0x400E,
  kDrawEllipse = 0x400F,
  kDrawArc = 0x4012,
  kFillPath = 0x4014,
  kDrawPath = 0x4015,
  kDrawImage = 0x401A,
  kDrawString = 0x401C,
  kSetAntiAliasMode = 0x401E,
  kSetTextRenderingHint = 0x401F,
  kSetWorldTransform = 0x402A,
  kResetWorldTransform = 0x402B,
  kMultiplyWorldTransform = 0x402C,
  kTranslateWorldTransform = 0x402D,
  kScaleWorldTransform = 0x402E,
  kRotateWorldTransform = 0x402F,
};

enum ObjectType : uint16_t {
  kObjectBrush = 1,
  kObjectPen = 2,
  kObjectPath = 3,
  kObjectImage = 5,
  kObjectFont = 6,
  kObjectStringFormat = 7,
};

// Record flags.
inline constexpr uint16_t kFlagDual = 0x0001;           // header: EMF fallback present
inline constexpr uint16_t kFlagBrushIsColor = 0x8000;   // fills, strings: the brush field is an ARGB
inline constexpr uint16_t kFlagClosed = 0x2000;         // draw lines: a closed figure
inline constexpr uint16_t kFlagAppend = 0x2000;         // transforms: applied after the current one
inline constexpr uint16_t kFlagWinding = 0x2000;        // fill polygon path: winding fill
inline constexpr uint32_t kHeaderVideoDisplay = 0x00000001;

// Pen data flags: which optional fields follow the width, in this order.
enum PenFlag : uint32_t {
  kPenTransform = 0x0001,
  kPenStartCap = 0x0002,
  kPenEndCap = 0x0004,
  kPenJoin = 0x0008,
  kPenMiterLimit = 0x0010,
  kPenLineStyle = 0x0020,
  kPenDashedLineCap = 0x0040,
  kPenDashedLineOffset = 0x0080,
  kPenDashedLine = 0x0100,
  kPenNonCenter = 0x0200,
  kPenCompoundLine = 0x0400,
  kPenCustomStartCap = 0x0800,
  kPenCustomEndCap = 0x1000,
};

enum LineStyle : int32_t { kLineSolid = 0, kLineDash = 1, kLineDot = 2, kLineDashDot = 3, kLineDashDotDot = 4,
                           kLineCustom = 5 };

enum BrushType : uint32_t { kBrushSolid = 0, kBrushHatch = 1 };
enum ImageType : uint32_t { kImageBitmap = 1, kImageMetafile = 2 };
enum MetafileType : uint32_t { kMetafileEmf = 3, kMetafileEmfPlusOnly = 4, kMetafileEmfPlusDual = 5 };
enum CustomCapType : uint32_t { kCapDefault = 0, kCapAdjustableArrow = 1 };
// What a custom cap of its own shape holds after its fixed data.
enum CustomCapDataFlag : uint32_t { kCapFillPath = 0x1, kCapLinePath = 0x2 };
inline constexpr uint32_t kPixelFormat32bppArgb = 0x0026200A;

// Path point types: the low bits the kind, the high bits markers.
inline constexpr uint8_t kPathStart = 0, kPathLine = 1, kPathBezier = 3, kPathClose = 0x80;

struct Head {
  uint16_t type = 0;
  uint16_t flags = 0;
  uint32_t size = 0;
  uint32_t dataSize = 0;
};
static_assert(sizeof(Head) == 12);

struct HeaderData {
  uint32_t version = kVersion;
  uint32_t emfPlusFlags = kHeaderVideoDisplay;
  uint32_t dpiX = 96, dpiY = 96;
};

struct PointF {
  float x = 0, y = 0;
};
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};
struct Matrix {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// The adjustable arrow cap's data (after version and type).
struct ArrowCapData {
  float width = 0, height = 0, middleInset = 0;
  uint32_t fillState = 1;
  uint32_t lineStartCap = 0, lineEndCap = 0, lineJoin = 0;
  float lineMiterLimit = 10, widthScale = 1;
  PointF fillHotSpot, lineHotSpot;
};
static_assert(sizeof(ArrowCapData) == 52);

struct StringFormatData {
  uint32_t version = kVersion;
  uint32_t flags = 0;
  uint32_t language = 0;  // neutral
  uint32_t alignment = 0, lineAlign = 0, digitSubstitution = 0, digitLanguage = 0;
  float firstTabOffset = 0;
  int32_t hotkeyPrefix = 0;
  float leadingMargin = 0, trailingMargin = 0, tracking = 1;
  uint32_t trimming = 0;
  int32_t tabStops = 0, ranges = 0;
};
static_assert(sizeof(StringFormatData) == 60);

}  // namespace ks::emfplus
