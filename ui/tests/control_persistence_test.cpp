// The library's ActiveX controls saved and loaded: the extent and the
// stock properties each persists go through a stream, a storage and a
// property bag into a fresh control; damaged records and bad bag values
// are refused with a clear error.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/com/errorinfo.h"
#include "platform/com/late_call.h"
#include "platform/com/ole_font.h"
#include "platform/com/persisted_properties.h"
#include "platform/com/storage.h"
#include "ui/src/pickers/color_picker.h"
#include "ui/src/pickers/line_pickers.h"
#include "ui/src/trees/asm_tree.h"
#include "ui/src/trees/drawing_tree_2d.h"
#include "ui/src/trees/markup_tree_2d.h"
#include "ui/tests/ui_fixture.h"

namespace {

// A property bag kept in a map, so a test can look at what a control wrote or plant values for it
// to read.
class MemoryBag final : public ks::ComObject<MemoryBag, IPropertyBag> {
 public:
  // The type the caller asks for in value is ignored and the stored one is handed back. The
  // control must therefore convert by itself, which lets a test feed it text such as "wide" for a
  // number. A missing name answers E_INVALIDARG.
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    auto it = values.find(name);
    if (it == values.end()) return E_INVALIDARG;
    return VariantCopy(value, &it->second);
  }
  // Writing a name again replaces its earlier value.
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override {
    values[name] = ks::Variant(*value);
    return S_OK;
  }
  std::map<std::u16string, ks::Variant> values;
};

// Keeps the names in the order the control reports them, which the bag test compares. A report
// without details is recorded with S_OK as its code.
class ErrorList final : public ks::ComObject<ErrorList, IErrorLog> {
 public:
  HRESULT STDMETHODCALLTYPE AddError(LPCOLESTR name, EXCEPINFO* info) override {
    names.emplace_back(name);
    codes.push_back(info ? info->scode : S_OK);
    return S_OK;
  }
  std::vector<std::u16string> names;
  std::vector<HRESULT> codes;
};

// One control class under test. make builds a fresh control on each call, so the saved control and
// the loaded one never share state.
struct Kind {
  const char* name;
  std::function<ks::ComPtr<IUnknown>()> make;
  bool wholeStockSet;  // the trees; the pickers keep the border properties
};

template <class T, class I>
Kind KindOf(const char* name, bool whole) {
  return {name, [] { return ks::ComPtr<IUnknown>(static_cast<I*>(ks::MakeComObject<T>().Get())); }, whole};
}

// The damage and bag tests below use the first entry as their tree and check its font, so it must
// stay a kind with the whole stock set.
const Kind kKinds[] = {
    KindOf<ksui::Ksui3DAsmTree, IKsui3DAsmTree>("assembly tree", true),
    KindOf<ksui::Ksui2DMarkupTree, IKsui2DMarkupTree>("2D markup tree", true),
    KindOf<ksui::Ksui2DDrawingTree, IKsui2DDrawingTree>("2D drawing tree", true),
    KindOf<ksui::KsuiColorPicker, IKsuiColorPicker>("colour picker", false),
    KindOf<ksui::KsuiLineWeightPicker, IKsuiLineWeightPicker>("line weight picker", false),
    KindOf<ksui::KsuiLineCapsPicker, IKsuiLineCapsPicker>("line caps picker", false),
};

struct Value {
  DISPID id;
  ks::Variant value;
  bool stockOnly;  // not a border property
};

// Each value must differ from what a fresh control holds, or a round trip would pass even if
// nothing were loaded. The border width, for example, is 0 on a fresh tree and 3 here. A new entry
// needs the same care.
std::vector<Value> NonDefaultValues() {
  return {{DISPID_APPEARANCE, ks::Variant(int16_t{1}), true},
          {DISPID_BACKCOLOR, ks::Variant(int32_t{0x123456}), true},
          {DISPID_BACKSTYLE, ks::Variant(int32_t{0}), true},
          {DISPID_BORDERCOLOR, ks::Variant(int32_t{0x654321}), false},
          {DISPID_BORDERSTYLE, ks::Variant(int32_t{2}), false},
          {DISPID_BORDERVISIBLE, ks::Variant(VARIANT_TRUE), false},
          {DISPID_BORDERWIDTH, ks::Variant(int32_t{3}), false}};
}

