// Late binding over a dispatch table.
#include "platform/com/dispatchtable.h"

#include <cstdio>
#include <cstring>

#include "platform/com/errorinfo.h"
#include "platform/com/src/variant_internal.h"

namespace ks {

HRESULT DispatchTable::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT k = 0; k < count; ++k) ids[k] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  const wstring_view wanted = WView(names[0]);
  for (const DispEntry& e : entries_) {
    if (WCompareNoCase(WView(e.name), wanted) == 0) {
      ids[0] = e.dispid;
      // Parameter names are not known: named arguments cannot be resolved.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

const DispEntry* DispatchTable::Find(DISPID id, WORD flags) const {
  const DispEntry *method = nullptr, *get = nullptr, *put = nullptr, *putRef = nullptr;
  for (const DispEntry& e : entries_) {
    if (e.dispid != id) continue;
    switch (e.kind) {
      case DispKind::Method: method = &e; break;
      case DispKind::PropGet: get = &e; break;
      case DispKind::PropPut: put = &e; break;
      case DispKind::PropPutRef: putRef = &e; break;
    }
  }
  if (flags & DISPATCH_PROPERTYPUTREF) return putRef ? putRef : put;
  if (flags & DISPATCH_PROPERTYPUT) return put ? put : putRef;
  if ((flags & DISPATCH_METHOD) && method) return method;
  if ((flags & DISPATCH_PROPERTYGET) && get) return get;
  return nullptr;
}

HRESULT DispatchTable::Invoke(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excep, UINT* argErr) const {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  if ((params->cArgs && !params->rgvarg) || (params->cNamedArgs && !params->rgdispidNamedArgs) ||
      params->cNamedArgs > params->cArgs)
    return E_INVALIDARG;
  const DispEntry* e = Find(id, flags);
  if (!e) return DISP_E_MEMBERNOTFOUND;
  const bool put = e->kind == DispKind::PropPut || e->kind == DispKind::PropPutRef;
  if (params->cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
  if (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_NONAMEDARGS;
  if (params->cArgs > e->params || params->cArgs + e->optional < e->params) return DISP_E_BADPARAMCOUNT;
  if (result) VariantInit(result);
  if (excep) std::memset(excep, 0, sizeof *excep);
  // Only what this call leaves describes its failure.
  SetErrorInfo(0, nullptr);
  return e->invoke(self, *e, params, result, excep, argErr);
}

HRESULT ReportDispException(HRESULT hr, const DispEntry& entry, EXCEPINFO* excep, const char* what) {
  if (!excep) return hr;
  std::memset(excep, 0, sizeof *excep);
  excep->scode = hr;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    info->GetSource(&excep->bstrSource);
    info->GetDescription(&excep->bstrDescription);
    info->GetHelpFile(&excep->bstrHelpFile);
    info->GetHelpContext(&excep->dwHelpContext);
    info->Release();
  }
  if (!excep->bstrSource) excep->bstrSource = SysAllocString(entry.name);
  if (!excep->bstrDescription) {
    std::string text;
    if (what) {
      text = what;
    } else {
      char buf[96];
      std::snprintf(buf, sizeof buf, "failed with error 0x%08X", static_cast<unsigned>(hr));
      text = ToUtf8(WView(entry.name)) + " " + buf;
    }
    excep->bstrDescription = Bstr::FromUtf8(text).Detach();
  }
  return DISP_E_EXCEPTION;
}

HRESULT StoreByRef(VARIANT* byref, VARIANT* value) {
  if (!byref || !value || !(byref->vt & VT_BYREF) || !byref->byref) return E_INVALIDARG;
  const VARTYPE type = byref->vt & ~VT_BYREF;
  if (type == VT_VARIANT) {
    VariantClear(byref->pvarVal);
    *byref->pvarVal = *value;
    VariantInit(value);
    return S_OK;
  }
  Variant converted;
  HRESULT hr = VariantChangeType(&converted, value, 0, type);
  if (FAILED(hr)) return hr;
  const size_t size = (type & VT_ARRAY) ? sizeof(SAFEARRAY*) : detail::ScalarSize(type);
  Variant old;  // the value the reference held, freed once replaced
  old.vt = type;
  std::memcpy(&old.llVal, byref->byref, size);
  std::memcpy(byref->byref, &converted.llVal, size);
  VariantInit(&converted);
  VariantClear(value);
  return S_OK;
}

}  // namespace ks
