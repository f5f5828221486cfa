// PlvShapeMarkup: a closed shape between two corners ("ShapeMarkup") on the
// framed-box layer: a rectangle, ellipse, rounded rectangle or irregular
// outline, with a border, a background and a text drawn inside it. It is
// made by pressing at one corner and releasing at the other, or by a click
// and then a press and release at the other corner; a complete shape is
// moved, resized and turned by its box handles. Scripts reach it through a
// dispatch of its own (plv_shape_dispatch.cpp): a fixed table of names,
// each property also known by its accessor names, and a switch that
// converts the arguments.
//
//   ks::ComPtr<IDispatch> made = PlvCreateMarkup(control, u"shape");
//   shape->put_type(1);
//   shape->OnLMouseDown(x0, y0, &c);  shape->OnLMouseUp(x1, y1, &c);
//
// The cloud and the callouts are the module's pictures (plv_shape_artwork.h)
// with their red areas drawn in the background colour and their black lines
// in the border colour (each left out when hidden); the stamps are pictures
// drawn as they are, from the stamps module of the markup's language when
// it has one ("PlvStamps.dll", utility/vel_resource_dll.h), else the
// module's own. A stamp loads its picture when first drawn and again after
// its type or language changes.
//
// States: -1 created, 0 waiting for the first corner, 1 the first corner
// placed, 10 complete, 12 dragging a box handle, 13 moving.
#pragma once

#include <memory>
#include <string>

#include "platform/com/comobject.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/text.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/src/markups/plv_box_markup.h"

namespace plover {

class PlvShapeMarkup final : public ks::ComObject<PlvShapeMarkup, IPlvShapeMarkup, PlvBoxMarkup> {
 public:
  static constexpr uint32_t kInitialBorder = 0xFFFF2200u;
  static constexpr uint32_t kInitialBackground = 0xA02022FFu;
  static constexpr uint32_t kInitialText = 0xFFFF2200u;
  static constexpr short kBuiltInLanguage = 1033;
  // The colours of the artwork that take the background and the border.
  static constexpr uint32_t kArtworkArea = 0xFFFF0000u;
  static constexpr uint32_t kArtworkLine = 0xFF000000u;

  PlvShapeMarkup();
  ~PlvShapeMarkup() override;

  // IDispatch: the shape's own table of names (plv_shape_dispatch.cpp).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

  // IPlvShapeMarkup
  HRESULT STDMETHODCALLTYPE get_ID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_type(int type) override;
  HRESULT STDMETHODCALLTYPE get_type(int* type) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidth(float width) override;
  HRESULT STDMETHODCALLTYPE get_BorderWidth(float* width) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidthPt(float points) override;
  HRESULT STDMETHODCALLTYPE get_BorderWidthPt(float* points) override;
  HRESULT STDMETHODCALLTYPE get_BorderColor(LONG* color) override;
  HRESULT STDMETHODCALLTYPE put_BorderColor(LONG color) override;
  HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_BorderTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_BorderTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundColor(LONG* color) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundColor(LONG color) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_TextColor(LONG* color) override;
  HRESULT STDMETHODCALLTYPE put_TextColor(LONG color) override;
  HRESULT STDMETHODCALLTYPE put_TextTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_TextTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE get_TextVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_TextVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE SetText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetFont(BSTR face, LONG size, LONG style, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, LONG* size, LONG* style) override;
  HRESULT STDMETHODCALLTYPE SetLangID(short langID) override;
  HRESULT STDMETHODCALLTYPE GetLangID(short* langID) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;

