/*
 * Carries out one parsed step at a time on a hosted component and prints its result. RunStep
 * switches on the step's kind: verbs go straight to the component's interface, member calls go
 * through IDispatch, and mouse and key steps become window messages. Mouse messages are sent and
 * key messages are posted, and the host's loop is run before those steps print. After the switch
 * the output is flushed and the loop runs until idle once more, so that the next step starts with
 * no messages left over.
 */
#include "examples/component-run/step_runner.h"

#include <cstdio>

#include "examples/component-run/control_steps.h"
#include "examples/component-run/viewer_control_steps.h"
#include "examples/qvm-render/png_file.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace component_run {

namespace {

// Only VARIANT_TRUE, which is -1, counts as true; an answer of 1 is printed as false.
const char* TruthText(VARIANT_BOOL value) { return value == VARIANT_TRUE ? "true" : "false"; }

// Empty, null, truth values and objects are named before the conversion to text. VariantChangeType
// would turn an empty value into an empty text and a VT_BOOL into a number, and for an object it
// would try to read the default value.
std::string CallValueText(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return "empty";
    case VT_NULL: return "null";
    case VT_BOOL: return TruthText(value.boolVal);
    case VT_DISPATCH:
    case VT_UNKNOWN: return "object";
    default: break;
  }
  ks::Variant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return "a value of type " + std::to_string(value.vt);
  return ks::ToUtf8(ks::BstrView(text.bstrVal));
}

std::string CallMember(IKS_ComponentPrivate* component, const Step& step) {
  ks::ComPtr<IDispatch> dispatch;
  if (FAILED(component->QueryInterface(IID_IDispatch, dispatch.PutVoid())) || !dispatch) return "no automation";
  const ks::Bstr name = ks::Bstr::FromUtf8(step.name);
  LPOLESTR names[] = {name.Get()};
  DISPID id = DISPID_UNKNOWN;
  char code[32];
  // A name the component does not know ends here with its HRESULT, such as error 0x80020006 for
  // DISP_E_UNKNOWNNAME.
  if (HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); FAILED(hr)) {
    std::snprintf(code, sizeof code, "error 0x%08X", static_cast<unsigned>(hr));
    return code;
  }
  ks::Variant argument(ks::Bstr::FromUtf8(step.argument));
  // The pointer and the count go together: one argument when the step had a colon, even if the
  // text after it was empty, else a null array with count 0.
  DISPPARAMS params{step.hasArgument ? &argument : nullptr, nullptr, step.hasArgument ? 1u : 0u, 0};
  ks::Variant result;
  // Both flags are passed because the name alone does not tell whether it is a method or a
  // property.
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                      &params, &result, nullptr, nullptr);
  if (FAILED(hr)) {
    std::snprintf(code, sizeof code, "error 0x%08X", static_cast<unsigned>(hr));
    return code;
  }
  return CallValueText(result);
}

// The deepest visible child of `window` under the client point, and the
// point in its client coordinates.
HWND TargetAt(HWND window, POINT& point) {
  for (;;) {
    HWND found = nullptr;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT r{};
      if (!IsWindowVisible(child) || !GetWindowRect(child, &r)) continue;
      // GetWindowRect gives screen coordinates, so the point is mapped to the screen as well
      // before the two are compared; the right and bottom edges lie outside the rectangle.
      POINT screen = point;
      MapWindowPoints(window, nullptr, &screen, 1);
      if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) found = child;
    }
    if (!found) return window;
    // The point moves into the found child's client coordinates, which the next round and the
    // caller rely on.
    MapWindowPoints(window, found, &point, 1);
    window = found;
  }
}

