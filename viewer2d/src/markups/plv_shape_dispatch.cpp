// The shape markup's late binding: a fixed table of names (each property
// also under its accessor names, each parameter under its own name) and an
// Invoke that converts the arguments and calls IPlvShapeMarkup directly.
// There is no type library on this platform, so no type information is
// handed out.
#include <type_traits>
#include <vector>

#include "platform/com/variant.h"
#include "viewer2d/src/markups/plv_shape_markup.h"

namespace plover {

namespace {

// For a property or method the id is the DISPID that Invoke switches on. For a parameter it is the
// position in the call, counted from 0, which ShapeArrange receives back as a named argument.
struct ShapeDispName {
  const char16_t* name;
  DISPID id;
};

// Searched from the start, ignoring case: the first match wins (so the
// parameter names "id" and "text" resolve as the properties before them).
constexpr ShapeDispName kShapeDispNames[] = {
    {u"ID", 1}, {u"id", 0}, {u"get_ID", 1}, {u"Text", 2}, {u"text", 0}, {u"get_Text", 2},
    {u"Type", 3}, {u"put_Type", 3}, {u"get_Type", 3},
    {u"BorderWidth", 4}, {u"put_BorderWidth", 4}, {u"get_BorderWidth", 4},
    {u"BorderWidthPt", 5}, {u"put_BorderWidthPt", 5}, {u"get_BorderWidthPt", 5},
    {u"BorderColor", 6}, {u"get_BorderColor", 6}, {u"put_BorderColor", 6},
    {u"BorderVisible", 7}, {u"get_BorderVisible", 7}, {u"put_BorderVisible", 7},
    {u"BorderTransparency", 8}, {u"get_BorderTransparency", 8}, {u"put_BorderTransparency", 8},
    {u"BackgroundColor", 9}, {u"get_BackgroundColor", 9}, {u"put_BackgroundColor", 9},
    {u"BackgroundVisible", 10}, {u"get_BackgroundVisible", 10}, {u"put_BackgroundVisible", 10},
    {u"BackgroundTransparency", 11}, {u"get_BackgroundTransparency", 11}, {u"put_BackgroundTransparency", 11},
    {u"TextColor", 12}, {u"get_TextColor", 12}, {u"put_TextColor", 12},
    {u"TextTransparency", 13}, {u"put_TextTransparency", 13}, {u"get_TextTransparency", 13},
    {u"TextVisible", 14}, {u"get_TextVisible", 14}, {u"put_TextVisible", 14},
    {u"SetText", 1002}, {u"SetFont", 1004}, {u"GetFont", 1005}, {u"SetLangID", 1006}, {u"GetLangID", 1007},
    {u"shapeID", 0}, {u"w", 0}, {u"wPt", 0}, {u"col", 0}, {u"flag", 0}, {u"trans", 0}, {u"face", 0},
    {u"langID", 0}, {u"size", 1}, {u"style", 2}, {u"res", 3},
};
static_assert(std::size(kShapeDispNames) == 58);

// Folds only A to Z, which is enough for the ASCII names of the table; any other character has to
// match exactly.
char16_t ShapeFold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool ShapeSameName(const OLECHAR* asked, const char16_t* name) {
  for (; *asked && *name; ++asked, ++name)
    if (ShapeFold(*asked) != ShapeFold(*name)) return false;
  // The loop stops at the end of the shorter string, so both must have ended here; otherwise
  // "Text" would match "TextColor".
  return *asked == 0 && *name == 0;
}

// The arguments by position (0 the first), each with its index in the
// parameter block for the argument-error answer.
struct ShapeArgs {
  // These point into the caller's argument block and own nothing, so they are good only for the
  // duration of the Invoke call.
  std::vector<VARIANT*> value;
  std::vector<UINT> index;
};

// Named arguments lead the block, and entry i of the name list belongs to rgvarg[i]. Example:
// SetFont(face, size, style := s) arrives as {s, size, face} with one name, position 2. The first
// loop puts s in slot 2, the second puts face (i = 2) in slot 0 and size (i = 1) in slot 1.
HRESULT ShapeArrange(const DISPPARAMS& params, ShapeArgs& args, UINT* argError) {
  const UINT n = params.cArgs;
  args.value.assign(n, nullptr);
  args.index.assign(n, 0);
  for (UINT i = 0; i < params.cNamedArgs && i < n; ++i) {
    DISPID position = params.rgdispidNamedArgs ? params.rgdispidNamedArgs[i] : 0;
    // A property put names its new value DISPID_PROPERTYPUT, which is negative; it is turned into
    // position 0 before the range test would refuse it.
    if (i == 0 && position == DISPID_PROPERTYPUT) position = 0;
    // Refuses a negative position, one past the argument count and one already taken, so no slot
    // is written twice.
    if (position < 0 || static_cast<UINT>(position) >= n || args.value[static_cast<UINT>(position)]) {
      if (argError) *argError = i;
      return DISP_E_PARAMNOTFOUND;
    }
    args.value[static_cast<UINT>(position)] = &params.rgvarg[i];
    args.index[static_cast<UINT>(position)] = i;
  }
  // Positional arguments arrive last first.
  UINT next = 0;
  // The test sees i before the decrement, so i runs from n - 1 down to cNamedArgs and the loop is
  // skipped when every argument is named.
  for (UINT i = n; i-- > params.cNamedArgs;) {
    while (next < n && args.value[next]) ++next;
    if (next == n) break;
    args.value[next] = &params.rgvarg[i];
    args.index[next] = i;
  }
  return S_OK;
}

// The argument converted to `type` (a by-reference one followed first).
HRESULT ShapeConvert(const VARIANT* arg, VARTYPE type, VARIANT& out) {
  VARIANT plain;
  VariantInit(&plain);
  // Works on an own copy, so the caller's argument stays as it was. A converted BSTR in out
  // belongs to the caller of this function, which has to clear it.
  HRESULT hr = VariantCopyInd(&plain, arg);
  if (SUCCEEDED(hr)) hr = VariantChangeType(&out, &plain, 0, type);
  VariantClear(&plain);
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

// A value handed back through a by-reference argument.
HRESULT ShapePutBack(VARIANT* arg, BSTR text) {
  // Takes ownership of the text in every case: it goes to the caller's variable or VARIANT, or is
  // freed when the argument can hold neither.
  if (arg->vt == (VT_BYREF | VT_BSTR)) {
    *arg->pbstrVal = text;
    return S_OK;
  }
  if (arg->vt == (VT_BYREF | VT_VARIANT)) {
    // Frees whatever the caller's VARIANT held before its type and value are overwritten.
    VariantClear(arg->pvarVal);
    arg->pvarVal->vt = VT_BSTR;
    arg->pvarVal->bstrVal = text;
    return S_OK;
  }
  SysFreeString(text);
  return DISP_E_TYPEMISMATCH;
}

HRESULT ShapePutBack(VARIANT* arg, LONG value) {
  // Nothing is converted on the way back: a reference to a VT_I2, for example, is answered with a
  // type mismatch.
  if (arg->vt == (VT_BYREF | VT_I4)) {
    *arg->plVal = value;
    return S_OK;
  }
  if (arg->vt == (VT_BYREF | VT_VARIANT)) {
    VariantClear(arg->pvarVal);
    arg->pvarVal->vt = VT_I4;
    arg->pvarVal->lVal = value;
    return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

// The accessors of one property and the type its value crosses in.
struct ShapeProperty {
  // Must agree with the T of the accessors: ShapePut reads the union member for T without looking
  // at the tag, and relies on the value having been converted to this type.
  VARTYPE type;
  HRESULT (*put)(PlvShapeMarkup&, const VARIANT&);
  HRESULT (*get)(PlvShapeMarkup&, VARIANT&);
};

// The accessor is a template argument, so each instance is a plain function of one common
// signature that fits in the table. The result is tagged and filled even when the accessor fails,
// with zero if it wrote nothing.
template <class T, HRESULT (STDMETHODCALLTYPE PlvShapeMarkup::*Get)(T*)>
HRESULT ShapeGet(PlvShapeMarkup& m, VARIANT& out) {
  T value{};
  const HRESULT hr = (m.*Get)(&value);
  if constexpr (std::is_same_v<T, float>) out.vt = VT_R4, out.fltVal = value;
  else if constexpr (std::is_same_v<T, VARIANT_BOOL>) out.vt = VT_BOOL, out.boolVal = value;
  else out.vt = VT_I4, out.lVal = static_cast<LONG>(value);
  return hr;
}

template <class T, HRESULT (STDMETHODCALLTYPE PlvShapeMarkup::*Put)(T)>
HRESULT ShapePut(PlvShapeMarkup& m, const VARIANT& v) {
  if constexpr (std::is_same_v<T, float>) return (m.*Put)(v.fltVal);
  else if constexpr (std::is_same_v<T, VARIANT_BOOL>) return (m.*Put)(v.boolVal);
  else return (m.*Put)(static_cast<T>(v.lVal));
}

// Each row needs a put_ and a get_ accessor of the same name whose parameter is exactly T, since
// both are passed as typed member pointers.
#define KS_SHAPE_PROPERTY(T, vt, name) \
  ShapeProperty { vt, &ShapePut<T, &PlvShapeMarkup::put_##name>, &ShapeGet<T, &PlvShapeMarkup::get_##name> }

// DISPIDs 3 to 14.
const ShapeProperty kShapeProperties[] = {
    KS_SHAPE_PROPERTY(int, VT_I4, type),
    KS_SHAPE_PROPERTY(float, VT_R4, BorderWidth),
    KS_SHAPE_PROPERTY(float, VT_R4, BorderWidthPt),
    KS_SHAPE_PROPERTY(LONG, VT_I4, BorderColor),
    KS_SHAPE_PROPERTY(VARIANT_BOOL, VT_BOOL, BorderVisible),
    KS_SHAPE_PROPERTY(float, VT_R4, BorderTransparency),
    KS_SHAPE_PROPERTY(LONG, VT_I4, BackgroundColor),
    KS_SHAPE_PROPERTY(VARIANT_BOOL, VT_BOOL, BackgroundVisible),
    KS_SHAPE_PROPERTY(float, VT_R4, BackgroundTransparency),
    KS_SHAPE_PROPERTY(LONG, VT_I4, TextColor),
    KS_SHAPE_PROPERTY(float, VT_R4, TextTransparency),
    KS_SHAPE_PROPERTY(VARIANT_BOOL, VT_BOOL, TextVisible),
};
#undef KS_SHAPE_PROPERTY

constexpr DISPID kShapeTextVisible = 14;

HRESULT ShapeInvokeProperty(PlvShapeMarkup& m, DISPID id, WORD flags, const ShapeArgs& args, VARIANT* result,
                            UINT* argError) {
  // The table is indexed by DISPID, so its row order is fixed: id 9 reads row 6, BackgroundColor.
  // Invoke lets only 3 to 14 through to here.
  const ShapeProperty& p = kShapeProperties[id - 3];
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  const bool get = (flags & DISPATCH_PROPERTYGET) != 0;
  const auto doGet = [&]() -> HRESULT {
    if (!args.value.empty()) return DISP_E_BADPARAMCOUNT;
    VARIANT value;
    VariantInit(&value);
    const HRESULT hr = p.get(m, value);
    if (result) *result = value;
    return hr;
  };
  const auto doPut = [&]() -> HRESULT {
    if (args.value.size() != 1) return DISP_E_BADPARAMCOUNT;
    VARIANT value;
    VariantInit(&value);
    if (FAILED(ShapeConvert(args.value[0], p.type, value))) {
      // A put has a single argument, so its index in the block can only be 0.
      if (argError) *argError = 0;
      return DISP_E_TYPEMISMATCH;
    }
    return p.put(m, value);
  };
  // The order matters only when a caller sets both the get and the put flag: TextVisible is then
  // read, while the other properties are written.
  if (id == kShapeTextVisible) {
    if (get) return doGet();
    if (put) return doPut();
  } else {
    if (put) return doPut();
    if (get) return doGet();
  }
  // Reached when neither flag is set, as in a call made purely as a method.
  return DISP_E_MEMBERNOTFOUND;
}

// Takes exactly face, size and style; the success flag comes back through result, not as a fourth
// argument.
HRESULT ShapeSetFont(PlvShapeMarkup& m, const ShapeArgs& args, VARIANT* result, UINT* argError) {
  if (args.value.size() != 3) return DISP_E_BADPARAMCOUNT;
  VARIANT face, size, style;
  VariantInit(&face), VariantInit(&size), VariantInit(&style);
  const VARTYPE types[3] = {VT_BSTR, VT_I4, VT_I4};
  VARIANT* outs[3] = {&face, &size, &style};
  for (size_t i = 0; i < 3; ++i) {
    if (FAILED(ShapeConvert(args.value[i], types[i], *outs[i]))) {
      // Only the face can own memory, as the other two are integers. If the face itself did not
      // convert, this clears an empty VARIANT.
      VariantClear(&face);
      // Reports the index in the caller's block, not the position: with three unnamed arguments a
      // bad face is position 0 but index 2.
      if (argError) *argError = args.index[i];
      return DISP_E_TYPEMISMATCH;
    }
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  const HRESULT hr = m.SetFont(face.bstrVal, size.lVal, style.lVal, &ok);
  VariantClear(&face);
  if (result) result->vt = VT_BOOL, result->boolVal = ok;
  return hr;
}

HRESULT ShapeGetFont(PlvShapeMarkup& m, const ShapeArgs& args, UINT* argError) {
  if (args.value.size() != 3) return DISP_E_BADPARAMCOUNT;
  // All three are checked before GetFont is called, so an argument passed by value is refused
  // before anything is written back.
  for (size_t i = 0; i < 3; ++i) {
    if ((args.value[i]->vt & VT_BYREF) == 0) {
      if (argError) *argError = args.index[i];
      return DISP_E_TYPEMISMATCH;
    }
  }
  BSTR face = nullptr;
  LONG size = 0, style = 0;
  const HRESULT hr = m.GetFont(&face, &size, &style);
  if (FAILED(hr)) return hr;
  // All three values are handed back before any outcome is looked at, so the face always finds an
  // owner or is freed, even if another argument is refused. The first failure in argument order is
  // the one reported.
  const HRESULT put[3] = {ShapePutBack(args.value[0], face), ShapePutBack(args.value[1], size),
                          ShapePutBack(args.value[2], style)};
  for (size_t i = 0; i < 3; ++i) {
    if (FAILED(put[i])) {
      if (argError) *argError = args.index[i];
      return put[i];
    }
  }
  return hr;
}

}  // namespace

HRESULT PlvShapeMarkup::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT PlvShapeMarkup::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  // Only index 0 gets as far as the answer that no type library can be loaded.
  if (index != 0) return DISP_E_BADINDEX;
  return TYPE_E_CANTLOADLIBRARY;
}

HRESULT PlvShapeMarkup::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count > 0 && (!names || !ids)) return E_POINTER;
  // Every id is preset, so after a failure the names from the first unknown one onward read
  // DISPID_UNKNOWN.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (UINT i = 0; i < count; ++i) {
    const ShapeDispName* found = nullptr;
    for (const ShapeDispName& entry : kShapeDispNames) {
      if (names[i] && ShapeSameName(names[i], entry.name)) {
        found = &entry;
        break;
      }
    }
    if (!found) return DISP_E_UNKNOWNNAME;
    ids[i] = found->id;
  }
  return S_OK;
}

// Arranges the arguments by position once, then hands them to the member's own branch. The flags
// count only for the properties 3 to 14; the other ids are told apart by number and argument count
// alone.
HRESULT PlvShapeMarkup::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO*, UINT* argError) {
  if (!params) return DISP_E_BADVARTYPE;
  if (params->cArgs > 4) return DISP_E_BADPARAMCOUNT;
  if (params->cArgs > 0 && !params->rgvarg) return E_INVALIDARG;
  // Done before the arguments are examined, so a call refused from here on leaves an empty result
  // instead of stale contents.
  if (result) VariantInit(result);
  ShapeArgs args;
  if (HRESULT hr = ShapeArrange(*params, args, argError); FAILED(hr)) return hr;
  const size_t n = args.value.size();
  switch (id) {
    case 1: {
      if (n != 0) return DISP_E_BADPARAMCOUNT;
      LONG value = 0;
      const HRESULT hr = get_ID(&value);
      if (result) result->vt = VT_I4, result->lVal = value;
      return hr;
    }
    case 2: {
      if (n != 0) return DISP_E_BADPARAMCOUNT;
      BSTR value = nullptr;
      const HRESULT hr = get_text(&value);
      // The string passes to the caller's result; without a result nobody else would free it.
      if (result) result->vt = VT_BSTR, result->bstrVal = value;
      else SysFreeString(value);
      return hr;
    }
    case 1002: {
      if (n != 1) return DISP_E_BADPARAMCOUNT;
      VARIANT text;
      VariantInit(&text);
      if (FAILED(ShapeConvert(args.value[0], VT_BSTR, text))) {
        if (argError) *argError = args.index[0];
        return DISP_E_TYPEMISMATCH;
      }
      const HRESULT hr = SetText(text.bstrVal);
      // SetText is only lent the string; the converted copy is released here whatever it answered.
      VariantClear(&text);
      return hr;
    }
    case 1004:
      return ShapeSetFont(*this, args, result, argError);
    case 1005:
      return ShapeGetFont(*this, args, argError);
    case 1006: {
      if (n != 1) return DISP_E_BADPARAMCOUNT;
      VARIANT lang;
      VariantInit(&lang);
      // The value must fit a signed 16-bit integer: 1033 passes, while 40000 overflows and is
      // reported as a type mismatch.
      if (FAILED(ShapeConvert(args.value[0], VT_I2, lang))) {
        if (argError) *argError = args.index[0];
        return DISP_E_TYPEMISMATCH;
      }
      return SetLangID(lang.iVal);
    }
    case 1007: {
      if (n != 0) return DISP_E_BADPARAMCOUNT;
      short value = 0;
      const HRESULT hr = GetLangID(&value);
      if (result) result->vt = VT_I2, result->iVal = value;
      return hr;
    }
    default:
      // This range test is what keeps the table index in ShapeInvokeProperty within its twelve
      // rows.
      if (id >= 3 && id <= 14) return ShapeInvokeProperty(*this, id, flags, args, result, argError);
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace plover
