// KS3_CommandBar: the child window across the top of the 3D viewer
// component that holds the command-bars control ("KsCommandBars" of the
// control kit, in an ActiveX host window filling it) with the bars of
// layout 1000 of the language module: bar 1 the view's display toggles,
// bar 2 the tools, with nine split buttons and the units list. It turns
// the control's Execute events into view commands of the component and
// answers its Update events from the commands' states.
//
//   auto bar = std::make_unique<KS3_CommandBar>(parentWindow, component);
//   bar->Create();                      // the control, its options, "LargeIcons", faces, units
//   int height = bar->GetHeight();      // 35, 27, or 0 without the tools bar
//   bar->UpdateAll();                   // every tool shows its command's state
//
// A failure of Create is shown with text 1021 and ends it where it
// happened. The operations raise a failing call as a COM error (E_POINTER
// for a missing object); the event handlers catch: nothing leaves them.
#pragma once

#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/base/wstr.h"
#include "utility/ui/vel_child_window.h"

struct IConnectionPoint;
struct ICommandBars;
struct ICommandBar;
struct ICommandBarControl;
struct ICommandBarPopup;
struct ICommandBarsGlobalSettings;

namespace ksviewer {

class KS3_ViewerComponent;
class CommandBarSink;

class KS3_CommandBar final : public VelChildWindow {
 public:
  static constexpr const WCHAR* kWindowName = u"KS3_CommandBar";
  static constexpr int kLargeHeight = 35;
  static constexpr int kSmallHeight = 27;
  static constexpr UINT kLayout = 1000;
  static constexpr UINT kTextCreateFailed = 1021;
  static constexpr const WCHAR* kSettingsKey = u"Workspace\\CommandBars";
  static constexpr const WCHAR* kLargeIconsValue = u"LargeIcons";
  static constexpr const WCHAR* kUnitsPath = u"Software\\Orvane\\InstallApps\\Kestrane Reader\\General Options";
  static constexpr const WCHAR* kUnitsValue = u"Units";

  KS3_CommandBar(VelWinBase* parent, KS3_ViewerComponent* component);
  ~KS3_CommandBar() override;

  void Create();
  int GetHeight() const;
  void SetLargeIcons(bool large);
  void UpdateAll();
  void EnableAll(bool enable);
  void EnableCommand(int id, bool enable);
  void BeginCommand(int id);
  void EndCommand();
  void SetButtonFace(ICommandBarPopup* popup, int id);
  void CopyButtonFace(ICommandBarPopup* popup, int id);
  // The first popup of `bar` whose drop-down holds control `id`; null for none.
  ks::ComPtr<ICommandBarPopup> FindSplitButton(ICommandBar* bar, int id);
  void Subscribe();
  void Unsubscribe();

  void OnExecute(ICommandBarControl* control);
  void OnUpdate(ICommandBarControl* control);

  ICommandBars* GetBars() const { return m_bars.Get(); }
  ICommandBar* GetToolsBar() const { return m_bar2.Get(); }
  ICommandBar* GetViewBar() const { return m_bar1.Get(); }
  int GetCurrentCommand() const { return m_currentCommand; }
  // The control `id` anywhere in the bars; null for none.
  ks::ComPtr<ICommandBarControl> FindControl(int id) const;

  void OnDestroy() override;
  void OnSize() override;
  void OnMove() override { OnSize(); }

 private:
  void CreateSteps();
  void ApplyOptions();
  void ApplyLargeIconsSetting();
  // The index (from 1) of the stored "Units" among the ten names; 0 for none.
  static int StoredUnitIndex();
  void SelectStoredUnit();
  // The command the control runs: a split button's face, a unit of the list.
  int CommandOf(ICommandBarControl* control, int id);

  ks::ComPtr<IConnectionPoint> m_point;
  ks::ComPtr<CommandBarSink> m_sink;
  DWORD m_cookie = 0;
  int m_currentCommand = -1;
  ks::ComPtr<ICommandBarsGlobalSettings> m_globalSettings;
  ks::ComPtr<ICommandBars> m_bars;
  ks::ComPtr<ICommandBar> m_bar1;
  ks::ComPtr<ICommandBar> m_bar2;
  // The tools bar's top-level controls, taken once (the bars keep their
  // controls after Create): each refresh walks them without asking again.
  std::vector<ks::ComPtr<ICommandBarControl>> m_tools;
  KS3_ViewerComponent* m_component;
  bool m_executing = false;
  HWND m_host = nullptr;
};

}  // namespace ksviewer
