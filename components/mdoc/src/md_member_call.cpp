/*
 * Members are called by name on components that may not have them, and a failure on the way gives
 * an empty answer in place of an error code. One route uses the contract's Dispatch with its three
 * fixed arguments, the other looks the name up through IDispatch and invokes it.
 */
#include "components/mdoc/src/md_member_call.h"

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"

namespace mdoc {
namespace {

// VT_ERROR with DISP_E_PARAMNOTFOUND is Automation's mark for an optional argument left out.
VARIANT MissingArgument() {
  VARIANT missing{};
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  return missing;
}

}  // namespace

ks::Variant CallThroughContract(IKS_ComponentPrivate* component, const WCHAR* name, const WCHAR* text) {
  ks::Variant answer;
  if (!component) return answer;
  ks::Variant argument;
  if (text) argument = ks::Variant(ks::WView(text));
  // A plain copy of the structure: argument still owns the string, so it must live until the call
  // is over and first must not be cleared.
  const VARIANT first = text ? *static_cast<const VARIANT*>(&argument) : MissingArgument();
  ks::Bstr member(name);
  component->Dispatch(member.Get(), &answer, first, MissingArgument(), MissingArgument());
  return answer;
}

ks::Variant CallByName(IUnknown* component, const WCHAR* name, const WCHAR* text) {
  ks::Variant answer;
  ks::ComPtr<IDispatch> dispatch;
  if (!component || FAILED(component->QueryInterface(IID_IDispatch, dispatch.PutVoid())) || !dispatch) return answer;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR member = const_cast<LPOLESTR>(name);
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id))) return answer;
  ks::Variant argument;
  if (text) argument = ks::Variant(ks::WView(text));
  // Only a null text sends no argument; an empty text is sent as one.
  DISPPARAMS params{text ? static_cast<VARIANTARG*>(&argument) : nullptr, nullptr, text ? 1u : 0u, 0};
  dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &answer, nullptr, nullptr);
  return answer;
}

ks::Variant CallByNameWith(IUnknown* component, const WCHAR* name, std::vector<ks::Variant> arguments) {
  ks::Variant answer;
  ks::ComPtr<IDispatch> dispatch;
  if (!component || FAILED(component->QueryInterface(IID_IDispatch, dispatch.PutVoid())) || !dispatch) return answer;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR member = const_cast<LPOLESTR>(name);
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id))) return answer;
  // DISPPARAMS holds the arguments last first.
  std::vector<VARIANTARG> reversed(arguments.rbegin(), arguments.rend());
  // The reversed entries are shallow copies whose values still belong to arguments. A list a, b, c
  // goes out as c, b, a.
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &answer, nullptr, nullptr);
  return answer;
}

// VARIANT_TRUE is -1, so a boolVal of 1 or a number in another type does not count as true.
bool IsTrue(const VARIANT& answer) { return answer.vt == VT_BOOL && answer.boolVal == VARIANT_TRUE; }

ks::wstring QuotedPath(ks::wstring_view path) {
  // The cut comes before the quotes, so a long path with a blank can give 261 characters, and a
  // blank beyond the cut adds no quotes.
  ks::wstring cut(path.substr(0, 259));
  if (cut.find(u' ') == ks::wstring::npos) return cut;
  return u"\"" + cut + u"\"";
}

ks::wstring GuidText(const GUID& guid) { return ks::FormatGuid(guid); }

}  // namespace mdoc
