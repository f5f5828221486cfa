/*
 * Hosts one picker control in a pop-up window and drives it with the messages a user's keys and
 * clicks would cause. Start builds the chain of pop-up, host window and control, then connects a
 * sink that prints the picker's events. Set, Key and Pick need a started picker and act on it
 * directly; Pick first works out where an entry lies from the control's client size and its text
 * properties. Close undoes it all and runs before each new start, after a failed one and on
 * destruction.
 */
#include "examples/ui-run/picker_steps.h"

#include <cstdio>
#include <map>

#include "examples/common/call_options.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/variant.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/iksui_pickers.h"

namespace ui_run {

// A picker's ProgID, its events interface and the names of its events by dispatch id.
struct PickerKind {
  const WCHAR* progId;
  IID events;
  // Indexed by dispatch id minus 1: for color, id 1 is PickedColor and id 2 Transparency. An empty
  // name marks an id the kind does not use.
  const char* eventNames[2];
};

namespace {

const std::map<std::string, PickerKind>& Kinds() {
  // Built on first use and not changed afterwards, so references to its entries stay valid; Start
  // and Sink both hold one.
  static const std::map<std::string, PickerKind> kinds = {
      {"color", {u"Orvane.UI.ColorPicker", ks::IidOf<_IKsuiColorPickerEvents>(), {"PickedColor", "Transparency"}}},
      {"weight", {u"Orvane.UI.LineWeightPicker", ks::IidOf<_IKsuiLineWeightPickerEvents>(), {"PickedWeight", ""}}},
      {"caps", {u"Orvane.UI.LineCapsPicker", ks::IidOf<_IKsuiLineCapsPickerEvents>(), {"PickedCaps", ""}}},
  };
  return kinds;
}

constexpr int kRowWidth = 134;
constexpr int kRowHeight = 22;
constexpr int kCell = 18;
constexpr int kGridWidth = 8 * kCell;
constexpr int kGridHeight = 5 * kCell;

HWND NewPopup() {
  // Registering the same class name twice fails, so the static initialiser does it once however
  // many pop-ups are made.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"UiRunPickerPopup";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, u"UiRunPickerPopup", u"picker", WS_POPUP | WS_VISIBLE, 0, 0, 320, 320, nullptr, nullptr,
                         nullptr, nullptr);
}

WPARAM KeyOf(const std::string& name) {
  static const std::map<std::string, WPARAM> keys = {{"Return", VK_RETURN}, {"Space", VK_SPACE},
                                                     {"Escape", VK_ESCAPE}, {"Left", VK_LEFT},
                                                     {"Right", VK_RIGHT},   {"Up", VK_UP},
                                                     {"Down", VK_DOWN}};
  const auto found = keys.find(name);
  // No virtual key has the code 0, so it can stand for an unknown name, and Key tests for it.
  return found == keys.end() ? 0 : found->second;
}

// A failed call and an empty text both come back empty, and EntryCentre takes either to mean that
// the entry is not shown.
ks::wstring TextProperty(IDispatch* object, const WCHAR* name) {
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  ks::Variant value;
  DISPPARAMS none{};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ||
      FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)) ||
      value.vt != VT_BSTR)
    return {};
  return ks::wstring(ks::BstrView(value.bstrVal));
}

}  // namespace

