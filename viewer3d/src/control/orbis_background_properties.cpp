// The background properties: BackgroundColor (an OLE colour),
// RGBBackgroundColor (0x00BBGGRR) and Background (a text of one, two or
// four colour triples, optionally after a picture's name). The last one
// set decides the background; each goes to the view and the scene link.
#include <algorithm>
#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/com/ole_color.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr DISPID kBackgroundColorDispId = 1004;
constexpr DISPID kRgbBackgroundColorDispId = 1008;
constexpr DISPID kBackgroundDispId = 1011;
constexpr size_t kBackgroundTextLimit = 260;
constexpr int kMaxTriples = 4;

struct Triple {
  int red = 0, green = 0, blue = 0;
};

GL_Color ColourOf(const Triple& t) { return GL_Color(t.red / 255.0f, t.green / 255.0f, t.blue / 255.0f); }

Triple TripleOf(COLORREF rgb) { return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)}; }

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The next run of decimal digits from `at` on, clamped to 0..255 (a
// number out of range saturates rather than wrapping); false at the end.
bool NextNumber(std::u16string_view text, size_t& at, int& number) {
  while (at < text.size() && !IsDigit(text[at])) ++at;
  if (at == text.size()) return false;
  number = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) number = std::min(number * 10 + (text[at] - u'0'), 1000);
  number = std::min(number, 255);
  return true;
}

// Up to four complete triples of the text.
int ReadTriples(std::u16string_view text, Triple (&out)[kMaxTriples]) {
  size_t at = 0;
  int count = 0;
  while (count < kMaxTriples) {
    Triple t;
    if (!NextNumber(text, at, t.red) || !NextNumber(text, at, t.green) || !NextNumber(text, at, t.blue)) break;
    out[count++] = t;
  }
  return count;
}

Triple Average(const Triple* triples, int count) {
  Triple sum;
  for (int i = 0; i < count; ++i) {
    sum.red += triples[i].red;
    sum.green += triples[i].green;
    sum.blue += triples[i].blue;
  }
  return {sum.red / count, sum.green / count, sum.blue / count};
}

// The first three numbers of "%d %d %d" (each clamped to 0..255); false
// unless the text starts with three of them.
bool ScanThreeNumbers(const ks::wstring& text, COLORREF& rgb) {
  const std::string narrow = ks::ToUtf8(text);
  int r = 0, g = 0, b = 0;
  if (std::sscanf(narrow.c_str(), "%d %d %d", &r, &g, &b) != 3) return false;
  auto clamp = [](int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); };
  rgb = RGB(clamp(r), clamp(g), clamp(b));
  return true;
}

}  // namespace

COLORREF Orbis::StoredBackgroundRgb() const {
  COLORREF translated = 0;
  if (backgroundFromColor_ && SUCCEEDED(OleTranslateColor(oleBackground_, nullptr, &translated)) && translated != 0)
    return translated;
  return rgbBackground_;
}

bool Orbis::KeepBackgroundText(std::u16string_view text) {
  if (text.size() < 3) return false;
  backgroundText_ = ks::wstring(text.substr(0, kBackgroundTextLimit));
  ScanThreeNumbers(backgroundText_, rgbBackground_);
  return true;
}

void Orbis::ApplyBackground() {
  // The background text is part of this control's key among the live controls.
  UpdateLiveEntry();
  const Triple stored = TripleOf(StoredBackgroundRgb());
  SetBackgroundColor(ColourOf(stored));
  Triple sceneColour = stored;
  if (backgroundFromText_) {
    std::u16string_view text = backgroundText_;
    // A picture's name comes first: the colours follow its first blank.
    bool colours = true;
    if (!text.empty() && IsLetter(text[0])) {
      const size_t blank = text.find(u' ');
      colours = blank != std::u16string_view::npos;
      if (colours) text.remove_prefix(blank + 1);
    }
    Triple triples[kMaxTriples];
    const int count = colours ? ReadTriples(text, triples) : 0;
    if (count == 1 || count == 2 || count == 4) {
      GL_Color list[kMaxTriples];
      for (int i = 0; i < count; ++i) list[i] = ColourOf(triples[i]);
      // Two or four triples: top, bottom (then second top, second bottom);
      // the single colour is their average in whole steps.
      ApplyBackgroundStyle(list, count);
      if (count > 1) background_ = ColourOf(Average(triples, count));
    }
    if (count > 0) sceneColour = triples[0];
  }
  if (scene_) scene_->SetBackgroundColor(sceneColour.red / 255.0f, sceneColour.green / 255.0f, sceneColour.blue / 255.0f);
}

HRESULT Orbis::get_BackgroundColor(OLE_COLOR* value) {
  if (!value) return E_POINTER;
  *value = oleBackground_;
  return S_OK;
}

HRESULT Orbis::put_BackgroundColor(OLE_COLOR value) {
  // A colour that names no colour is refused before anything is stored.
  if (FAILED(OleTranslateColor(value, nullptr, nullptr))) return E_INVALIDARG;
  oleBackground_ = value;
  backgroundFromColor_ = true;
  backgroundFromText_ = false;
  return ChangeProperty(kBackgroundColorDispId, 0, [this] { ApplyBackground(); });
}

HRESULT Orbis::get_RGBBackgroundColor(LONG* value) {
  if (!value) return E_POINTER;
  // Truncated, as 0.5 gives 127; the small lift keeps a colour set as
  // n / 255 at n where float steps would leave it just under.
  auto byte = [](float component) {
    return static_cast<COLORREF>(static_cast<int>(component * 255.0f + 1e-3f) & 0xFF);
  };
  rgbBackground_ = byte(background_.Red()) | byte(background_.Green()) << 8 | byte(background_.Blue()) << 16;
  *value = static_cast<LONG>(rgbBackground_);
  return S_OK;
}

HRESULT Orbis::put_RGBBackgroundColor(LONG value) {
  rgbBackground_ = static_cast<COLORREF>(value) & 0x00FFFFFF;
  backgroundFromColor_ = backgroundFromText_ = false;
  return ChangeProperty(kRgbBackgroundColorDispId, 0, [this] { ApplyBackground(); });
}

HRESULT Orbis::get_Background(BSTR* value) {
  if (!value) return E_POINTER;
  if (!backgroundFromColor_) {
    *value = ks::Bstr(backgroundText_).Detach();
  } else {
    const Triple t = TripleOf(StoredBackgroundRgb());
    char text[40];
    std::snprintf(text, sizeof text, "%d %d %d", t.red, t.green, t.blue);
    *value = ks::Bstr::FromUtf8(text).Detach();
  }
  return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT Orbis::put_Background(BSTR value) {
  // A text too short to name a colour changes nothing.
  if (!KeepBackgroundText(ks::BstrView(value))) return S_OK;
  backgroundFromText_ = true;
  backgroundFromColor_ = false;
  return ChangeProperty(kBackgroundDispId, 0, [this] { ApplyBackground(); });
}
