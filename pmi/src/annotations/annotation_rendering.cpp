// KS_Annotation's layout on its plane and its drawing in the 3D view: the
// set-up of the label cells, the passes of Render through the renderer,
// and the hit test, box and plane extents that use the same layout.
#include <algorithm>

#include "pmi/src/annotations/ks_annotation.h"
#include "pmi/src/pmi_guard.h"
#include "viewer3d/iorbis.h"

namespace pmi {
namespace {

// A colour of the render options: red in the lowest byte.
void SetFromColour(LONG colour, float* rgb) {
  // For 0x00FF8000 this gives red 0, green about 0.5 and blue 1. Three entries are written, so the
  // caller sets the alpha itself.
  for (int i = 0; i < 3; ++i) rgb[i] = float(((colour >> (8 * i)) & 0xFF) * 0.003921569);
}

// Can only widen the box, so both corners must hold meaningful starting values before the first
// call.
void Grow(Point* min, Point* max, const Point& p) {
  min->x = std::min(min->x, p.x), min->y = std::min(min->y, p.y), min->z = std::min(min->z, p.z);
  max->x = std::max(max->x, p.x), max->y = std::max(max->y, p.y), max->z = std::max(max->z, p.z);
}

// Every point of every leader, in order.
template <class Visit>
void ForEachLeader(IKS_Leaders* leaders, const Visit& visit) {
  LONG count = 0;
  if (!leaders || FAILED(leaders->get_Count(&count))) return;
  // Leaders are numbered from 1. One that cannot be read is passed over and the rest are still
  // visited.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Leader> leader;
    _KS_PointStruct* points = nullptr;
    int n = 0;
    if (FAILED(leaders->get_Item(i, leader.Put())) || !leader || FAILED(leader->GetLeader(&points, &n)) || !points)
      continue;
    // A visitor can be called with a count of 0, so it must check before reading the first point.
    visit(points, std::max(n, 0));
  }
}

}  // namespace

// Returns null, not an error, when there is no viewer, no graphics object, or a graphics object
// without this interface. Callers must test the result; other failures go through VelCheck.
ks::ComPtr<IKSGraphics> KS_Annotation::FetchRenderer() {
  ks::ComPtr<IKSGraphics> renderer;
  ks::ComPtr<IOrbis> orbis = Orbis();
  if (!orbis) return renderer;
  ks::ComPtr<IDispatch> graphics;
  VelCheck(orbis->get_KSGraphics(graphics.Put()), ks::IidOf<IOrbis>());
  if (!graphics) return renderer;
  const HRESULT hr = graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer.PutVoid());
  if (hr != E_NOINTERFACE) VelCheck(hr, ks::IidOf<IKSGraphics>());
  return renderer;
}

HRESULT KS_Annotation::InitializeRendering(_KS_PointStruct org, _KS_PointStruct xVector, _KS_PointStruct yVector,
                                           FrameAlignment h, FrameAlignment v) {
  // The set-up runs once. Until renderingInitialised_ is cleared, later calls return at once and
  // ignore new vectors and alignments.
  if (renderingInitialised_) return S_OK;
  return PmiGuarded([&] {
    ks::ComPtr<IKSGraphics> renderer = FetchRenderer();
    xAxis_ = NormalizedOrZero(ToVector(xVector));
    upAxis_ = NormalizedOrZero(ToVector(yVector));
    // The normal follows the right-hand rule from X to up. Parallel or zero input vectors give a
    // zero normal, which leaves nothing to turn about.
    normal_ = NormalizedOrZero(xAxis_.Cross(upAxis_));
    OnInitializeRendering(ToPoint(org), ToVector(xVector), ToVector(yVector));
    if (CanRender()) {
      // Automatic alignment is resolved before the loop, so all cells, including those made later
      // by PlaceAndDraw, get the same concrete values.
      if (h == PMIAlignAuto) h = GetDefaultHorizontalAlignment();
      if (v == PMIAlignAuto) v = GetDefaultVerticalAlignment();
      const double scale = GetSizeFactor() * GetTextHeight() * GetPlaneScaleInverse();
      for (int i = 0; i < cellCount_; ++i) cells_[i].SetPlacement(ToPoint(org), xAxis_, upAxis_, h, v, scale);
      // Cells that already hold pixels need just their geometry brought up to date, and that only
      // if there is a renderer. Otherwise the grid is laid out and drawn from the start.
      if (cells_ && cells_[0].HasPixels()) {
        if (renderer) UpdateLabelGeometry();
      } else {
        PlaceAndDraw(h, v, scale);
      }
      // Runs after the cells are drawn or updated, because it steps by the sizes they report.
      PlaceLabels(ToPoint(org), ToVector(xVector), ToVector(yVector));
      ApplyOrientation();
    }
    // Set last, so a set-up that is broken off by an exception is tried again on the next call. It
    // is also set when CanRender said no.
    renderingInitialised_ = true;
    return S_OK;
  });
}

