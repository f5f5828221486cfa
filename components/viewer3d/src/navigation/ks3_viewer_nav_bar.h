// KS3_ViewerNavBar: the pane on the left of the 3D viewer component: the
// control kit's caption strip (host 100, 24 pixels high) over its shortcut
// bar (host 101) with one item per tree of the UI library: the assembly
// tree (1), the markup tree (2), the annotation tree (3) and the view tree
// (4), each in its own host window (102 to 105). Selecting an item shows
// its tree and puts its caption in the strip.
//
//   auto bar = std::make_unique<KS3_ViewerNavBar>(&componentWindow, component);
//   bar->Create();              // a failure is shown with text 1024; what was built stays
//   bar->Attach(orbis);         // the trees get the control, the items enabled, item 1 selected
//   bar->Detach();              // the trees let it go, the items disabled (the selection kept)
//
// A tree whose class is not installed leaves its item with an empty host
// (the other trees are still made): the bar works with the trees there
// are. Images follow "SBNoIcon" of the product key under HKLM: 0 (or
// none) the module's bitmaps 540 to 547 at 24 and 16 pixels, 1 its icons
// 600 to 603, anything else none.
#pragma once

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "utility/ui/vel_child_window.h"

namespace ksviewer {

class KS3_ViewerComponent;
class NavBarSink;

class KS3_ViewerNavBar final : public VelChildWindow {
 public:
  static constexpr const WCHAR* kWindowText = u"KS3_ViewerNavBar";
  static constexpr int kCaptionHostId = 100;
  static constexpr int kBarHostId = 101;
  static constexpr int kFirstTreeHostId = 102;
  static constexpr int kCaptionHeight = 24;
  static constexpr UINT kCaptionFontText = 11;
  static constexpr UINT kCreateFailedText = 1024;
  static constexpr int kTreeCount = 4;

  struct TreeRow {
    LONG item;
    UINT caption;
    const WCHAR* progId;
    WORD largeBitmap;
    WORD smallBitmap;
    WORD icon;
  };
  static const TreeRow kTrees[kTreeCount];

  KS3_ViewerNavBar(VelWinBase* parent, KS3_ViewerComponent* component);
  ~KS3_ViewerNavBar() override;

  void Create();
  void Show(bool visible);
  // Raise a failing SetViewerControl as a COM error naming the tree.
  void Attach(IUnknown* viewer);
  void Detach();
  void Subscribe();
  void Unsubscribe();
  // An item's caption becomes the strip's; a null item is ignored.
  void OnSelectionChanged(IDispatch* item);
  // HKLM "...\InstallApps\Kestrane Professional" "SBNoIcon"; 0 when missing.
  static DWORD ReadNoIconSetting();

  IDispatch* GetAssemblyTree() const { return m_trees[0].Get(); }
  IDispatch* GetMarkupTree() const { return m_trees[1].Get(); }
  IDispatch* GetAnnotationTree() const { return m_trees[2].Get(); }
  IDispatch* GetViewTree() const { return m_trees[3].Get(); }
  IDispatch* GetBar() const { return m_bar.Get(); }
  IDispatch* GetCaption() const { return m_caption.Get(); }
  IDispatch* GetItem(int index) const { return m_items[index].Get(); }
  HWND GetCaptionHost() const { return m_captionHost; }
  HWND GetBarHost() const { return m_barHost; }

  void OnSize() override;

 private:
  void Build();
  HWND MakeHost(int id, RECT at);
  void HostControl(HWND host, const WCHAR* name, const IID& iid, ks::ComPtr<IDispatch>& control);
  void SetItemsEnabled(bool enabled);
  void SetImages();
  void SetCaptionFont();

  ks::ComPtr<NavBarSink> m_sink;
  DWORD m_cookie = 0;
  HWND m_captionHost = nullptr;
  HWND m_barHost = nullptr;
  ks::ComPtr<IDispatch> m_settings;
  ks::ComPtr<IDispatch> m_bar;
  ks::ComPtr<IDispatch> m_caption;
  ks::ComPtr<IDispatch> m_items[kTreeCount];
  ks::ComPtr<IDispatch> m_trees[kTreeCount];
  KS3_ViewerComponent* m_component;
};

}  // namespace ksviewer
