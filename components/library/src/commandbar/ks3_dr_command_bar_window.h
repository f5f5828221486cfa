// KS3_DRCommandBarWindow: the child window across the top of the Library
// window that holds the command-bars control (the kit's "KsCommandBars" in
// an ActiveX host window filling it), passes its size on, binds the
// control's Execute and Update events to the component's command handlers
// and answers the bar height: 0 without a control, 35 with large icons,
// 27 with small ones.
//
//   auto bar = std::make_unique<KS3_DRCommandBarWindow>(app, &component);
//   bar->SetUpCommandBars();           // the control, layout 1000, "LargeIcons", the events
//   int height = bar->GetBarHeight();
//
// Every failure of the set-up ends it where it happens, silently (the
// steps done stay); a failing call afterwards ends that operation, and
// nothing leaves the window procedure or the component's members.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "utility/ui/vel_child_window.h"

struct IConnectionPoint;

namespace ksdrep {

class KS3_DesignRepositoryComponent;
class CommandBarEventSink;

class KS3_DRCommandBarWindow final : public VelChildWindow {
 public:
  static constexpr const WCHAR* kWindowName = u"KS3_DRCommandBarWindow";
  static constexpr int kLargeHeight = 35;
  static constexpr int kSmallHeight = 27;
  static constexpr UINT kLayout = 1000;
  static constexpr const WCHAR* kSettingsKey = u"Workspace\\CommandBars";
  static constexpr const WCHAR* kLargeIconsValue = u"LargeIcons";

  KS3_DRCommandBarWindow(VelApp* app, KS3_DesignRepositoryComponent* owner);
  ~KS3_DRCommandBarWindow() override;

  // The control, its options and the large-icon setting, then the events.
  void SetUpCommandBars();
  // Binds Execute and Update (and the third event, to nothing); once.
  HRESULT HookEvents();
  // Removes the bindings; the result of the last removal.
  HRESULT UnhookEvents();
  void OnExecute(IDispatch* control);
  void OnUpdate(IDispatch* control);
  int GetBarHeight() const;
  void SetLargeIcons(bool large);

  IDispatch* GetControl() const { return m_bars.Get(); }
  bool IsHooked() const { return m_cookie != 0; }

  void OnDestroy() override;
  void OnSize() override;
  void OnMove() override { OnSize(); }

 private:
  HRESULT SetUpSteps();
  // Reads "LargeIcons" (default "1"); true for large icons.
  static bool LargeIconsSetting();

  ks::ComPtr<IUnknown> m_globalSettings;
  ks::ComPtr<IDispatch> m_bars;
  KS3_DesignRepositoryComponent* m_owner;
  HWND m_host = nullptr;
  ks::ComPtr<IConnectionPoint> m_point;
  ks::ComPtr<CommandBarEventSink> m_sink;
  DWORD m_cookie = 0;
};

}  // namespace ksdrep