void KS_Annotation::PlaceAndDraw(FrameAlignment h, FrameAlignment v, double scale) {
  // Settles columns_ and rows_, which the allocation and both loops depend on, so it must come
  // first.
  LayoutCells();
  if (columns_ != 0 && rows_ != 0) AllocateLabels();
  const bool grid = !(columns_ == 1 && rows_ == 1);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      // Cells are stored row by row: with 3 columns, column 1 of row 2 is cell 7.
      KS_AnnotationLabel* cell = Cell(c + r * columns_);
      if (!cell) return;  // past the cells an annotation may hold
      cell->SetPlacement(position_, xAxis_, upAxis_, h, v, scale);
      if (grid) cell->SetMultiCell(true);
      // The offsets say which 512 by 256 piece of the whole drawing this cell shows. Column 1 of
      // row 2 starts at 512, 512.
      DrawCell(*cell, 512.0 * c, 256.0 * r);
    }
}

// Lays a grid out from its top left corner, moving right along xVector and down against yVector.
// With cells 4 wide and 2 high, the second column starts at 4 and the second row at -2. A single
// cell returns early and keeps the alignment it was given. The steps are multiples of the vectors
// as passed, so these need unit length for the cells to meet.
void KS_Annotation::PlaceLabels(const Point& org, const Vector& xVector, const Vector& yVector) {
  if (columns_ == 1 && rows_ == 1) return;
  double px = 0, py = 0;
  for (int r = 0; r < rows_; ++r) {
    double rowHeight = 0;
    for (int c = 0; c < columns_; ++c) {
      KS_AnnotationLabel* cell = Cell(c + r * columns_);
      if (!cell) return;
      cell->SetPosition(org + xVector * px + yVector * py, PMIAlignLeft, PMIAlignTop);
      double w = 0;
      // Each cell overwrites rowHeight, so the step to the next row is the height reported by the
      // last cell of the row.
      cell->GetSize(&w, &rowHeight);
      px += w;
    }
    px = 0;
    py -= rowHeight;
  }
}

void KS_Annotation::ApplyOrientation() {
  if (KS_AnnotationLabel* first = FirstCell()) first->Rotate(-orientation_, normal_);
}

void KS_Annotation::UpdateLabelGeometry() {
  for (int i = 0; i < cellCount_; ++i) cells_[i].UpdateGeometry();
}

