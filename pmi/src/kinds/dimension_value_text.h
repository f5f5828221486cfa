// The value text of a dimension as the runs its label draws: the texts
// before, above, after and below the value, the symbol, the value in its
// unit and number format and its tolerances, each run with its font, size
// in pixels, baseline and whether it moves the pen. Composing is a function
// of the record (and may turn its tolerance format to plus-minus, which
// the dimension keeps); KS_Dimension draws the runs through DrawTextRun.
//
//   OwnedValueData data;  data.Assign(record);          // copies the strings; accuracy 2
//   ValueTextPicture p = ComposeValueText({DimTypeDistance, 25.4, NoSymbol, false, u""}, data.Get());
//   p.runs[1].text;                                      // "25.40" (run 0: the symbol, "")
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pmi/iks_pmi.h"

namespace pmi {

// A DimValueData whose strings it owns: copies taken on Assign, freed when
// replaced and at the end.
class OwnedValueData {
 public:
  OwnedValueData() = default;
  ~OwnedValueData() { Free(); }
  OwnedValueData(const OwnedValueData&) = delete;
  OwnedValueData& operator=(const OwnedValueData&) = delete;

  // False, record unchanged, when a copy cannot be made.
  bool Assign(const DimValueData& source);
  // The record with fresh copies of its strings for a caller to free;
  // false, nothing handed out, when a copy cannot be made.
  bool CopyTo(DimValueData* out) const;
  DimValueData& Get() { return data_; }
  const DimValueData& Get() const { return data_; }

 private:
  void Free();
  DimValueData data_{};
};

// Frees the strings of a record handed out by a get.
void FreeValueDataStrings(DimValueData* data);

// The fake value text keeps at most this many characters.
inline constexpr size_t kMaxFakeValue = 255;

// The font and characters drawn for a symbol ("" for none).
struct SymbolGlyphs {
  std::u16string_view font;
  std::u16string_view characters;
};
SymbolGlyphs SymbolGlyphsOf(DimensionSymbol symbol);

// Millimetres (or radians) per displayed unit; 1 outside the table.
double UnitFactor(UnitType unit);

struct ValueTextRun {
  std::u16string font;
  float size = 0;
  float y = 0;
  std::u16string text;
  bool advance = true;
  // The pen goes back to the start of the value (after the text before
  // it) before this run is drawn.
  bool fromValueStart = false;
  // The pen after this run is where the value starts.
  bool marksValueStart = false;
};

struct ValueTextPicture {
  float x0 = 0;  // the pen's start
  std::vector<ValueTextRun> runs;
};

struct DimensionValueInput {
  DimensionType type = NoDimType;
  double value = 0;
  DimensionSymbol symbol = NoSymbol;
  bool framed = false;  // the annotation has a frame
  std::u16string_view fakeValue;
};

// The text font of the value and its texts.
inline constexpr char16_t kValueTextFont[] = u"GenericMonospace";

ValueTextPicture ComposeValueText(const DimensionValueInput& input, DimValueData& data);

// The number as the record's format prints it: decimals from accuracy
// (negative as 0; at most 255 characters in all), then the degree sign,
// " rads" or a leading "R" by type and unit.
std::u16string FormatDimensionNumber(DimensionType type, const DimValueData& data, double number,
                                     bool plusSign = false);

}  // namespace pmi