// The size is a CY, scaled by 10,000, so 123750 means 12.375 points. Weight, character set, italic
// and strikethrough are also set away from plain text, so that losing one of them shows in
// IsEqual.
ks::ComPtr<IFont> CourierFont() {
  FONTDESC desc{sizeof(FONTDESC), const_cast<LPOLESTR>(u"Courier New"), CY{.int64 = 123750}, 700, 2,
                TRUE, FALSE, TRUE};
  ks::ComPtr<IFont> font;
  OleCreateFontIndirect(&desc, ks::IidOf<IFont>(), font.PutVoid());
  return font;
}

// Answers an empty pointer if the object lacks the interface. Most callers use the result straight
// away, so ask only for interfaces that the object is known to have.
template <class I>
ks::ComPtr<I> As(IUnknown* object) {
  ks::ComPtr<I> out;
  object->QueryInterface(ks::IidOf<I>(), out.PutVoid());
  return out;
}

ks::Variant Get(IUnknown* control, DISPID id) {
  ks::Variant value;
  EXPECT_EQ(ks::LateInvoke(As<IDispatch>(control).Get(), id, DISPATCH_PROPERTYGET, {}, &value), S_OK) << id;
  return value;
}

// Converts to VT_I4 so that short, long and boolean properties compare alike; VARIANT_TRUE becomes
// -1.
int32_t GetNumber(IUnknown* control, DISPID id) {
  ks::Variant value = Get(control, id);
  value.ChangeType(VT_I4);
  return value.lVal;
}

SIZEL Extent(IUnknown* control) {
  SIZEL extent{};
  As<IOleObject>(control)->GetExtent(DVASPECT_CONTENT, &extent);
  return extent;
}

// A control of the kind with every value it persists changed.
ks::ComPtr<IUnknown> Prepared(const Kind& kind) {
  ks::ComPtr<IUnknown> control = kind.make();
  SIZEL extent{2345, 6789};
  As<IOleObject>(control.Get())->SetExtent(DVASPECT_CONTENT, &extent);
  for (const Value& v : NonDefaultValues()) {
    // The pickers persist only the border properties, so the others are left out for them here and
    // in the comparison.
    if (kind.wholeStockSet || !v.stockOnly) {
      EXPECT_EQ(ks::LateInvoke(As<IDispatch>(control.Get()).Get(), v.id, DISPATCH_PROPERTYPUT, {v.value}, nullptr),
                S_OK);
    }
  }
  if (kind.wholeStockSet) {
    ks::ComPtr<IFontDisp> font = As<IFontDisp>(CourierFont().Get());
    // The font is an object property, so it is set by reference with the font's IDispatch, not by
    // value like the numbers above.
    EXPECT_EQ(ks::LateInvoke(As<IDispatch>(control.Get()).Get(), DISPID_FONT, DISPATCH_PROPERTYPUTREF,
                             {ks::Variant(static_cast<IDispatch*>(font.Get()))}, nullptr),
              S_OK);
  }
  return control;
}

void ExpectSameAsPrepared(const Kind& kind, IUnknown* control) {
  const SIZEL extent = Extent(control);
  EXPECT_EQ(extent.cx, 2345);
  EXPECT_EQ(extent.cy, 6789);
  for (const Value& v : NonDefaultValues()) {
    if (!kind.wholeStockSet && v.stockOnly) continue;
    // ChangeType works in place, hence the copy. Both sides are compared as VT_I4, so the control
    // may answer with another numeric type than the one it was given.
    ks::Variant wanted = v.value;
    wanted.ChangeType(VT_I4);
    EXPECT_EQ(GetNumber(control, v.id), wanted.lVal) << "dispid " << v.id;
  }
  if (!kind.wholeStockSet) return;
  ks::Variant font = Get(control, DISPID_FONT);
  ASSERT_EQ(font.vt, VT_DISPATCH);
  ASSERT_NE(font.pdispVal, nullptr);
  // CourierFont makes a new object on each call, so IsEqual compares the font's attributes and not
  // its identity.
  EXPECT_EQ(As<IFont>(font.pdispVal)->IsEqual(CourierFont().Get()), S_OK);
  // Loading must not count as a change. This line is reached for the trees only, because the
  // pickers have returned above.
  EXPECT_EQ(As<IPersistStreamInit>(control)->IsDirty(), S_FALSE);
}

