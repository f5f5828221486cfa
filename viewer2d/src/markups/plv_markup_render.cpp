// PlvMarkupBase on screen: the markup with its picked frame, the editing
// decorations, the metafile of the markup and the extra-text tooltip.
#include "platform/gdiplus/metafile.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/markups/plv_markup_base.h"
#include "viewer2d/src/painting/plv_reference_dc.h"

namespace plover {

// Draw runs before the visible flag is looked at here, so a hidden markup still reaches its kind;
// the test below only holds back the frame. The frame comes second to lie on top of the markup.
HRESULT PlvMarkupBase::Render() {
  if (!HasDocument()) return kPlvNotReady;
  return ks::Guarded([&] {
    CPlover* control = LiveControl();
    Draw(nullptr);
    Gdiplus::Graphics* g = control->GetGraphics();
    if (!picked_ || !visible_ || !g || !bounds_) return S_OK;
    // 1.2 window pixels at any zoom, 1 mm outside the bounds.
    Gdiplus::Pen frame(Gdiplus::Color(0xFF000000u), 1.2f / control->Camera().Dpm());
    frame.SetDashStyle(Gdiplus::DashStyleDash);
    // The surface is drawn in page millimetres: bounds from 10 to 30 give a frame starting at 9
    // with width 22, thus ending at 31. The pen width is divided by the camera's scale for the
    // same reason.
    const float x = bounds_->MinX(), y = bounds_->MinY();
    g->DrawRectangle(&frame, x - 1, y - 1, bounds_->MaxX() - x + 2, bounds_->MaxY() - y + 2);
    return S_OK;
  });
}

HRESULT PlvMarkupBase::RenderEdit() {
  if (!HasDocument()) return kPlvNotReady;
  return ks::Guarded([&] {
    DrawEditDecorations();
    return S_OK;
  });
}

// Past the pointer check, S_OK with a null handle means that no picture could be made, so a caller
// has to look at the handle as well as the result.
HRESULT PlvMarkupBase::GetMetafile(HENHMETAFILE* metafile) {
  if (!metafile) return E_POINTER;
  *metafile = nullptr;
  CPlover* control = LiveControl();
  if (!bound_ || !control) return S_OK;
  return ks::Guarded([&] {
    if (!bounds_) UpdateBounds();
    PlvReferenceDc reference(*control);
    if (!reference.Get()) return S_OK;
    Gdiplus::Metafile picture(reference.Get(), Gdiplus::EmfTypeEmfPlusDual);
    if (picture.GetLastStatus() != Gdiplus::Ok) return S_OK;
    {
      // The inner block matters: GDI+ ends the recording when the Graphics is destroyed, and the
      // handle can be taken only after that.
      Gdiplus::Graphics g(&picture);
      Draw(&g);
    }
    // GetHENHMETAFILE detaches the handle from the Metafile object, so it outlives picture and the
    // caller has to free it with DeleteEnhMetaFile.
    if (picture.GetLastStatus() == Gdiplus::Ok) *metafile = picture.GetHENHMETAFILE();
    return S_OK;
  });
}

// ---- the extra-text tooltip

std::u16string PlvMarkupBase::TooltipText(const std::u16string& text) {
  // 1023 characters pass unchanged; 1024 become the first 1023 plus the five of the mark, 1028 in
  // all.
  if (text.size() <= kMaxTooltipText) return text;
  return text.substr(0, kMaxTooltipText) + u"(...)";
}

// The tooltip control finds a tool by its hwnd and uId together. Adding, tracking and deleting all
// build their info here so that the pair stays the same. TTF_TRACK leaves placing and showing to
// ShowXText.
TTTOOLINFOW PlvMarkupBase::ToolInfo(LPWSTR text) const {
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_TRACK | TTF_CENTERTIP;
  if (CPlover* control = LiveControl()) control->GetWinHandle(&info.hwnd);
  info.uId = static_cast<UINT_PTR>(id_);
  info.lpszText = text;
  return info;
}

void PlvMarkupBase::DestroyTooltip() {
  if (!tooltip_) return;
  TTTOOLINFOW info = ToolInfo(nullptr);
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  DestroyWindow(tooltip_);
  // The null handle is what lets ShowXText build a new tooltip later.
  tooltip_ = nullptr;
}

void PlvMarkupBase::CreateTooltip() {
  DestroyTooltip();
  CPlover* control = LiveControl();
  if (!control) return;
  HWND owner = nullptr;
  control->GetWinHandle(&owner);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                             nullptr);
  // After a failed creation the handle is null again, so the next ShowXText tries once more.
  if (!tooltip_) return;
  SetWindowPos(tooltip_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The tooltip reads the text when the tool is added and keeps its copy.
  tooltipText_ = TooltipText(extraText_);
  TTTOOLINFOW info = ToolInfo(tooltipText_.data());
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  // Setting a maximum width also makes the control break long text into several lines.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, kTooltipWidth);
}

// The tooltip window is made on first use, and only for a bound markup that has extra text.
HRESULT PlvMarkupBase::ShowXText(VARIANT_BOOL show) {
  CPlover* control = LiveControl();
  if (!control) return S_OK;
  return ks::Guarded([&] {
    if (!tooltip_ && bound_ && !extraText_.empty()) CreateTooltip();
    if (!tooltip_ || extraText_.empty()) return S_OK;
    // The anchor goes from page millimetres to client pixels through the camera, then to screen
    // pixels through ClientToScreen, because TTM_TRACKPOSITION expects screen coordinates.
    const Gdiplus::PointF w = control->Camera().PaperToScreen(TooltipAnchor());
    POINT at{static_cast<LONG>(w.X), static_cast<LONG>(w.Y)};
    HWND owner = nullptr;
    control->GetWinHandle(&owner);
    if (owner) ClientToScreen(owner, &at);
    // The WORD casts keep the low 16 bits, which preserves the sign of positions left of or above
    // the primary monitor: -100 travels as 0xFF9C. The position is sent before activation so that
    // the tip does not appear at its former place.
    SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    TTTOOLINFOW info = ToolInfo(nullptr);
    SendMessageW(tooltip_, TTM_TRACKACTIVATE, show == VARIANT_TRUE ? TRUE : FALSE, reinterpret_cast<LPARAM>(&info));
    return S_OK;
  });
}

}  // namespace plover
