/*
 * Creates a top-level frame or, when given a parent, a child frame, and reports its client area to
 * observers for layout.
 */
#include "utility/ui/vel_frame_window.h"

#include "platform/ui/styles.h"
#include "platform/ui/window.h"

VelFrameWindow::VelFrameWindow(VelApp* app, const WCHAR* title, HWND parent) : VelWindow<VelFrameWindow>(app) {
  HINSTANCE instance = app ? app->GetInstance() : nullptr;
  // The title is used for the top-level form; a child frame gets an empty one.
  HWND window =
      parent ? CreateWindowExW(0, u"VelFrameWindow", u"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, instance, nullptr)
             : CreateWindowExW(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, u"VelFrameWindow", title,
                               WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  // A failed creation throws nothing here; the object just stays without a window.
  if (window) Bind(window);
}

void VelFrameWindow::LayoutClient() {
  // Observers receive an empty rectangle when there is no window.
  RECT client{};
  if (m_hwnd) GetClientRect(m_hwnd, &client);
  NotifyObservers(client);
}
