/*
 * Wraps IDispatch::Invoke so that callers pass arguments in reading order and get failures as
 * exceptions. The other functions go through Invoke and differ in the call kind and in how they
 * turn the returned variant into an object or a LONG.
 */
#include "ui/src/menus/late_bound.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {
constexpr size_t kMaxArguments = 8;
}  // namespace

ks::Variant Invoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args) {
  if (!object) throw VelComError(E_POINTER, ks::IidOf<IDispatch>());
  // The menus pass at most five arguments: they go last first, shallow
  // copies of the caller's, on the stack (a popup makes about a hundred calls).
  VARIANTARG reversed[kMaxArguments];
  // Checked before the copy, because the stack array has room for eight.
  if (args.size() > kMaxArguments) throw VelComError(DISP_E_BADPARAMCOUNT, ks::IidOf<IDispatch>());
  // Arguments a, b, c are stored as c, b, a, the order IDispatch expects. The copies own nothing;
  // strings and objects stay with args, which outlives the call.
  std::reverse_copy(args.begin(), args.end(), reversed);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed, nullptr, static_cast<UINT>(args.size()), 0};
  // Automation requires the new value of a property put to be named DISPID_PROPERTYPUT.
  if (kind & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  ks::Variant result;
  EXCEPINFO error{};
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, kind, &params, &result, &error, nullptr);
  // The caller of Invoke owns these strings, so they are freed before any throw; SysFreeString
  // accepts null.
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  // DISP_E_EXCEPTION with scode E_ACCESSDENIED throws E_ACCESSDENIED; with scode 0 it throws
  // DISP_E_EXCEPTION itself.
  if (FAILED(hr)) throw VelComError(hr == DISP_E_EXCEPTION && FAILED(error.scode) ? error.scode : hr,
                                    ks::IidOf<IDispatch>());
  return result;
}

ks::ComPtr<IDispatch> CallObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args, WORD kind) {
  ks::Variant result = Invoke(object, id, kind, args);
  ks::ComPtr<IDispatch> out;
  if (result.vt == VT_DISPATCH && result.pdispVal) {
    // The reference the result holds is handed over as it is.
    out.Attach(result.pdispVal);
    // Emptied so that the variant's cleanup does not release the reference that out now holds.
    result.vt = VT_EMPTY;
  } else if (result.vt == VT_UNKNOWN && result.punkVal) {
    // A failed query leaves out null, which the check below turns into the exception.
    result.punkVal->QueryInterface(ks::IidOf<IDispatch>(), out.PutVoid());
  }
  if (!out) throw VelComError(E_NOINTERFACE, ks::IidOf<IDispatch>());
  return out;
}

ks::ComPtr<IDispatch> GetObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args) {
  return CallObject(object, id, args, DISPATCH_PROPERTYGET);
}

LONG GetLong(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args) {
  ks::Variant result = Invoke(object, id, DISPATCH_PROPERTYGET, args);
  if (result.vt == VT_I4) return result.lVal;
  if (FAILED(VariantChangeType(&result, &result, 0, VT_I4))) throw VelComError(DISP_E_TYPEMISMATCH);
  return result.lVal;
}

void Put(IDispatch* object, DISPID id, const ks::Variant& value) { Invoke(object, id, DISPATCH_PROPERTYPUT, {value}); }

}  // namespace ksui
