// A document host: the small child window of the multi-document component
// (title "KS_MDCompHost") that owns the viewer component of one document.
// It creates the viewer by ProgID, initialises it through the component
// contract with the component's back link as its main frame
// (md_back_link.h), tells it
// the document's id, name and folders through its automation members, and
// passes size, paint and activation on. The 3D and 2D kinds listen to their
// viewer control's events while their document is the active one
// (md_viewer_events.h).
//
//   auto host = std::make_unique<mdoc::KS_MD3DHost>(app, component, backLink, automation);
//   host->Attach(key, u"{...}");   // shown, viewer made (or VelError 1031/1032), "SetUID", "New"
//   host->SetName(u"Part1");
//   host->Activate(true);
//
// Without a viewer component (its ProgID unknown, or not a component)
// every operation that needs one does nothing. The viewer window is kept
// only when "GetViewerHostWnd" names a window that exists.
#pragma once

#include <memory>

#include "framework/iks_component_private.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "utility/ui/vel_child_window.h"

namespace mdoc {

class KS_MDocComponent;
class ViewerEventReceiver;

// Kinds of host, as GetHostType answers them.
enum HostType : int { kHostGeneric = 1, kHost2D = 2, kHost3D = 3 };

class KS_MDCompHost : public VelChildWindow {
 public:
  static constexpr const WCHAR* kWindowTitle = u"KS_MDCompHost";

  KS_MDCompHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation);
  ~KS_MDCompHost() override;
  KS_MDCompHost(const KS_MDCompHost&) = delete;
  KS_MDCompHost& operator=(const KS_MDCompHost&) = delete;

  // Keeps the key and UID, shows the window, loads the viewer, gives it
  // the window's size, its UID, an empty document ("New") and asks for its
  // viewer window. A VelError of LoadComponent passes out.
  void Attach(LONG key, const WCHAR* uidText);
  // Creates and initialises the viewer component; VelError 1031 or 1032.
  void LoadComponent();
  // A fresh UID, told to the viewer; the UID unchanged when none can be made.
  GUID NewUID();
  void SetName(const WCHAR* name);
  void SetWorkspacePathName(const WCHAR* path);
  // At most 259 characters, quoted when the folder holds a blank.
  void SetWorkingFolder(const WCHAR* folder);
  // The viewer control (its "GetControl"), one reference; null without one.
  ks::ComPtr<IDispatch> GetControl();
  void DemandLoad();
  // The viewer window becomes a child of `window`, filling it.
  void MoveViewerInto(HWND window);
  // Puts the viewer window back under its first parent when it was moved,
  // and nudges that parent's size so that the viewer lays out again.
  void RestoreViewer();
  void Activate(bool active);

  LONG GetKey() const { return m_key; }
  const GUID& GetUID() const { return m_uid; }
  const ks::wstring& GetName() const { return m_name; }
  HWND GetViewerHostWnd() const { return m_viewerWindow; }
  IKS_ComponentPrivate* GetComponent() const { return m_component.Get(); }
  KS_MDocComponent* GetParentComponent() const { return m_parentComponent; }

  virtual void ShowParent(int nCmdShow);
  virtual const WCHAR* GetProgID() const = 0;
  virtual int GetHostType() const = 0;
  virtual void HookEvents() = 0;
  virtual void UnhookEvents() = 0;

  void OnDraw(HDC dc) override;
  void OnSize() override;

 private:
  HWND m_viewerWindow = nullptr;
  HWND m_viewerParent = nullptr;
  ks::ComPtr<IKS_ComponentPrivate> m_component;
  LONG m_key = 0;
  ks::wstring m_name;
  GUID m_uid{};
  VelApp* m_hostApp = nullptr;
  KS_MDocComponent* m_parentComponent = nullptr;
  ks::ComPtr<IUnknown> m_mainFrame;
  ks::ComPtr<IDispatch> m_automation;
};

// The 3D and 2D kinds: their receiver connects to the viewer control.
class KS_MDEventHost : public KS_MDCompHost {
 public:
  KS_MDEventHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation);
  ~KS_MDEventHost() override;
  void HookEvents() override;
  void UnhookEvents() override;
  // The receiver, for the tests of the event tables.
  ViewerEventReceiver* Receiver() const { return m_receiver.Get(); }

 protected:
  void MakeReceiver(bool threeD);

 private:
  ks::ComPtr<ViewerEventReceiver> m_receiver;
};

class KS_MD3DHost final : public KS_MDEventHost {
 public:
  KS_MD3DHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation);
  const WCHAR* GetProgID() const override;
  int GetHostType() const override { return kHost3D; }
};

class KS_MD2DHost final : public KS_MDEventHost {
 public:
  KS_MD2DHost(VelApp* app, KS_MDocComponent* parent, IUnknown* mainFrame, IDispatch* automation);
  const WCHAR* GetProgID() const override;
  int GetHostType() const override { return kHost2D; }
};

class KS_MDGenHost final : public KS_MDCompHost {
 public:
  using KS_MDCompHost::KS_MDCompHost;
  const WCHAR* GetProgID() const override;
  int GetHostType() const override { return kHostGeneric; }
  void HookEvents() override {}
  void UnhookEvents() override {}
};

// The kind that serves a worksheet type: 3D for 1, 5 and 8; 2D for 2, 3, 4
// and 6; generic for any other value.
HostType HostTypeOfWorksheet(int worksheetType);

}  // namespace mdoc
