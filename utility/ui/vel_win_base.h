// The window base of the framework: a window whose messages arrive as
// virtual operations, its cached rectangles, double-buffered painting, and
// the rectangle observers (VelObservable<RECT>) that carry its client
// rectangle to anchored children.
//
//   class Pane : public VelWindow<Pane> {
//     void OnDraw(HDC dc) override { HDC m = BeginBufferedPaint(dc); ...; EndBufferedPaint(dc); }
//   };
//
// Window classes of the framework use VelWinBase::WindowProc; the object is
// kept in the window's user data. Messages the object does not handle go to
// DefWindowProcW. A subclassed window of another class (a common control
// wrapped by VelChildWindow) hears every message in its object's handlers
// first, then its own procedure handles it, so the control works as its
// class makes it. Destroying the object destroys its window.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"
#include "utility/vel_observable.h"
#include "utility/ui/vel_app.h"

class VelWinBase : public VelObservable<RECT> {
 public:
  explicit VelWinBase(VelApp* app = nullptr);
  VelWinBase(const VelWinBase&) = delete;
  VelWinBase& operator=(const VelWinBase&) = delete;
  ~VelWinBase() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);

  virtual void OnGetMinMaxInfo(MINMAXINFO*) {}
  virtual void OnDropFiles(HDROP) {}
  virtual void OnMouseHover(int, int) {}
  virtual void OnMouseLeave() {}
  virtual void OnCommand(int) {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnCreate(HWND) {}
  virtual void OnDestroy() {}
  virtual bool OnClose() { return true; }
  virtual bool OnQueryEndSession() { return true; }
  virtual void OnTimer(UINT_PTR) {}
  virtual void OnDraw(HDC) {}
  virtual void OnSize() {}
  virtual void OnMove() {}
  virtual void OnMouseMove(int, int) {}
  virtual void OnLButtonDown(int, int) {}
  virtual void OnLButtonUp(int, int) {}
  virtual void OnNotify(HWND, int, LPARAM) {}
  virtual void OnChar(WPARAM, LPARAM) {}
  virtual void OnKeyDown(WPARAM, int, int) {}
  virtual void OnDrawItem(int, DRAWITEMSTRUCT*) {}
  virtual void OnMeasureItem(int, MEASUREITEMSTRUCT*) {}
  virtual void OnInitMenu(HMENU) {}
  virtual bool OnEraseBkgnd(HDC) { return false; }
  virtual HBRUSH OnCtlColorEdit(HDC, HWND) { return nullptr; }
  virtual HBRUSH OnCtlColorStatic(HDC, HWND) { return nullptr; }
  virtual HBRUSH OnCtlColorButton(HDC, HWND) { return nullptr; }
  virtual HBRUSH OnCtlColorDialog(HDC, HWND) { return nullptr; }
  virtual void OnLButtonDblClk(int, int) {}

  // Re-reads the window rectangle (in the parent's client coordinates) and
  // the client size.
  void UpdateRects();
  bool Show(int showCommand, bool repaint);
  bool Move(int x, int y, int width, int height, bool repaint);
  bool GetPlacement(WINDOWPLACEMENT& placement) const;
  bool SetPlacement(const WINDOWPLACEMENT& placement);
  bool EnsureMinimumSize();
  // A memory DC of the client size (transparent background mode); paint
  // into it, then EndBufferedPaint copies it to `windowDc` and frees it.
  HDC BeginBufferedPaint(HDC windowDc);
  void EndBufferedPaint(HDC windowDc);
  // For a modeless dialog only: sends the registered modeless message
  // (w = active, l = this dialog) to the dialog's root owner.
  void NotifyModelessActive(bool active);

  HWND GetHwnd() const { return m_hwnd; }
  // Forgets the window without destroying it (a wrapped window outlives us).
  void DetachHwnd() { m_hwnd = nullptr; }
  VelApp* GetApplication() const { return m_app; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetClientWidth() const { return m_clientWidth; }
  int GetClientHeight() const { return m_clientHeight; }

 protected:
  // The handling shared by window and dialog procedures; false when the
  // message is none of the object's.
  bool Dispatch(UINT message, WPARAM w, LPARAM l, LRESULT& result);
  // Binds the object to a window (user data) and reads its rectangles.
  void Bind(HWND window);

  HWND m_hwnd = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_x = 0;
  int m_y = 0;
  int m_clientWidth = 0;
  int m_clientHeight = 0;
  int m_moveX = 0;
  int m_moveY = 0;
  HDC m_memoryDc = nullptr;
  HBITMAP m_memoryBitmap = nullptr;
  HGDIOBJ m_replacedBitmap = nullptr;
  VelApp* m_app = nullptr;
  WNDPROC m_previousProc;
};

// Registers a framework window class; raises VelError "Window Class
// Registration Error: The Window Class %s cannot be registered" on failure.
void VelRegisterWindowClass(const WNDCLASSEXW& windowClass);
// Registers "VelFrameWindow" and "VelChildWindow" with VelWinBase::WindowProc
// (arrow cursor, no background) unless they are registered already.
void VelRegisterFrameworkClasses(HINSTANCE instance);
