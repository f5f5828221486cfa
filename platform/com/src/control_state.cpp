// The state record of a control: writer and reader of the layout in
// persisted_properties.h.
#include "platform/com/src/control_state.h"

#include <cstring>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_font.h"
#include "platform/com/persisted_properties.h"
#include "platform/com/storage_codes.h"

namespace ks::activex_detail {
namespace state_record {

constexpr char kTag[4] = {'K', 'S', 'A', 'X'};
constexpr uint16_t kVersion = 1;
constexpr size_t kLongestName = 255;
constexpr uint32_t kLongestText = 1u << 20;  // UTF-16 units of one text value
constexpr const OLECHAR* kSource = u"ActiveX control state";

class Writer {
 public:
  explicit Writer(IStream* stream) : stream_(stream) {}
  void Bytes(const void* data, size_t size) {
    if (FAILED(hr_) || size == 0) return;
    ULONG written = 0;
    hr_ = stream_->Write(data, static_cast<ULONG>(size), &written);
    if (SUCCEEDED(hr_) && written != size) hr_ = STG_E_WRITEFAULT;
  }
  template <class T>
  void Plain(T value) {
    Bytes(&value, sizeof value);
  }
  void Name(std::u16string_view name) {
    Plain(static_cast<uint16_t>(name.size()));
    Bytes(name.data(), name.size() * sizeof(char16_t));
  }
  void Fail(HRESULT hr) {
    if (SUCCEEDED(hr_)) hr_ = hr;
  }
  HRESULT Result() const { return hr_; }

 private:
  IStream* stream_;
  HRESULT hr_ = S_OK;
};

class Reader {
 public:
  explicit Reader(IStream* stream) : stream_(stream) {}
  bool Bytes(void* data, size_t size) {
    if (!ok() || size == 0) return ok();
    ULONG read = 0;
    const HRESULT hr = stream_->Read(data, static_cast<ULONG>(size), &read);
    if (FAILED(hr)) return Fail(hr, u"The control's saved state could not be read.");
    if (read != size) return Fail(STG_E_DOCFILECORRUPT, u"The control's saved state is cut short.");
    return true;
  }
  template <class T>
  bool Plain(T* value) {
    return Bytes(value, sizeof *value);
  }
  bool Units(std::u16string* text, size_t count) {
    text->resize(count);
    return Bytes(text->data(), count * sizeof(char16_t));
  }
  bool Name(std::u16string* name) {
    uint16_t size = 0;
    if (!Plain(&size)) return false;
    if (size > kLongestName) return Fail(STG_E_DOCFILECORRUPT, u"The control's saved state names a property too long.");
    return Units(name, size);
  }
  bool Fail(HRESULT hr, const OLECHAR* why) {
    if (ok()) {
      hr_ = hr;
      ReportError(hr, kSource, why);
    }
    return false;
  }
  bool ok() const { return SUCCEEDED(hr_); }
  HRESULT Result() const { return hr_; }

