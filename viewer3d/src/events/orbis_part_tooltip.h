// OrbisPartTooltip: the tooltip that names the part under the resting
// pointer of the 3D control (a "tooltips_class32" window owned by the
// control's window, one tool over its client area).
//
// The control owns one, implements OrbisPartTooltipHost and routes two of
// its timers here (its timer base + kHoverOffset and + kShowOffset):
//
//   tooltip_.SetEnabled(true);                   // "parttooltips:on": creates the window once
//   case WM_MOUSEMOVE: tooltip_.OnMouseMove();   // after storing the position
//   case WM_SIZE:      tooltip_.Update();
//   case WM_TIMER:     if (id == base + kHoverOffset) tooltip_.HoverStep(); ...
//
// The hover step runs when the pointer has rested kHoverDelayMs after a
// move: it picks the part's name through the host and, for a name, arms the
// show step, which activates the tip kShowDelayMs later if the pointer is
// still where it was.
#pragma once

#include <array>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace orbis3d {

class OrbisPartTooltipHost {
 public:
  // The control's window: the tooltip's owner and its one tool.
  virtual HWND TooltipOwner() = 0;
  // The base of the control's timer ids.
  virtual UINT_PTR TimerBase() = 0;
  // Where the last mouse move left the pointer, in client pixels.
  virtual POINT LastMousePosition() = 0;
  // A mouse button or modifier key is down, or a drag, a markup edit, a
  // tool or a picking type is active.
  virtual bool PointerBusy() = 0;
  // The view still spins from the last drag.
  virtual bool Spinning() = 0;
  // The name of the part at (x, y), in renderer pixels from the lower left
  // corner; empty when nothing is hit or there is no renderer.
  virtual ks::wstring PickPartName(int x, int y) = 0;

 protected:
  ~OrbisPartTooltipHost() = default;
};

class OrbisPartTooltip {
 public:
  static constexpr UINT_PTR kHoverOffset = 9500;
  static constexpr UINT_PTR kShowOffset = 9700;
  static constexpr UINT kHoverDelayMs = 700;
  static constexpr UINT kShowDelayMs = 1300;
  static constexpr UINT kInitialDelayMs = 1300;
  static constexpr UINT kAutoPopDelayMs = 53392;
  static constexpr size_t kMaxName = 50;
  static constexpr WCHAR kFirstText[] = u"Kestrane";

  explicit OrbisPartTooltip(OrbisPartTooltipHost& host);
  ~OrbisPartTooltip();
  OrbisPartTooltip(const OrbisPartTooltip&) = delete;
  OrbisPartTooltip& operator=(const OrbisPartTooltip&) = delete;

  // The "parttooltips" switch; turning it on creates the tooltip.
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  // Creates the tooltip window once (later calls do nothing); false when
  // the control has no window or the tooltip cannot be made.
  bool Create();
  // Removes the tool and destroys the window (shut-down).
  void Destroy();
  // The tool takes the current text and client rectangle.
  void Update();
  // The pointer moved: the hover step starts over; while the pointer is
  // busy the tip is put away, otherwise the hover step is armed.
  void OnMouseMove();
  // Arms the hover step (tests arm it directly).
  void ArmHover(UINT delayMs = kHoverDelayMs);
  // The two timer steps.
  void HoverStep();
  void ShowStep();
  void Deactivate();

  HWND Window() const { return window_; }
  const WCHAR* Text() const { return text_.data(); }
  bool Shown() const { return shown_; }

 private:
  bool PointerStill();
  void KillStep(UINT_PTR offset);

  OrbisPartTooltipHost& host_;
  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  bool enabled_ = false;
  bool shown_ = false;
  std::array<WCHAR, kMaxName + 1> text_{};
};

}  // namespace orbis3d
