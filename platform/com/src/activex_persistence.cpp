// The persistence of ks::ActiveXControl: the extent and the control's
// property map through IPersistStreamInit, IPersistStorage and
// IPersistPropertyBag (persisted_properties.h).
#include <string>

#include "platform/com/activex_control.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_font.h"
#include "platform/com/src/control_state.h"

namespace ks {
namespace persistence_detail {

using activex_detail::ControlState;

// Loading and saving through a storage both use this name; changing it would leave documents
// already saved without a stream that Load can find.
constexpr const OLECHAR* kContents = u"Contents";

HRESULT GetProperty(IDispatch* object, DISPID id, Variant* value) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO error{};
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value->Out(), &error, nullptr);
  // After Invoke the exception strings belong to the caller. SysFreeString accepts null, so no
  // check is needed when nothing was raised.
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  // A raised exception is replaced by the error code it carries. If that code is not a failure,
  // for instance 0 because the object filled in just wCode, E_FAIL is returned so the error is not
  // lost.
  return hr == DISP_E_EXCEPTION ? (FAILED(error.scode) ? error.scode : E_FAIL) : hr;
}

// A font goes in by reference (the control keeps the object loaded for it),
// every other value by a plain put.
HRESULT PutProperty(IDispatch* object, DISPID id, const VARIANT& value) {
  // This is a plain structure copy that borrows any string or object in value, so it must not be
  // cleared here.
  VARIANT argument = value;
  // IDispatch requires the new value of a property put to be named with this identifier.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  const WORD kind = value.vt == VT_DISPATCH || (value.vt == VT_EMPTY && id == DISPID_FONT)
                        ? DISPATCH_PROPERTYPUTREF
                        : DISPATCH_PROPERTYPUT;
  // CaptureState stores a missing object as an empty value. It is turned back into a null object
  // pointer here, so that loading a control saved without a font clears the font.
  if (value.vt == VT_EMPTY) {
    argument.vt = VT_DISPATCH;
    argument.pdispVal = nullptr;
  }
  Variant ignored;
  EXCEPINFO error{};
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, kind, &params, ignored.Out(), &error, nullptr);
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr == DISP_E_EXCEPTION ? (FAILED(error.scode) ? error.scode : E_FAIL) : hr;
}

// The description of a font object, or the defaults without one.
struct FontFields {
  Bstr name{u"MS Sans Serif"};
  // A CY counts ten-thousandths, so 82500 is 8.25 points.
  CY size{.int64 = 82500};
  SHORT weight = 400;
  SHORT charset = 0;
  BOOL italic = FALSE, underline = FALSE, strike = FALSE;

  explicit FontFields(IDispatch* font) {
    ComPtr<IFont> face;
    // Null, or an object that is not an OLE font, leaves the defaults above in place.
    if (!font || FAILED(font->QueryInterface(IidOf<IFont>(), face.PutVoid())) || !face) return;
    face->get_Name(name.Out());
    face->get_Size(&size);
    face->get_Weight(&weight);
    face->get_Charset(&charset);
    face->get_Italic(&italic);
    face->get_Underline(&underline);
    face->get_Strikethrough(&strike);
  }
  HRESULT Make(ComPtr<IFontDisp>& font) const {
    // The values follow the member order of FONTDESC. The name is borrowed from this object for
    // the length of the call.
    FONTDESC desc{sizeof(FONTDESC), name.Get(), size, weight, charset, italic, underline, strike};
    return OleCreateFontIndirect(&desc, IidOf<IFontDisp>(), font.PutVoid());
  }
};

// Builds names such as Font.Size from Font and Size. Saving and loading both use it, which keeps
// the names in a bag matching.
std::u16string FontPart(const char16_t* property, const char16_t* part) {
  return std::u16string(property) + u"." + part;
}

void LogBagError(IErrorLog* log, const char16_t* name, HRESULT hr) {
  if (!log) return;
  EXCEPINFO info{};
  info.scode = hr;
  log->AddError(name, &info);
}