  // The kind's operations of the markup base.
  bool ResetCreation() override;
  bool OnPointerMove(Gdiplus::PointF p) override;
  bool OnLeftDown(Gdiplus::PointF p) override;
  bool OnLeftUp(Gdiplus::PointF p) override;
  bool IsDefined() override { return firstSet_ && secondSet_; }
  bool BeginEdit() override;
  bool EndEdit() override { return state_ >= 10; }
  bool OnKey(LONG) override { return false; }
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
  int Type() const { return type_; }
  Gdiplus::PointF First() const { return first_; }
  Gdiplus::PointF Second() const { return second_; }
  bool HasText() const { return hasText_; }
  const Gdiplus::Font* TextFont() const { return font_.get(); }
  const Gdiplus::Pen& BorderPen() const { return borderPen_; }
  const Gdiplus::SolidBrush& Background() const { return background_; }
  // What red and black become in the artwork: the background, the border,
  // the background's shadow and the border's shadow.
  Gdiplus::ARGB BackgroundTarget() const { return backgroundRemap_.newColor.GetValue(); }
  Gdiplus::ARGB BorderTarget() const { return borderRemap_.newColor.GetValue(); }
  Gdiplus::ARGB BackgroundShadowTarget() const { return backgroundShadowRemap_.newColor.GetValue(); }
  Gdiplus::ARGB BorderShadowTarget() const { return borderShadowRemap_.newColor.GetValue(); }
  // Whether the stamp drawn last came from the language's stamps module.
  bool HasOwnStamp() const { return stamp_ != nullptr; }

 private:
  bool Near(Gdiplus::PointF a, Gdiplus::PointF b) const;
  bool Complete();
  void SetBorderWidth(float width);
  // The rectangle drawn: the preview while the corners are placed.
  Gdiplus::RectF ShapeRectangle();
  void DrawFigure(Gdiplus::Graphics* g, const Gdiplus::RectF& r, bool shadows, bool drawingMode);
  void DrawShapeText(Gdiplus::Graphics* g, const Gdiplus::RectF& r);
  // The cloud's or a callout's picture recoloured, for the shape or its shadow.
  void DrawArtwork(Gdiplus::Graphics* g, const Gdiplus::RectF& r, bool shadow);
  void DrawStamp(Gdiplus::Graphics* g, const Gdiplus::RectF& r);
  // The next stamp drawing loads its picture again.
  void ForgetStamp();
  void Shift(float dx, float dy);

  Gdiplus::PointF first_{0, 0}, second_{0, 0};
  bool firstSet_ = false, secondSet_ = false;
  int state_ = -1;
  int type_ = 0;
  std::u16string text_;
  bool hasText_ = false;
  bool textVisible_ = true;
  short language_ = kBuiltInLanguage;
  Gdiplus::StringFormat format_{Gdiplus::StringFormatFlagsLineLimit | Gdiplus::StringFormatFlagsMeasureTrailingSpaces};
  std::unique_ptr<Gdiplus::Font> font_;
  Gdiplus::SolidBrush textBrush_{Gdiplus::Color(kInitialText)};
  std::u16string faceName_;
  Gdiplus::PointF preview0_{0, 0}, preview1_{0, 0};
  Gdiplus::PointF grabOffset_{0, 0};
  Gdiplus::Pen borderPen_{Gdiplus::Color(kInitialBorder), 1.0f};
  Gdiplus::SolidBrush background_{Gdiplus::Color(kInitialBackground)};
  bool borderVisible_ = true;
  bool backgroundVisible_ = true;
  Gdiplus::ColorMap backgroundRemap_{Gdiplus::Color(kArtworkArea), Gdiplus::Color(kInitialBackground)};
  Gdiplus::ColorMap borderRemap_{Gdiplus::Color(kArtworkLine), Gdiplus::Color(kInitialBorder)};
  Gdiplus::ColorMap backgroundShadowRemap_{Gdiplus::Color(kArtworkArea), shadowBrush_.GetColor()};
  Gdiplus::ColorMap borderShadowRemap_{Gdiplus::Color(kArtworkLine), shadowPen_.GetColor()};
  // The stamp's picture from the language's stamps module; none when the
  // module's own is drawn.
  std::unique_ptr<Gdiplus::Metafile> stamp_;
  bool stampLoaded_ = false;
  bool holdsArtwork_ = false;
};

}  // namespace plover
