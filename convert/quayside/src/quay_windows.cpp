/*
 * Registers two window classes under a process-wide count and creates windows of them. The count's
 * step from 0 to 1 registers and its step back to 0 unregisters, both under one mutex, so hosts on
 * different threads can come and go. Windows must be gone before the last QuayWindowClasses is,
 * since a class that still has windows cannot be unregistered.
 */
#include "convert/quayside/src/quay_windows.h"

#include <mutex>

#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace quayside {
namespace quay_windows_detail {

constexpr char16_t kQuayMainClass[] = u"MainWClass";
constexpr char16_t kQuayContainerClass[] = u"QuaysideAxWin";

std::mutex quayClassLock;
int quayClassUsers = 0;

bool RegisterQuayClass(const char16_t* name, UINT style) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace quay_windows_detail

namespace qwd = quay_windows_detail;

QuayWindowClasses::QuayWindowClasses() {
  const std::lock_guard<std::mutex> hold(qwd::quayClassLock);
  if (qwd::quayClassUsers == 0) {
    qwd::RegisterQuayClass(qwd::kQuayMainClass, CS_HREDRAW | CS_VREDRAW);
    qwd::RegisterQuayClass(qwd::kQuayContainerClass, 0);
  }
  ++qwd::quayClassUsers;
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  // Looking the classes up also gives an answer to a later host, for which no registration ran.
  registered_ = GetClassInfoExW(nullptr, qwd::kQuayMainClass, &found) &&
                GetClassInfoExW(nullptr, qwd::kQuayContainerClass, &found);
}

QuayWindowClasses::~QuayWindowClasses() {
  const std::lock_guard<std::mutex> hold(qwd::quayClassLock);
  // With two hosts the first to go takes the count from 2 to 1 and leaves the classes in place.
  if (--qwd::quayClassUsers > 0) return;
  UnregisterClassW(qwd::kQuayContainerClass, nullptr);
  UnregisterClassW(qwd::kQuayMainClass, nullptr);
}

HWND CreateQuayMainWindow() {
  return CreateWindowExW(0, qwd::kQuayMainClass, u"Sample", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

HWND CreateQuayContainer(HWND parent, int width, int height, int id) {
  // For a child window the menu parameter carries the control identifier, widened here to pointer
  // size.
  return CreateWindowExW(0, qwd::kQuayContainerClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

}  // namespace quayside