// Prints each event of the picker's events interface as it comes.
class PickerStage::Sink final : public ks::ComObject<Sink, IDispatch> {
 public:
  explicit Sink(const PickerKind& kind) : kind_(kind) {}
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    // A connection point may ask the sink for the events interface itself. That is a dispatch
    // interface with the same methods as IDispatch, so the same pointer serves; the caller owns
    // the added reference.
    if (riid != kind_.events) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // The range test comes first because it guards the index: id 3 must not reach eventNames[2].
    const char* name = id >= 1 && id <= 2 && kind_.eventNames[id - 1][0] ? kind_.eventNames[id - 1] : "?";
    std::printf("event %s", name);
    // Dispatch arguments are stored last to first, so counting down prints them in their declared
    // order: with two, rgvarg[1] and then rgvarg[0]. Testing before the decrement lets the
    // unsigned index stop at zero.
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
      const VARIANTARG& arg = params->rgvarg[i];
      if (arg.vt == VT_I4)
        std::printf(" %ld", static_cast<long>(arg.lVal));
      else if (arg.vt == VT_R4)
        std::printf(" %g", arg.fltVal);
      else
        std::printf(" ?");
    }
    std::printf("\n");
    // Flushed at once so that a reader on a pipe sees the event when it happens, not when the
    // buffer fills.
    std::fflush(stdout);
    return S_OK;
  }

 private:
  const PickerKind& kind_;
};

bool IsPickerKind(const std::string& kind) { return Kinds().count(kind) != 0; }

PickerStage::PickerStage() = default;
PickerStage::~PickerStage() { Close(); }

// The sink is disconnected while the picker is still held, and the windows go last. Destroying the
// pop-up destroys its child windows too, so only parent_ needs the call. Each step copes with a
// null member, so this also works on a stage never started or only partly built.
void PickerStage::Close() {
  if (point_) point_->Unadvise(cookie_);
  point_ = nullptr;
  sink_ = nullptr;
  picker_ = nullptr;
  if (parent_) DestroyWindow(parent_);
  parent_ = host_ = control_ = nullptr;
}

bool PickerStage::Start(const std::string& kind) {
  Close();
  // The kind must be one that IsPickerKind accepts: at() throws for an unknown name, and by then
  // the earlier picker is already closed.
  const PickerKind& found = Kinds().at(kind);
  kind_ = kind;
  // Registers the host window class, which has to exist before the window below is created from
  // it.
  AtlAxWinInit();
  parent_ = NewPopup();
  host_ = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, parent_, nullptr,
                          nullptr, nullptr);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  // Each call needs the result of the one before: the host window gives its host object, that
  // makes the control by ProgID, and only then can the control be queried.
  if (!host_ || FAILED(AtlAxGetHost(host_, unknown.Put())) || FAILED(unknown.As(std::addressof(hostWindow))) ||
      FAILED(hostWindow->CreateControl(found.progId, host_, nullptr)) ||
      FAILED(hostWindow->QueryControl(ks::IidOf<IDispatch>(), picker_.PutVoid()))) {
    std::printf("picker %s: %s was not made\n", kind.c_str(), ks::ToUtf8(found.progId).c_str());
    Close();
    return false;
  }
  ks::ComPtr<IOleWindow> window = picker_.As<IOleWindow>();
  // The picker's own window, not the host's: Key and Pick send their messages here, and
  // EntryCentre measures it.
  if (window) window->GetWindow(&control_);
  // The host's own activation lays the picker out, as the 2D viewer's does.
  SendMessageW(control_, WM_CHILDACTIVATE, 0, 0);
  sink_ = ks::MakeComObject<Sink>(found);
  ks::ComPtr<IConnectionPointContainer> points = picker_.As<IConnectionPointContainer>();
  if (points && SUCCEEDED(points->FindConnectionPoint(found.events, point_.Put())))
    point_->Advise(static_cast<IDispatch*>(sink_.Get()), &cookie_);
  RECT r{};
  GetWindowRect(control_, &r);
  std::printf("picker 0x%llX %ld %ld\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(control_)),
              static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top));
  return true;
}

// Start fills picker_ and Close clears it, so the pointer alone tells whether a picker is there.
bool PickerStage::Started(const char* step) const {
  if (picker_) return true;
  std::printf("%s: no picker was started (--picker KIND)\n", step);
  return false;
}

bool PickerStage::Set(const std::string& assignment) {
  if (!Started("picker-set")) return false;
  examples::CallStep step;
  std::string error;
  if (!examples::ParseCallStep("--set", assignment, step, error)) {
    std::printf("picker-set: %s\n", error.c_str());
    return false;
  }
  return examples::RunCallStep(*picker_.Get(), step);
}