// Reads a font from the bag's parts of its name over the control's font
// now (a part the bag lacks keeps its value) and hands it over by reference.
template <class Note>
void LoadBagFont(IPropertyBag* bag, IErrorLog* log, IDispatch* self, const PersistedProperty& property, Note& note) {
  // A failed read is not reported: current then stays without a font object, and the defaults of
  // FontFields serve as the base.
  Variant current;
  GetProperty(self, property.id, &current);
  FontFields font(current.vt == VT_DISPATCH ? current.pdispVal : nullptr);
  bool any = false;
  // A part goes through three checks. One the bag lacks is skipped quietly, one that will not
  // convert is noted as a type mismatch, and one that take refuses is noted as an overflow. A part
  // counts towards any once it has passed them.
  auto read = [&](const char16_t* part, VARTYPE type, auto&& take) {
    const std::u16string name = FontPart(property.name, part);
    Variant v;
    if (FAILED(bag->Read(name.c_str(), &v, log))) return;
    if (FAILED(v.ChangeType(type))) return note(name.c_str(), DISP_E_TYPEMISMATCH);
    if (!take(v)) return note(name.c_str(), DISP_E_OVERFLOW);
    any = true;
  };
  read(u"Name", VT_BSTR, [&](const Variant& v) { return font.name = Bstr(BstrView(v.bstrVal)), true; });
  read(u"Size", VT_R8, [&](const Variant& v) {
    // Written as a negated range so that a NaN, which fails every comparison, is refused too. A
    // size of 9.75 is stored as 97500; the added half rounds to the nearest unit.
    if (!(v.dblVal > 0 && v.dblVal < 1e6)) return false;
    font.size.int64 = static_cast<int64_t>(v.dblVal * 10000.0 + 0.5);
    return true;
  });
  read(u"Weight", VT_I2, [&](const Variant& v) { return font.weight = v.iVal, true; });
  read(u"Charset", VT_I2, [&](const Variant& v) { return font.charset = v.iVal, true; });
  read(u"Italic", VT_BOOL, [&](const Variant& v) { return font.italic = v.boolVal != VARIANT_FALSE, true; });
  read(u"Underline", VT_BOOL, [&](const Variant& v) { return font.underline = v.boolVal != VARIANT_FALSE, true; });
  read(u"Strikethrough", VT_BOOL, [&](const Variant& v) { return font.strike = v.boolVal != VARIANT_FALSE, true; });
  // Without a usable part the control keeps the font object it has, and no put is made.
  if (!any) return;
  ComPtr<IFontDisp> made;
  HRESULT hr = font.Make(made);
  if (SUCCEEDED(hr)) hr = PutProperty(self, property.id, Variant(static_cast<IDispatch*>(made.Get())));
  if (FAILED(hr)) note(property.name, hr);
}

}  // namespace persistence_detail

// Values are read through the control's own IDispatch, so a saved value is what a caller would
// get. The first property that cannot be read ends the capture, which keeps a partial state from
// being written.
HRESULT ActiveXControl::CaptureState(activex_detail::ControlState* state) {
  state->extent = extent_;
  state->values.clear();
  const std::span<const PersistedProperty> map = PersistedProperties();
  if (map.empty()) return S_OK;
  ComPtr<IDispatch> self;
  HRESULT hr = Unknown()->QueryInterface(IidOf<IDispatch>(), self.PutVoid());
  if (FAILED(hr)) return hr;
  for (const PersistedProperty& property : map) {
    Variant value;
    if (FAILED(hr = persistence_detail::GetProperty(self.Get(), property.id, &value))) return hr;
    // A null object becomes an empty value, the form that the bag save skips and PutProperty turns
    // back into null.
    if (value.vt == VT_DISPATCH && !value.pdispVal) value.Clear();
    state->values.emplace_back(property.name, std::move(value));
  }
  return S_OK;
}

// Values are matched to the map by name, so their order does not matter and a name the control
// does not know is passed over. A failed put does not stop the rest; the first failure is returned
// at the end.
HRESULT ActiveXControl::ApplyState(const activex_detail::ControlState& state) {
  extent_ = state.extent;
  const std::span<const PersistedProperty> map = PersistedProperties();
  if (map.empty()) return S_OK;
  ComPtr<IDispatch> self;
  HRESULT hr = Unknown()->QueryInterface(IidOf<IDispatch>(), self.PutVoid());
  if (FAILED(hr)) return hr;
  HRESULT first = S_OK;
  for (const auto& [name, value] : state.values) {
    for (const PersistedProperty& property : map) {
      if (name != property.name) continue;
      hr = persistence_detail::PutProperty(self.Get(), property.id, value);
      if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    }
  }
  return first;
}

HRESULT ActiveXControl::GetClassID(CLSID* clsid) { return GetUserClassID(clsid); }
HRESULT ActiveXControl::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT ActiveXControl::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return Guarded([&]() -> HRESULT {
    activex_detail::ControlState state;
    HRESULT hr = CaptureState(&state);
    if (SUCCEEDED(hr)) hr = activex_detail::WriteControlState(stream, state);
    // The flag survives a failed save, so the container can still see that there are changes to
    // store.
    if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
    return hr;
  });
}

HRESULT ActiveXControl::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return Guarded([&]() -> HRESULT {
    activex_detail::ControlState state;
    HRESULT hr = activex_detail::ReadControlState(stream, &state);
    if (SUCCEEDED(hr)) hr = ApplyState(state);
    // Putting properties can set the flag through PutStockProperty, so it is reset after the state
    // is applied and not before.
    dirty_ = false;
    return hr;
  });
}

HRESULT ActiveXControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  return Guarded([&]() -> HRESULT {
    ComPtr<IStream> scratch;
    HRESULT hr = CreateMemoryStream(scratch.Put());
    // The size is measured by really saving to memory: the stream position afterwards is the byte
    // count. FALSE keeps this trial save from clearing the dirty flag.
    if (SUCCEEDED(hr)) hr = Save(scratch.Get(), FALSE);
    uint64_t end = 0;
    if (SUCCEEDED(hr)) hr = scratch->Seek(0, STREAM_SEEK_CUR, &end);
    if (SUCCEEDED(hr)) size->QuadPart = end;
    return hr;
  });
}

