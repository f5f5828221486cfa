/*
 * Makes late-bound calls on a component's control and reads or fills the clipboard, reporting in
 * text. ControlCall, ControlGet and ControlSet turn their texts into variants and meet in Invoke,
 * which fetches the control afresh through ControlOf, looks the member up by name and calls it.
 * They return the text to print, a failure included, while the clipboard functions print their own
 * lines. PrintFormat counts on PrintClipboard having opened the clipboard.
 */
#include "examples/component-run/viewer_control_steps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/global_memory.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/ui/clipboard.h"

namespace component_run {
namespace {

std::string ErrorText(HRESULT hr) {
  char code[32];
  std::snprintf(code, sizeof code, "error 0x%08X", static_cast<unsigned>(hr));
  return code;
}

// Empty, truth and object values are named before the conversion, so an empty value prints "empty"
// and stays distinct from an empty string. What will not convert is told by its type number: an
// array of doubles would be 8197, VT_ARRAY (8192) plus VT_R8 (5).
std::string ValueText(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return "empty";
    case VT_BOOL: return value.boolVal == VARIANT_TRUE ? "true" : "false";
    case VT_DISPATCH:
    case VT_UNKNOWN: return "object";
    default: break;
  }
  ks::Variant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return "a value of type " + std::to_string(value.vt);
  return ks::ToUtf8(ks::BstrView(text.bstrVal));
}

// One argument as the control should see it: a number, a truth, a text.
ks::Variant ArgumentOf(const std::string& text) {
  // A number counts only when the parse reaches the end of the text. "12" is a whole number; for
  // "1.5" strtol stops at the point and strtod takes it all; "1.5mm" stays a text. The emptiness
  // tests are needed because an empty text is at its end from the start.
  if (text == "true") return ks::Variant(true);
  if (text == "false") return ks::Variant(false);
  char* end = nullptr;
  const long whole = std::strtol(text.c_str(), &end, 10);
  if (!text.empty() && *end == 0) return ks::Variant(static_cast<int32_t>(whole));
  const double real = std::strtod(text.c_str(), &end);
  if (!text.empty() && *end == 0) return ks::Variant(real);
  return ks::Variant(ks::Bstr::FromUtf8(text));
}

// The control's IDispatch through the component's "GetControl"; null with
// `error` set when there is none.
ks::ComPtr<IDispatch> ControlOf(IKS_ComponentPrivate* component, std::string& error) {
  ks::ComPtr<IDispatch> automation;
  if (FAILED(component->QueryInterface(IID_IDispatch, automation.PutVoid())) || !automation) {
    error = "no automation";
    return nullptr;
  }
  ks::Bstr name(u"GetControl");
  LPOLESTR names[] = {name.Get()};
  DISPID id = DISPID_UNKNOWN;
  if (HRESULT hr = automation->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); FAILED(hr)) {
    error = ErrorText(hr);
    return nullptr;
  }
  ks::Variant result;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (HRESULT hr = automation->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr,
                                      nullptr);
      FAILED(hr)) {
    error = ErrorText(hr);
    return nullptr;
  }
  if (result.vt != VT_DISPATCH || !result.pdispVal) {
    error = "no control";
    return nullptr;
  }
  return ks::ComPtr<IDispatch>(result.pdispVal);
}

std::string Invoke(IKS_ComponentPrivate* component, const std::string& member, WORD flags,
                   std::vector<ks::Variant> arguments) {
  std::string error;
  ks::ComPtr<IDispatch> control = ControlOf(component, error);
  if (!control) return error;
  const ks::Bstr name = ks::Bstr::FromUtf8(member);
  LPOLESTR names[] = {name.Get()};
  DISPID id = DISPID_UNKNOWN;
  if (HRESULT hr = control->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); FAILED(hr))
    return ErrorText(hr);
  // A dispatch call takes its arguments last first.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  // `reversed` holds plain copies of variants that `arguments` still owns, so it must neither
  // clear them nor outlive them. Automation wants the new value of a property put named
  // DISPID_PROPERTYPUT; a call or a get has no named argument.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                    static_cast<UINT>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  ks::Variant result;
  if (HRESULT hr = control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, nullptr, nullptr);
      FAILED(hr))
    return ErrorText(hr);
  return flags == DISPATCH_PROPERTYPUT ? "ok" : ValueText(result);
}

