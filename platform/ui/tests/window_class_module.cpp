// A shared library that registers a window class whose procedure is its
// own code, for the test that unloads it and then uses the class.
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kModuleQuestion = WM_USER + 1;

LRESULT CALLBACK ModuleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kModuleQuestion) return 42;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ATOM KsRegisterModuleWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ModuleWindowProc;
  windowClass.lpszClassName = u"KsModuleWindowClass";
  return RegisterClassExW(&windowClass);
}
