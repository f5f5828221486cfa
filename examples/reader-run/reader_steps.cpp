/*
 * Turns the textual steps of the command line into COM calls on the Application object and prints
 * what comes back. CheckStep judges the form of the values before any object is made, and RunStep
 * relies on that: it parses the same text again without looking at the outcome. RunStep picks a
 * branch by the step's name and carries an HRESULT along its chain of calls to Report, which
 * prints the failure, while Line prints a success.
 */
#include "examples/reader-run/reader_steps.h"

#include <cstdio>
#include <cstdlib>

#include "app/iks_command_bars.h"
#include "app/iks_reader_workspace.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"

namespace reader_run {
namespace {

// Succeeds only when strtol consumes the whole text, so "12" is read and "12x" or an empty text is
// refused. A leading sign is accepted, so callers that want no negatives test for them. A number
// too large for long is clamped to its limit and still counts as read.
bool ParseNumber(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return *end == '\0';
}

const char* Flag(VARIANT_BOOL b) { return b ? "1" : "0"; }

// Booleans are taken out before the conversion, which would give "-1" for true. An empty variant
// gets a name of its own because it would otherwise convert to an empty text. "?" stands for a
// value that has no text form or yields a null BSTR.
std::string Shown(const VARIANT& value) {
  if (value.vt == VT_BOOL) return Flag(value.boolVal);
  if (value.vt == VT_EMPTY) return "(empty)";
  ks::Variant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)) || !text.bstrVal) return "?";
  return ks::ToUtf8(ks::WView(text.bstrVal));
}

bool Report(const Step& step, HRESULT hr) {
  if (SUCCEEDED(hr)) return true;
  std::printf("%s %s failed 0x%08X\n", step.name.c_str(), step.value.c_str(), static_cast<unsigned>(hr));
  std::fflush(stdout);
  return false;
}

// Flushes because stdout is fully buffered on a pipe; a program reading it would otherwise not see
// the line until much later.
void Line(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// Success may still leave control null when nothing matches, so callers test both. A missing
// CommandBars object becomes E_FAIL here.
HRESULT Find(IKSApplication& application, long id, ks::ComPtr<IKSCommandBarControl>& control) {
  ks::ComPtr<IKSCommandBars> bars;
  HRESULT hr = application.get_CommandBars(bars.Put());
  if (FAILED(hr) || !bars) return FAILED(hr) ? hr : E_FAIL;
  return bars->FindControl(ks::Variant::Missing(), id, ks::Variant::Missing(), ks::Variant(true), control.Put());
}

// Calls a member by name with the given arguments (texts), the first one first.
HRESULT CallByName(IDispatch* target, const std::string& member, const std::vector<std::string>& arguments,
                   VARIANT* result) {
  const ks::wstring wide = ks::ToUtf16(member);
  LPOLESTR name = const_cast<LPOLESTR>(wide.c_str());
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = target->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  // DISPPARAMS holds the arguments last first: for "a,b" the array is "b", "a".
  std::vector<ks::Variant> reversed;
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.emplace_back(ks::wstring_view(ks::ToUtf16(*it)));
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // Both flags are passed so that one call serves methods and property reads alike, as the step
  // does not say which the member is. No EXCEPINFO is asked for; the HRESULT alone tells of a
  // failure.
  return target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, result,
                        nullptr, nullptr);
}

// Commas always separate; there is no escape for them. Empty parts are kept: "a,,b" gives three,
// and an empty text gives one empty part, not none.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(text.substr(start, comma - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// Compares with the dashes on, while Step::name has them removed. A new step needs its option here
// or in IsStepWithoutValue, and a branch in RunStep.
bool IsStepWithValue(const std::string& option) {
  for (const char* name : {"--get", "--command", "--update", "--take", "--add-button", "--unique-ids", "--verb", "--call"})
    if (option == name) return true;
  return false;
}

bool IsStepWithoutValue(const std::string& option) { return option == "--workspace"; }

bool CheckStep(const Step& step, std::string& why) {
  long number = 0;
  if (step.name == "command" || step.name == "update" || step.name == "take" || step.name == "unique-ids") {
    if (!ParseNumber(step.value, number) || number < 0) {
      why = "--" + step.name + " wants a number, not '" + step.value + "'";
      return false;
    }
  } else if (step.name == "add-button") {
    // The first '=' separates, so "500=a=b" has the caption "a=b". The caption may be empty, the
    // ID may not.
    const size_t equals = step.value.find('=');
    if (equals == std::string::npos || !ParseNumber(step.value.substr(0, equals), number)) {
      why = "--add-button wants ID=CAPTION, not '" + step.value + "'";
      return false;
    }
  } else if (step.name == "call" && step.value.find('.') == std::string::npos) {
    why = "--call wants COMPONENT.MEMBER[=ARG,...], not '" + step.value + "'";
    return false;
  } else if (step.value.empty() && step.name != "workspace") {
    why = "--" + step.name + " wants a value";
    return false;
  }
  return true;
}

