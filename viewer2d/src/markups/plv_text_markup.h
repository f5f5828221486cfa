// PlvTextMarkup: a note of text placed on a page ("TextMarkup"), on the
// framed-box layer: the user clicks where it goes, types (Enter or a click
// ends typing) and then moves, resizes and turns it by its box handles.
// While auto-size is on the box is the measured extent of the text, laid
// out from its top left; after a handle drag or reading a file the box is
// fixed and the text centred in it. With screen space on, the position is
// read as fractions of the window and the note keeps its size in pixels.
//
//   ks::ComPtr<IDispatch> made = PlvCreateMarkup(control, u"textbox");
//   text->OnLMouseUp(x, y, &complete);  text->OnChar('a', &complete);  ...
//
// States: -1 created, 1 waiting for placement, 2 following the pointer,
// 3 typing (the text ends in the caret "|"), 10 complete, 12 dragging a box
// handle, 13 moving. Geometry is page millimetres.
#pragma once

#include <memory>
#include <string>

#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/gdiplus/text.h"
#include "viewer2d/iplv_text_markup.h"
#include "viewer2d/src/markups/plv_box_markup.h"

namespace plover {

class PlvTextMarkup final
    : public ks::ComObject<PlvTextMarkup, ks::Dual<IPlvTextMarkup, PlvTextMarkup>, PlvBoxMarkup> {
 public:
  static constexpr uint32_t kInitialText = 0xFFFF0000u;
  static constexpr uint32_t kInitialBackground = 0x60FBFBC0u;
  static constexpr uint32_t kInitialBorder = 0xE0ABAB60u;

  PlvTextMarkup();

  // IPlvTextMarkup
  HRESULT STDMETHODCALLTYPE get_ID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_PositionX(float* x) override;
  HRESULT STDMETHODCALLTYPE get_PositionY(float* y) override;
  HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_Color(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundColor(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundColor(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_BorderColor(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_BorderColor(ULONG color) override;
  HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidth(float width) override;
  HRESULT STDMETHODCALLTYPE get_BorderWidth(float* width) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidthPt(float points) override;
  HRESULT STDMETHODCALLTYPE get_BorderWidthPt(float* points) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_BorderTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_BorderTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE SetAutoCompleteText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetPosition(float x, float y) override;
  HRESULT STDMETHODCALLTYPE SetFont(BSTR face, float size, LONG style, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, LONG* size, LONG* style) override;
  HRESULT STDMETHODCALLTYPE put_TextTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_TextTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_ScreenSpace(VARIANT_BOOL on) override;
  HRESULT STDMETHODCALLTYPE get_ScreenSpace(VARIANT_BOOL* on) override;

  // The kind's operations of the markup base.
  bool ResetCreation() override;
  bool OnPointerMove(Gdiplus::PointF p) override;
  bool OnLeftDown(Gdiplus::PointF p) override;
  bool OnLeftUp(Gdiplus::PointF p) override;
  bool IsDefined() override { return positionSet_ && textSet_; }
  bool BeginEdit() override;
  bool EndEdit() override { return state_ >= 10; }
  bool OnKey(LONG c) override;
  void AfterInit() override;
  int HandleAtWindowPoint(int x, int y) override { return BoxHandleAt(x, y); }
  bool HitTest(Gdiplus::PointF p) override;
  void Draw(Gdiplus::Graphics* surface) override;
  void DrawEditDecorations() override;
  void MoveToPoint(Gdiplus::PointF p) override;
  void MoveByOffset(float dx, float dy) override;
  void GrowBy(float dw, float dh) override;
  void WriteKindXml(VelXmlSerializer& out) override;
  bool ReadKindXml(IKsXmlNode* element, IPlvContext* ctx) override;
  void UpdateBounds() override;
  void DrawHandles() override { DrawBoxHandles(); }
  Gdiplus::PointF TooltipAnchor() override;

  // What the tests read.
  int State() const { return state_; }
  const std::u16string& Text() const { return text_; }
  Gdiplus::PointF Position() const { return position_; }
  bool AutoSize() const { return autoSize_; }
  bool TextVisible() const { return textVisible_; }
  const Gdiplus::Font* TextFont() const { return font_.get(); }
  const Gdiplus::StringFormat& Format() const { return format_; }
  const std::u16string& FaceName() const { return faceName_; }
  const Gdiplus::Pen& BorderPen() const { return borderPen_; }

 private:
  // The layout rectangle of the text on the surface being drawn.
  Gdiplus::RectF TextRectangle() const;
  void DrawText(Gdiplus::Graphics* g, const Gdiplus::RectF& at, const Gdiplus::Brush* brush);
  void SetBorderWidth(float width);
  void Shift(float dx, float dy);

  Gdiplus::PointF position_{0, 0};
  bool positionSet_ = false;
  std::u16string text_ = u"Enter Text Here";
  bool textSet_ = false;
  bool textVisible_ = true;
  bool autoSize_ = true;
  int state_ = -1;
  bool borderVisible_ = false;
  bool backgroundVisible_ = false;
  bool screenSpace_ = false;
  Gdiplus::PointF placement_{0, 0};
  Gdiplus::PointF dragOffset_{0, 0};
  Gdiplus::StringFormat format_{Gdiplus::StringFormatFlagsLineLimit | Gdiplus::StringFormatFlagsMeasureTrailingSpaces};
  std::unique_ptr<Gdiplus::Font> font_;
  Gdiplus::SolidBrush textBrush_{Gdiplus::Color(kInitialText)};
  Gdiplus::SolidBrush background_{Gdiplus::Color(kInitialBackground)};
  Gdiplus::Pen borderPen_{Gdiplus::Color(kInitialBorder), 1.0f};
  std::u16string faceName_;
};

const ks::DispatchTable& KsDispatchTableOf(PlvTextMarkup*);

}  // namespace plover