// Sets the renderer state and the colour, then draws labels and leaders in one pass, with a second
// pass for a selected annotation. The passes read drawColour_, autoRotate_ and angleFading_, so
// these must be settled first. An annotation that is hidden or has no control draws nothing and
// still returns S_OK.
HRESULT KS_Annotation::Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                              PMIRenderOptions options) {
  if (!control_ || !visible_) return S_OK;
  return PmiGuarded([&] {
    ks::ComPtr<IKSGraphics> renderer = FetchRenderer();
    if (!renderer) return S_OK;
    CheckGraphics(renderer->DisableRenderState(KSG_LIGHTING));
    // With depth writes off, the transparent parts of a label cannot hide what is drawn behind it
    // later.
    CheckGraphics(renderer->DisableRenderState(KSG_DEPTH_MASK));
    autoRotate_ = options.bAnnotationAutoRotate == VARIANT_TRUE;
    // A colour set on the annotation wins over the one in the options, but a highlighted plane
    // replaces both further down.
    if (colourSet_) {
      for (int i = 0; i < 3; ++i) drawColour_[i] = float(rgb_[i]);
    } else {
      SetFromColour(options.lAnnotationColor, drawColour_);
    }
    drawColour_[3] = 1.0f;
    if (displayState_ == PMIDisplayPlaneHighlighted || displayState_ == PMIDisplaySelected) {
      // Highlighted and selected annotations show through the model and at full strength, whatever
      // the options say about staying on top or fading.
      CheckGraphics(renderer->DisableRenderState(KSG_DEPTH_TEST));
      angleFading_ = false;
      if (displayState_ == PMIDisplayPlaneHighlighted) SetFromColour(options.lAnnotationPlaneColor, drawColour_);
    } else {
      if (options.bAnnotationStayOnTop == VARIANT_TRUE)
        CheckGraphics(renderer->DisableRenderState(KSG_DEPTH_TEST));
      else
        CheckGraphics(renderer->EnableRenderState(KSG_DEPTH_TEST));
      angleFading_ = options.bAnnotationAngleFading == VARIANT_TRUE;
    }
    const Point camera = ToPoint(cameraPosition);
    const Vector up = ToVector(cameraUpVector);
    RenderPass(renderer.Get(), camera, up);
    if (displayState_ == PMIDisplaySelected) {
      // The second copy is moved by a tenth of the text height along both axes: a height of 5 with
      // a plane scale of 1 shifts it 0.5 right and 0.5 up.
      const double t = GetTextHeight() * GetPlaneScaleInverse() * 0.10000000149011612;
      const Vector shift = (xAxis_ + upAxis_) * t;
      CheckGraphics(renderer->PushTranslation(KSG_MODELVIEW, float(shift.x), float(shift.y), float(shift.z)));
      // Yellow stays in drawColour_ after the call; the next Render works the colour out again
      // before drawing.
      drawColour_[0] = 1.0f, drawColour_[1] = 1.0f, drawColour_[2] = 0.0f;
      RenderPass(renderer.Get(), camera, up);
      // Must match the push above, or whatever is drawn next would inherit the shift.
      CheckGraphics(renderer->PopMatrix(KSG_MODELVIEW));
    }
    return S_OK;
  });
}

void KS_Annotation::RenderPass(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp) {
  RenderLabels(renderer, cameraPosition, cameraUp);
  RenderLeaders(cameraPosition);
}

void KS_Annotation::RenderLabels(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp) {
  const Transform node = NodeTransform();
  KS_AnnotationLabel* first = FirstCell();
  // The fade is taken from the first cell and used for the whole grid, so neighbouring cells
  // cannot differ in opacity.
  const double fade = first ? first->GetAngleFade(cameraPosition, angleFading_, node) : 1.0;
  // The node transform may scale, so the directions are made unit length again after it.
  const Vector n = NormalizedOrZero(node.TransformVector(normal_));
  const Vector u = NormalizedOrZero(node.TransformVector(upAxis_));
  // Points from the camera to the annotation, so a negative product with the normal means the
  // front is being viewed.
  const Vector d = NormalizedOrZero(node.TransformPoint(position_) - cameraPosition);
  const Vector up = NormalizedOrZero(cameraUp);
  bool flipH = false, flipV = false;
  if (autoRotate_) {
    // When the text is upside down, a front view needs both flips, which is a half turn, and a
    // back view just the vertical one. When it is upright, a back view needs the horizontal flip
    // and a front view none.
    if (up.Dot(u) < 0) {
      flipV = true;
      flipH = d.Dot(n) < 0;
    } else {
      flipH = d.Dot(n) > 0;
    }
  }
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      KS_AnnotationLabel* cell = Cell(c + r * columns_);
      if (!cell) return;
      // Flipping a cell mirrors it in place, so the cells must also trade places. With 3 columns,
      // column 0 moves by 1024, column 1 by 0 and column 2 by -1024. With 2 rows, row 0 moves by
      // -256 and row 1 by 256.
      const double ox = flipH ? (columns_ - 1 - 2 * c) * 512.0 : 0;
      const double oy = flipV ? (2 * r - rows_ + 1) * 256.0 : 0;
      cell->SetTileOffset(ox * cell->Scale(), oy * cell->Scale());
      cell->Render(renderer, cameraPosition, cameraUp, drawColour_[0], drawColour_[1], drawColour_[2],
                   float(drawColour_[3] * fade), autoRotate_, node);
    }
}

