/*
 * Places, edits, draws and stores a line of type 0 (single), 1 (polyline) or 2 (spline). The state
 * drives it: 0 and 1 wait for the first and second point, 2 collects vertices, 10 is at rest, and
 * 11 to 14 drag the first point, the second, a vertex or the whole line. Pointer moves change
 * working copies, which a release or Finish writes into the real points before the bounds are
 * refreshed. Draw picks between the two sets by state and leaves behind the points the handles are
 * drawn from, so it has to run before DrawHandles.
 */
#include "viewer2d/src/markups/plv_line_markup.h"

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/path.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/markups/plv_markup_elements.h"

namespace plover {

namespace {

constexpr float kLineHandleRadiusPixels = 4.0f;
// Shadow offset in the states other than 10, while the line is being placed or dragged.
constexpr float kLineMovingShadow = 2.5f;
constexpr float kLineHitMargin = 2.0f;
constexpr float kLineHitFlatness = 0.25f;
constexpr float kLineSplineTension = 0.5f;
constexpr Gdiplus::ARGB kLineActiveHandle = 0xFFFF5A00;
constexpr int kLineBufferSpare = 10;

// VARIANT_TRUE is -1, so a C++ bool cannot simply be converted to it.
VARIANT_BOOL LineBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// Null stands for a style without a word; WriteKindXml then leaves out the cap element.
const char16_t* LineCapWord(PlvLineCapStyle cap) {
  switch (cap) {
    case PlvLineCapSquare: return u"square";
    case PlvLineCapCircle: return u"circle";
    case PlvLineCapDiamond: return u"diamond";
    case PlvLineCapArrow: return u"arrow";
    default: return nullptr;
  }
}

// A missing or unknown word gives no cap, so a file with a strange cap still loads.
PlvLineCapStyle LineCapOfWord(std::u16string_view word) {
  if (word == u"arrow") return PlvLineCapArrow;
  if (word == u"square") return PlvLineCapSquare;
  if (word == u"circle") return PlvLineCapCircle;
  if (word == u"diamond") return PlvLineCapDiamond;
  return PlvLineCapNoCap;
}

Gdiplus::PointF LineSum(Gdiplus::PointF a, Gdiplus::PointF d) { return {a.X + d.X, a.Y + d.Y}; }

}  // namespace

// The caps are applied at birth so that both pens agree with the cap members before a setter is
// called.
PlvLineMarkup::PlvLineMarkup() {
  SetKindName(u"LineMarkup");
  ApplyCap(startCap_, true, CapSizeRule());
  ApplyCap(endCap_, false, CapSizeRule());
}

// ---- IPlvLineMarkup

HRESULT PlvLineMarkup::get_ID(LONG* id) {
  if (!id) return E_POINTER;
  *id = Id();
  return S_OK;
}

// The width is kept in millimetres and given out in the control's page unit. An unbound markup
// uses a unit of 1, so it answers in millimetres.
HRESULT PlvLineMarkup::get_Width(float* width) {
  if (!width) return E_POINTER;
  CPlover* control = LiveControl();
  *width = static_cast<float>(width_ / (control ? control->PageUnit() : 1.0));
  return S_OK;
}

HRESULT PlvLineMarkup::put_Width(float width) {
  CPlover* control = LiveControl();
  SetPenWidth(static_cast<float>(width * (control ? control->PageUnit() : 1.0)));
  // Arrows follow the new width but do not get smaller than 2.5: a pen of 1 has arrows of 2.5, a
  // pen of 4 has arrows of 4.
  ReapplyArrows(std::max(pen_.GetWidth(), 2.5f));
  return S_OK;
}

HRESULT PlvLineMarkup::get_WidthPt(float* points) {
  if (!points) return E_POINTER;
  *points = width_ * kPointsPerMillimetre;
  return S_OK;
}

HRESULT PlvLineMarkup::put_WidthPt(float points) {
  SetPenWidth(points / kPointsPerMillimetre);
  ReapplyArrows(CapSizeRule());
  return S_OK;
}

HRESULT PlvLineMarkup::get_Color(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(pen_.GetColor().GetValue());
  return S_OK;
}

HRESULT PlvLineMarkup::put_Color(ULONG color) {
  pen_.SetColor(Gdiplus::Color(PlvArgbOfColorref(color)));
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::get_StartCap(PlvLineCapStyle* cap) {
  if (!cap) return E_POINTER;
  *cap = startCap_;
  return S_OK;
}

HRESULT PlvLineMarkup::get_EndCap(PlvLineCapStyle* cap) {
  if (!cap) return E_POINTER;
  *cap = endCap_;
  return S_OK;
}

HRESULT PlvLineMarkup::put_StartCap(PlvLineCapStyle cap) {
  startCap_ = cap;
  ApplyCap(cap, true, CapSizeRule());
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::put_EndCap(PlvLineCapStyle cap) {
  endCap_ = cap;
  ApplyCap(cap, false, CapSizeRule());
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::put_type(LONG type) {
  lineType_ = type;
  // Polylines and splines are drawn from the vertex buffer, so a type other than 0 turns it on.
  // Type 0 does not turn it off here.
  if (type != 0) useVertices_ = true;
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::get_type(LONG* type) {
  if (!type) return E_POINTER;
  *type = lineType_;
  return S_OK;
}

HRESULT PlvLineMarkup::put_Transparency(float transparency) {
  const Gdiplus::Color c = pen_.GetColor();
  // The colour parts are carried over and the alpha alone changes.
  pen_.SetColor(Gdiplus::Color(PlvAlphaOfTransparency(transparency), c.GetR(), c.GetG(), c.GetB()));
  return S_OK;
}

HRESULT PlvLineMarkup::get_Transparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(pen_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvLineMarkup::SetStartPos(float x, float y) {
  p0_ = {x, y};
  firstSet_ = true;
  // Bounds need both ends, so whichever of SetStartPos and SetEndPos comes second computes them;
  // the two may be called in either order.
  if (secondSet_) UpdateBounds();
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::SetEndPos(float x, float y) {
  p1_ = {x, y};
  secondSet_ = true;
  if (firstSet_) UpdateBounds();
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::ClosePolyline(VARIANT_BOOL closed) {
  closed_ = closed == VARIANT_TRUE;
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::CanFillColor(VARIANT_BOOL* flag) {
  // This matches Draw, which fills nothing but a closed polyline.
  if (!flag) return E_POINTER;
  *flag = LineBool(lineType_ == 1 && closed_);
  return S_OK;
}

HRESULT PlvLineMarkup::get_BackgroundColor(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(fill_.GetColor().GetValue());
  return S_OK;
}

HRESULT PlvLineMarkup::put_BackgroundColor(ULONG color) {
  // The transparency of the fill lives in its alpha byte, so the new colour supplies the lower 24
  // bits only. A fill of 0x80FFFFFF set to red becomes 0x80FF0000.
  const uint32_t rgb = PlvArgbOfColorref(color) & 0x00FFFFFFu;
  fill_.SetColor(Gdiplus::Color((static_cast<uint32_t>(fill_.GetColor().GetAlpha()) << 24) | rgb));
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::get_BackgroundVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = LineBool(fillVisible_);
  return S_OK;
}

HRESULT PlvLineMarkup::put_BackgroundVisible(VARIANT_BOOL visible) {
  fillVisible_ = visible == VARIANT_TRUE;
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::get_BackgroundTransparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(fill_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvLineMarkup::put_BackgroundTransparency(float transparency) {
  const Gdiplus::Color c = fill_.GetColor();
  fill_.SetColor(Gdiplus::Color(PlvAlphaOfTransparency(transparency), c.GetR(), c.GetG(), c.GetB()));
  Touch();
  return S_OK;
}

HRESULT PlvLineMarkup::get_Visible(VARIANT_BOOL* visible) { return GetVisible(visible); }

HRESULT PlvLineMarkup::put_Visible(VARIANT_BOOL visible) {
  SetVisibleQuietly(visible == VARIANT_TRUE);
  Touch();
  return S_OK;
}

// ---- pens and caps

void PlvLineMarkup::SetPenWidth(float width) {
  // The stored width and both pens change together, so that the shadow stays as wide as the line.
  width_ = width;
  pen_.SetWidth(width);
  shadowPen_.SetWidth(width);
}

void PlvLineMarkup::ApplyCap(PlvLineCapStyle cap, bool start, float arrowSize) {
  // The shadow pen gets the same caps as the line pen, so that the shadow has the same ends.
  for (Gdiplus::Pen* pen : {&pen_, &shadowPen_}) {
    if (cap == PlvLineCapArrow) {
      // The arrow cap may be a local object because the pen keeps its own copy of it.
      const Gdiplus::AdjustableArrowCap arrow(arrowSize, arrowSize, TRUE);
      start ? pen->SetCustomStartCap(&arrow) : pen->SetCustomEndCap(&arrow);
    } else {
      // The cast relies on the remaining cap styles having the values of the GDI+ LineCap
      // enumeration.
      const auto platformCap = static_cast<Gdiplus::LineCap>(cap);
      start ? pen->SetStartCap(platformCap) : pen->SetEndCap(platformCap);
    }
  }
}

// Arrows are the one cap built with a size, so after a change of width they are made anew while
// the platform caps are left alone.
void PlvLineMarkup::ReapplyArrows(float arrowSize) {
  if (startCap_ == PlvLineCapArrow) ApplyCap(startCap_, true, arrowSize);
  if (endCap_ == PlvLineCapArrow) ApplyCap(endCap_, false, arrowSize);
}

// ---- creation and editing

bool PlvLineMarkup::Near(Gdiplus::PointF a, Gdiplus::PointF b) const {
  // Two points are near when they differ by less than half a snap step on both axes: with steps of
  // 5, a distance of 2 is near and 2.5 is not. Without a control the steps are 0 and the strict
  // comparison is never true, even for equal points.
  CPlover* control = LiveControl();
  const float sx = control ? control->GetSnapStepX() : 0, sy = control ? control->GetSnapStepY() : 0;
  return std::fabs(a.X - b.X) < sx / 2 && std::fabs(a.Y - b.Y) < sy / 2;
}

// Goes back to waiting for whichever point is missing and returns true. With both points set there
// is nothing left to create, so editing begins and the answer is false.
bool PlvLineMarkup::ResetCreation() {
  if (!firstSet_) {
    state_ = 0;
    return true;
  }
  if (!secondSet_) {
    state_ = 1;
    return true;
  }
  BeginEdit();
  return false;
}

bool PlvLineMarkup::BeginEdit() {
  if (IsDefined()) {
    state_ = 10;
    return true;
  }
  // ResetCreation and BeginEdit call each other. This ends because one of the points is missing
  // here, so IsDefined has to be true whenever both are set.
  ResetCreation();
  return false;
}

bool PlvLineMarkup::EndEdit() {
  // False means there was nothing to end. From the other states the answer is true, but the line
  // comes to rest only if it is defined; an unfinished one keeps its state.
  if (state_ == 10 || state_ == -1) return false;
  if (IsDefined()) {
    UpdateBounds();
    state_ = 10;
  }
  return true;
}

bool PlvLineMarkup::OnPointerMove(Gdiplus::PointF p) {
  const Gdiplus::PointF s = SnapPoint(p);
  switch (state_) {
    case 0:
      edited0_ = s;
      // Until the second point is set it follows the pointer, so the preview starts as a line of
      // almost no length and not at some old position.
      if (!secondSet_) edited1_ = p;
      break;
    case 1:
      edited1_ = s;
      if (!firstSet_) edited0_ = p;
      break;
    case 2:
    case 13:
      pointer_ = s;
      break;
    case 11:
      edited0_ = s;
      break;
    case 12:
      edited1_ = s;
      break;
    case 14: {
      pointer_ = p;
      // The offset is measured from the start of the drag and added to the points as they were
      // then, so the snapping of one move does not add up with that of the next.
      const Gdiplus::PointF d{p.X - dragOrigin_.X, p.Y - dragOrigin_.Y};
      edited0_ = SnapPoint(LineSum(p0_, d));
      edited1_ = SnapPoint(LineSum(p1_, d));
      break;
    }
    default:
      break;
  }
  return false;
}

bool PlvLineMarkup::OnLeftDown(Gdiplus::PointF p) {
  const Gdiplus::PointF s = SnapPoint(p);
  dragOrigin_ = s;
  switch (state_) {
    case 0:
      // The press already places the first point and moves on to state 1, so the release of this
      // same click arrives in OnLeftUp as state 1.
      p0_ = s;
      firstSet_ = true;
      state_ = 1;
      break;
    case 1:
      edited1_ = s;
      break;
    case 2:
      pointer_ = s;
      break;
    case 10: {
      // A drag starts from where the points are, also when they were set
      // by SetStartPos and SetEndPos rather than placed.
      edited0_ = p0_;
      edited1_ = p1_;
      // The handle test answers 1000 for the body: only a single line
      // moves by it.
      const int h = HandleAt(p);
      if (h == 1000 || h == -1) {
        if (h == 1000 && lineType_ == 0) state_ = 14;
      } else if (h == 0) {
        state_ = 11;
      } else if (h == 1) {
        state_ = 12;
      } else {
        // Handles from 2 upwards are vertices: handle 2 is vertices_[0]. The vertex itself is not
        // changed until the release; meanwhile FillBuffer shows the pointer in its place.
        pointer_ = s;
        state_ = 13;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

bool PlvLineMarkup::OnLeftUp(Gdiplus::PointF p) {
  const Gdiplus::PointF s = SnapPoint(p);
  switch (state_) {
    case 0:
      p0_ = s;
      firstSet_ = true;
      // When the second point is already there, the first one completes the line.
      if (secondSet_) {
        state_ = 10;
        UpdateBounds();
        return true;
      }
      edited1_ = s;
      state_ = 1;
      return false;
    case 1:
      // A click on the first point: the second comes with a later click.
      if (Near(p, p0_)) return false;
      // A press, drag and release ends away from the first point and so places the second at once;
      // two separate clicks get here with the second release.
      p1_ = s;
      secondSet_ = true;
      if (!firstSet_) {
        edited0_ = s;
        state_ = 0;
        return false;
      }
      // A line with vertices goes on collecting. The second point counts as the last one appended,
      // so a release close to it adds no vertex.
      if (useVertices_) {
        pointer_ = s;
        lastAppended_ = p1_;
        state_ = 2;
        return false;
      }
      state_ = 10;
      UpdateBounds();
      return true;
    case 2:
      pointer_ = s;
      AppendPointer();
      return false;
    case 10:
    case 11:
    case 12:
    case 14:
      // State 10 gets here when the press hit no handle. OnLeftDown has then copied the real
      // points into the edited ones, so this writes back the same values.
      p0_ = edited0_;
      p1_ = edited1_;
      state_ = 10;
      UpdateBounds();
      return true;
    case 13: {
      pointer_ = p;
      // The two ends occupy handles 0 and 1, hence the 2. The range test covers a handle number
      // that no longer matches a vertex.
      const int index = activeHandle_ - 2;
      if (index >= 0 && index < static_cast<int>(vertices_.size())) vertices_[static_cast<size_t>(index)] = p;
      state_ = 10;
      UpdateBounds();
      return true;
    }
    default:
      return false;
  }
}

void PlvLineMarkup::AppendPointer() {
  // A repeated click on nearly the same spot adds nothing, so a double click does not leave two
  // equal vertices.
  if (Near(pointer_, lastAppended_)) return;
  lastAppended_ = pointer_;
  vertices_.push_back(pointer_);
}

bool PlvLineMarkup::OnRightUp(Gdiplus::PointF p) { return Finish(p); }

bool PlvLineMarkup::Finish(Gdiplus::PointF p) {
  const Gdiplus::PointF s = SnapPoint(p);
  pointer_ = s;
  // The pointer position becomes the last vertex, unless it is near the one before, and the line
  // comes to rest.
  if (state_ == 2) {
    state_ = 10;
    AppendPointer();
    UpdateBounds();
    return true;
  }
  if (state_ == 1) {
    // A finish on top of the first point would give a line without length, so placing simply
    // continues.
    if (Near(pointer_, p0_)) return false;
    p1_ = s;
    secondSet_ = true;
    if (firstSet_) {
      state_ = 10;
      UpdateBounds();
      return true;
    }
    edited0_ = s;
    state_ = 0;
  }
  return false;
}

bool PlvLineMarkup::OnKey(LONG c) {
  // Key 27 finishes the line at the last known pointer position; it does not discard it.
  if (c == 27) return Finish(pointer_);
  if (c == 8 && useVertices_) {
    if (!vertices_.empty()) {
      vertices_.pop_back();
      // The comparison point goes back as well. Otherwise AppendPointer would refuse a new vertex
      // near the one just removed.
      lastAppended_ = vertices_.empty() ? p1_ : vertices_.back();
    } else {
      // With no vertex left the second point is withdrawn, and the next click places it again.
      secondSet_ = false;
      state_ = 1;
    }
  }
  return false;
}

// ---- drawing

int PlvLineMarkup::FillBuffer() {
  // Draw has to set the two drawn ends before this call. Slots 0 and 1 hold them and vertex i sits
  // in slot i + 2, which is also its handle number; an undefined line uses the two ends alone.
  const size_t n = IsDefined() ? vertices_.size() + 2 : 2;
  // The buffer is made at the first frame (not with the markup: a page of
  // 10^4 lines would hold 320 MB of buffers before any drawing) and grows
  // only past its capacity, with spare slots, so frames do not allocate.
  if (buffer_.size() < n + 1) buffer_.resize(std::max<size_t>(buffer_.empty() ? kInitialBuffer : 0, n + kLineBufferSpare));
  buffer_[0] = drawn0_;
  buffer_[1] = drawn1_;
  for (size_t i = 2; i < n; ++i) buffer_[i] = vertices_[i - 2];
  size_t count = n;
  if (state_ == 13 && activeHandle_ >= 2 && static_cast<size_t>(activeHandle_) < n)
    buffer_[static_cast<size_t>(activeHandle_)] = pointer_;
  // While vertices are collected the pointer is drawn as one more point: 3 vertices give n = 5 and
  // a count of 6. The size test above keeps one slot free for it.
  if (state_ == 2) buffer_[count++] = pointer_;
  vertexCount_ = static_cast<int>(count);
  return vertexCount_;
}

void PlvLineMarkup::Draw(Gdiplus::Graphics* surface) {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = surface ? surface : control ? control->GetGraphics() : nullptr;
  if (!Visible() || !g) return;
  SwapShadowFlag(control ? control->Options().shadows : GetShadowFlag());
  // Shadows are left out while the camera is in transition.
  const bool shadows = GetShadowFlag() && !(control && control->Camera().transition);
  const float offset = state_ == 10 ? shadowOffset_ : kLineMovingShadow;
  switch (state_) {
    case 0:
    case 1:
      // A point already set is shown where it is; the missing one follows the pointer through its
      // edited copy.
      drawn0_ = firstSet_ ? p0_ : edited0_;
      drawn1_ = secondSet_ ? p1_ : edited1_;
      break;
    case 2:
      break;
    case 11:
    case 14:
      drawn0_ = edited0_;
      drawn1_ = edited1_;
      break;
    case 12:
      drawn0_ = p0_;
      drawn1_ = edited1_;
      break;
    default:
      drawn0_ = p0_;
      drawn1_ = p1_;
      break;
  }
  const bool shadowsOnly = control && control->SelectionMode() == 1;
  // A line without vertices is drawn directly and returns before the buffer is touched, so plain
  // lines do not allocate one.
  if (!useVertices_) {
    if (!firstSet_ && !secondSet_) return;
    if (shadows)
      g->DrawLine(&shadowPen_, drawn0_.X + offset, drawn0_.Y + offset, drawn1_.X + offset, drawn1_.Y + offset);
    if (!shadowsOnly) g->DrawLine(&pen_, drawn0_.X, drawn0_.Y, drawn1_.X, drawn1_.Y);
    return;
  }
  const int count = FillBuffer();
  std::vector<Gdiplus::PointF> shifted;
  if (shadows) {
    // The shadow works on a shifted copy, because the buffer itself is still needed for the line
    // and for the handles.
    shifted.assign(buffer_.begin(), buffer_.begin() + count);
    for (Gdiplus::PointF& q : shifted) q = {q.X + offset, q.Y + offset};
  }
  if (lineType_ == 1) {
    if (shadows) closed_ ? g->DrawPolygon(&shadowPen_, shifted.data(), count)
                         : g->DrawLines(&shadowPen_, shifted.data(), count);
    if (shadowsOnly) return;
    if (closed_) {
      g->DrawPolygon(&pen_, buffer_.data(), count);
      // The fill comes after the outline and covers the inner half of its width. The alternate
      // mode leaves areas open where a polygon crosses itself an even number of times.
      if (fillVisible_) g->FillPolygon(&fill_, buffer_.data(), count, Gdiplus::FillModeAlternate);
    } else {
      g->DrawLines(&pen_, buffer_.data(), count);
    }
  } else if (lineType_ == 2) {
    if (shadows) g->DrawCurve(&shadowPen_, shifted.data(), count, kLineSplineTension);
    if (!shadowsOnly) g->DrawCurve(&pen_, buffer_.data(), count, kLineSplineTension);
  }
}

void PlvLineMarkup::DrawEditDecorations() {
  // States from 10 upwards have a complete line; while points are still being placed no handles
  // appear.
  if (SelectedFlag() && state_ >= 10) DrawHandles();
}

void PlvLineMarkup::DrawHandles() {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control ? control->GetGraphics() : nullptr;
  if (!g) return;
  const float dpm = control->Camera().Dpm();
  // Dividing by Dpm keeps the discs at 4 window pixels at every zoom.
  const float r = kLineHandleRadiusPixels / dpm;
  Gdiplus::Pen outline(Gdiplus::Color(0xFF000000u), 1.0f / dpm);
  const auto handle = [&](Gdiplus::PointF q, int index) {
    Gdiplus::SolidBrush disc(Gdiplus::Color(index == activeHandle_ ? kLineActiveHandle : 0xFFFFFFFFu));
    g->FillEllipse(&disc, q.X - r, q.Y - r, 2 * r, 2 * r);
    g->DrawEllipse(&outline, q.X - r, q.Y - r, 2 * r, 2 * r);
  };
  handle(drawn0_, 0);
  handle(drawn1_, 1);
  if (!useVertices_) return;
  // The buffer and its count come from the last Draw, so a vertex being dragged shows its handle
  // at the pointer.
  for (int i = 2; i < vertexCount_ && i < static_cast<int>(buffer_.size()); ++i) handle(buffer_[i], i);
}

// ---- hit tests and bounds

int PlvLineMarkup::HandleAtWindowPoint(int x, int y) {
  CPlover* control = LiveControl();
  if (!control || control->PageList().Count() == 0 || !Visible() || !control->GetGraphics()) return -1;
  activeHandle_ = -1;
  const Gdiplus::PointF q = control->Camera().ScreenPointToPaper(x, y);
  // The tolerance is twice the drawn radius, 8 window pixels each way, so a handle can be caught
  // slightly beside its disc.
  const float t = 2 * kLineHandleRadiusPixels / control->Camera().Dpm();
  const auto within = [&](Gdiplus::PointF v) { return std::fabs(v.X - q.X) <= t && std::fabs(v.Y - q.Y) <= t; };
  // The first match wins, so where points coincide the ends go before the vertices and lower
  // vertices before higher ones.
  if (within(p0_)) return activeHandle_ = 0;
  if (within(p1_)) return activeHandle_ = 1;
  if (useVertices_) {
    for (size_t i = 0; i < vertices_.size(); ++i)
      if (within(vertices_[i])) return activeHandle_ = static_cast<int>(i) + 2;
  }
  // The body is tested at the page point under the window point.
  return HitTest(q) ? 1000 : -1;
}

bool PlvLineMarkup::HitTest(Gdiplus::PointF p) {
  CPlover* control = LiveControl();
  if (!control || control->PageList().Count() == 0 || !Visible()) return false;
  PlvBoundBox2D* box = Bounds();
  if (!box) return false;
  const float w = box->MaxX() - box->MinX(), h = box->MaxY() - box->MinY();
  // A curve can swing out beyond its points, so a spline gets a margin of a tenth of its larger
  // side: bounds of 100 by 40 give 10. The other types use a fixed 2.
  const float m = lineType_ == 2 ? std::max(0.1f * w, 0.1f * h) : kLineHitMargin;
  // This cheap test spares most misses the building of a path.
  if (p.X < box->MinX() - m || p.X > box->MaxX() + m || p.Y < box->MinY() - m || p.Y > box->MaxY() + m) return false;
  if (!control->GetGraphics()) return false;
  Gdiplus::GraphicsPath path;
  if (lineType_ == 0 || !useVertices_) {
    path.AddLine(p0_.X, p0_.Y, p1_.X, p1_.Y);
  } else {
    std::vector<Gdiplus::PointF> points{p0_, p1_};
    points.insert(points.end(), vertices_.begin(), vertices_.end());
    const INT n = static_cast<INT>(points.size());
    if (lineType_ == 1) closed_ ? path.AddPolygon(points.data(), n) : path.AddLines(points.data(), n);
    else path.AddCurve(points.data(), n, kLineSplineTension);
  }
  path.Flatten(kLineHitFlatness);
  // The point has to lie on the stroke itself, as wide as the pen; the inside of a closed polygon
  // is no hit.
  return path.IsOutlineVisible(p.X, p.Y, pen_.GetWidth()) != FALSE;
}

void PlvLineMarkup::UpdateBounds() {
  PlvBoundBox2D* box = Bounds();
  // An undefined line keeps its former bounds, since its points are not complete.
  if (!box || !IsDefined()) return;
  float minX = std::min(p0_.X, p1_.X), maxX = std::max(p0_.X, p1_.X);
  float minY = std::min(p0_.Y, p1_.Y), maxY = std::max(p0_.Y, p1_.Y);
  if (useVertices_) {
    for (const Gdiplus::PointF& v : vertices_) {
      minX = std::min(minX, v.X), maxX = std::max(maxX, v.X);
      minY = std::min(minY, v.Y), maxY = std::max(maxY, v.Y);
    }
    if (lineType_ == 2) {
      // The maximum side widens by 5 % of the size already widened.
      minX -= (maxX - minX) * 0.05f;
      // For points from 0 to 100 the minimum has become -5, so the width is now 105 and the
      // maximum goes to 105.25.
      maxX += (maxX - minX) * 0.05f;
      minY -= (maxY - minY) * 0.05f;
      maxY += (maxY - minY) * 0.05f;
    }
  }
  box->Set(minX, minY, maxX, maxY);
}

Gdiplus::PointF PlvLineMarkup::TooltipAnchor() {
  if (lineType_ != 0 && !vertices_.empty()) return vertices_.back();
  return p1_;
}

// The first point is the reference: it lands on p and the rest keeps its distance from it.
void PlvLineMarkup::MoveToPoint(Gdiplus::PointF p) { MoveByOffset(p.X - p0_.X, p.Y - p0_.Y); }

void PlvLineMarkup::MoveByOffset(float dx, float dy) {
  const Gdiplus::PointF d{dx, dy};
  p0_ = LineSum(p0_, d);
  p1_ = LineSum(p1_, d);
  for (Gdiplus::PointF& v : vertices_) v = LineSum(v, d);
  // The edited copies move too, so that a later release in state 10 cannot write the old position
  // back.
  edited0_ = p0_;
  edited1_ = p1_;
  UpdateBounds();
}

// ---- XML

void PlvLineMarkup::WriteKindXml(VelXmlSerializer& out) {
  static const char16_t* const kTypes[] = {u"single", u"poly", u"spline"};
  // A type outside 0 to 2 is not written, which also protects the array index. ReadKindXml then
  // keeps the type the markup already has.
  if (lineType_ >= 0 && lineType_ <= 2) out.SetAttribute(u"LTYPE", kTypes[lineType_]);
  for (const auto& [name, cap] : {std::pair{u"ks:STARTCAP", startCap_}, std::pair{u"ks:ENDCAP", endCap_}}) {
    const char16_t* word = LineCapWord(cap);
    if (!word) continue;
    out.BeginElement(name);
    out.SetAttribute(u"TYPE", word);
    out.EndElement();
  }
  out.BeginElement(u"ks:PEN");
  PlvWritePen(out, pen_);
  out.EndElement();
  out.BeginElement(u"ks:BRUSH");
  PlvWriteBrush(out, fill_);
  out.EndElement();
  // The child elements are closed by now, so these attributes belong to the markup's own element,
  // where ReadKindXml looks for them.
  if (lineType_ == 1) out.SetAttribute(u"CLOSEPOLYLINE", closed_ ? u"true" : u"false");
  out.SetAttribute(u"BACKGROUND", fillVisible_ ? u"true" : u"false");
  out.BeginElement(u"ks:POINTS");
  // The order carries the meaning: the first two points are read back as the ends and the rest as
  // vertices.
  PlvWritePoint(out, p0_);
  PlvWritePoint(out, p1_);
  if (useVertices_)
    for (const Gdiplus::PointF& v : vertices_) PlvWritePoint(out, v);
  out.EndElement();
}

bool PlvLineMarkup::ReadKindXml(IKsXmlNode* element, IPlvContext*) {
  const std::u16string type(ks::WView(PlvGetXmlAttribute(element, u"LTYPE").Get()));
  if (type == u"spline") lineType_ = 2;
  else if (type == u"poly") lineType_ = 1;
  else if (type == u"single") lineType_ = 0;
  // Anything but the word false, a missing attribute included, makes the background visible.
  fillVisible_ = ks::WView(PlvGetXmlAttribute(element, u"BACKGROUND").Get()) != u"false";
  const auto [startCap, endCap, pen, brush, points] =
      PlvFindChildren(element, {u"ks:STARTCAP", u"ks:ENDCAP", u"ks:PEN", u"ks:BRUSH", u"ks:POINTS"});
  if (pen) {
    PlvReadPen(pen.Get(), pen_);
    shadowPen_.SetWidth(pen_.GetWidth());
  }
  if (brush) PlvReadBrush(brush.Get(), fill_);
  if (startCap) {
    startCap_ = LineCapOfWord(ks::WView(PlvGetXmlAttribute(startCap.Get(), u"TYPE").Get()));
    ApplyCap(startCap_, true, CapSizeRule());
  }
  if (endCap) {
    endCap_ = LineCapOfWord(ks::WView(PlvGetXmlAttribute(endCap.Get(), u"TYPE").Get()));
    ApplyCap(endCap_, false, CapSizeRule());
  }
  // This needs the type, so it comes after LTYPE is read. A polyline without the attribute is
  // taken as closed.
  if (lineType_ == 1) closed_ = ks::WView(PlvGetXmlAttribute(element, u"CLOSEPOLYLINE").Get()) != u"false";
  std::vector<Gdiplus::PointF> read;
  if (points) {
    for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(points.Get()); child; child = PlvNextSibling(child.Get()))
      if (PlvLocalName(child.Get()) == u"PT")
        if (std::optional<Gdiplus::PointF> q = PlvReadPoint(child.Get())) read.push_back(*q);
  }
  // With fewer than two readable points the load fails and the old points stay, though type, pen,
  // brush and caps have been changed by then.
  if (read.size() < 2) return false;
  p0_ = edited0_ = read[0];
  p1_ = edited1_ = read[1];
  firstSet_ = secondSet_ = true;
  // Four points in the file give the two ends and two vertices; exactly two leave the vertex list
  // empty.
  vertices_.assign(read.begin() + 2, read.end());
  if (read.size() > 2) useVertices_ = true;
  UpdateBounds();
  // A loaded line is complete, so it starts at rest and can be edited without passing through the
  // placing states.
  state_ = 10;
  return true;
}

const ks::DispatchTable& KsDispatchTableOf(PlvLineMarkup*) {
  // The getter and the setter of a property share one number. Automation clients may have stored
  // these numbers, so existing ones must not be changed or given to another member.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvLineMarkup::get_ID>(u"ID", 1),
      ks::DispPropGet<&PlvLineMarkup::get_Width>(u"Width", 2),
      ks::DispPropPut<&PlvLineMarkup::put_Width>(u"Width", 2),
      ks::DispPropGet<&PlvLineMarkup::get_WidthPt>(u"WidthPt", 3),
      ks::DispPropPut<&PlvLineMarkup::put_WidthPt>(u"WidthPt", 3),
      ks::DispPropGet<&PlvLineMarkup::get_Color>(u"Color", 4),
      ks::DispPropPut<&PlvLineMarkup::put_Color>(u"Color", 4),
      ks::DispPropGet<&PlvLineMarkup::get_StartCap>(u"StartCap", 5),
      ks::DispPropPut<&PlvLineMarkup::put_StartCap>(u"StartCap", 5),
      ks::DispPropGet<&PlvLineMarkup::get_EndCap>(u"EndCap", 6),
      ks::DispPropPut<&PlvLineMarkup::put_EndCap>(u"EndCap", 6),
      ks::DispPropGet<&PlvLineMarkup::get_type>(u"type", 7),
      ks::DispPropPut<&PlvLineMarkup::put_type>(u"type", 7),
      ks::DispPropGet<&PlvLineMarkup::get_Transparency>(u"Transparency", 8),
      ks::DispPropPut<&PlvLineMarkup::put_Transparency>(u"Transparency", 8),
      ks::DispPropGet<&PlvLineMarkup::get_BackgroundColor>(u"BackgroundColor", 9),
      ks::DispPropPut<&PlvLineMarkup::put_BackgroundColor>(u"BackgroundColor", 9),
      ks::DispPropGet<&PlvLineMarkup::get_BackgroundVisible>(u"BackgroundVisible", 10),
      ks::DispPropPut<&PlvLineMarkup::put_BackgroundVisible>(u"BackgroundVisible", 10),
      ks::DispPropGet<&PlvLineMarkup::get_BackgroundTransparency>(u"BackgroundTransparency", 11),
      ks::DispPropPut<&PlvLineMarkup::put_BackgroundTransparency>(u"BackgroundTransparency", 11),
      ks::DispMethod<&PlvLineMarkup::SetStartPos>(u"SetStartPos", 1001),
      ks::DispMethod<&PlvLineMarkup::SetEndPos>(u"SetEndPos", 1002),
      ks::DispMethod<&PlvLineMarkup::ClosePolyline>(u"ClosePolyline", 2000),
      ks::DispMethod<&PlvLineMarkup::CanFillColor>(u"CanFillColor", 2001),
  };
  static const ks::DispatchTable table(entries, u"line markup");
  return table;
}

}  // namespace plover
