// The stand-in table of font_stand_ins.h and the character maps of the two
// symbol families.
#include "platform/gdiplus/font_stand_ins.h"

#include <array>

#include "platform/base/wstr.h"

namespace Gdiplus {
namespace {

// One pair of a table: the code unit as the text holds it and the Unicode sign drawn in its place.
struct CodeSign {
  char16_t code;
  char16_t sign;
};

// The Symbol font's encoding for the signs PMI texts use.
constexpr CodeSign kSymbolSigns[] = {
    {u'W', u'\u03A9'},  {u'm', u'\u03BC'},  {u'\u00C6', u'\u2205'}, {u'\u00A3', u'\u2264'},
    {u'\u00B3', u'\u2265'}, {u'D', u'\u0394'}, {u'^', u'\u22A5'},  {u'\u00B1', u'\u00B1'},
};

// The GD&T font's letters and the tolerance signs they stand for.
constexpr CodeSign kGdtSigns[] = {
    {u'a', u'\u23E4'}, {u'b', u'\u23E5'}, {u'd', u'\u25CB'}, {u'e', u'\u232D'}, {u'f', u'\u24BB'},
    {u'g', u'\u2312'}, {u'h', u'\u2313'}, {u'i', u'\u2220'}, {u'j', u'\u22A5'}, {u'k', u'\u2225'},
    {u'l', u'\u24C1'}, {u'm', u'\u24C2'}, {u'n', u'\u2316'}, {u'o', u'\u25CE'}, {u'p', u'\u24C5'}, {u'q', u'\u232F'},
    {u's', u'\u24C8'}, {u't', u'\u24C9'}, {u'u', u'\u2197'}, {u'v', u'\u2330'}, {u'w', u'\u2300'},
    {u'E', u'\u24BA'}, {u'^', u'\u21A7'}, {u'$', u'\u2334'}, {u'%', u'\u2335'}, {u'/', u'\u00B0'},
    {u',', u'\u00B1'}, {u'_', u'\u2316'}, {u')', u'\u2192'}, {u'#', u'\u2333'}, {u'@', u'\u2332'},
    {u'&', u'\u25A1'}, {u'\u00DF', u'\u24CD'},
};

// Scans linearly and hands back a code with no entry unchanged, so with kSymbolSigns 'D' becomes
// U+0394 while 'A' stays 'A'.
template <size_t N>
char16_t Look(const CodeSign (&table)[N], char16_t code) {
  for (const CodeSign& entry : table)
    if (entry.code == code) return entry.sign;
  return code;
}

// Plain functions of one signature, so that a row of kStandIns can hold either as its map.
char16_t SymbolSign(char16_t code) { return Look(kSymbolSigns, code); }
char16_t GdtSign(char16_t code) { return Look(kGdtSigns, code); }

// A null map leaves the text as it is. The size must match the rows: one too few would leave a
// blank entry at the end for the search to compare.
constexpr std::array<FontStandIn, 7> kStandIns{{
    {u"Arial Unicode MS", u"DejaVu Sans", nullptr},
    {u"GenericMonospace", u"DejaVu Sans", nullptr},
    {u"Monospac821 BT (TrueType)", u"DejaVu Sans Mono", nullptr},
    {u"Symbol", u"DejaVu Sans", SymbolSign},
    {u"P22 GDT", u"Symbola", GdtSign},
    {u"P22 GDT No Frames", u"Symbola", GdtSign},
    {u"P22 GDT Frames", u"Symbola", GdtSign, true},
}};

// Names compared without regard to case, without copying them: every
// string drawn asks.
bool SameFamily(std::u16string_view a, std::u16string_view b) {
  // Equal lengths also keep b[i] in range below.
  if (a.size() != b.size()) return false;
  // Lower-casing is tried only on units that differ, so an exact match never calls WToLower.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && ks::WToLower(a.substr(i, 1)) != ks::WToLower(b.substr(i, 1))) return false;
  return true;
}

}  // namespace

// Matches the whole name, and returns null for a family without a row. The pointer is into the
// constant table, so it stays valid and is not to be freed.
const FontStandIn* FindFontStandIn(std::u16string_view family) {
  for (const FontStandIn& standIn : kStandIns)
    if (SameFamily(standIn.family, family)) return &standIn;
  return nullptr;
}

size_t FontStandInCount() { return kStandIns.size(); }
std::u16string_view FontStandInFamily(size_t index) {
  return index < kStandIns.size() ? kStandIns[index].family : std::u16string_view();
}

std::u16string FaceForFamily(std::u16string_view family) {
  const FontStandIn* standIn = FindFontStandIn(family);
  return std::u16string(standIn ? standIn->face : family);
}

bool IsFramedFamily(std::u16string_view family) {
  const FontStandIn* standIn = FindFontStandIn(family);
  return standIn && standIn->framed;
}

// Needs the family as requested, not the result of FaceForFamily: no face name has a row of its
// own, so the signs would go unmapped. Units are replaced one for one, which keeps the length and
// every index into the text.
std::u16string TextForFamily(std::u16string_view family, std::u16string_view text) {
  std::u16string shown(text);
  if (const FontStandIn* standIn = FindFontStandIn(family); standIn && standIn->map)
    for (char16_t& c : shown) c = standIn->map(c);
  return shown;
}

}  // namespace Gdiplus
