/*
 * Implements the OLE font object over GDI: a changeable description whose GDI font is made only
 * when asked for. OleCreateFontIndirect fills a FontState from the caller's FONTDESC and wraps it
 * in an OleFont. Property getters read that state; setters go through Change, which also forgets
 * the current font, so the next get_hFont builds one from the new state. Every font made is kept
 * in a list and deleted with the object, so handles given out earlier outlast a property change.
 */
#include "platform/com/ole_font.h"

#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"

namespace ks {
namespace {

// The weight from which get_Bold answers true. A weight of 600 reads as bold although put_Bold
// itself writes FW_BOLD, 700.
constexpr LONG kBoldWeight = 600;

struct FontState {
  ks::wstring name;
  LONGLONG size = 0;  // points x 10000
  SHORT weight = FW_NORMAL;
  SHORT charset = 0;
  bool italic = false, underline = false, strikethrough = false;
};

class OleFont final : public ComObject<OleFont, IFont, Dual<IFontDisp, IFont>> {
 public:
  explicit OleFont(FontState state) : state_(std::move(state)) {}
  ~OleFont() {
    // The object owns the handles from get_hFont, so a caller must neither delete one nor use it
    // after releasing the object.
    for (HFONT font : made_) DeleteObject(font);
  }
  const FontState& State() const { return state_; }

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = SysAllocStringLen(state_.name.data(), static_cast<UINT>(state_.name.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    if (!name) return E_INVALIDARG;
    return Change([&] { state_.name = ks::wstring(BstrView(name)); });
  }
  HRESULT STDMETHODCALLTYPE get_Size(CY* size) override { return Read(size, CY{.int64 = state_.size}); }
  HRESULT STDMETHODCALLTYPE put_Size(CY size) override {
    if (size.int64 <= 0) return E_INVALIDARG;
    return Change([&] { state_.size = size.int64; });
  }
  HRESULT STDMETHODCALLTYPE get_Bold(BOOL* bold) override { return Read(bold, BOOL{state_.weight >= kBoldWeight}); }
  HRESULT STDMETHODCALLTYPE put_Bold(BOOL bold) override {
    // Replaces any finer weight: a font of weight 900 set to bold ends up at 700.
    return Change([&] { state_.weight = bold ? FW_BOLD : FW_NORMAL; });
  }
  HRESULT STDMETHODCALLTYPE get_Italic(BOOL* italic) override { return Read(italic, BOOL{state_.italic}); }
  HRESULT STDMETHODCALLTYPE put_Italic(BOOL italic) override {
    return Change([&] { state_.italic = italic != FALSE; });
  }
  HRESULT STDMETHODCALLTYPE get_Underline(BOOL* underline) override { return Read(underline, BOOL{state_.underline}); }
  HRESULT STDMETHODCALLTYPE put_Underline(BOOL underline) override {
    return Change([&] { state_.underline = underline != FALSE; });
  }
  HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* strike) override {
    return Read(strike, BOOL{state_.strikethrough});
  }
  HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL strike) override {
    return Change([&] { state_.strikethrough = strike != FALSE; });
  }
  HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) override { return Read(weight, state_.weight); }
  HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) override {
    if (weight < 0 || weight > 1000) return E_INVALIDARG;
    return Change([&] { state_.weight = weight; });
  }
  HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) override { return Read(charset, state_.charset); }
  HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) override {
    return Change([&] { state_.charset = charset; });
  }
  HRESULT STDMETHODCALLTYPE get_hFont(HFONT* font) override {
    if (!font) return E_POINTER;
    if (!current_) {
      LOGFONTW logical{};
      // Converts points to pixels at 96 dpi; adding 36 * 10000, half the divisor, rounds to the
      // nearest pixel. For 8 points, 80000 * 96 + 360000 is 8040000, and dividing by 720000 gives
      // 11. The minus sign asks GDI for the character height, not the cell height.
      logical.lfHeight = -static_cast<LONG>((state_.size * 96 + 36 * 10000) / (72 * 10000));
      logical.lfWeight = state_.weight;
      logical.lfItalic = state_.italic;
      logical.lfUnderline = state_.underline;
      logical.lfStrikeOut = state_.strikethrough;
      logical.lfCharSet = static_cast<BYTE>(state_.charset);
      // Longer names are cut to leave room for the terminator, which the zeroed structure already
      // supplies.
      const size_t length = std::min<size_t>(state_.name.size(), LF_FACESIZE - 1);
      std::copy_n(state_.name.data(), length, logical.lfFaceName);
      current_ = CreateFontIndirectW(&logical);
      // On failure current_ stays null, so the next call tries again.
      if (!current_) return E_FAIL;
      made_.push_back(current_);
    }
    *font = current_;
    return S_OK;
  }
  // The copy gets the state but none of the fonts; it makes and owns its own handles.
  HRESULT STDMETHODCALLTYPE Clone(IFont** copy) override {
    if (!copy) return E_POINTER;
    *copy = MakeComObject<OleFont>(state_).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsEqual(IFont* other) override {
    if (!other) return E_POINTER;
    FontState theirs;
    Bstr name;
    CY size{};
    BOOL italic = FALSE, underline = FALSE, strike = FALSE;
    // The other font is read only through IFont, so it may be any implementation. A property that
    // cannot be read counts as a difference, not an error.
    if (FAILED(other->get_Name(name.Out())) || FAILED(other->get_Size(&size)) ||
        FAILED(other->get_Weight(&theirs.weight)) || FAILED(other->get_Charset(&theirs.charset)) ||
        FAILED(other->get_Italic(&italic)) || FAILED(other->get_Underline(&underline)) ||
        FAILED(other->get_Strikethrough(&strike)))
      return S_FALSE;
    // Names compare without case. The flags are reduced to true or false first, since a BOOL may
    // hold any nonzero value. Weights must match exactly: 600 and 700 are both bold, yet not
    // equal.
    const bool same = ks::WCompareNoCase(ks::wstring(name.View()), state_.name) == 0 && size.int64 == state_.size &&
                      theirs.weight == state_.weight && theirs.charset == state_.charset &&
                      (italic != FALSE) == state_.italic && (underline != FALSE) == state_.underline &&
                      (strike != FALSE) == state_.strikethrough;
    return same ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE SetRatio(LONG logical, LONG himetric) override {
    if (logical == 0 || himetric == 0) return E_FAIL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryTextMetrics(TEXTMETRICOLE* metrics) override {
    if (!metrics) return E_POINTER;
    HFONT font = nullptr;
    const HRESULT hr = get_hFont(&font);
    if (FAILED(hr)) return hr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const BOOL read = GetTextMetricsW(dc, metrics);
    // Puts the old font back before the context goes, so that the font, which the object keeps
    // using, is not left selected in it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return read ? S_OK : E_FAIL;
  }
  // The object keeps every font it made until it goes: a count adds nothing.
  HRESULT STDMETHODCALLTYPE AddRefHfont(HFONT font) override { return Ours(font) ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE ReleaseHfont(HFONT font) override { return Ours(font) ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetHdc(HDC) override { return S_OK; }

 private:
  template <class T>
  static HRESULT Read(T* out, T value) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
  }
  // All setters pass through here after checking their argument, so a refused value leaves both
  // the state and the current font alone. The old handle stays in made_ for callers that still
  // hold it.
  template <class Body>
  HRESULT Change(Body&& body) {
    body();
    current_ = nullptr;  // the next get_hFont makes the changed font
    return S_OK;
  }
  // True also for fonts made before a property change, not just the current one; never true for
  // null.
  bool Ours(HFONT font) const { return font && std::find(made_.begin(), made_.end(), font) != made_.end(); }

  FontState state_;
  // Either null or the last font in made_, which does the owning.
  HFONT current_ = nullptr;
  std::vector<HFONT> made_;
};

}  // namespace
}  // namespace ks

HRESULT OleCreateFontIndirect(const FONTDESC* desc, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The size field must match exactly before any other field is read.
  if (!desc || desc->cbSizeofstruct != sizeof(FONTDESC)) return E_INVALIDARG;
  ks::FontState state;
  state.name = desc->lpstrName ? ks::wstring(ks::WView(desc->lpstrName)) : ks::wstring(u"MS Sans Serif");
  // A zero or negative size falls back to 80000, which is 8 points.
  state.size = desc->cySize.int64 > 0 ? desc->cySize.int64 : 80000;
  state.weight = desc->sWeight;
  state.charset = desc->sCharset;
  state.italic = desc->fItalic != FALSE;
  state.underline = desc->fUnderline != FALSE;
  state.strikethrough = desc->fStrikethrough != FALSE;
  ks::ComPtr<ks::OleFont> font = ks::MakeComObject<ks::OleFont>(std::move(state));
  // QueryInterface adds the caller's reference, and the local one is dropped on return. If riid is
  // not supported, that drop destroys the new object.
  return font->QueryInterface(riid, object);
}