struct StandardFormat {
  UINT format;
  const char* name;
};
constexpr StandardFormat kStandardFormats[] = {{CF_TEXT, "CF_TEXT"},
                                               {CF_BITMAP, "CF_BITMAP"},
                                               {CF_DIB, "CF_DIB"},
                                               {CF_UNICODETEXT, "CF_UNICODETEXT"},
                                               {CF_ENHMETAFILE, "CF_ENHMETAFILE"}};
constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

void PrintFormat(UINT format, const std::string& name) {
  size_t size = 0;
  // These two formats are handles to GDI objects, not global memory blocks, so GlobalSize cannot
  // measure them and the size stays 0.
  if (format != CF_BITMAP && format != CF_ENHMETAFILE)
    if (HGLOBAL block = GetClipboardData(format)) size = GlobalSize(block);
  std::printf("clipboard %s %zu\n", name.c_str(), size);
}

}  // namespace

std::string ControlCall(IKS_ComponentPrivate* component, const std::string& member, const std::string& arguments,
                        bool hasArguments) {
  std::vector<ks::Variant> values;
  // "1,,a" gives 1, an empty text and "a". A member followed by ':' and nothing more still gets
  // one argument, an empty text; without ':' it gets none. A comma cannot be quoted.
  if (hasArguments)
    for (size_t at = 0;;) {
      const size_t comma = arguments.find(',', at);
      values.push_back(ArgumentOf(arguments.substr(at, comma - at)));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  // Both flags are passed so that one step can call a method or read a property.
  return Invoke(component, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::move(values));
}

std::string ControlGet(IKS_ComponentPrivate* component, const std::string& name) {
  return Invoke(component, name, DISPATCH_PROPERTYGET, {});
}

std::string ControlSet(IKS_ComponentPrivate* component, const std::string& name, const std::string& value) {
  std::vector<ks::Variant> values;
  values.push_back(ArgumentOf(value));
  return Invoke(component, name, DISPATCH_PROPERTYPUT, std::move(values));
}

void PrintClipboard() {
  if (!OpenClipboard(nullptr)) {
    std::printf("clipboard busy\n");
    return;
  }
  for (const StandardFormat& standard : kStandardFormats)
    if (IsClipboardFormatAvailable(standard.format)) PrintFormat(standard.format, standard.name);
  // Ids are tried upwards from the first registered one until one has no name, which takes
  // registered ids to be handed out without gaps.
  for (UINT format = kFirstRegisteredFormat; format <= kLastRegisteredFormat; ++format) {
    WCHAR name[256] = {};
    if (GetClipboardFormatNameW(format, name, 256) == 0) break;
    if (IsClipboardFormatAvailable(format)) PrintFormat(format, ks::ToUtf8(ks::WView(name)));
  }
  CloseClipboard();
  std::fflush(stdout);
}

bool PutClipboardFile(const std::string& format, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::printf("clipboard-put %s: %s cannot be read\n", format.c_str(), file.c_str());
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The two zeros count in the size printed: a 3-byte file prints 5.
  bytes.push_back(0);
  bytes.push_back(0);
  const UINT id = RegisterClipboardFormatW(ks::ToUtf16(format).c_str());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  // The clipboard is opened last, so when this test fails it is not open and just the block needs
  // freeing.
  if (!id || !block || !OpenClipboard(nullptr)) {
    if (block) GlobalFree(block);
    std::printf("clipboard-put %s: the clipboard cannot be taken\n", format.c_str());
    return false;
  }
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  SetClipboardData(id, block);
  CloseClipboard();
  std::printf("clipboard-put %s %zu\n", format.c_str(), bytes.size());
  return true;
}

}  // namespace component_run
