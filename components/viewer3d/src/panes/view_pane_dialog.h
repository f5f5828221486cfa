// What the task bar and the measurement results pane share: a modeless
// dialog of the component's language module laid over the top of the 3D
// view (a child of the control's window), painted pale yellow (0xE1FFFF)
// with its static texts, and laid out 50 ms after each creation, resize or
// background erase (timer 1004 of the pane, one-shot) by the pane's
// LayOutPane.
//
//   class Pane : public ViewPaneDialog<Pane> {
//     void LayOutPane(int parentWidth) override { ... }
//   };
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_dialog.h"

namespace ksviewer {

template <class T>
class ViewPaneDialog : public VelDialog<T> {
 public:
  static constexpr COLORREF kBackground = 0xE1FFFF;
  static constexpr UINT_PTR kLayoutTimer = 1004;
  static constexpr UINT kLayoutDelay = 50;

  ViewPaneDialog(HINSTANCE module, UINT templateId, HWND parent)
      : VelDialog<T>(module, templateId, parent), m_brush(CreateSolidBrush(kBackground)) {}
  ~ViewPaneDialog() override {
    if (this->m_hwnd) KillTimer(this->m_hwnd, kLayoutTimer);
    DeleteObject(m_brush);
  }
  ViewPaneDialog(const ViewPaneDialog&) = delete;
  ViewPaneDialog& operator=(const ViewPaneDialog&) = delete;

  bool IsShown() const { return this->m_hwnd && IsWindowVisible(this->m_hwnd); }

  void OnTimer(UINT_PTR id) override {
    if (id != kLayoutTimer) return;
    KillTimer(this->m_hwnd, id);
    RECT parent{};
    GetClientRect(GetParent(this->m_hwnd), &parent);
    LayOutPane(parent.right - parent.left);
  }
  void OnSize() override { StartLayout(); }
  bool OnEraseBkgnd(HDC dc) override {
    StartLayout();
    RECT client{};
    GetClientRect(this->m_hwnd, &client);
    FillRect(dc, &client, m_brush);
    return true;
  }
  HBRUSH OnCtlColorStatic(HDC dc, HWND) override {
    SetBkColor(dc, kBackground);
    return m_brush;
  }
  HBRUSH OnCtlColorDialog(HDC dc, HWND) override {
    SetBkColor(dc, kBackground);
    return m_brush;
  }

 protected:
  void StartLayout() {
    if (this->m_hwnd) SetTimer(this->m_hwnd, kLayoutTimer, kLayoutDelay, nullptr);
  }
  virtual void LayOutPane(int parentWidth) = 0;
  // Moves control `id` (its size kept) so that its right edge is at `right`;
  // its new left edge.
  int PlaceRightEdge(int id, int right) {
    HWND item = GetDlgItem(this->m_hwnd, id);
    if (!item) return right;
    RECT r{};
    GetWindowRect(item, &r);
    const int width = r.right - r.left;
    POINT top{r.left, r.top};
    ScreenToClient(this->m_hwnd, &top);
    SetWindowPos(item, nullptr, right - width, top.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return right - width;
  }

 private:
  HBRUSH m_brush;
};

}  // namespace ksviewer
