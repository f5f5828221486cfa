// The navigation bar: the left pane of the 2D viewer component's window, a
// caption strip over a shortcut bar (the control kit's, platform/ui/kit)
// with two items, the drawings (id 1) and the markups (id 2), each showing
// one of the UI library's trees ("Orvane.UI.2DDrawingTree",
// "Orvane.UI.2DMarkupTree"). The caption strip shows the selected item's
// caption.
//
//   auto* bar = new KS_2DViewerNavBar(&componentWindow, component);
//   bar->Create();                    // a failure is reported once (text 1027); what was built stays
//   bar->AttachViewer(plover);        // the items enabled, the drawings selected
//   bar->SelectMarkups();
//   bar->DetachViewer();              // the selection kept
//   bar->Disconnect();                // no event reaches the bar afterwards
//
// The kit's controls and the trees are driven late-bound (fixed dispatch
// ids; the trees' SetViewerControl by name). Window, bitmap and icon
// handles travel as 64-bit integers: a handle cut to 32 bits would name
// another object. The kit's caption font comes from its own font object,
// given the face of text 231, 12 points, bold.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "utility/ui/vel_child_window.h"

struct IPlover;

namespace ks2dviewer {

class KS_2DViewerOwner;
class KS_2DViewerNavBarEvents;

class KS_2DViewerNavBar : public VelChildWindow {
 public:
  static constexpr const WCHAR* kWindowText = u"KS_2DViewerNavBar";
  static constexpr int kCaptionHostId = 100;
  static constexpr int kBarHostId = 101;
  static constexpr int kDrawingTreeHostId = 102;
  static constexpr int kMarkupTreeHostId = 103;
  static constexpr int kCaptionHeight = 24;
  static constexpr LONG kDrawingsItem = 1;
  static constexpr LONG kMarkupsItem = 2;
  static constexpr UINT kDrawingsText = 229;
  static constexpr UINT kMarkupsText = 230;
  static constexpr UINT kCaptionFontText = 231;
  static constexpr UINT kCreateFailedText = 1027;
  static constexpr const WCHAR* kDrawingTreeName = u"Orvane.UI.2DDrawingTree";
  static constexpr const WCHAR* kMarkupTreeName = u"Orvane.UI.2DMarkupTree";

  KS_2DViewerNavBar(VelWinBase* parent, KS_2DViewerOwner* owner);
  ~KS_2DViewerNavBar() override;

  // Builds the contents once; a failing step ends it and is reported
  // through the owner.
  void Create();
  void Show(bool visible);
  void OnSize() override;
  void SelectDrawings();
  void SelectMarkups();
  void AttachViewer(IPlover* control);
  void DetachViewer();
  void Disconnect() { UnadviseBarEvents(); }
  void AdviseBarEvents();
  void UnadviseBarEvents();
  // An item's caption becomes the caption strip's; a null item is ignored.
  void OnSelectedChanged(IDispatch* item);
  // HKLM "...\InstallApps\Kestrane Professional" "SBNoIcon": 0 when missing.
  static DWORD ReadNoIconSetting();

  // What was built (for the component and the tests).
  HWND CaptionHost() const { return m_captionHost; }
  HWND BarHost() const { return m_barHost; }
  IDispatch* Bar() const { return m_bar.Get(); }
  IDispatch* Caption() const { return m_caption.Get(); }
  IDispatch* DrawingsItem() const { return m_drawingsItem.Get(); }
  IDispatch* MarkupsItem() const { return m_markupsItem.Get(); }

 private:
  void Build();
  // An "AtlAxWin71" child with the control `name` made in it; the control's `iid` face.
  HWND HostControl(int id, RECT at, const WCHAR* name, const IID& iid, ks::ComPtr<IDispatch>& control);
  ks::ComPtr<IDispatch> AddItem(LONG id, UINT text, HWND client);
  void SetIcons();
  void SetCaptionFont();
  void SetItemsEnabled(bool enabled);
  void Select(IDispatch* item);

  HWND m_captionHost = nullptr;
  HWND m_barHost = nullptr;
  ks::ComPtr<IDispatch> m_settings;
  ks::ComPtr<IDispatch> m_bar;
  ks::ComPtr<IDispatch> m_caption;
  ks::ComPtr<IDispatch> m_drawingsItem;
  ks::ComPtr<IDispatch> m_markupsItem;
  ks::ComPtr<IDispatch> m_drawingTree;
  ks::ComPtr<IDispatch> m_markupTree;
  KS_2DViewerOwner* m_owner;
  ks::ComPtr<KS_2DViewerNavBarEvents> m_events;
  DWORD m_cookie = 0;
};

}  // namespace ks2dviewer