void KS_Annotation::RenderLeaders(const Point& cameraPosition) {
  ks::ComPtr<IKSGraphics> renderer = FetchRenderer();
  if (!renderer) return;
  const Transform node = NodeTransform();
  KS_AnnotationLabel* first = FirstCell();
  // The same fade as the labels use, so text and leaders dim together.
  const double fade = first ? first->GetAngleFade(cameraPosition, angleFading_, node) : 1.0;
  CheckGraphics(renderer->SetLineWidth(1.0f));
  // Set again here because label or arrow drawing may have left another blend function behind.
  // This one has the renderer apply the alpha, so the colour below is passed unmultiplied.
  CheckGraphics(renderer->SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA));
  CheckGraphics(renderer->EnableRenderState(KSG_BLEND));
  CheckGraphics(renderer->EnableRenderState(KSG_LINE_SMOOTH));
  CheckGraphics(renderer->SetColor(drawColour_[0], drawColour_[1], drawColour_[2], float(drawColour_[3] * fade)));
  RenderLeaderLines(renderer.Get(), cameraPosition);
  CheckGraphics(renderer->DisableRenderState(KSG_LINE_SMOOTH));
}

void KS_Annotation::RenderLeaderLines(IKSGraphics* renderer, const Point&) {
  ForEachLeader(leaders_.Get(), [&](const _KS_PointStruct* points, int n) {
    if (n < 1) return;
    CheckGraphics(renderer->EnableRenderState(KSG_LINE_SMOOTH));
    CheckGraphics(renderer->BeginPrimitives(KSG_LINE_STRIP));
    for (int i = 0; i < n; ++i)
      CheckGraphics(renderer->AddVertex(float(points[i].x), float(points[i].y), float(points[i].z)));
    // A leader of one point would be no line at all, so it is joined to the label's attachment
    // point. Leaders of two or more points are drawn as stored.
    if (n == 1) {
      const Point attach = GetLeaderAttachPoint(ToPoint(points[0]));
      CheckGraphics(renderer->AddVertex(float(attach.x), float(attach.y), float(attach.z)));
    }
    CheckGraphics(renderer->EndPrimitives());
  });
}

double KS_Annotation::LabelFade(const Point& cameraPosition) {
  KS_AnnotationLabel* first = FirstCell();
  return first ? first->GetAngleFade(cameraPosition, angleFading_, NodeTransform()) : 1.0;
}

// Succeeds for exactly one readable leader with at least one point; otherwise the outputs stay
// untouched. The second output gives the direction of the line at its first end: the next point,
// or the attachment point if there is none.
bool KS_Annotation::SingleLeaderEnds(Point* first, Point* toward) {
  LONG count = 0;
  if (!leaders_ || FAILED(leaders_->get_Count(&count)) || count != 1) return false;
  bool found = false;
  ForEachLeader(leaders_.Get(), [&](const _KS_PointStruct* points, int n) {
    if (n < 1) return;
    *first = ToPoint(points[0]);
    *toward = n >= 2 ? ToPoint(points[1]) : GetLeaderAttachPoint(*first);
    found = true;
  });
  return found;
}

Point KS_Annotation::NearestCellAttachPoint(const Point& end, int sides) {
  KS_AnnotationLabel* cell = FirstCell();
  if (!cell) return position_;
  // The attachment points stand off from the label by 0.4 of the text height.
  const double d = GetTextHeight() * GetPlaneScaleInverse() * 0.4;
  Point best = cell->GetAttachPoint(0, d);
  for (int side = 1; side < sides; ++side) {
    const Point candidate = cell->GetAttachPoint(side, d);
    // The strict comparison keeps the lower-numbered side on a tie. Side 0 is the starting choice,
    // so it is returned even when sides is below 1.
    if ((best - end).Length() > (candidate - end).Length()) best = candidate;
  }
  return best;
}

