// GDI+ text measurement: font families with their design metrics, fonts of
// a size in a unit, and the rectangle a string takes.
//
//   Gdiplus::FontFamily family(u"Arial");
//   if (family.GetLastStatus() != Gdiplus::Ok) ...        // FontFamilyNotFound
//   const double spacing = family.GetLineSpacing(Gdiplus::FontStyleRegular);
//   Gdiplus::Font font(&family, 3.5f, Gdiplus::FontStyleRegular, Gdiplus::UnitMillimeter);
//   Gdiplus::RectF box;
//   Gdiplus::MeasureString(u"Text", -1, &font, Gdiplus::RectF{}, nullptr, &box, 96.0f);
//
// Families are found through fontconfig ("Arial" matches a metric-compatible
// face) and read with FreeType over ks::gdi::FontFace; each family's face and
// metrics are loaded once per process and shared. The design metrics are
// those GDI+ reports: the em height in font units, the cell ascent and
// descent (the OS/2 Windows ascent and descent) and the line spacing (the
// larger of the cell height and the typographic line height). Measured
// strings are laid out on one line per CR, LF or CR LF: the width is the
// widest line's advance, the height the line count times the line spacing;
// no padding is added around them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/status.h"
#include "platform/gdiplus/unit.h"

namespace Gdiplus {

enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};

using UINT16 = uint16_t;

struct FamilyData;

class KS_PLATFORM_API FontFamily {
 public:
  explicit FontFamily(const WCHAR* name);
  ~FontFamily();
  FontFamily(const FontFamily&) = delete;
  FontFamily& operator=(const FontFamily&) = delete;

  Status GetLastStatus() const { return status_; }
  // Design units; 0 when the family was not found. Only the regular face
  // is read, whatever style is asked for.
  UINT16 GetEmHeight(INT style) const;
  UINT16 GetCellAscent(INT style) const;
  UINT16 GetCellDescent(INT style) const;
  UINT16 GetLineSpacing(INT style) const;

  const FamilyData* Data() const { return data_.get(); }
  std::shared_ptr<const FamilyData> Shared() const { return data_; }
  const std::u16string& Name() const { return name_; }
  // The process's generic sans-serif family (fontconfig's "sans-serif"),
  // made once and never deleted.
  static const FontFamily* GenericSansSerif();

 private:
  std::shared_ptr<const FamilyData> data_;
  std::u16string name_;
  Status status_ = Ok;
};

class KS_PLATFORM_API Font {
 public:
  // The family's data is shared, so the font stays usable after the family
  // object goes. InvalidParameter for a null family or a size <= 0.
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  Status GetLastStatus() const { return status_; }
  REAL GetSize() const { return size_; }
  Unit GetUnit() const { return unit_; }
  INT GetStyle() const { return style_; }
  // The em height in device pixels at dpi dots per inch.
  double EmPixels(REAL dpi) const;
  // The line spacing in pixels at dpi dots per inch.
  REAL GetHeight(REAL dpi) const;
  const FamilyData* Data() const { return data_.get(); }
  // The family's name as asked for and its design metrics (regular face).
  const std::u16string& FamilyName() const { return family_; }
  UINT16 EmHeight() const;
  UINT16 CellAscent() const;
  UINT16 LineSpacing() const;

 private:
  std::shared_ptr<const FamilyData> data_;
  std::u16string family_;
  REAL size_ = 0;
  INT style_ = FontStyleRegular;
  Unit unit_ = UnitPoint;
  Status status_ = Ok;
};

// Accepted for its place in the call; layout flags are not read (lines
// never wrap, trailing spaces are always measured).
enum StringFormatFlags {
  StringFormatFlagsNoFitBlackBox = 0x00000004,
  StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
  StringFormatFlagsNoWrap = 0x00001000,
  StringFormatFlagsLineLimit = 0x00002000,
  StringFormatFlagsNoClip = 0x00004000,
};

using LANGID = WORD;
inline constexpr LANGID LANG_NEUTRAL = 0;

// Where a string sits in its layout rectangle, along and across its lines.
enum StringAlignment {
  StringAlignmentNear = 0,
  StringAlignmentCenter = 1,
  StringAlignmentFar = 2,
};

// How a line wider than its layout rectangle is shortened when DrawString
// draws it on a device context. Path ellipsis puts "..." in the line's
// middle, keeping as much of its last "\\"- or "/"-separated part as fits
// (the end of that part when even "..." and all of it do not); the other
// modes draw the line whole.
enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5,
};

class KS_PLATFORM_API StringFormat {
 public:
  StringFormat() = default;
  explicit StringFormat(INT flags, LANGID language = LANG_NEUTRAL) : flags_(flags), language_(language) {}
  INT GetFormatFlags() const { return flags_; }
  LANGID GetLanguage() const { return language_; }
  // Values outside the enumeration give InvalidParameter.
  Status SetAlignment(StringAlignment align);
  Status SetLineAlignment(StringAlignment align);
  StringAlignment GetAlignment() const { return align_; }
  StringAlignment GetLineAlignment() const { return lineAlign_; }
  Status SetTrimming(StringTrimming trimming);
  StringTrimming GetTrimming() const { return trimming_; }

 private:
  INT flags_ = 0;
  LANGID language_ = LANG_NEUTRAL;
  StringAlignment align_ = StringAlignmentNear;
  StringAlignment lineAlign_ = StringAlignmentNear;
  StringTrimming trimming_ = StringTrimmingCharacter;
};

// The rectangle `text` (length units, or up to its terminator when -1)
// takes with `font` in `layout`, placed there by the format's alignments
// as DrawString places it (near: at (layout.X, layout.Y)), in device
// pixels of a surface with dpiY dots per inch (the font's unit is
// converted with it).
KS_PLATFORM_API Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                                     const StringFormat* format, RectF* boundingBox, REAL dpiY = 96.0f);

}  // namespace Gdiplus