// Save is told to clear the dirty flag, which the round-trip test checks afterwards. The stream is
// handed back at its start, ready to be loaded.
ks::ComPtr<IStream> SavedStream(IUnknown* control) {
  ks::ComPtr<IStream> stream;
  ks::CreateMemoryStream(stream.Put());
  EXPECT_EQ(As<IPersistStreamInit>(control)->Save(stream.Get(), TRUE), S_OK);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  return stream;
}

// Reads from the start wherever the stream stood and leaves it at the end, so a caller that goes
// on to load from it must seek back first.
std::vector<uint8_t> Bytes(IStream* stream) {
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<uint8_t> bytes(stat.cbSize);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  return bytes;
}

ks::ComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes) {
  ks::ComPtr<IStream> stream;
  ks::CreateMemoryStream(stream.Put());
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  return stream;
}

// GetErrorInfo takes the error object off the thread, so the text can be read only once. Call this
// right after the failure it should describe, before another COM call can replace it.
std::u16string ErrorText() {
  ks::ComPtr<IErrorInfo> error;
  if (GetErrorInfo(0, error.Put()) != S_OK || !error) return u"";
  ks::Bstr text;
  error->GetDescription(text.Out());
  return text.Str();
}

class ControlPersistence : public ksui_test::UiTest {};

TEST_F(ControlPersistence, EveryControlRoundTripsThroughAStreamAStorageAndABag) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    ks::ComPtr<IUnknown> saved = Prepared(kind);
    EXPECT_EQ(As<IPersistStreamInit>(saved.Get())->IsDirty(), S_OK);

    ks::ComPtr<IStream> stream = SavedStream(saved.Get());
    EXPECT_EQ(As<IPersistStreamInit>(saved.Get())->IsDirty(), S_FALSE);
    ULARGE_INTEGER size{};
    ASSERT_EQ(As<IPersistStreamInit>(saved.Get())->GetSizeMax(&size), S_OK);
    // GetSizeMax could answer any upper bound, but here the exact number of saved bytes is
    // expected.
    EXPECT_EQ(size.QuadPart, Bytes(stream.Get()).size());
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    ks::ComPtr<IUnknown> fromStream = kind.make();
    ASSERT_EQ(As<IPersistStreamInit>(fromStream.Get())->Load(stream.Get()), S_OK);
    ExpectSameAsPrepared(kind, fromStream.Get());

    ks::ComPtr<IStorage> storage;
    ks::CreateMemoryStorage(storage.Put());
    ASSERT_EQ(As<IPersistStorage>(saved.Get())->Save(storage.Get(), FALSE), S_OK);
    ks::ComPtr<IUnknown> fromStorage = kind.make();
    ASSERT_EQ(As<IPersistStorage>(fromStorage.Get())->Load(storage.Get()), S_OK);
    ExpectSameAsPrepared(kind, fromStorage.Get());

    ks::ComPtr<MemoryBag> bag = ks::MakeComObject<MemoryBag>();
    // The last TRUE asks for all properties, so values that equal their defaults are written too.
    ASSERT_EQ(As<IPersistPropertyBag>(saved.Get())->Save(bag.Get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->values.at(u"_cx").vt, VT_UI4);
    EXPECT_EQ(bag->values.at(u"BorderWidth").lVal, 3);
    // The font goes into the bag as separate named values such as Font.Name, not as one object.
    EXPECT_EQ(bag->values.count(u"Font.Name"), kind.wholeStockSet ? 1u : 0u);
    ks::ComPtr<IUnknown> fromBag = kind.make();
    // Loading without an error log must work as well.
    ASSERT_EQ(As<IPersistPropertyBag>(fromBag.Get())->Load(bag.Get(), nullptr), S_OK);
    ExpectSameAsPrepared(kind, fromBag.Get());
  }
}