// A mouse button's messages at a point of the component window.
void Button(HWND component, int x, int y, UINT message, WPARAM keys) {
  POINT point{x, y};
  // Looked up anew for each message, so the moves of one drag can reach different child windows.
  HWND target = TargetAt(component, point);
  SendMessageW(target, message, keys, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void Press(HWND component, const int* points, StepKind kind) {
  const int x = points[0], y = points[1];
  Button(component, x, y, WM_LBUTTONDOWN, MK_LBUTTON);
  if (kind == StepKind::Drag) {
    // Multiplying before dividing keeps the eight moves evenly spread, and the last lands exactly
    // on the end point: from x 10 to 90 they go to 20, 30 and so on up to 90.
    for (int i = 1; i <= 8; ++i)
      Button(component, x + (points[2] - x) * i / 8, y + (points[3] - y) * i / 8, WM_MOUSEMOVE, MK_LBUTTON);
    Button(component, points[2], points[3], WM_LBUTTONUP, 0);
    return;
  }
  Button(component, x, y, WM_LBUTTONUP, 0);
  if (kind != StepKind::DoubleClick) return;
  // A double click is a full click first, then WM_LBUTTONDBLCLK in place of the second button
  // down, as Windows itself delivers it.
  Button(component, x, y, WM_LBUTTONDBLCLK, MK_LBUTTON);
  Button(component, x, y, WM_LBUTTONUP, 0);
}

// The key's messages to the focus window when it is the component window
// or within it, else to the component window: the modifiers pressed in
// order, the key, the modifiers let go.
void PressKeys(HWND component, const std::vector<WPARAM>& keys) {
  HWND focus = GetFocus();
  HWND target = focus && (focus == component || IsChild(component, focus)) ? focus : component;
  for (size_t i = 0; i + 1 < keys.size(); ++i) ks::ui::PostKeyDown(target, keys[i]);
  // keys must not be empty; ParseKeys puts the key itself last, after the modifiers.
  ks::ui::PostKey(target, keys.back());
  // Starts at the last modifier and works back, so CTRL, SHIFT, A lets SHIFT go before CTRL. With
  // no modifiers i starts at 0 and the body does not run.
  for (size_t i = keys.size() - 1; i-- > 0;) ks::ui::PostKeyUp(target, keys[i]);
}

}  // namespace

void PrintStatus(const component_host::ComponentHost& host) {
  std::printf("status %s\n", ks::ToUtf8(host.StatusText()).c_str());
  std::fflush(stdout);
}

bool RunStep(component_host::ComponentHost& host, const Step& step) {
  IKS_ComponentPrivate* component = host.Component();
  const ks::Bstr verb = ks::Bstr::FromUtf8(step.name);
  const ks::Bstr parameters = step.hasArgument ? ks::Bstr::FromUtf8(step.argument) : ks::Bstr();
  // Starts as false, so a call that fails without writing an answer prints false. The answer is
  // only printed: done stays true whatever the component replied.
  VARIANT_BOOL answer = VARIANT_FALSE;
  bool done = true;
  switch (step.kind) {
    case StepKind::Perform:
    case StepKind::Post: {
      const bool post = step.kind == StepKind::Post;
      component->Perform(verb, parameters, post ? VARIANT_TRUE : VARIANT_FALSE, &answer);
      std::printf("%s %s -> %s\n", post ? "post" : "perform", step.name.c_str(), TruthText(answer));
      break;
    }
    case StepKind::Check:
      component->CheckPerform(verb, nullptr, &answer);
      std::printf("check %s -> %s\n", step.name.c_str(), TruthText(answer));
      break;
    case StepKind::UiState:
      component->CheckUIState(verb, &answer);
      std::printf("ui-state %s -> %s\n", step.name.c_str(), TruthText(answer));
      break;
    case StepKind::Call:
      std::printf("call %s -> %s\n", step.name.c_str(), CallMember(component, step).c_str());
      break;
    case StepKind::Wait:
      host.RunLoopFor(step.milliseconds);
      break;
    case StepKind::ControlCall:
      std::printf("control-call %s -> %s\n", step.name.c_str(),
                  ControlCall(component, step.name, step.argument, step.hasArgument).c_str());
      break;
    case StepKind::ControlGet:
      std::printf("control-get %s -> %s\n", step.name.c_str(), ControlGet(component, step.name).c_str());
      break;
    case StepKind::ControlSet:
      std::printf("control-set %s -> %s\n", step.name.c_str(), ControlSet(component, step.name, step.argument).c_str());
      break;
    case StepKind::Clipboard: PrintClipboard(); break;
    case StepKind::ClipboardPut: done = PutClipboardFile(step.name, step.argument); break;
    case StepKind::Key:
      PressKeys(host.ComponentWindow(), step.keys);
      host.RunUntilIdle();
      std::printf("key %s\n", step.name.c_str());
      break;
    case StepKind::Status:
      PrintStatus(host);
      break;
    case StepKind::Click:
    case StepKind::DoubleClick:
    case StepKind::Drag: {
      Press(host.ComponentWindow(), step.points, step.kind);
      host.RunUntilIdle();
      static const char* const kNames[] = {"click", "dblclick", "drag"};
      const char* name = kNames[step.kind == StepKind::Click ? 0 : step.kind == StepKind::DoubleClick ? 1 : 2];
      std::printf("%s %s\n", name, step.name.c_str());
      break;
    }
    case StepKind::ListViews: PrintListViews(host.ComponentWindow()); break;
    case StepKind::TreeViews: PrintTreeViews(host.ComponentWindow()); break;
    case StepKind::Bar: PrintCommandBars(host.ComponentWindow()); break;
    case StepKind::DialogDump: done = DumpModelessDialog(); break;
    case StepKind::Dialog: done = RunModelessDialogAction(step.name); break;
    case StepKind::Command: done = RunBarCommand(host.ComponentWindow(), step.points[0], step.points[1]); break;
    case StepKind::TreeSelect: done = SelectTreePath(host.ComponentWindow(), step.name); break;
    case StepKind::RowSelect: done = SelectRows(host.ComponentWindow(), step.name); break;
    case StepKind::RowActivate: done = ActivateRow(host.ComponentWindow(), step.name); break;
    case StepKind::RowRightClick: done = RightClickRow(host.ComponentWindow(), step.name); break;
    case StepKind::ColumnClick: done = ClickColumn(host.ComponentWindow(), step.points[0]); break;
    case StepKind::Panes: PrintPanes(host.ComponentWindow()); break;
    case StepKind::NavBar: PrintNavigationItems(host.ComponentWindow()); break;
    case StepKind::RightClick:
      Button(host.ComponentWindow(), step.points[0], step.points[1], WM_RBUTTONDOWN, MK_RBUTTON);
      Button(host.ComponentWindow(), step.points[0], step.points[1], WM_RBUTTONUP, 0);
      host.RunUntilIdle();
      std::printf("rclick %s\n", step.name.c_str());
      break;
    case StepKind::Paint: {
      int width = 0, height = 0;
      const std::vector<uint8_t> rgb = host.Picture(&width, &height);
      // The reason printed when the picture is empty, since WritePngFile is then not called.
      std::string error = "the component has no window";
      if (rgb.empty() || !WritePngFile(step.name, rgb, width, height, error)) {
        std::fprintf(stderr, "component-run: %s: %s\n", step.name.c_str(), error.c_str());
        // Leaves at once, without the flush and the idle run below.
        return false;
      }
      std::printf("paint %s\n", step.name.c_str());
      break;
    }
  }
  std::fflush(stdout);
  host.RunUntilIdle();
  return done;
}

}  // namespace component_run
