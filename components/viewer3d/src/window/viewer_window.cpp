// The component window: the user interface made once, the 3D control in
// its host window, the browser host, the layout, the painting of the
// status strip and its clicks, and the files dropped on the window.
#include <algorithm>

#include "components/viewer3d/src/commandbar/ks3_command_bar.h"
#include "components/viewer3d/src/navigation/ks3_viewer_nav_bar.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/center_dialog_hook.h"
#include "components/viewer3d/src/window/late_bound.h"
#include "components/viewer3d/src/window/module_pictures.h"
#include "platform/base/resources.h"
#include "components/viewer3d/src/window/viewer_layout.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/com/activation.h"
#include "platform/com/ax_host_window.h"
#include "platform/gdi/device_context.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/text.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/iksui_settings.h"
#include "ui/kestraneui_ids.h"
#include "utility/ui/vel_split_bar.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

// Turns a failed result into an exception, so a row of creation steps stops at the first failure
// and lands in the caller's catch block. Success codes other than S_OK pass.
void Check(HRESULT hr) {
  if (FAILED(hr)) throw VelComError::WithErrorInfo(hr);
}

// A colour of the control (COLORREF 0x00BBGGRR) as an opaque ARGB colour.
Gdiplus::ARGB OpaqueOf(LONG rgb) {
  // COLORREF keeps red in the low byte, ARGB keeps blue there, so the two swap places: 0x00FF8040
  // becomes 0xFF4080FF.
  const auto c = static_cast<COLORREF>(rgb);
  return 0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(c)) << 16) |
         (static_cast<Gdiplus::ARGB>(GetGValue(c)) << 8) | GetBValue(c);
}

Gdiplus::RectF RectOf(const RECT& r) {
  return {static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top),
          static_cast<Gdiplus::REAL>(r.right - r.left), static_cast<Gdiplus::REAL>(r.bottom - r.top)};
}

}  // namespace

// --- the user interface ---

void KS3_ViewerComponent::CreateUserInterface() {
  // Needs the window and runs once. The command bar is made before the split bar and the control,
  // because both are placed by BarHeight().
  if (!GetHwnd() || m_uiCreated) return;
  try {
    CreateSettingsObject();
    CreateCommandBar();
    m_splitBar = std::make_unique<VelSplitBar>(this);
    m_splitBar->SetPosition(m_splitPosition);
    m_splitBar->SetLimits(kMinSplitPosition, kSplitMinRight, kStatusStripHeight, BarHeight());
    // Like CreateSettingsObject, this step catches its own failure and reports it, so the panes
    // and bars after it are still made when the control is missing.
    CreateViewerControl();
    CreateNavigationBar();
    CreatePanes();
    if (m_navBarShown)
      ShowNavigationBar();
    else
      HideNavigationBar();
    // The table is built last; an exception from a step above skips it.
    BuildCommandTable();
  } catch (...) {
    ReportException(kTextInterfaceFailed);
  }
  if (m_commandBar) m_commandBar->Show(SW_SHOW, false);
  // Set after a failure as well, so a set-up that broke off is reported once and not run again.
  m_uiCreated = true;
}

void KS3_ViewerComponent::CreateSettingsObject() {
  try {
    CLSID clsid{};
    Check(CLSIDFromProgID(kKsuiSettingsVersionIndependentProgId, &clsid));
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiSettings>(), m_settings.PutVoid()));
    Check(m_settings->put_Style(ks::Bstr(kSettingsStyle)));
  } catch (...) {
    // A settings object that refused its style is dropped, so m_settings is either ready for use
    // or null, and SetUIUserName tests for the null.
    m_settings.Reset();
    ReportException(kTextSettingsFailed);
  }
}

void KS3_ViewerComponent::SetUIUserName(const ks::wstring& name) {
  if (!m_settings) throw VelComError(E_POINTER);
  m_settings->put_UserName(ks::Bstr(name));
}

