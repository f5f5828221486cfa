/*
 * Turns a dimension's value record into positioned text runs and manages copies of the record's
 * strings. ComposeValueText divides the value by UnitFactor, has FormatDimensionNumber print the
 * numbers and adds the runs in drawing order, because they share one pen that moves as they are
 * drawn. OwnedValueData rests on DeepCopy and FreeValueDataStrings, which both walk the strings
 * through ForEachString.
 */
#include "pmi/src/kinds/dimension_value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/com/bstr.h"

namespace pmi {
namespace {

constexpr char16_t kNoFrames[] = u"P22 GDT No Frames";
constexpr char16_t kSymbolFont[] = u"Symbol";
constexpr char16_t kArial[] = u"Arial";
constexpr float kValueSize = 28.0f;
constexpr float kToleranceSize = 19.6f;

// Indexed by DimensionSymbol.
constexpr std::array<SymbolGlyphs, 41> kSymbols{{
    {kSymbolFont, u""},       {kNoFrames, u"m"},        {kNoFrames, u"l"},        {kNoFrames, u"p"},
    {kNoFrames, u"f"},        {kSymbolFont, u"W"},      {kArial, u"CL"},          {kNoFrames, u"^"},
    {kNoFrames, u"$"},        {kNoFrames, u"%"},        {kNoFrames, u"u"},        {kNoFrames, u"h"},
    {kNoFrames, u"g"},        {kNoFrames, u"b"},        {kNoFrames, u"a"},        {kNoFrames, u"v"},
    {kNoFrames, u"q"},        {kNoFrames, u"j"},        {kNoFrames, u"k"},        {kNoFrames, u"e"},
    {kNoFrames, u"o"},        {kNoFrames, u"d"},        {kNoFrames, u"i"},        {kSymbolFont, u"m"},
    {kNoFrames, u"/"},        {kNoFrames, u","},        {kNoFrames, u"_"},        {kSymbolFont, u"\u00C6"},
    {kNoFrames, u"E"},        {kNoFrames, u")"},        {kNoFrames, u"\u00DF"},   {kNoFrames, u"t"},
    {kSymbolFont, u"\u00A3"}, {kSymbolFont, u"\u00B3"}, {kNoFrames, u"M"},        {kNoFrames, u"#"},
    {kNoFrames, u"@"},        {kSymbolFont, u"D"},      {kNoFrames, u"&"},        {kNoFrames, u"s"},
    {kArial, u"R"},
}};

// A null string stays null and is no failure. The flag is only ever cleared, so one flag gathers
// the outcome of several copies.
BSTR CopyOf(BSTR s, bool* ok) {
  if (!s) return nullptr;
  BSTR copy = SysAllocStringLen(s, SysStringLen(s));
  if (!copy) *ok = false;
  return copy;
}

// The record's strings, in one place for copying and freeing.
template <class Record, class Visit>
void ForEachString(Record& data, const Visit& visit) {
  // A string member missing from this list would still point at the source's string after DeepCopy
  // and would not be freed with the record.
  for (auto* s : {&data.m_pcFakeValue, &data.m_TolTxtSup, &data.m_TolTxtInf, &data.m_BeforeText, &data.m_AfterText,
                  &data.m_AboveText, &data.m_BelowText})
    visit(*s);
}

// A copy of `source` with its own strings; false (nothing left allocated)
// when one cannot be made.
bool DeepCopy(const DimValueData& source, DimValueData* out) {
  // This first brings over the source's string pointers too. The visit below replaces each of
  // them, even after a failed allocation, so freeing the copy on failure cannot touch the source's
  // strings.
  DimValueData copy = source;
  bool ok = true;
  ForEachString(copy, [&](BSTR& s) { s = CopyOf(s, &ok); });
  if (!ok) {
    FreeValueDataStrings(&copy);
    return false;
  }
  *out = copy;
  return true;
}

bool IsSet(BSTR s) { return s && SysStringLen(s) > 0; }

std::u16string Text(BSTR s) { return std::u16string(ks::BstrView(s)); }

std::u16string WithDecimalComma(std::u16string text) {
  std::replace(text.begin(), text.end(), u'.', u',');
  return text;
}

}  // namespace

void FreeValueDataStrings(DimValueData* data) {
  ForEachString(*data, [](BSTR& s) {
    SysFreeString(s);
    s = nullptr;
  });
}

bool OwnedValueData::Assign(const DimValueData& source) {
  DimValueData copy{};
  if (!DeepCopy(source, &copy)) return false;
  // The new copy exists before the old strings go, so the source may be this very record.
  Free();
  data_ = copy;
  return true;
}

bool OwnedValueData::CopyTo(DimValueData* out) const { return DeepCopy(data_, out); }

void OwnedValueData::Free() { FreeValueDataStrings(&data_); }

SymbolGlyphs SymbolGlyphsOf(DimensionSymbol symbol) {
  const int i = int(symbol);
  if (i >= 0 && size_t(i) < kSymbols.size()) return kSymbols[size_t(i)];
  return {kNoFrames, u""};
}

double UnitFactor(UnitType unit) {
  switch (unit) {
    case Inch: return 25.4;
    case Degree: return 0.0174532925;
    case CM: return 10;
    case Feet: return 304.8;
    case KM: return 1000000;
    case Meter: return 1000;
    default: return 1;
  }
}

std::u16string FormatDimensionNumber(DimensionType type, const DimValueData& data, double number, bool plusSign) {
  // A negative count of decimals would make no format; past 255 the text
  // is cut anyway.
  const int decimals = std::clamp(data.accuracy, 0, int(kMaxFakeValue));
  // The longest finite output is a sign, 309 digits, a point and 255 decimals, 566 characters in
  // all, so it fits the buffer.
  char digits[1024];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, decimals);
  std::u16string body = error == std::errc() ? std::u16string(digits, end) : std::u16string(u"#");
  std::u16string text = plusSign ? u"+" : u"";
  const UnitType unit = data.m_pDimValueFormat.mUnitType;
  if (type == DimTypeAngle && unit == Degree)
    text += body + u"\u00B0";
  else if (type == DimTypeAngle && unit == Radians)
    text += body + u" rads";
  else if (type == DimTypeRadius)
    text += u"R" + body;
  else
    text += body;
  return text.substr(0, kMaxFakeValue);
}

