// PlvLineMarkup: the markup of a straight line, an open or closed polyline
// or a cardinal spline through points ("LineMarkup"). The user places the
// first and second point with the mouse, adds further vertices with clicks
// and ends with a right click, a double click or Escape; a complete line's
// vertices are dragged by their handles and a single line by its body.
//
//   ks::ComPtr<IDispatch> made = PlvCreateMarkup(control, u"line");
//   line->put_type(1);                       // a polyline
//   line->OnLMouseDown(x, y, &complete) ...  // window pixels, through IPlvMarkup
//
// States: -1 created, 0 placing the first point, 1 placing the second, 2
// appending vertices, 10 complete, 11 and 12 dragging the first and second
// point, 13 a further vertex, 14 moving the whole (single) line. Geometry
// is page millimetres.
#pragma once

#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/src/markups/plv_markup_base.h"

namespace plover {

class PlvLineMarkup final
    : public ks::ComObject<PlvLineMarkup, ks::Dual<IPlvLineMarkup, PlvLineMarkup>, PlvMarkupBase> {
 public:
  // The point buffer's size at the first frame.
  static constexpr int kInitialBuffer = 4095;
  static constexpr float kPointsPerMillimetre = 2.8346457f;
  static constexpr uint32_t kInitialFill = 0xA02022FFu;

  PlvLineMarkup();

  // IPlvLineMarkup
  HRESULT STDMETHODCALLTYPE get_ID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_Width(float* width) override;
  HRESULT STDMETHODCALLTYPE put_Width(float width) override;
  HRESULT STDMETHODCALLTYPE get_WidthPt(float* points) override;
  HRESULT STDMETHODCALLTYPE put_WidthPt(float points) override;
  HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_Color(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_StartCap(PlvLineCapStyle* cap) override;
  HRESULT STDMETHODCALLTYPE get_EndCap(PlvLineCapStyle* cap) override;
  HRESULT STDMETHODCALLTYPE put_StartCap(PlvLineCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE put_EndCap(PlvLineCapStyle cap) override;
  HRESULT STDMETHODCALLTYPE put_type(LONG type) override;
  HRESULT STDMETHODCALLTYPE get_type(LONG* type) override;
  HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE SetStartPos(float x, float y) override;
  HRESULT STDMETHODCALLTYPE SetEndPos(float x, float y) override;
  HRESULT STDMETHODCALLTYPE ClosePolyline(VARIANT_BOOL closed) override;
  HRESULT STDMETHODCALLTYPE CanFillColor(VARIANT_BOOL* flag) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundColor(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundColor(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_BackgroundTransparency(float* transparency) override;
  HRESULT STDMETHODCALLTYPE put_BackgroundTransparency(float transparency) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;

  // The kind's operations of the markup base.
  bool ResetCreation() override;
  bool OnPointerMove(Gdiplus::PointF p) override;
  bool OnLeftDown(Gdiplus::PointF p) override;
  bool OnLeftUp(Gdiplus::PointF p) override;
  bool OnRightUp(Gdiplus::PointF p) override;
  bool IsDefined() override { return firstSet_ && secondSet_; }
  bool BeginEdit() override;
  bool EndEdit() override;
  bool OnKey(LONG c) override;
  bool OnDoubleClickAt(Gdiplus::PointF p) override { return OnRightUp(p); }
  int HandleAtWindowPoint(int x, int y) override;
  bool HitTest(Gdiplus::PointF p) override;
  void Draw(Gdiplus::Graphics* surface) override;
  void DrawEditDecorations() override;
  void MoveToPoint(Gdiplus::PointF p) override;
  void MoveByOffset(float dx, float dy) override;
  void WriteKindXml(VelXmlSerializer& out) override;
  bool ReadKindXml(IKsXmlNode* element, IPlvContext* ctx) override;
  void UpdateBounds() override;
  void DrawHandles() override;
  Gdiplus::PointF TooltipAnchor() override;

  // What the tests read.
  int State() const { return state_; }
  bool VertexListInUse() const { return useVertices_; }
  const std::vector<Gdiplus::PointF>& FurtherVertices() const { return vertices_; }
  Gdiplus::PointF First() const { return p0_; }
  Gdiplus::PointF Second() const { return p1_; }
  const Gdiplus::Pen& LinePen() const { return pen_; }
  int BufferCapacity() const { return static_cast<int>(buffer_.size()); }

 private:
  // Both components within half a snap step.
  bool Near(Gdiplus::PointF a, Gdiplus::PointF b) const;
  // The cap on both pens: an arrow of `arrowSize` pen widths, else the
  // platform's cap of that number.
  void ApplyCap(PlvLineCapStyle cap, bool start, float arrowSize);
  // 4 pen widths under 2 mm, else 2.5.
  float CapSizeRule() const { return pen_.GetWidth() < 2 ? 4.0f : 2.5f; }
  void SetPenWidth(float width);
  void ReapplyArrows(float arrowSize);
  // Fills the point buffer from the drawn points and vertices (the
  // rubber-band and dragged vertex included); the count filled.
  int FillBuffer();
  // Appends the pointer as a vertex unless it is near the last one.
  void AppendPointer();
  bool Finish(Gdiplus::PointF p);

  LONG lineType_ = 0;
  Gdiplus::PointF p0_{0, 0}, p1_{0, 0};
  bool firstSet_ = false, secondSet_ = false;
  int state_ = -1;
  float width_ = 1.0f;
  PlvLineCapStyle startCap_ = PlvLineCapNoCap, endCap_ = PlvLineCapNoCap;
  std::vector<Gdiplus::PointF> vertices_;
  bool useVertices_ = false;
  int vertexCount_ = 0;
  bool closed_ = false;
  bool fillVisible_ = false;
  Gdiplus::SolidBrush fill_{Gdiplus::Color(kInitialFill)};
  Gdiplus::PointF edited0_{0, 0}, edited1_{0, 0};
  Gdiplus::PointF drawn0_{0, 0}, drawn1_{0, 0};
  int activeHandle_ = -1;
  Gdiplus::PointF dragOrigin_{0, 0};
  Gdiplus::Pen pen_{Gdiplus::Color(0xFFFF0000u), 1.0f};
  std::vector<Gdiplus::PointF> buffer_;
  Gdiplus::PointF lastAppended_{0, 0};
};

const ks::DispatchTable& KsDispatchTableOf(PlvLineMarkup*);

}  // namespace plover