void KS3_ViewerComponent::CreateViewerControl() {
  // A host window that exists already ends the call. The catch block below clears the interfaces
  // but keeps the window, so m_orbis, not m_controlHost, tells whether there is a control.
  if (m_controlHost || !GetHwnd()) return;
  try {
    AtlAxWinInit();
    const int w = GetClientWidth(), h = GetClientHeight();
    // The place is provisional: LayoutWindows sets the final one. The sizes are held to at least
    // 1, since a client 200 wide with the split at 250 would give -50.
    m_controlHost = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, m_splitPosition,
                                    BarHeight(), std::max(w - m_splitPosition, 1),
                                    std::max(h - kStatusStripHeight - BarHeight(), 1), GetHwnd(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlHostId)), nullptr, nullptr);
    if (!m_controlHost) throw VelError(ViewerText(kTextNoHostWindow).c_str());
    ks::ComPtr<IUnknown> host;
    ks::ComPtr<IAxWinHostWindow> hostWindow;
    Check(AtlAxGetHost(m_controlHost, host.Put()));
    Check(host->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid()));
    // Starts as a failure so that the loop is entered. It stops at the first success, and after
    // the last attempt Check throws that attempt's error.
    HRESULT made = E_FAIL;
    for (int attempt = 0; attempt < kControlAttempts && FAILED(made); ++attempt)
      made = hostWindow->CreateControl(kControlProgId, m_controlHost, nullptr);
    Check(made);
    // The private interface is asked for first and has a message of its own. An answer of success
    // with a null pointer counts as a failure too.
    if (FAILED(hostWindow->QueryControl(ks::IidOf<IKS_OrbisPrivate>(), m_orbisPrivate.PutVoid())) ||
        !m_orbisPrivate)
      throw VelError(ViewerText(kTextNoControlContract).c_str());
    Check(hostWindow->QueryControl(ks::IidOf<IOrbis>(), m_orbis.PutVoid()));
    Check(m_orbis->put_Style(ks::Bstr(kControlStyle)));
    Check(m_orbis->put_ReferenceFrame(1));
    Check(m_orbis->put_ViewportActiveBorder(VARIANT_TRUE));
    Check(m_orbis->put_BorderWidth(1));
  } catch (...) {
    // Both interfaces go together, so no method finds a half-configured control.
    m_orbis.Reset();
    m_orbisPrivate.Reset();
    ReportException(kTextControlFailed);
  }
}

// Makes the browser host on the first call and reuses the window on later ones, creating a new
// object in it. Unlike CreateViewerControl it passes its failure on, so the caller has to handle
// the exception.
void KS3_ViewerComponent::CreateBrowserHost(const WCHAR* progId) {
  if (!GetHwnd()) return;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  try {
    if (!m_browserHost) {
      AtlAxWinInit();
      m_browserHost = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                      std::max(GetClientWidth(), 1), std::max(GetClientHeight() - kStatusStripHeight, 1),
                                      GetHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrowserHostId)),
                                      nullptr, nullptr);
      if (!m_browserHost) throw VelError(ViewerText(kTextNoHostWindow).c_str());
    }
    ks::ComPtr<IUnknown> host;
    ks::ComPtr<IAxWinHostWindow> hostWindow;
    if (FAILED(AtlAxGetHost(m_browserHost, host.Put())) ||
        FAILED(host->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid())) ||
        FAILED(hostWindow->CreateControl(progId ? progId : u"", m_browserHost, nullptr)))
      throw VelError(ViewerText(kTextNoBrowser).c_str());
    // The browser object is driven by name, as a page's script drives it.
    if (FAILED(hostWindow->QueryControl(IID_IDispatch, m_browser.PutVoid())) || !m_browser)
      throw VelError(ViewerText(kTextNoBrowserInterface).c_str());
    // Keeps the browser from taking dropped files itself. The result is not checked, so a refusal
    // does not stop the set-up.
    CallByName(m_browser.Get(), u"RegisterAsDropTarget", DISPATCH_PROPERTYPUT, {ks::Variant(VARIANT_FALSE)});
    m_browserReady = false;
    CallByName(m_browser.Get(), u"Navigate", DISPATCH_METHOD, {ks::Variant(ks::Bstr(u"about:blank"))});
    m_browserReady = true;
    // Navigation goes on after Navigate returns, so the page may not exist yet; the timer looks
    // for it later.
    ArmTimer(kBrowserPageTimer, 100);
  } catch (...) {
    m_browser.Reset();
    // The wait cursor has to be undone on this path as well, before the exception leaves.
    SetCursor(previous);
    throw;
  }
  SetCursor(previous);
}

