/*
 * Turns a command-line option into a late-bound call on an object and prints the outcome.
 * ParseCallStep only splits the text into a name and string arguments; RunCallStep later looks the
 * name up, gives each string a type and invokes the member. Ask IsCallOption first, because
 * ParseCallStep takes any option other than --call and --get for a put. A failed lookup and a
 * failed call print the same kind of line and return false.
 */
#include "examples/common/call_options.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace examples {
namespace {

// An argument as a page script would pass it.
ks::Variant ScriptArgument(const std::string& text) {
  if (text == "true") return ks::Variant(true);
  if (text == "false") return ks::Variant(false);
  // Without this test an empty argument would pass as 0, since strtol stops at once on the
  // terminator.
  if (!text.empty()) {
    char* end = nullptr;
    errno = 0;
    const long whole = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up and fit 32 bits. "12px" ends up as text, and 3000000000 goes
    // on to become a double.
    if (*end == '\0' && errno == 0 && whole >= INT32_MIN && whole <= INT32_MAX)
      return ks::Variant(static_cast<int32_t>(whole));
    // strtol may have left ERANGE behind, which would make a good double look failed.
    errno = 0;
    const double number = std::strtod(text.c_str(), &end);
    if (*end == '\0' && errno == 0) return ks::Variant(number);
  }
  const ks::wstring wide = ks::ToUtf16(text);
  return ks::Variant(ks::wstring_view(wide));
}

std::string ScriptResult(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return "null";
    case VT_BOOL: return v.boolVal != VARIANT_FALSE ? "true" : "false";
    case VT_DISPATCH: return v.pdispVal ? "object" : "null";
    case VT_UNKNOWN: return v.punkVal ? "object" : "null";
    case VT_BSTR: return ks::ToUtf8(ks::BstrView(v.bstrVal));
    // to_string promotes the char to int, so this prints a number and not a character.
    case VT_I1: return std::to_string(v.cVal);
    case VT_UI1: return std::to_string(v.bVal);
    case VT_I2: return std::to_string(v.iVal);
    case VT_UI2: return std::to_string(v.uiVal);
    case VT_I4:
    case VT_INT: return std::to_string(v.lVal);
    case VT_UI4:
    case VT_UINT: return std::to_string(v.ulVal);
    case VT_R4: return std::to_string(v.fltVal);
    // Always six decimals: 1.5 prints as "1.500000".
    case VT_R8: return std::to_string(v.dblVal);
    default: {
      ks::Variant text;
      if (SUCCEEDED(VariantChangeType(&text, &v, 0, VT_BSTR))) return ks::ToUtf8(ks::BstrView(text.bstrVal));
      return "(type " + std::to_string(v.vt) + ")";
    }
  }
}

bool ScriptFailed(const std::string& name, HRESULT hr) {
  std::printf("%s: error 0x%08X\n", name.c_str(), static_cast<unsigned>(hr));
  std::fflush(stdout);
  return false;
}

// Empty parts are kept: "a,,b" gives three. Empty text gives one empty part, so "--call M=" passes
// one empty string while "--call M" passes nothing.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t comma = text.find(',', at);
    parts.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return parts;
    at = comma + 1;
  }
}

}  // namespace

bool IsCallOption(const std::string& option) { return option == "--call" || option == "--get" || option == "--set"; }

bool ParseCallStep(const std::string& option, const std::string& value, CallStep& step, std::string& error) {
  const bool call = option == "--call", get = option == "--get", set = option == "--set";
  // Only the first "=" divides, so "--set Src=a=b" puts "a=b".
  const size_t equals = value.find('=');
  step = CallStep{call ? CallStep::Kind::kCall : get ? CallStep::Kind::kGet : CallStep::Kind::kSet,
                  value.substr(0, equals), {}};
  if (set && equals == std::string::npos) {
    error = "--set " + value + ": expected NAME=VALUE";
    return false;
  }
  if (get && equals != std::string::npos) {
    error = "--get " + value + ": takes a name only";
    return false;
  }
  if (equals != std::string::npos) {
    const std::string rest = value.substr(equals + 1);
    // A put takes one value, commas included: "1,2" stays whole here but makes two arguments for a
    // call.
    step.arguments = set ? std::vector<std::string>{rest} : SplitArguments(rest);
  }
  if (step.name.empty()) {
    error = option + ": no member name";
    return false;
  }
  return true;
}

bool RunCallStep(IDispatch& control, const CallStep& step) {
  ks::wstring wide = ks::ToUtf16(step.name);
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = control.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return ScriptFailed(step.name, hr);
  // Arguments go last first.
  std::vector<ks::Variant> arguments;
  for (auto it = step.arguments.rbegin(); it != step.arguments.rend(); ++it) arguments.push_back(ScriptArgument(*it));
  DISPPARAMS params{};
  params.cArgs = static_cast<UINT>(arguments.size());
  // The cast relies on ks::Variant having exactly the layout of VARIANT. The vector must not grow
  // after this.
  params.rgvarg = arguments.empty() ? nullptr : reinterpret_cast<VARIANTARG*>(arguments.data());
  DISPID put = DISPID_PROPERTYPUT;
  WORD flags = DISPATCH_METHOD;
  if (step.kind == CallStep::Kind::kGet) flags = DISPATCH_PROPERTYGET;
  if (step.kind == CallStep::Kind::kSet) {
    flags = DISPATCH_PROPERTYPUT;
    // Automation wants the new value of a put passed as a named argument, DISPID_PROPERTYPUT.
    params.cNamedArgs = 1;
    params.rgdispidNamedArgs = &put;
  }
  ks::Variant result;
  EXCEPINFO exception{};
  UINT badArgument = 0;
  hr = control.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                      step.kind == CallStep::Kind::kSet ? nullptr : &result, &exception, &badArgument);
  // The caller owns these strings. SysFreeString accepts null, and the zeroed struct covers calls
  // that fill in nothing.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  if (FAILED(hr)) return ScriptFailed(step.name, hr);
  if (step.kind != CallStep::Kind::kSet) std::printf("%s = %s\n", step.name.c_str(), ScriptResult(result).c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace examples
