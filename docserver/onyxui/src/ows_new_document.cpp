#include "docserver/onyxui/src/ows_new_document.h"

#include <cwctype>

#include "docserver/onyxui/src/open_in_application.h"
#include "platform/com/com_guard.h"

namespace onyxui {

namespace {

struct Name {
  const char16_t* name;
  DISPID id;
};
constexpr Name kNames[] = {
    {u"ViewDocument", kViewDocumentDispId},
    {u"ViewDocument2", kViewDocument2DispId},
    {u"EditDocument2", kEditDocument2DispId},
    {u"CreateNewDocument2", kCreateNewDocument2DispId},
    {u"PromptedOnLastOpen", kPromptedOnLastOpenDispId},
};

bool SameName(const char16_t* a, const char16_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

UINT CountOf(DISPID id) {
  switch (id) {
    case kViewDocumentDispId: return 2;
    case kPromptedOnLastOpenDispId: return 0;
    default: return 3;
  }
}

// The page's arguments in script order: the last of rgvarg is the first.
class Arguments {
 public:
  Arguments(DISPPARAMS* params, UINT* argErr) : params_(params), argErr_(argErr) {}

  // A window object; a script's null (or nothing) is no window.
  HRESULT Window(UINT index, ks::Variant& out) { return Convert(index, VT_DISPATCH, out, /*nullIsNothing=*/true); }
  HRESULT Location(UINT index, ks::Variant& out) { return Convert(index, VT_BSTR, out, false); }
  VARIANT& Raw(UINT index) { return params_->rgvarg[params_->cArgs - 1 - index]; }

 private:
  HRESULT Convert(UINT index, VARTYPE type, ks::Variant& out, bool nullIsNothing) {
    const VARIANT& in = Raw(index);
    const VARTYPE plain = static_cast<VARTYPE>(in.vt & ~VT_BYREF);
    if (nullIsNothing && (plain == VT_EMPTY || plain == VT_NULL)) {
      out = ks::Variant(static_cast<IDispatch*>(nullptr));
      return S_OK;
    }
    if (SUCCEEDED(VariantChangeType(&out, &in, 0, type))) return S_OK;
    if (argErr_) *argErr_ = params_->cArgs - 1 - index;
    return DISP_E_TYPEMISMATCH;
  }

  DISPPARAMS* params_;
  UINT* argErr_;
};

}  // namespace

HRESULT COWSNewDocument::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_INVALIDARG;
  *pctinfo = 0;
  return S_OK;
}

HRESULT COWSNewDocument::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT COWSNewDocument::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

HRESULT COWSNewDocument::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
  for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  if (!rgszNames[0]) return DISP_E_UNKNOWNNAME;
  for (const Name& n : kNames)
    if (SameName(rgszNames[0], n.name)) {
      rgDispId[0] = n.id;
      return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  return DISP_E_UNKNOWNNAME;
}

HRESULT COWSNewDocument::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                                VARIANT* pVarResult, EXCEPINFO*, UINT* puArgErr) {
  if (!pDispParams) return DISP_E_BADVARTYPE;
  if (pDispParams->cArgs > 4) return DISP_E_BADPARAMCOUNT;
  if (pDispParams->cNamedArgs > 1 ||
      (pDispParams->cNamedArgs == 1 &&
       (!pDispParams->rgdispidNamedArgs || pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
    return DISP_E_NONAMEDARGS;
  if (dispIdMember < kViewDocumentDispId || dispIdMember > kPromptedOnLastOpenDispId) return DISP_E_MEMBERNOTFOUND;
  if (pDispParams->cArgs != CountOf(dispIdMember)) return DISP_E_BADPARAMCOUNT;
  if (pDispParams->cArgs && !pDispParams->rgvarg) return DISP_E_BADVARTYPE;

  return ks::Guarded([&]() -> HRESULT {
    Arguments args(pDispParams, puArgErr);
    ks::Variant a, b, c;
    VARIANT_BOOL result = VARIANT_FALSE;
    HRESULT hr = S_OK;
    switch (dispIdMember) {
      case kViewDocumentDispId:
        if (FAILED(hr = args.Location(0, a))) return hr;
        hr = ViewDocument(a.bstrVal, args.Raw(1), &result);
        break;
      case kViewDocument2DispId:
      case kEditDocument2DispId:
        if (FAILED(hr = args.Window(0, a)) || FAILED(hr = args.Location(1, b))) return hr;
        hr = dispIdMember == kViewDocument2DispId ? ViewDocument2(a.pdispVal, b.bstrVal, args.Raw(2), &result)
                                                  : EditDocument2(a.pdispVal, b.bstrVal, args.Raw(2), &result);
        break;
      case kCreateNewDocument2DispId:
        if (FAILED(hr = args.Window(0, a)) || FAILED(hr = args.Location(1, b)) || FAILED(hr = args.Location(2, c)))
          return hr;
        hr = CreateNewDocument2(a.pdispVal, b.bstrVal, c.bstrVal, &result);
        break;
      default:
        hr = PromptedOnLastOpen(&result);
        break;
    }
    if (SUCCEEDED(hr) && pVarResult) {
      VariantClear(pVarResult);
      pVarResult->vt = VT_BOOL;
      pVarResult->boolVal = result;
    }
    return hr;
  });
}

HRESULT COWSNewDocument::CreateNewDocument(BSTR, BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT COWSNewDocument::EditDocument(BSTR documentLocation, VARIANT progId, VARIANT_BOOL* result) {
  return EditDocument2(nullptr, documentLocation, progId, result);
}

HRESULT COWSNewDocument::ViewDocument(BSTR, VARIANT, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT COWSNewDocument::ViewDocument2(IDispatch*, BSTR, VARIANT, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

// The window object and the ProgID are not used: the main program opens
// the document from its server address.
HRESULT COWSNewDocument::EditDocument2(IDispatch*, BSTR documentLocation, VARIANT, VARIANT_BOOL* result) {
  VARIANT_BOOL opened = VARIANT_FALSE;
  ks::Guarded([&] {
    opened = OpenInApplication(documentLocation);
    return S_OK;
  });
  if (result) *result = opened;
  return S_OK;
}

HRESULT COWSNewDocument::CreateNewDocument2(IDispatch*, BSTR, BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

HRESULT COWSNewDocument::PromptedOnLastOpen(VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return E_NOTIMPL;
}

}  // namespace onyxui