// Reports the first cell in storage order that is hit, not the one nearest to the start. Leaders
// are not tested.
bool KS_Annotation::HitTest(const Point& start, const Point& end, Point* hit) {
  const Transform node = NodeTransform();
  for (int i = 0; i < cellCount_; ++i)
    if (cells_[i].HitTest(start, end, hit, node)) return true;
  return false;
}

void KS_Annotation::ExtendBoundingBox(Point* min, Point* max) {
  const Transform node = NodeTransform();
  for (int i = 0; i < cellCount_; ++i) cells_[i].ExtendBox(min, max, node);
  ForEachLeader(leaders_.Get(), [&](const _KS_PointStruct* points, int n) {
    // Leader points are stored in the annotation's own space, so they pass through the node
    // transform before they are compared with the box.
    for (int i = 0; i < n; ++i) Grow(min, max, node.TransformPoint(ToPoint(points[i])));
  });
  // The position always counts, so an annotation without cells or leaders still adds a point.
  Grow(min, max, node.TransformPoint(position_));
}

void KS_Annotation::ExtendExtentsOnPlane(const Point& origin, const Vector& x, const Vector& y, double* minX,
                                         double* minY, double* maxX, double* maxY) {
  // Unlike the bounding box, these extents are taken without the node transform, so the plane must
  // be given in the annotation's own space.
  for (int i = 0; i < cellCount_; ++i) cells_[i].ExtendExtents(origin, x, y, minX, minY, maxX, maxY);
  auto add = [&](const Point& p) {
    // The products are plane coordinates only for unit axes. From origin (1,0,0) with x (1,0,0),
    // the point (4,2,0) has u = 3.
    const double u = (p - origin).Dot(x), w = (p - origin).Dot(y);
    *minX = std::min(*minX, u), *maxX = std::max(*maxX, u);
    *minY = std::min(*minY, w), *maxY = std::max(*maxY, w);
  };
  ForEachLeader(leaders_.Get(), [&](const _KS_PointStruct* points, int n) {
    for (int i = 0; i < n; ++i) add(ToPoint(points[i]));
  });
  add(position_);
}

// S_OK does not mean a hit: the caller must look at res. The intersection point is written on a
// hit and otherwise left alone.
HRESULT KS_Annotation::LineIntersectsMarkup(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                            _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) {
  if (!intersectionPt || !res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!control_ || !visible_) return S_OK;
  return PmiGuarded([&] {
    Point hit;
    if (HitTest(ToPoint(startPt), ToPoint(endPt), &hit)) {
      *intersectionPt = ToStruct(hit);
      *res = VARIANT_TRUE;
    }
    return S_OK;
  });
}

HRESULT KS_Annotation::GetBoundingBox(_KS_PointStruct* minDimensions, _KS_PointStruct* maxDimensions) {
  if (!minDimensions || !maxDimensions) return E_POINTER;
  if (!control_ || !visible_) return S_OK;
  return PmiGuarded([&] {
    // The caller's values are the starting box, so one box can be passed through many annotations.
    // It must be initialised before the first call, and a hidden annotation leaves it unchanged.
    Point min = ToPoint(*minDimensions), max = ToPoint(*maxDimensions);
    ExtendBoundingBox(&min, &max);
    *minDimensions = ToStruct(min);
    *maxDimensions = ToStruct(max);
    return S_OK;
  });
}

HRESULT KS_Annotation::GetExtentsOnPlane(_KS_PointStruct planeOrigin, _KS_PointStruct planeXVector,
                                         _KS_PointStruct planeYVector, double* minX, double* minY, double* maxX,
                                         double* maxY) {
  if (!minX || !minY || !maxX || !maxY) return E_POINTER;
  return PmiGuarded([&] {
    // The axes are normalised here, so callers may pass any length. The four extents are widened
    // from the values passed in, and hidden annotations count too.
    ExtendExtentsOnPlane(ToPoint(planeOrigin), NormalizedOrZero(ToVector(planeXVector)),
                         NormalizedOrZero(ToVector(planeYVector)), minX, minY, maxX, maxY);
    return S_OK;
  });
}

}  // namespace pmi