// Every cut of a whole record, and a record whose value type is damaged,
// is refused with the control left as it was.
TEST_F(ControlPersistence, ADamagedOrShortRecordIsRefusedAndChangesNothing) {
  const Kind& tree = kKinds[0];
  const std::vector<uint8_t> whole = Bytes(SavedStream(Prepared(tree).Get()).Get());
  ks::ComPtr<IUnknown> fresh = tree.make();
  ks::ComPtr<IPersistStreamInit> persist = As<IPersistStreamInit>(fresh.Get());
  const SIZEL before = Extent(fresh.Get());
  // Runs from an empty stream to one byte short of the whole record. The same control takes every
  // cut, so anything a failed load left behind would still be there for the checks at the end.
  for (size_t length = 0; length < whole.size(); ++length) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
    ASSERT_EQ(persist->Load(StreamOf(cut).Get()), STG_E_DOCFILECORRUPT) << "cut at " << length;
  }
  EXPECT_EQ(ErrorText(), u"The control's saved state is cut short.");

  std::vector<uint8_t> damaged = whole;
  // Finds the type of the first value: 16 bytes in front, 2 more, then the ten two-byte characters
  // of "Appearance", which gives 16 + 2 + 20 = 38.
  const size_t firstType = 16 + 2 + 2 * std::u16string(u"Appearance").size();
  damaged[firstType] = 0x77;
  EXPECT_EQ(persist->Load(StreamOf(damaged).Get()), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(ErrorText(), u"The control's saved state holds a value of an unknown type.");
  // Starts again from the whole record so that only the first byte is wrong. Damage there is
  // reported as a bad header, not as a corrupt record.
  damaged = whole;
  damaged[0] = 'X';
  EXPECT_EQ(persist->Load(StreamOf(damaged).Get()), STG_E_INVALIDHEADER);

  // Some of the refused records held good values before the bad place, so these checks show that
  // nothing is applied until the whole record has been read.
  EXPECT_EQ(Extent(fresh.Get()).cx, before.cx);
  EXPECT_EQ(GetNumber(fresh.Get(), DISPID_BORDERWIDTH), 0);
  EXPECT_EQ(Get(fresh.Get(), DISPID_FONT).pdispVal, nullptr);
  EXPECT_EQ(persist->Load(nullptr), E_POINTER);
}

// A bag's missing names keep their values; one the control cannot take is
// logged and fails the load once the others are set.
TEST_F(ControlPersistence, ABagValueTheControlCannotTakeIsLoggedAndFailsTheLoad) {
  ks::ComPtr<IUnknown> tree = kKinds[0].make();
  const SIZEL before = Extent(tree.Get());
  ks::ComPtr<MemoryBag> bag = ks::MakeComObject<MemoryBag>();
  bag->values[u"BorderWidth"] = ks::Variant(u"wide");
  bag->values[u"BackColor"] = ks::Variant(int32_t{0x00FF00});
  // This text does convert to a number, but an extent cannot be negative, so it is refused like
  // the words.
  bag->values[u"_cx"] = ks::Variant(u"-5");
  bag->values[u"Font.Size"] = ks::Variant(u"huge");
  bag->values[u"Font.Name"] = ks::Variant(u"Tahoma");
  ks::ComPtr<ErrorList> log = ks::MakeComObject<ErrorList>();
  EXPECT_EQ(As<IPersistPropertyBag>(tree.Get())->Load(bag.Get(), log.Get()), DISP_E_TYPEMISMATCH);
  // The order is the one in which the control reads, not the map's, which would put _cx last.
  // Names missing from the bag are not logged.
  EXPECT_EQ(log->names, (std::vector<std::u16string>{u"_cx", u"BorderWidth", u"Font.Size"}));
  EXPECT_EQ(GetNumber(tree.Get(), DISPID_BACKCOLOR), 0x00FF00);
  EXPECT_EQ(GetNumber(tree.Get(), DISPID_BORDERWIDTH), 0);
  EXPECT_EQ(Extent(tree.Get()).cx, before.cx);
  ks::Variant font = Get(tree.Get(), DISPID_FONT);
  ASSERT_NE(font.pdispVal, nullptr);
  ks::Bstr name;
  As<IFont>(font.pdispVal)->get_Name(name.Out());
  // The fresh tree had no font, so one was made from the name alone although the size was refused.
  EXPECT_EQ(name.Str(), u"Tahoma");
}

}  // namespace
