/*
 * Turns late-bound property reads into typed values. The number, flag and text readers convert the
 * answer inside a local variant and write the caller's value only once both steps succeed.
 */
#include "app/src/commandbars/kit_calls.h"

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace kestrane {

bool KitGetLong(IDispatch* object, DISPID id, LONG* value) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer)) || FAILED(VariantChangeType(&answer, &answer, 0, VT_I4))) return false;
  *value = answer.lVal;
  return true;
}

bool KitGetBool(IDispatch* object, DISPID id, VARIANT_BOOL* value) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer)) || FAILED(VariantChangeType(&answer, &answer, 0, VT_BOOL))) return false;
  *value = answer.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
  return true;
}

bool KitGetText(IDispatch* object, DISPID id, BSTR* text) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer)) || FAILED(VariantChangeType(&answer, &answer, 0, VT_BSTR))) return false;
  *text = answer.bstrVal;
  answer.vt = VT_EMPTY;  // the text is the caller's now
  return true;
}

// The local variant releases its own reference on return, so the caller owns just the one
// QueryInterface added.
void* KitGetObject(IDispatch* object, DISPID id, REFIID iid) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer))) return nullptr;
  // Only object answers count; any other type gives null, with no conversion tried.
  IUnknown* unknown = answer.vt == VT_DISPATCH ? answer.pdispVal : answer.vt == VT_UNKNOWN ? answer.punkVal : nullptr;
  void* out = nullptr;
  if (!unknown || FAILED(unknown->QueryInterface(iid, &out))) return nullptr;
  return out;
}

}  // namespace kestrane