// Waits for the blank page in steps: without a document it looks again after 100 ms, without a
// body after 200 ms. Once the body is there it writes the empty page, then clears the document
// descriptor and puts back the default status text.
void KS3_ViewerComponent::OnBrowserPageTimer() {
  ks::Variant document;
  if (!m_browser || FAILED(CallByName(m_browser.Get(), u"Document", DISPATCH_PROPERTYGET, {}, &document)) ||
      document.vt != VT_DISPATCH || !document.pdispVal) {
    ArmTimer(kBrowserPageTimer, 100);
    return;
  }
  ks::Variant body;
  if (FAILED(CallByName(document.pdispVal, u"body", DISPATCH_PROPERTYGET, {}, &body)) || body.vt != VT_DISPATCH ||
      !body.pdispVal) {
    ArmTimer(kBrowserPageTimer, 200);
    return;
  }
  CallByName(body.pdispVal, u"innerHTML", DISPATCH_PROPERTYPUT, {ks::Variant(ks::Bstr(kEmptyPage))});
  SetDocumentDescriptor(nullptr);
  SetStatusText(nullptr);
}

// --- layout ---

void KS3_ViewerComponent::LayoutWindows(bool repaint) {
  const RECT client{0, 0, GetClientWidth(), GetClientHeight()};
  // Observers get the new client area before BarHeight() is read and before the child windows
  // move.
  NotifyObservers(client);
  // The flag alone is not enough: ShowNavigationBar sets it even when no bar exists, and the
  // control would then leave an empty strip at the left.
  const bool navShown = m_navBarShown && m_navBar;
  const WindowGeometry g{client.right, client.bottom, BarHeight(), m_splitPosition, navShown};
  // Only the host of the current mode is moved; the hidden one keeps its old place until
  // ShowDocumentWindows switches to it.
  if (m_controlHost && !m_browserMode) {
    const RECT r = ControlHostRect(g);
    MoveWindow(m_controlHost, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
  } else if (m_browserMode && m_browserHost) {
    const RECT r = BrowserHostRect(g);
    MoveWindow(m_browserHost, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
  }
  if (navShown) {
    const RECT r = NavigationBarRect(g);
    MoveWindow(m_navBar->GetHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

void KS3_ViewerComponent::CreateNavigationBar() {
  m_navBar = std::make_unique<KS3_ViewerNavBar>(this, this);
  m_navBar->Create();
}

void KS3_ViewerComponent::AttachNavigationBar() {
  // Needs both the bar and the control, and does nothing while either is absent. A failure is
  // reported here and does not reach the caller.
  if (!m_navBar || !m_orbis) return;
  try {
    m_navBar->Attach(m_orbis.Get());
  } catch (...) {
    ReportException(KS3_ViewerNavBar::kCreateFailedText);
  }
}

void KS3_ViewerComponent::ShowNavigationBar() {
  if (m_navBar) m_navBar->Show(true);
  // The flag has to change before the layout, which reads it: with the split at 250 the control's
  // left edge goes from 0 to 253.
  m_navBarShown = true;
  LayoutWindows(false);
  InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void KS3_ViewerComponent::HideNavigationBar() {
  if (m_navBar) m_navBar->Show(false);
  m_navBarShown = false;
  LayoutWindows(false);
  InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void KS3_ViewerComponent::OnSize() {
  KS3_BaseComponent::OnSize();
  // SetLimits ran once, when the interface was made, so the split bar's top margin is brought up
  // to date on each resize.
  if (m_splitBar) m_splitBar->SetTopMargin(BarHeight());
  LayoutWindows(true);
}

void KS3_ViewerComponent::ShowDocumentWindows(bool threeD) {
  // Set before the layout, which picks the window to move by this flag. The layout follows the
  // switch because the window now shown may have missed size changes while hidden.
  m_browserMode = !threeD;
  if (m_browserHost) ShowWindow(m_browserHost, threeD ? SW_HIDE : SW_SHOW);
  if (m_controlHost) ShowWindow(m_controlHost, threeD ? SW_SHOW : SW_HIDE);
  LayoutWindows(true);
}

HWND KS3_ViewerComponent::GetControlWindow() const {
  // Stays null without a control, so a caller has to be ready for that.
  HWND window = nullptr;
  if (m_orbisPrivate) m_orbisPrivate->GetWinHandle(&window);
  return window;
}

// --- texts and the control's look ---

void KS3_ViewerComponent::SetStatusText(const WCHAR* text) {
  // The default text is a temporary that lives only until this call ends, so its pointer must not
  // be kept.
  SetClientMessage(text ? text : ViewerText(kTextDefaultStatus).c_str());
}

void KS3_ViewerComponent::RedrawNow() {
  if (HWND window = GetHwnd()) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
}

// A value the control holds already is not set again: each opened document
// applies its three settings, and each redraw paints the window at once.
void KS3_ViewerComponent::SetBackgroundSmooth(bool on, bool redraw) {
  VARIANT_BOOL now = VARIANT_FALSE;
  // If the current value cannot be read, the new one is set anyway. Comparing with VARIANT_FALSE
  // makes any nonzero answer count as on.
  if (!m_orbis || (SUCCEEDED(m_orbis->get_BackgroundSmooth(&now)) && (now != VARIANT_FALSE) == on)) return;
  m_orbis->put_BackgroundSmooth(on ? VARIANT_TRUE : VARIANT_FALSE);
  if (redraw) RedrawNow();
}

void KS3_ViewerComponent::SetAnimateTransitions(bool on, bool redraw) {
  VARIANT_BOOL now = VARIANT_FALSE;
  if (!m_orbis || (SUCCEEDED(m_orbis->get_AnimateTransitions(&now)) && (now != VARIANT_FALSE) == on)) return;
  m_orbis->put_AnimateTransitions(on ? VARIANT_TRUE : VARIANT_FALSE);
  if (redraw) RedrawNow();
}

void KS3_ViewerComponent::SetBackgroundColor(LONG rgb, bool redraw) {
  LONG now = 0;
  if (!m_orbis || (SUCCEEDED(m_orbis->get_RGBBackgroundColor(&now)) && now == rgb)) return;
  m_orbis->put_RGBBackgroundColor(rgb);
  if (redraw) RedrawNow();
}

// --- painting ---

void KS3_ViewerComponent::OnDraw(HDC dc) {
  if (!GetHwnd()) return;
  HDC buffer = BeginBufferedPaint(dc);
  {
    // The inner block ends the Graphics object before EndBufferedPaint, so GDI+ has finished with
    // the buffer when it is handed back.
    Gdiplus::Graphics graphics(buffer);
    if (!m_paletteLoaded) {
      // Set before the load, so a missing palette is looked for once and not at every paint.
      m_paletteLoaded = true;
      m_palette = ModulePicture(kPaletteBitmap, RT_BITMAP);
    }
    DrawStatusStrip(&graphics);
  }
  EndBufferedPaint(dc);
}

void KS3_ViewerComponent::DrawStatusStrip(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  if (m_browserMode) {
    KS3_BaseComponent::DrawStatusStrip(graphics);
    return;
  }
  const int w = GetClientWidth(), h = GetClientHeight();
  const Gdiplus::SolidBrush back{Gdiplus::Color(0xFFDBDBE7)};
  graphics->FillRectangle(&back, 0.0f, static_cast<Gdiplus::REAL>(h - kStatusStripHeight),
                          static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(kStatusStripHeight));
  const WCHAR* text = GetClientMessage();
  // Without a message the strip shows its background alone: boxes, icon, palette and swatch are
  // all left out.
  if (!text || !text[0]) return;
  const StatusBoxes boxes = StatusBoxesOf(w, h);
  const Gdiplus::Pen outline(Gdiplus::Color(0xFFBEBEBE), 1.0f);
  const Gdiplus::Pen light(Gdiplus::Color(0xFFDCDCDC), 1.0f);
  for (const RECT& box : {boxes.text, boxes.mode, boxes.palette, boxes.swatch}) {
    const Gdiplus::RectF r = RectOf(box);
    graphics->DrawRectangle(&outline, r.X, r.Y, r.Width, r.Height);
    // Two light lines one pixel inside the outline, along the top and the left, give the box its
    // edge.
    graphics->DrawLine(&light, r.X + 1, r.Y + 1, r.X + r.Width - 1, r.Y + 1);
    graphics->DrawLine(&light, r.X + 1, r.Y + 1, r.X + 1, r.Y + r.Height - 1);
  }
  // Made at the first paint and kept, so GDI+ must be running by then. UnitPixel holds the height
  // at 12 pixels at any screen resolution, to suit the fixed 20-pixel boxes.
  static const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 12.0f, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
  const Gdiplus::SolidBrush ink{Gdiplus::Color(0xFF00000A)};
  Gdiplus::StringFormat near(Gdiplus::StringFormatFlagsNoWrap);
  near.SetAlignment(Gdiplus::StringAlignmentNear);
  near.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  graphics->DrawString(text, -1, &font, RectOf(boxes.text), &near, &ink);
  // Indexed by the navigation mode, so the order must match NextNavigationMode and
  // MouseActionName: 0 rotate, 1 pan, 2 zoom, 3 section.
  static constexpr UINT kModeTexts[] = {kTextModeRotate, kTextModePan, kTextModeZoom, kTextModeSection};
  const ks::wstring mode =
      m_navigationMode >= 0 && m_navigationMode < 4 ? ViewerText(kModeTexts[m_navigationMode]) : ks::wstring();
  Gdiplus::StringFormat centred(Gdiplus::StringFormatFlagsNoWrap);
  centred.SetAlignment(Gdiplus::StringAlignmentCenter);
  centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  graphics->DrawString(mode.c_str(), -1, &font, RectOf(boxes.mode), &centred, &ink);
  const int top = h - 25;
  if (m_orbis) {
    VARIANT_BOOL smooth = VARIANT_FALSE;
    m_orbis->get_BackgroundSmooth(&smooth);
    // Drawn from w - 15, where StripClickOf begins its smoothing range; moving one means moving
    // the other. A picture that was not loaded is skipped.
    if (Gdiplus::Bitmap* icon = smooth ? m_smoothingOn.get() : m_smoothingOff.get())
      graphics->DrawImage(icon, static_cast<Gdiplus::REAL>(w - 15), static_cast<Gdiplus::REAL>(top + 1),
                          static_cast<Gdiplus::REAL>(icon->GetWidth()), static_cast<Gdiplus::REAL>(icon->GetHeight()));
  }
  if (m_palette)
    graphics->DrawImage(m_palette.get(), static_cast<Gdiplus::REAL>(boxes.palette.left + 2),
                        static_cast<Gdiplus::REAL>(top + 3), 97.0f, 15.0f);
  LONG colour = 0;
  // Black stands in when there is no control or its colour cannot be read.
  Gdiplus::ARGB swatch = 0xFF000000;
  if (m_orbis && SUCCEEDED(m_orbis->get_RGBBackgroundColor(&colour))) swatch = OpaqueOf(colour);
  const Gdiplus::SolidBrush fill{Gdiplus::Color(swatch)};
  graphics->FillRectangle(&fill, static_cast<Gdiplus::REAL>(boxes.swatch.left + 2),
                          static_cast<Gdiplus::REAL>(top + 3), 27.0f, 15.0f);
}

// --- the mouse on the strip ---

// The split bar takes presses, moves and releases beside a shown
// navigation bar; a press on the strip is the strip's.
void KS3_ViewerComponent::OnLButtonDown(int x, int y) {
  // With a height of 768, y from 739 down is the strip's, and 738 still goes to the split bar.
  if (y > GetClientHeight() - kStatusStripHeight) {
    OnStripClick(x, y);
    return;
  }
  if (m_navBarShown && m_navBar && m_splitBar) m_splitBar->OnLButtonDown(x, y);
}

void KS3_ViewerComponent::OnMouseMove(int x, int y) {
  if (m_navBarShown && m_navBar && m_splitBar) m_splitBar->OnMouseMove(x, y);
}

void KS3_ViewerComponent::OnLButtonUp(int, int) {
  // A release that ends no drag is ignored, so an ordinary click causes no layout.
  if (!m_splitBar || !m_splitBar->IsDragging()) return;
  m_splitBar->OnLButtonUp();
  // The position is taken over once the drag has ended, so the windows move on release and not
  // while the mouse moves.
  m_splitPosition = m_splitBar->GetPosition();
  if (m_controlHost) LayoutWindows(false);
}

void KS3_ViewerComponent::OnStripClick(int x, int y) {
  // This test lets ToggleSmoothing and CycleNavigationMode use m_orbis without testing it again.
  if (!m_orbis) return;
  switch (StripClickOf(x, y, GetClientWidth(), GetClientHeight())) {
    case StripClick::kSmoothing:
      ToggleSmoothing();
      RedrawNow();
      return;
    case StripClick::kPalette:
      PickPaletteColour(x, y);
      RedrawNow();
      return;
    case StripClick::kMode:
      CycleNavigationMode();
      return;
    case StripClick::kNone:
      return;
  }
}

void KS3_ViewerComponent::ToggleSmoothing() {
  VARIANT_BOOL smooth = VARIANT_FALSE;
  m_orbis->get_BackgroundSmooth(&smooth);
  // Passes the opposite of the current state: VARIANT_FALSE turns smoothing on, any other value
  // turns it off.
  SetBackgroundSmooth(smooth == VARIANT_FALSE, true);
}

void KS3_ViewerComponent::PickPaletteColour(int x, int y) {
  HDC dc = GetDC(GetHwnd());
  // The colour is read from the window's own pixels, so no table ties palette positions to
  // colours. GetPixel answers CLR_INVALID for a point outside the clipping region, and the
  // background then stays.
  const COLORREF picked = GetPixel(dc, x, y);
  ReleaseDC(GetHwnd(), dc);
  if (picked != CLR_INVALID) SetBackgroundColor(static_cast<LONG>(picked), true);
}

void KS3_ViewerComponent::CycleNavigationMode() {
  LONG view = 0;
  m_orbis->ViewportGetView(-1, &view);
  VARIANT_BOOL section = VARIANT_FALSE;
  // Asked in zoom mode only, the one mode in which NextNavigationMode looks at it.
  if (m_navigationMode == 2) m_orbis->SceneGetXSectionEnabled(&section);
  const int next = NextNavigationMode(m_navigationMode, section != VARIANT_FALSE, view);
  // An unchanged mode sends the control nothing.
  if (next != m_navigationMode) {
    m_navigationMode = next;
    VARIANT_BOOL done = VARIANT_FALSE;
    m_orbis->SetMouseAction(ks::Bstr(MouseActionName(next)), &done);
  }
  // Only the mode box is marked for repainting; DrawStatusStrip then takes the new text from
  // m_navigationMode.
  const RECT box = StatusBoxesOf(GetClientWidth(), GetClientHeight()).mode;
  InvalidateRect(GetHwnd(), &box, TRUE);
}

// A double click on the swatch: the colour dialog, centred, from the
// background colour, with the module's custom colours; the colour chosen
// becomes the background.
void KS3_ViewerComponent::OnLButtonDblClk(int x, int y) {
  if (!m_orbis || !HitsSwatch(x, y, GetClientWidth(), GetClientHeight())) return;
  // Kept for the process, as the user left them.
  static COLORREF customColours[16] = {};
  LONG colour = 0;
  m_orbis->get_RGBBackgroundColor(&colour);
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = GetHwnd();
  // A COLORREF has a zero top byte, so whatever the control answers there is masked off.
  choice.rgbResult = static_cast<COLORREF>(colour) & 0xFFFFFF;
  choice.lpCustColors = customColours;
  // CC_RGBINIT makes the dialog start from rgbResult, and without CC_ENABLEHOOK the centring hook
  // would not be called.
  choice.Flags = CC_RGBINIT | CC_ENABLEHOOK | CC_SOLIDCOLOR;
  choice.lpfnHook = CenterDialogHook;
  // A cancelled dialog answers zero and leaves the background as it was.
  if (ChooseColorW(&choice)) SetBackgroundColor(static_cast<LONG>(choice.rgbResult), true);
}

void KS3_ViewerComponent::OnNotify(HWND from, int code, LPARAM data) { DispatchControl(this, from, code, data); }

}  // namespace ksviewer
