// The player's text: glyph outlines of the suite's font faces (fontconfig
// and FreeType through FontFace), laid along a baseline at any size and
// filled like any other path, so text turns and scales with the picture.
#include <algorithm>

#include "platform/gdi/src/emf_player_state.h"

namespace ks {
namespace {

constexpr int kReferenceEm = 256;  // pixels; only the ratios are kept

}  // namespace

PlayerFont PlayerFontFor(std::u16string_view face, int weight, bool italic) {
  LOGFONTW lf{};
  lf.lfHeight = -kReferenceEm;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  const std::u16string_view name = face.empty() ? u"Arial" : face.substr(0, LF_FACESIZE - 1);
  std::copy(name.begin(), name.end(), lf.lfFaceName);
  PlayerFont f;
  std::string error;
  f.face = gdi::FontFace::Shared(lf, &error);
  if (!f.face) return f;
  f.ascent = double(f.face->Ascent()) / kReferenceEm;
  f.descent = double(f.face->Descent()) / kReferenceEm;
  return f;
}

double PlayerLineAdvance(const PlayerFont& font, std::u16string_view line) {
  if (!font.face) return 0;
  double advance = 0;
  gdi::GlyphOutline g;
  for (char16_t c : line)
    if (font.face->OutlineGlyph(c, 0.002, &g)) advance += g.advance;
  return advance;
}

}  // namespace ks