 private:
  IStream* stream_;
  HRESULT hr_ = S_OK;
};

void WriteFont(Writer& out, IDispatch* font) {
  ComPtr<IFont> face;
  if (!font || FAILED(font->QueryInterface(IidOf<IFont>(), face.PutVoid())) || !face) return out.Fail(DISP_E_BADVARTYPE);
  CY size{};
  SHORT weight = 0, charset = 0;
  BOOL italic = FALSE, underline = FALSE, strike = FALSE;
  Bstr name;
  face->get_Size(&size);
  face->get_Weight(&weight);
  face->get_Charset(&charset);
  face->get_Italic(&italic);
  face->get_Underline(&underline);
  face->get_Strikethrough(&strike);
  face->get_Name(name.Out());
  out.Plain(size.int64);
  out.Plain(static_cast<int16_t>(weight));
  out.Plain(static_cast<int16_t>(charset));
  out.Plain(static_cast<uint8_t>(italic != FALSE));
  out.Plain(static_cast<uint8_t>(underline != FALSE));
  out.Plain(static_cast<uint8_t>(strike != FALSE));
  const wstring_view text = name.View();
  out.Name(text.substr(0, kLongestName));
}

void WriteValue(Writer& out, const VARIANT& v) {
  out.Plain(static_cast<uint16_t>(v.vt));
  switch (v.vt) {
    case VT_EMPTY: return;
    case VT_I2: return out.Plain(v.iVal);
    case VT_BOOL: return out.Plain(v.boolVal);
    case VT_I4: return out.Plain(v.lVal);
    case VT_UI4: return out.Plain(v.ulVal);
    case VT_R4: return out.Plain(v.fltVal);
    case VT_R8: return out.Plain(v.dblVal);
    case VT_BSTR: {
      const wstring_view text = BstrView(v.bstrVal);
      if (text.size() > kLongestText) return out.Fail(DISP_E_BADVARTYPE);
      out.Plain(static_cast<uint32_t>(text.size()));
      return out.Bytes(text.data(), text.size() * sizeof(char16_t));
    }
    case VT_DISPATCH: return WriteFont(out, v.pdispVal);
    default: return out.Fail(DISP_E_BADVARTYPE);
  }
}

bool ReadFont(Reader& in, Variant* value) {
  int64_t size = 0;
  int16_t weight = 0, charset = 0;
  uint8_t italic = 0, underline = 0, strike = 0;
  std::u16string name;
  if (!(in.Plain(&size) && in.Plain(&weight) && in.Plain(&charset) && in.Plain(&italic) && in.Plain(&underline) &&
        in.Plain(&strike) && in.Name(&name)))
    return false;
  if (size < 0 || italic > 1 || underline > 1 || strike > 1)
    return in.Fail(STG_E_DOCFILECORRUPT, u"The control's saved state holds a damaged font.");
  FONTDESC desc{sizeof(FONTDESC), name.data(), CY{.int64 = size}, weight, charset, italic, underline, strike};
  ComPtr<IFontDisp> font;
  const HRESULT hr = OleCreateFontIndirect(&desc, IidOf<IFontDisp>(), font.PutVoid());
  if (FAILED(hr)) return in.Fail(hr, u"The control's saved font could not be made.");
  *value = Variant(static_cast<IDispatch*>(font.Get()));
  return true;
}

bool ReadValue(Reader& in, Variant* value) {
  uint16_t type = 0;
  if (!in.Plain(&type)) return false;
  value->Clear();
  switch (type) {
    case VT_EMPTY: return true;
    case VT_I2: value->vt = VT_I2; return in.Plain(&value->iVal);
    case VT_BOOL: {
      VARIANT_BOOL b = VARIANT_FALSE;
      if (!in.Plain(&b)) return false;
      *value = Variant(b);
      return true;
    }
    case VT_I4: value->vt = VT_I4; return in.Plain(&value->lVal);
    case VT_UI4: value->vt = VT_UI4; return in.Plain(&value->ulVal);
    case VT_R4: value->vt = VT_R4; return in.Plain(&value->fltVal);
    case VT_R8: value->vt = VT_R8; return in.Plain(&value->dblVal);
    case VT_BSTR: {
      uint32_t length = 0;
      if (!in.Plain(&length)) return false;
      if (length > kLongestText) return in.Fail(STG_E_DOCFILECORRUPT, u"The control's saved state holds a text too long.");
      std::u16string text;
      if (!in.Units(&text, length)) return false;
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocStringLen(text.data(), length);
      return true;
    }
    case VT_DISPATCH: return ReadFont(in, value);
    default: return in.Fail(STG_E_DOCFILECORRUPT, u"The control's saved state holds a value of an unknown type.");
  }
}

}  // namespace state_record

HRESULT WriteControlState(IStream* stream, const ControlState& state) {
  if (!stream) return E_POINTER;
  if (state.values.size() > UINT16_MAX) return E_INVALIDARG;
  using namespace state_record;
  Writer out(stream);
  out.Bytes(kTag, sizeof kTag);
  out.Plain(kVersion);
  out.Plain(static_cast<uint16_t>(state.values.size()));
  out.Plain(static_cast<uint32_t>(state.extent.cx));
  out.Plain(static_cast<uint32_t>(state.extent.cy));
  for (const auto& [name, value] : state.values) {
    if (name.size() > kLongestName) return E_INVALIDARG;
    out.Name(name);
    WriteValue(out, value);
  }
  return out.Result();
}

HRESULT ReadControlState(IStream* stream, ControlState* state) {
  if (!stream || !state) return E_POINTER;
  using namespace state_record;
  Reader in(stream);
  char tag[4] = {};
  uint16_t version = 0, count = 0;
  uint32_t cx = 0, cy = 0;
  if (!(in.Bytes(tag, sizeof tag) && in.Plain(&version))) return in.Result();
  if (std::memcmp(tag, kTag, sizeof tag) != 0 || version != kVersion) {
    ReportError(STG_E_INVALIDHEADER, kSource, u"The stream holds no saved state of this control.");
    return STG_E_INVALIDHEADER;
  }
  if (!(in.Plain(&count) && in.Plain(&cx) && in.Plain(&cy))) return in.Result();
  if (cx > INT32_MAX || cy > INT32_MAX) {
    in.Fail(STG_E_DOCFILECORRUPT, u"The control's saved extent is out of range.");
    return in.Result();
  }
  ControlState read;
  read.extent = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
  read.values.resize(count);
  for (auto& [name, value] : read.values)
    if (!(in.Name(&name) && ReadValue(in, &value))) return in.Result();
  *state = std::move(read);
  return S_OK;
}

}  // namespace ks::activex_detail
