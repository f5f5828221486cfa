#include "platform/gdi/font_families.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/src/fontconfig_init.h"

namespace {

// What one family (or, for a named family, one style) is reported with.
struct Family {
  std::u16string name;
  bool scalable = false;
  bool latin = false;
  int weight = FW_NORMAL;
  bool italic = false;
  bool fixedPitch = false;
};

bool CoversBasicLatinLetter(const FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 c = 'A'; c <= 'z'; ++c)
    if ((c <= 'Z' || c >= 'a') && FcCharSetHasChar(chars, c)) return true;
  return false;
}

bool Scalable(const FcPattern* font) {
  FcBool outline = FcFalse;
  return FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline;
}

// fontconfig's weights onto GDI's 100..900.
int GdiWeight(const FcPattern* font) {
  int weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) != FcResultMatch) return FW_NORMAL;
  return std::clamp(static_cast<int>(FcWeightToOpenType(weight)), 100, 900);
}

Family Describe(const FcPattern* font, std::u16string name) {
  Family f;
  f.name = std::move(name);
  f.scalable = Scalable(font);
  f.latin = CoversBasicLatinLetter(font);
  f.weight = GdiWeight(font);
  int slant = FC_SLANT_ROMAN;
  f.italic = FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch && slant != FC_SLANT_ROMAN;
  int spacing = FC_PROPORTIONAL;
  f.fixedPitch = FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_MONO;
  return f;
}

// The first family name of a font, as GDI's face-name field holds it; none
// when it is missing or not valid UTF-8.
bool FaceName(const FcPattern* font, std::u16string* name) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family) return false;
  const std::string_view text(reinterpret_cast<const char*>(family));
  if (text.empty() || !ks::IsValidUtf8(text)) return false;
  *name = ks::ToUtf16(text);
  if (name->size() >= LF_FACESIZE) name->resize(LF_FACESIZE - 1);
  return true;
}

// Every family once, in fontconfig's order; with `only` (UTF-8), each style
// of that family. The fonts are read where the configuration keeps them
// (its system and application sets, brought up to date first as FcFontList
// brings them), without the copies and the duplicate search a list makes.
std::vector<Family> ListFamilies(const std::string* only) {
  std::vector<Family> found;
  if (!FcInitBringUptoDate()) return found;
  std::unordered_map<std::u16string, size_t> index;
  for (FcSetName which : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, which);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
      const FcPattern* font = fonts->fonts[i];
      if (only) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
            FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(only->c_str())) != 0)
          continue;
      }
      std::u16string name;
      if (!FaceName(font, &name)) continue;
      if (only) {
        found.push_back(Describe(font, std::move(name)));
        continue;
      }
      auto [at, added] = index.emplace(name, found.size());
      if (added) {
        found.push_back(Describe(font, std::move(name)));
        continue;
      }
      Family& f = found[at->second];
      if (!f.scalable) f.scalable = Scalable(font);
      if (!f.latin) f.latin = CoversBasicLatinLetter(font);
    }
  }
  return found;
}

}  // namespace

int EnumFontFamiliesW(HDC, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
  if (!proc) return 0;
  if (!ks::gdi::InitFontconfig()) return 0;
  const std::string only = family ? ks::ToUtf8(family) : std::string();
  int answer = 1;
  for (const Family& f : ListFamilies(family ? &only : nullptr)) {
    LOGFONTW font{};
    TEXTMETRICW metrics{};
    font.lfWeight = metrics.tmWeight = f.weight;
    font.lfItalic = metrics.tmItalic = f.italic ? 1 : 0;
    font.lfCharSet = metrics.tmCharSet = f.latin ? ANSI_CHARSET : SYMBOL_CHARSET;
    // A LOGFONT says 1 for fixed pitch and 2 for variable; TEXTMETRIC's
    // low bit, by GDI's old rule, is set for a variable pitch.
    font.lfPitchAndFamily = f.fixedPitch ? 1 : 2;
    metrics.tmPitchAndFamily = f.fixedPitch ? 0 : 1;
    std::copy(f.name.begin(), f.name.end(), font.lfFaceName);
    answer = proc(&font, &metrics, f.scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
    if (answer == 0) break;
  }
  return answer;
}
