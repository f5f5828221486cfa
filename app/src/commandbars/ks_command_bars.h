// KSCommandBars: the application's one command-bars object, both the
// automation collection of the frame's bars (IKSCommandBars) and the host
// of the kit's command-bars control in the frame window: it makes the
// control, loads the bars (layout 1000 of the language module), sets the
// options, keeps the large or small tool bar images in the registry and
// tells the components, makes button images, passes the control's
// Execute and Update to the command dispatch and its Resize to the frame's
// layout, and tells the frame how much room the bars take.
//
//   ks::ComPtr<KSCommandBars> bars = ks::MakeComObject<KSCommandBars>();
//   bars->Create(app);                  // a VelComError when the control cannot be made
//   const int top = bars->GetClientRect().top;
//
// The list starts with the kit's bars 1 and 2 (the menu bar and the
// standard tool bar); Add appends. Everything runs on the window thread.
#pragma once

#include "app/iks_command_bars.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/commandbars/ks_command_bar_controls.h"
#include "platform/com/collection.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/ui/window_types.h"

struct IPicture;

namespace kestrane {

class KS3_App;
class KSCommandBar;
class KSCommandBarsEventSink;

// The registry key of the setting, below HKCU, and its value.
inline constexpr WCHAR kCommandBarsSettingsKey[] = u"Workspace\\CommandBars";
inline constexpr WCHAR kLargeIconsValue[] = u"LargeIcons";

class KSCommandBars final
    : public ks::ComObject<KSCommandBars,
                           ks::Collection<IKSCommandBars, IKSCommandBar, IEnumVARIANT, kCommandBarsItemIndex>> {
 public:
  static constexpr bool kApartmentThreaded = true;
  ~KSCommandBars() override;

  // The twelve steps of the start, in order; throws VelComError.
  void Create(KS3_App& app);
  // The rectangle the bars leave free in their window (all 0 without the kit).
  RECT GetClientRect();
  // Sizes the bars' window to the frame's width and the bars' height; the top of the free area.
  int FitToFrame();
  // Button images of a command: from a GDI bitmap (its top-left colour made
  // transparent), an OLE picture (a bitmap one as a GDI bitmap, an icon one
  // by its own icon; other kinds hand the kit no image) or an icon that
  // stays the caller's. False on any failure; the image then stays as it was.
  bool SetControlBitmap(LONG id, HBITMAP bitmap);
  bool SetControlPicture(LONG id, IPicture* picture);
  bool SetControlIcon(LONG id, HICON icon);
  bool LargeIcons() const { return m_largeIcons; }
  HWND Window() const { return m_host; }
  IDispatch* Kit() const { return m_kit.Get(); }

  // The kit's events.
  void OnKitExecute(IDispatch* control);
  void OnKitUpdate(IDispatch* control);
  void OnKitResize();

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_ActiveMenuBar(IKSCommandBar** bar) override;
  HRESULT STDMETHODCALLTYPE get_LargeIcons(VARIANT_BOOL* large) override;
  HRESULT STDMETHODCALLTYPE put_LargeIcons(VARIANT_BOOL large) override;
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                        IKSCommandBarControl** control) override;
  HRESULT STDMETHODCALLTYPE Add(BSTR name, IKSCommandBar** bar) override;

 private:
  void HookEvents();
  void UnhookEvents();
  void ReadLargeIcons();
  void WriteLargeIcons(bool large);
  ks::ComPtr<IDispatch> KitBar(LONG index);
  ks::ComPtr<IDispatch> KitOptions();

  KS3_App* m_app = nullptr;
  HWND m_host = nullptr;
  ks::ComPtr<IDispatch> m_kit;
  ks::ComPtr<IDispatch> m_globalSettings;
  ks::ComPtr<KSCommandBar> m_menuBar;
  ks::ComPtr<KSCommandBar> m_standardBar;
  bool m_largeIcons = true;
  ks::ComPtr<IDispatch> m_sink;
  KSCommandBarsEventSink* m_sinkObject = nullptr;  // held through m_sink
  ks::ComPtr<IConnectionPoint> m_point;
  DWORD m_cookie = 0;
};

// The command-bars object of the application, or null.
KSCommandBars* CommandBarsOf(KS3_App* app);
// A button image of a GDI bitmap: an icon (freed with DestroyIcon) of its
// pixels with every pixel of its top-left colour transparent; null when the
// bitmap cannot be read.
HICON MakeTransparentIcon(HBITMAP bitmap);

}  // namespace kestrane
