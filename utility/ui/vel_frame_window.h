// A top-level (or embedded) frame window of the framework. On every size or
// move it passes its client rectangle to its observers (LayoutClient), so
// anchored children follow.
//
//   VelFrameWindow frame(&app, u"Kestrane", nullptr);   // class "VelFrameWindow"
//   frame.Show(SW_SHOWNORMAL, true);
//
// Creation failure leaves the window handle null; Show and Move then
// return false.
#pragma once

#include "utility/ui/vel_window.h"

class VelFrameWindow : public VelWindow<VelFrameWindow> {
 public:
  // Without a parent: a top-level overlapped window; with one: an untitled
  // child of it. Both at the default position and size.
  VelFrameWindow(VelApp* app, const WCHAR* title, HWND parent);

  void OnDraw(HDC) override {}
  void OnSize() override { LayoutClient(); }
  void OnMove() override { LayoutClient(); }
  void LayoutClient();
};
