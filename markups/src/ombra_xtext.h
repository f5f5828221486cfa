// Ombra_XText: a markup's extra text, shown in a tracking balloon tooltip
// (a "tooltips_class32" child of the control's window) when the pointer
// rests on the markup or when the user asks for it. One per markup that has
// an extra text, owned by the markup. Texts of 1024 characters or more are
// shown as their first 1023 and "(...)".
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/ui/window_types.h"

namespace ombra {

class Ombra_XText {
 public:
  static constexpr size_t kShownLimit = 1024;
  static constexpr int kMaxTipWidth = 240;

  Ombra_XText(HWND parent, ks::wstring_view text);
  virtual ~Ombra_XText();
  Ombra_XText(const Ombra_XText&) = delete;
  Ombra_XText& operator=(const Ombra_XText&) = delete;

  void SetText(ks::wstring_view text);
  BSTR GetText() const;
  const ks::wstring& Text() const { return text_; }
  // The anchor is in the parent's client coordinates.
  bool ShowAt(int x, int y);
  void Hide() { Show(false); }
  void Show(bool show);
  // The balloon is a window of its own: nothing to draw.
  void Draw() {}
  bool IsShown() const { return shown_; }
  HWND Tooltip() const { return tooltip_; }
  int ToolId() const { return toolId_; }
  // The text the balloon shows.
  static ks::wstring DisplayForm(ks::wstring_view text);

 private:
  bool CreateTip(const ks::wstring& display);
  void DestroyTip();

  bool shown_ = false;
  HWND parent_;
  int toolId_;
  HWND tooltip_ = nullptr;
  ks::wstring text_;
  ks::wstring display_;  // kept alive for the tool description
  int anchorX_ = 0;
  int anchorY_ = 0;
};

}  // namespace ombra