bool PickerStage::Key(const std::string& name) {
  if (!Started("picker-key")) return false;
  const WPARAM key = KeyOf(name);
  if (!key) {
    std::printf("picker-key: no key %s\n", name.c_str());
    return false;
  }
  // SendMessageW returns only after the window has handled the message, so events raised while
  // handling it are printed before this step ends. No keyboard focus is needed.
  SendMessageW(control_, WM_KEYDOWN, key, 0);
  SendMessageW(control_, WM_KEYUP, key, 0);
  return true;
}

// The colour picker's layout from its window: the grid of 144 x 90 and the
// shown text entries, all of one height, inside edges of 2 and a window
// 2 pixels larger than the control.
bool PickerStage::EntryCentre(long entry, POINT& centre) const {
  RECT client{};
  GetClientRect(control_, &client);
  const int edge = 2;
  // The line pickers are plain lists of equal rows, 7 weights or 10 caps. Row 3 is centred at x =
  // 2 + 67 = 69 and y = 2 + 66 + 11 = 79.
  if (kind_ != "color") {
    const int rows = kind_ == "weight" ? 7 : 10;
    if (entry < 0 || entry >= rows) return false;
    centre = {edge + kRowWidth / 2, edge + static_cast<LONG>(entry * kRowHeight) + kRowHeight / 2};
    return true;
  }
  const bool noColor = !TextProperty(picker_.Get(), u"NoColorText").empty();
  const bool custom = !TextProperty(picker_.Get(), u"CustomText").empty();
  const bool transparency = !TextProperty(picker_.Get(), u"TransparencyText").empty();
  const int texts = noColor + custom + transparency;
  const int width = client.right - 2 - 2 * edge;
  // The text entries share the height the grid leaves over: with all three shown and a client
  // height of 162, (162 - 2 - 4 - 90) / 3 = 22. With none shown the division by zero is avoided.
  const int textHeight = texts ? (client.bottom - 2 - 2 * edge - kGridHeight) / texts : 0;
  const int gridTop = edge + (noColor ? textHeight : 0);
  const int below = gridTop + kGridHeight;
  // Cells run row by row, eight to a row. Entry 13 is column 5 of row 1; with a client width of
  // 150 and no entry above the grid, its centre is x = 2 + 90 + 9 = 101, y = 2 + 18 + 9 = 29.
  if (entry >= 0 && entry < 40) {
    const int left = edge + (width - kGridWidth) / 2;
    centre = {left + static_cast<LONG>(entry % 8) * kCell + kCell / 2, gridTop + static_cast<LONG>(entry / 8) * kCell + kCell / 2};
    return true;
  }
  const bool shown = entry == 40 ? noColor : entry == 41 ? custom : entry == 42 && transparency;
  if (!shown) return false;
  // The no-colour entry sits above the grid, the custom one right below it, and the transparency
  // one below that or in its place. With all three at height 22 the grid ends at 24 + 90 = 114, so
  // entry 42 starts at 136.
  const int top = entry == 40 ? edge : entry == 41 ? below : below + (custom ? textHeight : 0);
  centre = {edge + width / 2, top + textHeight / 2};
  return true;
}

bool PickerStage::Pick(long entry) {
  if (!Started("picker-pick")) return false;
  POINT at{};
  if (!EntryCentre(entry, at)) {
    std::printf("picker-pick: the %s picker shows no entry %ld\n", kind_.c_str(), entry);
    return false;
  }
  const LPARAM where = MAKELPARAM(at.x, at.y);
  // The move comes first so that the picker sees the pointer over the entry before the button goes
  // down. Button-up carries no MK_LBUTTON, since the button is no longer held.
  SendMessageW(control_, WM_MOUSEMOVE, 0, where);
  SendMessageW(control_, WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageW(control_, WM_LBUTTONUP, 0, where);
  return true;
}

}  // namespace ui_run