// Expects a step that CheckStep has passed. Returns at the first failed call, after Report has
// printed its line.
bool RunStep(IKSApplication& application, EventLines& events, const Step& step) {
  long number = 0;
  if (step.name == "get") {
    ks::Variant value;
    const HRESULT hr = CallByName(&application, step.value, {}, &value);
    if (!Report(step, hr)) return false;
    Line("get " + step.value + " " + Shown(value));
    return true;
  }
  if (step.name == "command" || step.name == "update") {
    ParseNumber(step.value, number);
    ks::ComPtr<IKSCommandBarControl> control;
    HRESULT hr = Find(application, number, control);
    // A successful search that found no control is reported as a failure, which also keeps the
    // null pointer from being used below.
    if (SUCCEEDED(hr) && !control) hr = E_FAIL;
    if (!Report(step, hr)) return false;
    if (step.name == "command") {
      if (!Report(step, control->Execute())) return false;
      Line("command " + step.value + " executed");
      return true;
    }
    // The results of the three getters are not examined; one that writes nothing shows as 0.
    VARIANT_BOOL enabled = VARIANT_FALSE, visible = VARIANT_FALSE, checked = VARIANT_FALSE;
    control->get_Enabled(&enabled);
    control->get_Visible(&visible);
    control->get_Checked(&checked);
    Line("update " + step.value + " enabled " + Flag(enabled) + " visible " + Flag(visible) + " checked " +
         Flag(checked));
    return true;
  }
  if (step.name == "take") {
    ParseNumber(step.value, number);
    // Affects only what runs later, so a "--take 500" has to stand before the "--command 500" it
    // is meant to claim.
    events.Take(number);
    Line("take " + step.value);
    return true;
  }
  if (step.name == "add-button") {
    const size_t equals = step.value.find('=');
    ParseNumber(step.value.substr(0, equals), number);
    ks::ComPtr<IKSCommandBars> bars;
    ks::ComPtr<IKSCommandBar> bar;
    ks::ComPtr<IKSCommandBarControls> controls;
    ks::ComPtr<IKSCommandBarControl> added;
    HRESULT hr = application.get_CommandBars(bars.Put());
    // From here on a call is made only if the one before it succeeded and handed over an object; a
    // null object counts as E_FAIL.
    if (SUCCEEDED(hr)) hr = bars ? bars->get_Item(2, bar.Put()) : E_FAIL;
    if (SUCCEEDED(hr)) hr = bar ? bar->get_Controls(controls.Put()) : E_FAIL;
    if (SUCCEEDED(hr))
      hr = controls ? controls->Add(ks::Variant(static_cast<int32_t>(ksControlTypeButton)),
                                    ks::Variant(static_cast<int32_t>(number)),
                                    ks::Variant(ks::wstring_view(ks::ToUtf16(step.value.substr(equals + 1)))),
                                    ks::Variant::Missing(), added.Put())
                    : E_FAIL;
    if (SUCCEEDED(hr) && !added) hr = E_FAIL;
    if (!Report(step, hr)) return false;
    LONG type = 0;
    added->get_Type(&type);
    // Prints the parsed number and not the text given: "0500=X" shows 500.
    std::string line("add-button ");
    line.append(std::to_string(number)).append(" type ").append(std::to_string(type));
    Line(line);
    return true;
  }
  if (step.name == "unique-ids") {
    ParseNumber(step.value, number);
    std::string line = "unique-ids";
    // The ids are gathered first and printed together, so a failure part way prints only the
    // failure line. With 0 the line is just the name.
    for (long i = 0; i < number; ++i) {
      LONG id = 0;
      if (!Report(step, application.GetUniqueCommandBarID(&id))) return false;
      line.push_back(' ');
      line.append(std::to_string(id));
    }
    Line(line);
    return true;
  }
  if (step.name == "verb") {
    // Without '=' the position is npos, and substr then takes the whole value as the verb.
    const size_t equals = step.value.find('=');
    const std::string verb = step.value.substr(0, equals);
    const std::string parameters = equals == std::string::npos ? "" : step.value.substr(equals + 1);
    VARIANT_BOOL result = VARIANT_FALSE;
    const HRESULT hr = application.DoCommand(ks::Bstr(ks::ToUtf16(verb)).Get(),
                                             ks::Bstr(ks::ToUtf16(parameters)).Get(), VARIANT_FALSE, &result);
    if (!Report(step, hr)) return false;
    Line("verb " + verb + " result " + Flag(result));
    return true;
  }
  if (step.name == "call") {
    const size_t dot = step.value.find('.');
    // Searched from the dot on, which CheckStep guarantees is there. For "Foo.Bar=1,2" the dot is
    // at 3 and '=' at 7, so the member is the 7 - 3 - 1 = 3 characters "Bar" and the arguments are
    // "1" and "2". "Foo.Bar" passes no argument, "Foo.Bar=" one empty text.
    const size_t equals = step.value.find('=', dot);
    const std::string component = step.value.substr(0, dot);
    const std::string member = step.value.substr(dot + 1, equals == std::string::npos ? std::string::npos : equals - dot - 1);
    const std::vector<std::string> arguments =
        equals == std::string::npos ? std::vector<std::string>{} : SplitArguments(step.value.substr(equals + 1));
    ks::ComPtr<IKSComponents> components;
    ks::ComPtr<IDispatch> target;
    HRESULT hr = application.get_Components(components.Put());
    if (SUCCEEDED(hr))
      hr = components ? components->get_item(ks::Variant(ks::wstring_view(ks::ToUtf16(component))), target.Put())
                      : E_FAIL;
    if (SUCCEEDED(hr) && !target) hr = E_FAIL;
    ks::Variant value;
    if (SUCCEEDED(hr)) hr = CallByName(target.Get(), member, arguments, &value);
    if (!Report(step, hr)) return false;
    Line("call " + component + "." + member + " " + Shown(value));
    return true;
  }
  if (step.name == "workspace") {
    ks::ComPtr<IKSReaderWorkspace> workspace;
    ks::Bstr name;
    HRESULT hr = application.get_Workspace(workspace.Put());
    if (SUCCEEDED(hr)) hr = workspace ? workspace->get_FullName(name.Out()) : E_FAIL;
    if (!Report(step, hr)) return false;
    Line("workspace " + ks::ToUtf8(name.View()));
    return true;
  }
  // Reached only by a name that no branch above handles; the step then fails like any other.
  return Report(step, E_INVALIDARG);
}

}  // namespace reader_run