// A new control starts as built: the extent and properties it has.
HRESULT ActiveXControl::InitNew() { return S_OK; }

HRESULT ActiveXControl::InitNew(IStorage* storage) { return storage ? S_OK : E_POINTER; }

HRESULT ActiveXControl::Load(IStorage* storage) {
  if (!storage) return E_POINTER;
  ComPtr<IStream> contents;
  const HRESULT hr = storage->OpenStream(persistence_detail::kContents, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, contents.Put());
  if (FAILED(hr)) return hr;
  return Load(contents.Get());
}

HRESULT ActiveXControl::Save(IStorage* storage, BOOL) {
  if (!storage) return E_POINTER;
  ComPtr<IStream> contents;
  const HRESULT hr =
      storage->CreateStream(persistence_detail::kContents, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, contents.Put());
  if (FAILED(hr)) return hr;
  return Save(contents.Get(), TRUE);
}

// The control keeps no storage between calls: nothing to let go or take up.
HRESULT ActiveXControl::SaveCompleted(IStorage*) { return S_OK; }
HRESULT ActiveXControl::HandsOffStorage() { return S_OK; }

HRESULT ActiveXControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  return Guarded([&]() -> HRESULT {
    activex_detail::ControlState state;
    HRESULT hr = CaptureState(&state);
    if (FAILED(hr)) return hr;
    // The extent is written as unsigned because Load asks for VT_UI4 when it reads it back.
    Variant cx(static_cast<uint32_t>(state.extent.cx)), cy(static_cast<uint32_t>(state.extent.cy));
    if (FAILED(hr = bag->Write(u"_cx", &cx)) || FAILED(hr = bag->Write(u"_cy", &cy))) return hr;
    for (auto& [name, value] : state.values) {
      // A null font was captured as an empty value.
      if (value.vt == VT_EMPTY) continue;  // no font: nothing to say
      if (value.vt != VT_DISPATCH) {
        if (FAILED(hr = bag->Write(name.c_str(), &value))) return hr;
        continue;
      }
      // An object cannot be relied on to survive in a text bag, so a font is written as seven
      // simple values. Size goes out in points: 82500 becomes 8.25.
      const persistence_detail::FontFields font(value.pdispVal);
      Variant parts[] = {Variant(font.name), Variant(static_cast<double>(font.size.int64) / 10000.0),
                         Variant(static_cast<int16_t>(font.weight)), Variant(static_cast<int16_t>(font.charset)),
                         Variant(font.italic != FALSE), Variant(font.underline != FALSE), Variant(font.strike != FALSE)};
      // These names pair with parts by index, and LoadBagFont reads the same spellings, so the
      // three must change together.
      const char16_t* partNames[] = {u"Name", u"Size", u"Weight", u"Charset", u"Italic", u"Underline", u"Strikethrough"};
      for (size_t i = 0; i < std::size(parts); ++i)
        if (FAILED(hr = bag->Write(persistence_detail::FontPart(name.c_str(), partNames[i]).c_str(), &parts[i]))) return hr;
    }
    if (clearDirty) dirty_ = false;
    return S_OK;
  });
}

// A property the bag lacks keeps its value; one the control cannot take is
// noted in the log and makes the load fail once the others are set.
HRESULT ActiveXControl::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  return Guarded([&]() -> HRESULT {
    HRESULT first = S_OK;
    // Logs a problem and remembers the first one, so the load can carry on and still report
    // failure.
    auto note = [&](const char16_t* name, HRESULT hr) {
      persistence_detail::LogBagError(log, name, hr);
      if (SUCCEEDED(first)) first = hr;
    };
    for (const char16_t* name : {u"_cx", u"_cy"}) {
      Variant v;
      if (FAILED(bag->Read(name, &v, log))) continue;
      // A value above 2147483647 would turn negative as a LONG, so it is noted and the old extent
      // stays. The third letter of the name then selects which side is set.
      if (FAILED(v.ChangeType(VT_UI4)) || v.ulVal > INT32_MAX) {
        note(name, DISP_E_TYPEMISMATCH);
        continue;
      }
      (name[2] == u'x' ? extent_.cx : extent_.cy) = static_cast<LONG>(v.ulVal);
    }
    const std::span<const PersistedProperty> map = PersistedProperties();
    ComPtr<IDispatch> self;
    if (!map.empty()) {
      const HRESULT hr = Unknown()->QueryInterface(IidOf<IDispatch>(), self.PutVoid());
      if (FAILED(hr)) return hr;
    }
    for (const PersistedProperty& property : map) {
      // A font is spread over several names in the bag, so it cannot be read under the property's
      // own name like the others.
      if (property.id == DISPID_FONT) {
        persistence_detail::LoadBagFont(bag, log, self.Get(), property, note);
        continue;
      }
      Variant v;
      if (FAILED(bag->Read(property.name, &v, log))) continue;
      const HRESULT hr = persistence_detail::PutProperty(self.Get(), property.id, v);
      if (FAILED(hr)) note(property.name, hr);
    }
    // The puts above may have marked the control dirty, though it now holds what the bag gave it.
    dirty_ = false;
    return first;
  });
}

}  // namespace ks