ValueTextPicture ComposeValueText(const DimensionValueInput& input, DimValueData& data) {
  const double f = UnitFactor(data.m_pDimValueFormat.mUnitType);
  const double v = input.value / f;
  const bool angle = input.type == DimTypeAngle;
  // An angle's tolerances are taken as already in the displayed unit; only its value is converted.
  // A length converts both: with Inch, value 25.4 and tolerance 2.54 become 1 and 0.1.
  const double u = angle ? data.m_TolHigh : data.m_TolHigh / f;
  const double l = angle ? data.m_TolLow : data.m_TolLow / f;
  const bool comma = data.m_pDimValueFormat.dRep == CommaRep;
  auto F = [&](double x) { return FormatDimensionNumber(input.type, data, x); };
  auto Decimal = [&](std::u16string text) { return comma ? WithDecimalComma(std::move(text)) : text; };

  ValueTextPicture picture;
  picture.x0 = input.framed ? 8.0f : 0.0f;
  // With a frame and a text above, y is 8 + 14 + 28 = 50; with neither it is 14.
  const float y = picture.x0 + 14 + (IsSet(data.m_AboveText) ? 28 : 0);
  auto add = [&](std::u16string_view font, float size, float at, std::u16string text, bool advance = true) {
    picture.runs.push_back({std::u16string(font), size, at, std::move(text), advance});
    // The pointer holds only until the next add, which may move the runs, so callers use it at
    // once.
    return &picture.runs.back();
  };
  if (IsSet(data.m_BeforeText)) add(kValueTextFont, kValueSize, y, Text(data.m_BeforeText))->marksValueStart = true;
  if (IsSet(data.m_AboveText)) add(kValueTextFont, kValueSize, picture.x0, Text(data.m_AboveText), false);
  const SymbolGlyphs symbol = SymbolGlyphsOf(input.symbol);
  add(symbol.font, kValueSize, y, std::u16string(symbol.characters));

  TolFormatType& format = data.m_pToleranceFormat.mTolFormatType;
  // The magnitudes must be exactly equal: 0.1 and -0.1 become plus-minus, while 0.1 and -0.2 keep
  // their two lines.
  if (format == SingleLineValueDualLineTolDisp && data.m_TolHigh == std::abs(data.m_TolLow))
    format = SingleLineValuePlusMinusTolDisp;
  if (data.valueTyp == 1 || data.valueTyp == 2) {
    add(kValueTextFont, kValueSize, y, Decimal(std::u16string(input.fakeValue)));
  } else if (format == TolLineDispNone || format == SingleLineTolDisp) {
    // A single-line tolerance has no picture of its own: the value shows
    // as without tolerances.
    add(kValueTextFont, kValueSize, y, Decimal(F(v)));
  } else if (format == DualLineTolDisp) {
    // The upper limit leaves the pen in place so that the lower one lands right under it, 28
    // pixels down. A distance of 10 with tolerances 0.2 and -0.1 at accuracy 2 reads "10.20" over
    // "9.90".
    add(kValueTextFont, kValueSize, y - 14, F(v + u), false);
    add(kValueTextFont, kValueSize, y + 14, F(v + l));
  } else if (format == SingleLineValuePlusMinusTolDisp) {
    add(kValueTextFont, kValueSize, y, Decimal(F(v)));
    // The smaller text is lowered by half the size difference, (28 - 19.6) / 2 = 4.2. Only the
    // upper tolerance is printed in this format.
    add(kSymbolFont, kToleranceSize, y + 4.2f, u"\u00B1");
    add(kValueTextFont, kToleranceSize, y + 4.2f, F(u));
  } else {
    add(kValueTextFont, kValueSize, y, Decimal(F(v)));
    // The upper tolerance sits at y - 5.6 and the lower at y + 14, one tolerance size of 19.6
    // apart.
    add(kValueTextFont, kToleranceSize, y + 14 - kToleranceSize,
        FormatDimensionNumber(input.type, data, u, true), false);
    add(kValueTextFont, kToleranceSize, y + 14, F(l));
  }
  if (IsSet(data.m_AfterText)) add(kValueTextFont, kValueSize, y, Text(data.m_AfterText));
  // 42 is 14 + 28, a full line under the lower limit or tolerance at y + 14, so the two do not
  // share a line.
  if (IsSet(data.m_BelowText)) add(kValueTextFont, kValueSize, y + 42, Text(data.m_BelowText))->fromValueStart = true;
  return picture;
}

}  // namespace pmi
