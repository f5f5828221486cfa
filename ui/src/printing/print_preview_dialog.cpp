/*
 * Runs a modal print preview in which the viewer control does the drawing and the dialog only
 * connects the parts. Opening finds the preview control, builds the tool bar through late-bound
 * calls, lays both out and then connects their events. From then on control arrives by two paths:
 * a tool bar click is reduced to a command id and handled in OnToolbarCommand, and a page request
 * reaches OnRenderContent, which passes the page's DC to the viewer. A null preview_ marks the
 * dialog as not set up or already torn down, and most handlers test it first. OnDestroy cuts both
 * event paths before the object goes.
 */
#include "ui/src/printing/print_preview_dialog.h"

#include <algorithm>
#include <initializer_list>

#include "platform/base/resources.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/late_call.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_state.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/printing/print_options_2d_dialog.h"
#include "ui/src/printing/print_options_3d_dialog.h"
#include "ui/src/settings/ksui_settings.h"

namespace ksui {
namespace {

// Reads a property that must hold an object. A value of another type, or a null object, becomes
// E_FAIL, so success means that out is usable; on failure out keeps what it had.
HRESULT Get(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args, ks::ComPtr<IDispatch>& out) {
  ks::Variant value;
  HRESULT hr = object ? ks::LateInvoke(object, id, DISPATCH_PROPERTYGET, args, &value) : E_POINTER;
  if (SUCCEEDED(hr) && (value.vt != VT_DISPATCH || !value.pdispVal)) hr = E_FAIL;
  if (SUCCEEDED(hr)) out = value.pdispVal;
  return hr;
}

// Like Get and Call, this answers E_POINTER for a null object, so the set-up chains need no
// separate null checks between their steps.
HRESULT Put(IDispatch* object, DISPID id, ks::Variant value) {
  return object ? ks::LateInvoke(object, id, DISPATCH_PROPERTYPUT, {value}, nullptr) : E_POINTER;
}

HRESULT Call(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args) {
  return object ? ks::LateInvoke(object, id, DISPATCH_METHOD, args, nullptr) : E_POINTER;
}

// The flag is or-ed into the current extended style, so the window's other extended bits survive.
// With it the dialog manager steps into the window's children when Tab moves the focus.
void MarkControlParent(HWND window) {
  SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}

// The library's own module, which holds icon 100.
HMODULE LibraryModule() { return ks::ModuleHandleOf(reinterpret_cast<const void*>(&LibraryModule)); }

}  // namespace

// Each constructor sets one of orbis_ and plover_ and leaves the other null. The handlers choose
// the viewer by testing these pointers, orbis_ first.
PrintPreviewDlg::PrintPreviewDlg(HWND owner, IOrbis* control)
    : VelDialog<PrintPreviewDlg>(UiResourceModule(), kTemplate, owner), orbis_(control) {}

PrintPreviewDlg::PrintPreviewDlg(HWND owner, IPlover* control)
    : VelDialog<PrintPreviewDlg>(UiResourceModule(), kTemplate, owner), plover_(control) {}

PrintPreviewDlg::~PrintPreviewDlg() { OnDestroy(); }

// The order matters: the preview must exist before the tool bar is attempted, and the layout comes
// before the zoom because a whole-page fit depends on the control's size. Events are connected
// after that, and the window is shown last. Without a preview control the dialog still opens, but
// with neither tool bar nor page.
void PrintPreviewDlg::OnInitDialog() {
  // Steps 1, 2, 4 and 5 stop at the first failure; the tool bar's only ends itself.
  MarkControlParents();
  SetUpPreview();
  if (preview_) {
    // A tool bar that fails part way is dropped as a whole, and the preview goes on without it.
    // With bars_ null, ConnectToolbar does nothing.
    if (FAILED(SetUpToolbar())) {
      bars_.Reset();
      menuBar_.Reset();
      toolBar_.Reset();
    }
    LayOutControls();
    preview_->Zoom(0, 0, ks::ui::kZoomWholePage, -1.0, -1.0);
  }
  if (preview_) preview_->SetEvents(this);
  ConnectToolbar();
  ShowWindow(m_hwnd, SW_SHOWMAXIMIZED);
  if (HICON icon = LoadIconW(LibraryModule(), MAKEINTRESOURCEW(kIcon)))
    SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

// Keyboard navigation enters the hosted controls: the dialog and every
// window below it with children of its own are control parents.
void PrintPreviewDlg::MarkControlParents() {
  MarkControlParent(m_hwnd);
  EnumChildWindows(
      m_hwnd,
      [](HWND child, LPARAM) -> BOOL {
        // EnumChildWindows also visits grandchildren and deeper windows, so one pass is enough;
        // windows without children keep their style.
        if (GetWindow(child, GW_CHILD)) MarkControlParent(child);
        return TRUE;
      },
      0);
}

void PrintPreviewDlg::SetUpPreview() {
  // The window handle is kept beside the pointer because OnDestroy uses it to find out whether the
  // control still exists.
  previewWindow_ = GetDlgItem(m_hwnd, kPreviewControl);
  preview_ = ks::ui::PrintPreviewOf(previewWindow_);
  if (!preview_) return;
  preview_->SetContentProviderCallback(nullptr, nullptr);  // pages come through the events
  preview_->SetPageGapSize(5);
  preview_->SetUseThemes(true);
  preview_->SetPageRows(1);
  preview_->SetPageGroups(2);
  preview_->SetPairPages(false);
  preview_->SetToolbar(false);
  using ks::ui::PrintPreview;
  for (auto which : {PrintPreview::kHeaderLeft, PrintPreview::kHeaderCenter, PrintPreview::kHeaderRight,
                     PrintPreview::kFooterLeft, PrintPreview::kFooterCenter, PrintPreview::kFooterRight})
    preview_->SetText(which, u"");
  preview_->SetLineAboveFooter(false);
  preview_->SetLineBelowHeader(false);
}

// The kit's command bars in host window 201 at the placeholder's place,
// set up by the members' dispatch ids; the first failure ends the steps.
HRESULT PrintPreviewDlg::SetUpToolbar() {
  // Runs once per process, at the first preview. The result is remembered, so after a failure each
  // later dialog also goes without a tool bar.
  static const bool kitReady = [] {
    ks::ui::kit::RegisterKitClasses();
    return AtlAxWinInit() != FALSE;
  }();
  HMODULE texts = UiResourceModule();
  if (!kitReady || !texts) return E_FAIL;
  // Stays all zero when the placeholder is missing; the host window then starts empty at the
  // origin and gets its real size from LayOutControls.
  RECT place{};
  if (HWND placeholder = GetDlgItem(m_hwnd, kToolbarPlaceholder)) {
    GetWindowRect(placeholder, &place);
    // Converts from screen to client coordinates, treating the rectangle as its two corner points.
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&place), 2);
  }
  // Created without WS_VISIBLE, so a bar that is still being set up, or that fails on the way, is
  // not seen.
  toolbarWindow_ = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, m_hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarHost)), nullptr, nullptr);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> host;
  ks::ComPtr<IDispatch> bars;
  HRESULT hr = E_FAIL;
  // Each step needs the one before it: window, host object, hosting interface, control, and the
  // control's IDispatch. hr starts as E_FAIL to cover a window that was not created, and the
  // return below turns a successful query with a null pointer into E_FAIL.
  if (!toolbarWindow_ || FAILED(hr = AtlAxGetHost(toolbarWindow_, unknown.Put())) ||
      FAILED(hr = unknown.As(std::addressof(host))) ||
      FAILED(hr = host->CreateControl(kKsCommandBarsName, toolbarWindow_, nullptr)) ||
      FAILED(hr = host->QueryControl(ks::IidOf<IDispatch>(), bars.PutVoid())) || !bars)
    return FAILED(hr) ? hr : E_FAIL;
  bars_ = bars;
  const auto module = static_cast<int64_t>(reinterpret_cast<intptr_t>(texts));
  ks::ComPtr<IDispatch> toolTips, options;
  const auto option = [&](DISPID id, bool value) -> HRESULT {
    ks::ComPtr<IDispatch> fresh;  // the options object is fetched anew for each call
    const HRESULT got = Get(bars.Get(), kCbOptions, {}, fresh);
    return FAILED(got) ? got : Put(fresh.Get(), id, ks::Variant(value));
  };
  // The || chain stops at the first failed call and leaves its code in hr. Loading the bars from
  // the resource belongs in this chain, ahead of the next one, which fetches them by index.
  if (FAILED(hr = Get(bars.Get(), kCbToolTips, {}, toolTips)) ||
      FAILED(hr = Put(toolTips.Get(), kToolTipsShowDescription, ks::Variant(false))) ||
      FAILED(hr = Call(bars.Get(), kCbLoadCommandBars, {ks::Variant(int32_t{kToolbarResource}), ks::Variant(module)})) ||
      FAILED(hr = Put(bars.Get(), kCbVisualTheme, ks::Variant(int32_t{2}))) ||
      FAILED(hr = Call(bars.Get(), kCbEnableCustomization, {ks::Variant(false)})) ||
      FAILED(hr = Put(bars.Get(), kCbKeyboardCues, ks::Variant(int32_t{1}))) ||
      FAILED(hr = option(kOptionsTextBelowIcons, false)) || FAILED(hr = option(kOptionsMenuAnimation, false)) ||
      FAILED(hr = option(kOptionsShowFullMenus, true)) || FAILED(hr = option(kOptionsToolTips, true)))
    return hr;
  // Item 1 is the menu bar, which is configured and then hidden; item 2 is the tool bar the user
  // sees. Both stay in members until the dialog goes or OnInitDialog drops them.
  if (FAILED(hr = Get(bars.Get(), kCbItem, {ks::Variant(int32_t{1})}, menuBar_)) ||
      FAILED(hr = Call(menuBar_.Get(), kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||
      FAILED(hr = Put(menuBar_.Get(), kBarShowGripper, ks::Variant(false))) ||
      FAILED(hr = Put(menuBar_.Get(), kBarCloseable, ks::Variant(false))) ||
      FAILED(hr = Put(menuBar_.Get(), kBarVisible, ks::Variant(false))) ||
      FAILED(hr = Get(bars.Get(), kCbItem, {ks::Variant(int32_t{2})}, toolBar_)) ||
      FAILED(hr = Call(toolBar_.Get(), kBarModifyStyle, {ks::Variant(int32_t{0x400000}), ks::Variant(int32_t{0})})) ||
      FAILED(hr = Put(toolBar_.Get(), kBarShowGripper, ks::Variant(false))) ||
      FAILED(hr = Put(toolBar_.Get(), kBarCloseable, ks::Variant(false))) ||
      FAILED(hr = Call(toolBar_.Get(), kBarEnableDocking, {ks::Variant(int32_t{0x100000})})))
    return hr;
  // Shows the host without activating it. The layout call's result is returned as the result of
  // the whole set-up, so a failure there also makes OnInitDialog release the bars.
  ShowWindow(toolbarWindow_, SW_SHOWNA);
  return Call(bars.Get(), kCbRecalcLayout, {});
}

// The band keeps its height and the preview takes the rest. The lower bound matters for a very
// small window: a client height of 10 gives 10 - 25 = -15, which becomes 0.
void PrintPreviewDlg::LayOutControls() {
  RECT client{};
  GetClientRect(m_hwnd, &client);
  if (toolbarWindow_) MoveWindow(toolbarWindow_, 0, 0, client.right, kToolbarBand, TRUE);
  if (HWND preview = GetDlgItem(m_hwnd, kPreviewControl))
    MoveWindow(preview, 0, kToolbarBand + 1, client.right, std::max<LONG>(0, client.bottom - kToolbarBand), TRUE);
}

void PrintPreviewDlg::ConnectToolbar() {
  if (!bars_) return;
  // The handler captures this, so the connection must end before the dialog does; OnDestroy sees
  // to that.
  toolbarEvents_.Connect(bars_.Get(), ks::IidOf<_DCommandBarsEvents>(),
                         [this](DISPID id, const DISPPARAMS* params) { OnToolbarEvent(id, params); });
}

void PrintPreviewDlg::OnToolbarEvent(DISPID id, const DISPPARAMS* params) {
  // Only the execute event is handled, and only with exactly one argument holding a non-null
  // object, the control that was clicked. Other events are ignored.
  if (id != kCbEventExecute || !params || params->cArgs != 1 || params->rgvarg[0].vt != VT_DISPATCH ||
      !params->rgvarg[0].pdispVal)
    return;
  // The id is converted to VT_I4 because a late-bound property may arrive in another numeric type;
  // one that cannot be converted is dropped.
  ks::Variant command, id32;
  if (FAILED(ks::LateInvoke(params->rgvarg[0].pdispVal, kControlId, DISPATCH_PROPERTYGET, {}, &command)) ||
      FAILED(VariantChangeType(&id32, &command, 0, VT_I4)))
    return;
  OnToolbarCommand(id32.lVal);
}

void PrintPreviewDlg::OnToolbarCommand(int id) {
  if (!preview_) return;
  switch (id) {
    // Both zoom commands move by 25 and stop at the preview's limits: a factor of 100 becomes 125
    // or 75, and a step that would pass a limit lands on it.
    case kZoomIn: preview_->SetZoomFactor(std::min(preview_->ZoomFactor() + kZoomStep, ks::ui::kPreviewMaxZoom)); break;
    case kZoomOut: preview_->SetZoomFactor(std::max(preview_->ZoomFactor() - kZoomStep, ks::ui::kPreviewMinZoom)); break;
    case kPrint: preview_->PrintContents(true, m_hwnd, false); break;
    case kPrintOptions: {
      // Starts as a cancel, so the preview is rebuilt only after an options dialog was closed with
      // OK.
      int result = IDCANCEL;
      if (orbis_) {
        PrintOptions3DDlg options(m_hwnd, orbis_.Get());
        result = options.DoModal();
      } else if (plover_) {
        PrintOptions2DDlg options(m_hwnd, plover_.Get());
        result = options.DoModal();
      }
      if (result == IDOK) preview_->Restart(ks::ui::PreviewRestart::kComplete);
      break;
    }
    case kClose: EndWith(0); break;
    case kResetZoom: preview_->Zoom(0, 0, ks::ui::kZoomWholePage, -1.0, -1.0); break;
    case kPrinterSetup:
      if (!orbis_) break;  // the 3D viewer's only; the 2D one sets its page through PageSetupWanted
      orbis_->PrinterSettingsChanged();
      preview_->PrinterSetup(m_hwnd);
      break;
    default: break;
  }
}

void PrintPreviewDlg::OnCloseWanted() { EndWith(0); }

// Serves the 2D viewer only. The viewer is refreshed whatever the dialog's result, unlike the
// print options command, which acts on OK alone.
void PrintPreviewDlg::OnPageSetupWanted() {
  if (!plover_) return;
  PrintOptions2DDlg options(m_hwnd, plover_.Get());
  options.DoModal();
  plover_->Refresh();
}

void PrintPreviewDlg::OnRenderContent(ks::ui::PreviewRenderFunction function, int& lastPage, int) {
  if (!preview_) return;
  const HDC dc = preview_->RenderingInfo().hDC;
  // Only a request for one page draws; any other leaves lastPage and the cursor untouched.
  if (function != ks::ui::PreviewRenderFunction::kOnePage) return;
  HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  VARIANT_BOOL drawn = VARIANT_FALSE;  // the drawing's result is not looked at
  if (orbis_) {
    orbis_->UsingPrintPreviewForPrintJob();
    orbis_->ScenePrintToDevice(reinterpret_cast<LONG_PTR>(dc), &drawn);
  } else if (plover_) {
    plover_->UsingPrintPreviewForPrintJob();
    plover_->PrintToDevice(reinterpret_cast<LONG_PTR>(dc), &drawn);
  }
  // Fits the page again at the first drawing, since the window was maximised after the earlier
  // fit. The flag is not set again, so later drawings keep the user's zoom.
  if (firstPage_) {
    preview_->Zoom(0, 0, ks::ui::kZoomWholePage, -1.0, -1.0);
    firstPage_ = false;
  }
  lastPage = 0;
  SetCursor(before);
}

void PrintPreviewDlg::OnCancel() {
  // A cancel from a menu or accelerator closes; Escape held down does not.
  if (GetKeyState(VK_ESCAPE) < 0) return;
  EndWith(0);
}

void PrintPreviewDlg::OnSize() {
  if (preview_) LayOutControls();
}

// Runs when the window is destroyed and again from the destructor, so it has to be repeatable. The
// control is looked up afresh from its window because preview_ could point to one that is already
// gone. Clearing preview_ then turns later size, command and render calls into no-ops.
void PrintPreviewDlg::OnDestroy() {
  toolbarEvents_.Disconnect();
  // The control goes with its window, which may already be gone.
  if (ks::ui::PrintPreview* live = ks::ui::PrintPreviewOf(previewWindow_)) live->SetEvents(nullptr);
  preview_ = nullptr;
}

}  // namespace ksui
