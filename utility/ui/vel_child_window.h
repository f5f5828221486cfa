// A child window of the framework that keeps its place inside its parent
// by anchoring: it observes the parent's client rectangle and, on every
// notification, moves to the anchored position.
//
//   VelChildWindow pane(app, u"pane", &frame, true);   // class "VelChildWindow"
//   pane.Anchor(VelAnchor::kLeft | VelAnchor::kRight, 10);
//   frame.AddObserver(&pane);                         // frame.LayoutClient() places it
//
// The attaching constructor wraps an existing window (a dialog's control):
// it subclasses it so that its messages reach the object; DetachHwnd before
// destruction keeps the wrapped window alive.
#pragma once

#include "utility/vel_observer.h"
#include "utility/ui/vel_anchor.h"
#include "utility/ui/vel_window.h"

class VelChildWindow : public VelWindow<VelChildWindow>, public VelObserver<RECT> {
 public:
  VelChildWindow() = default;
  // Creates the window at once (Create); raises VelError on failure.
  VelChildWindow(VelApp* app, const WCHAR* title, VelWinBase* parent, bool eraseBackground);
  // Wraps `window`, which must exist.
  VelChildWindow(VelApp* app, HWND window, VelWinBase* parent, bool attach);
  ~VelChildWindow() override;

  void Create(VelApp* app, const WCHAR* title, VelWinBase* parent, bool eraseBackground);
  void Anchor(int edges, int margin) { m_anchor.Add(edges, margin); }
  const VelAnchor& GetAnchor() const { return m_anchor; }
  VelWinBase* GetParentWindow() const { return m_parent; }

  void OnDraw(HDC) override {}
  void OnSize() override { UpdateRects(); }
  // Lays the window out in the parent's client rectangle.
  bool Update(const RECT& parentClient) override;

 private:
  VelAnchor m_anchor;
  VelWinBase* m_parent = nullptr;
  bool m_attached = false;
  HWND m_wrapped = nullptr;
};
