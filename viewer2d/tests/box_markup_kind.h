// BoxMarkup: the smallest markup kind, for the tests and benchmarks of the
// markup base and the page: a rectangle (page millimetres) that fills its
// box, hits inside it, is defined once it has a size and writes its corner
// and size as two ks:PT children.
#pragma once

#include <optional>
#include <vector>

#include "platform/com/comobject.h"
#include "testing/fake_unknown.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/markups/plv_markup_base.h"
#include "viewer2d/src/markups/plv_markup_elements.h"

namespace plover_test {

// Its IDispatch stands where a kind's automation face would.
class BoxMarkup final
    : public ks::ComObject<BoxMarkup, ks::testing::NoDispatch<IDispatch>, plover::PlvMarkupBase> {
 public:
  BoxMarkup() { SetKindName(u"BoxMarkup"); }
  BoxMarkup(float x, float y, float w, float h) : x_(x), y_(y), w_(w), h_(h) { SetKindName(u"BoxMarkup"); }

  bool ResetCreation() override { return w_ <= 0; }
  bool OnPointerMove(Gdiplus::PointF p) override {
    pointer_ = p;
    return IsDefined();
  }
  bool OnLeftDown(Gdiplus::PointF p) override {
    if (completesOnPress) return IsDefined();
    x_ = p.X, y_ = p.Y;
    return false;
  }
  bool OnLeftUp(Gdiplus::PointF p) override {
    w_ = p.X - x_, h_ = p.Y - y_;
    return IsDefined();
  }
  bool OnDoubleClickAt(Gdiplus::PointF) override { return editsOnDoubleClick; }
  bool IsDefined() override { return w_ > 0 && h_ > 0; }
  bool BeginEdit() override { return true; }
  bool EndEdit() override { return true; }
  bool OnKey(LONG c) override {
    lastKey = c;
    return true;
  }
  int HandleAtWindowPoint(int x, int y) override {
    plover::CPlover* control = LiveControl();
    if (!control) return -1;
    return HitTest(control->Camera().ScreenToPaper({static_cast<float>(x), static_cast<float>(y)})) ? 1000 : -1;
  }
  bool HitTest(Gdiplus::PointF p) override {
    return Visible() && p.X >= x_ && p.X <= x_ + w_ && p.Y >= y_ && p.Y <= y_ + h_;
  }
  void Draw(Gdiplus::Graphics* surface) override {
    plover::CPlover* control = LiveControl();
    Gdiplus::Graphics* g = surface ? surface : control ? control->GetGraphics() : nullptr;
    if (!g || !Visible()) return;
    ++draws;
    Gdiplus::SolidBrush fill{Gdiplus::Color(fillArgb)};
    g->FillRectangle(&fill, x_, y_, w_, h_);
  }
  void DrawEditDecorations() override { ++decorations; }
  void MoveToPoint(Gdiplus::PointF p) override {
    x_ = p.X, y_ = p.Y;
    UpdateBounds();
  }
  void MoveByOffset(float dx, float dy) override {
    x_ += dx, y_ += dy;
    UpdateBounds();
  }
  void WriteKindXml(VelXmlSerializer& out) override {
    plover::PlvWritePoint(out, {x_, y_});
    plover::PlvWritePoint(out, {w_, h_});
  }
  bool ReadKindXml(IKsXmlNode* element, IPlvContext*) override {
    editableWhileReading = Editable();
    std::vector<Gdiplus::PointF> points;
    for (ks::ComPtr<IKsXmlNode> child = plover::PlvFirstChild(element); child;
         child = plover::PlvNextSibling(child.Get()))
      if (plover::PlvLocalName(child.Get()) == u"PT")
        if (std::optional<Gdiplus::PointF> p = plover::PlvReadPoint(child.Get())) points.push_back(*p);
    if (points.size() < 2) return false;
    const Gdiplus::PointF* c = &points[0];
    const Gdiplus::PointF* s = &points[1];
    x_ = c->X, y_ = c->Y, w_ = s->X, h_ = s->Y;
    return IsDefined();
  }
  void UpdateBounds() override {
    if (plover::PlvBoundBox2D* b = Bounds()) b->Set(x_, y_, x_ + w_, y_ + h_);
  }
  void DrawHandles() override {}
  Gdiplus::PointF TooltipAnchor() override { return {x_ + w_, y_}; }

  float X() const { return x_; }
  float Y() const { return y_; }
  float W() const { return w_; }
  float H() const { return h_; }

  int draws = 0;
  int decorations = 0;
  LONG lastKey = 0;
  bool editableWhileReading = true;
  // A defined box answers a left press "complete" at once.
  bool completesOnPress = false;
  // A double click on the box asks to start editing it.
  bool editsOnDoubleClick = false;
  uint32_t fillArgb = 0xFF0000FFu;

 private:
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

}  // namespace plover_test
