/*
 * Implements the measurement markup: distances, diameters, angles and areas that a script, a saved
 * file or the mouse can define. Pointer input is a state machine on state_: 0, 1 and 2 collect the
 * start, the end and further points, 11 to 13 drag one of those, 14 places the label, dimension
 * line or arc, and 10 is finished. Moves change preview points, while a release commits them and
 * goes through CompleteStep(), which picks the next state. Label text is built from result_, so
 * Measure() has to run before LabelText(). ReadKindXml() restores what WriteKindXml() stores and
 * puts the markup straight into state 10.
 */
#include "viewer2d/src/markups/plv_measurement_markup.h"

#include <algorithm>
#include <cmath>

#include "platform/com/com_guard.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/markups/plv_markup_elements.h"
#include "viewer2d/src/markups/plv_text_element.h"

namespace plover {

namespace {

// The LTYPE words, by kind.
constexpr const char16_t* kMeasureKindWords[] = {u"distance", u"distanceX", u"distanceY", u"diameter",
                                                 u"angle",    u"angle4pt",  u"area"};

// The font size a label takes when neither the control nor a file gives one.
constexpr float kMeasureFallbackMillimetres = 3.5f;
// The smallest arrow size put_Width() asks for: a width of 1 still gets an arrow of 2.5, a width
// of 4 gets 4.
constexpr float kMeasureWidthArrowFloor = 2.5f;

VARIANT_BOOL MeasureBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

Gdiplus::PointF MeasureSum(Gdiplus::PointF a, Gdiplus::PointF b) { return {a.X + b.X, a.Y + b.Y}; }
Gdiplus::PointF MeasureDifference(Gdiplus::PointF a, Gdiplus::PointF b) { return {a.X - b.X, a.Y - b.Y}; }
float MarkupDot(Gdiplus::PointF a, Gdiplus::PointF b) { return a.X * b.X + a.Y * b.Y; }

// Returns null for a style without a word, which tells WriteKindXml() to leave the cap element
// out.
const char16_t* MeasureCapWord(PlvMeasurementCapStyle cap) {
  switch (cap) {
    case PlvMeasure_Square: return u"square";
    case PlvMeasure_Circle: return u"circle";
    case PlvMeasure_Diamond: return u"diamond";
    case PlvMeasure_Arrow: return u"arrow";
    default: return nullptr;
  }
}

// The reverse of MeasureCapWord(). An unknown or empty word means no cap, so a damaged file still
// loads.
PlvMeasurementCapStyle MeasureCapOfWord(std::u16string_view word) {
  if (word == u"arrow") return PlvMeasure_Arrow;
  if (word == u"square") return PlvMeasure_Square;
  if (word == u"circle") return PlvMeasure_Circle;
  if (word == u"diamond") return PlvMeasure_Diamond;
  return PlvMeasure_NoCap;
}

std::u16string MeasureAttribute(IKsXmlNode* element, const WCHAR* name) {
  return std::u16string(ks::WView(PlvGetXmlAttribute(element, name).Get()));
}

// Gives nothing for unreadable text and for infinities and NaN, so that callers keep their present
// value and no such number reaches the geometry.
std::optional<float> MeasureFloat(IKsXmlNode* element, const WCHAR* name) {
  const std::optional<double> v = PlvReadNumber(MeasureAttribute(element, name));
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace

PlvMeasurementMarkup::PlvMeasurementMarkup() {
  SetKindName(u"MeasurementMarkup");
  // Centred across and aligned to the far edge, so the text sits on the bottom of its layout
  // rectangle.
  format_.SetAlignment(Gdiplus::StringAlignmentCenter);
  format_.SetLineAlignment(Gdiplus::StringAlignmentFar);
  // shadowPen_ follows pen_ in width and caps but not in colour. Code that changes the width or a
  // cap has to reach both pens, as SetLineWidth() and ApplyCap() do.
  shadowPen_.SetWidth(kInitialWidth);
  ApplyCap(startCap_, true, CapSizeRule());
  ApplyCap(endCap_, false, CapSizeRule());
}

// ---- IPlvMeasurementMarkup

HRESULT PlvMeasurementMarkup::get_ID(LONG* id) {
  if (!id) return E_POINTER;
  *id = Id();
  return S_OK;
}

// width_ is kept in millimetres and converted only at this interface. With a page unit of 10,
// put_Width(0.5) stores 5 and this returns 0.5 again. Without a live control the factor is 1.
HRESULT PlvMeasurementMarkup::get_Width(float* width) {
  if (!width) return E_POINTER;
  CPlover* control = LiveControl();
  *width = static_cast<float>(width_ / (control ? control->PageUnit() : 1.0));
  return S_OK;
}

HRESULT PlvMeasurementMarkup::put_Width(float width) {
  CPlover* control = LiveControl();
  const float w = static_cast<float>(width * (control ? control->PageUnit() : 1.0));
  SetLineWidth(w, std::max(w, kMeasureWidthArrowFloor));
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_WidthPt(float* points) {
  if (!points) return E_POINTER;
  *points = width_ * kPointsPerMillimetre;
  return S_OK;
}

// Unlike put_Width(), this ignores the page unit, and it picks the arrow size by a threshold:
// lines thinner than 2 mm get 4, others 2.5.
HRESULT PlvMeasurementMarkup::put_WidthPt(float points) {
  const float w = points / kPointsPerMillimetre;
  SetLineWidth(w, w < 2 ? 4.0f : 2.5f);
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_Color(ULONG* color) {
  if (!color) return E_POINTER;
  *color = PlvColorrefOfArgb(pen_.GetColor().GetValue());
  return S_OK;
}

// The line and the label text take the same colour here. get_Color() reads the pen alone, so the
// pen is what callers see if a file gave the text a brush of its own.
HRESULT PlvMeasurementMarkup::put_Color(ULONG color) {
  const Gdiplus::Color c(PlvArgbOfColorref(color));
  pen_.SetColor(c);
  textBrush_.SetColor(c);
  Touch();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_StartCap(PlvMeasurementCapStyle* cap) {
  if (!cap) return E_POINTER;
  *cap = startCap_;
  return S_OK;
}

HRESULT PlvMeasurementMarkup::put_StartCap(PlvMeasurementCapStyle cap) {
  startCap_ = cap;
  ApplyCap(cap, true, CapSizeRule());
  Touch();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_EndCap(PlvMeasurementCapStyle* cap) {
  if (!cap) return E_POINTER;
  *cap = endCap_;
  return S_OK;
}

HRESULT PlvMeasurementMarkup::put_EndCap(PlvMeasurementCapStyle cap) {
  endCap_ = cap;
  ApplyCap(cap, false, CapSizeRule());
  Touch();
  return S_OK;
}

// Besides storing the kind, this sets what depends on it, so it has to run before anything that
// interprets points or unit ids. ReadKindXml() calls it first for that reason.
HRESULT PlvMeasurementMarkup::put_type(LONG type) {
  kind_ = type;
  // A range test on the enumerators: diameter, angle, four-point angle and area have to stay
  // contiguous. These kinds take points beyond start and end, and their label has a position of
  // its own instead of an offset along a line.
  if (type >= PlvMeasureDiameter && type <= PlvMeasureArea) list_ = freeLabel_ = true;
  // Angles start out in degrees. This replaces the multiplier in force, so a unit chosen by the
  // caller has to be set after the type.
  if (type == PlvMeasureAngle || type == PlvMeasureAngle4Pt) multiplier_ = kPlvDegreesPerRadian;
  Touch();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_type(LONG* type) {
  if (!type) return E_POINTER;
  *type = kind_;
  return S_OK;
}

// Only the alpha changes. Red, green and blue come from the pen and are written to the text brush
// too.
HRESULT PlvMeasurementMarkup::put_Transparency(float transparency) {
  const Gdiplus::Color c = pen_.GetColor();
  const Gdiplus::Color faded(PlvAlphaOfTransparency(transparency), c.GetR(), c.GetG(), c.GetB());
  pen_.SetColor(faded);
  textBrush_.SetColor(faded);
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_Transparency(float* transparency) {
  if (!transparency) return E_POINTER;
  *transparency = PlvTransparencyOfAlpha(pen_.GetColor().GetAlpha());
  return S_OK;
}

HRESULT PlvMeasurementMarkup::get_text(BSTR* text) {
  if (!text) return E_POINTER;
  *text = ks::NewBstr(Label());
  return S_OK;
}

// Sets the committed point and its preview together, so a later drag or redraw starts from the
// same place. state_ is left alone: ResetCreation() works out from startSet_ and endSet_ how far a
// script has got.
HRESULT PlvMeasurementMarkup::SetStartPos(float x, float y) {
  start_ = movingStart_ = {x, y};
  startSet_ = true;
  // Bounds need both points, so whichever of the two setters runs second computes them.
  if (endSet_) UpdateBounds();
  Touch();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::SetEndPos(float x, float y) {
  end_ = movingEnd_ = {x, y};
  endSet_ = true;
  if (startSet_) UpdateBounds();
  Touch();
  return S_OK;
}

// Failure is reported through res only: an unknown face or a font GDI+ rejects returns S_OK with
// res false and keeps the old font. The size comes in points and is stored in millimetres.
HRESULT PlvMeasurementMarkup::SetFont(BSTR face, float size, LONG style, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const std::u16string name = face ? std::u16string(ks::WView(face)) : std::u16string();
  if (!PlvFontFamilyExists(name)) return S_OK;
  const Gdiplus::FontFamily family(name.c_str());
  auto font = std::make_unique<Gdiplus::Font>(&family, static_cast<float>(size / kPlvFontPointsPerMillimetre),
                                              static_cast<INT>(style), Gdiplus::UnitWorld);
  if (font->GetLastStatus() != Gdiplus::Ok) return S_OK;
  font_ = std::move(font);
  fontSize_ = font_->GetSize();
  // The remembered label text goes with the old font, so its size has to be measured again.
  // ReadKindXml() does the same when it replaces the font.
  measuredLabel_.clear();
  Touch();
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

// The size is converted back to points and rounded to the nearest whole number by adding 0.5 and
// truncating: 9.6 becomes 10.1 and is returned as 10.
HRESULT PlvMeasurementMarkup::GetFont(BSTR* face, LONG* size, LONG* style) {
  if (!face || !size || !style) return E_POINTER;
  *face = ks::NewBstr(font_ ? font_->FamilyName() : std::u16string());
  *size = static_cast<LONG>(fontSize_ * kPlvFontPointsPerMillimetre + 0.5);
  *style = font_ ? font_->GetStyle() : 0;
  return S_OK;
}

HRESULT PlvMeasurementMarkup::GetDecimalPlaces(LONG* places) {
  if (!places) return E_POINTER;
  *places = decimals_;
  return S_OK;
}

// A value out of range leaves decimals_ as it was and sets res to false, but the update event is
// sent and S_OK returned in either case.
HRESULT PlvMeasurementMarkup::SetDecimalPlaces(LONG places, VARIANT_BOOL* res) {
  const bool ok = places >= 0 && places <= kMaxSetDecimals;
  if (ok) decimals_ = static_cast<int>(places);
  if (res) *res = MeasureBool(ok);
  FireUpdate();
  return S_OK;
}

// Only VARIANT_TRUE itself, which is -1, switches the unit on. Any other value, 1 included,
// switches it off. The other boolean setters here compare in the same way.
HRESULT PlvMeasurementMarkup::SetShowUnit(VARIANT_BOOL show) {
  showUnit_ = show == VARIANT_TRUE;
  FireUpdate();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::GetShowUnit(VARIANT_BOOL* show) {
  if (!show) return E_POINTER;
  *show = MeasureBool(showUnit_);
  return S_OK;
}

// The same id is looked up in a different table for angles than for the other kinds, area
// included, so kind_ has to be right before a unit is set. A false return means multiplier was not
// given a usable value.
bool PlvMeasurementMarkup::UnitMultiplierOf(LONG id, double* multiplier) const {
  if (kind_ == PlvMeasureAngle || kind_ == PlvMeasureAngle4Pt)
    return PlvAngleUnitMultiplier(static_cast<int>(id), multiplier);
  return PlvLengthUnitMultiplier(static_cast<int>(id), multiplier);
}

HRESULT PlvMeasurementMarkup::SetMeasurementUnit(LONG unit) {
  double multiplier = 0;
  // The result goes through a local so that an unknown id leaves multiplier_ unchanged.
  if (UnitMultiplierOf(unit, &multiplier)) multiplier_ = multiplier;
  CPlover* control = LiveControl();
  if (control && control->PageList().Count() > 0) FireUpdate();
  return S_OK;
}

// The unit id is not stored. It is found again from multiplier_, in the table that fits the kind.
HRESULT PlvMeasurementMarkup::GetMeasurementUnit(LONG* unit) {
  if (!unit) return E_POINTER;
  *unit = kind_ == PlvMeasureAngle || kind_ == PlvMeasureAngle4Pt ? PlvAngleUnitId(multiplier_)
                                                                   : PlvLengthUnitId(multiplier_);
  return S_OK;
}

HRESULT PlvMeasurementMarkup::MeasureLargerAngle(VARIANT_BOOL larger) {
  largerAngle_ = larger == VARIANT_TRUE;
  FireUpdate();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::GetMeasureLargerAngle(VARIANT_BOOL* larger) {
  if (!larger) return E_POINTER;
  *larger = MeasureBool(largerAngle_);
  return S_OK;
}

HRESULT PlvMeasurementMarkup::MeasureRadius(VARIANT_BOOL radius) {
  measureRadius_ = radius == VARIANT_TRUE;
  FireUpdate();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::GetMeasureRadius(VARIANT_BOOL* radius) {
  if (!radius) return E_POINTER;
  *radius = MeasureBool(measureRadius_);
  return S_OK;
}

HRESULT PlvMeasurementMarkup::DrawCircle(VARIANT_BOOL circle) {
  drawCircle_ = circle == VARIANT_TRUE;
  FireUpdate();
  return S_OK;
}

HRESULT PlvMeasurementMarkup::GetDrawCircle(VARIANT_BOOL* circle) {
  if (!circle) return E_POINTER;
  *circle = MeasureBool(drawCircle_);
  return S_OK;
}

// Returns the magnitude of the raw result. The unit multiplier, the calibration factor and the
// decimals are passed on only in LabelText(), so this number can differ from the one shown in the
// label.
HRESULT PlvMeasurementMarkup::ComputeValue(double* value) {
  if (!value) return E_POINTER;
  return ks::Guarded([&] {
    // A pass with no target comes before Measure(), so the value can be had before the markup has
    // been painted.
    Draw(nullptr);
    Measure();
    *value = std::fabs(result_.value);
    return S_OK;
  });
}

HRESULT PlvMeasurementMarkup::get_Visible(VARIANT_BOOL* visible) { return GetVisible(visible); }

HRESULT PlvMeasurementMarkup::put_Visible(VARIANT_BOOL visible) {
  SetVisibleQuietly(visible == VARIANT_TRUE);
  Touch();
  return S_OK;
}

std::u16string PlvMeasurementMarkup::Label() {
  Measure();
  return LabelText();
}

// Formats what the last Measure() left in result_ and points_ without measuring again. Call
// Label() when the geometry may have changed since.
std::u16string PlvMeasurementMarkup::LabelText() {
  PlvMeasureLabel label;
  label.kind = static_cast<int>(kind_);
  label.value = result_.value;
  label.circle = result_.circle;
  label.radius = result_.radius;
  label.multiplier = multiplier_;
  label.decimals = decimals_;
  label.showUnit = showUnit_;
  label.measureRadius = measureRadius_;
  double factor = 1.0;
  // The factor counts only if there is a measured drawing, the call succeeds and the number is
  // finite. Otherwise label.calibration keeps its default.
  if (drawing_ && SUCCEEDED(drawing_->GetCalibrationFactor(&factor)) && std::isfinite(factor)) label.calibration = factor;
  return PlvFormatMeasureLabel(label, points_);
}

// ---- pens, caps and events

void PlvMeasurementMarkup::FireUpdate() {
  CPlover* control = LiveControl();
  // Nothing is sent while the control is loading, so setters used during a load don't reach the
  // host as edits.
  if (control && !control->Loading())
    control->FireEvent(kPloverEventUpdateMarkup, {ks::Variant(static_cast<int32_t>(Id()))});
}

// An arrow cap is built with a fixed size, so a new width means building it again. The other caps
// have no size to pass and are left alone.
void PlvMeasurementMarkup::SetLineWidth(float width, float arrowSize) {
  width_ = width;
  pen_.SetWidth(width);
  shadowPen_.SetWidth(width);
  if (startCap_ == PlvMeasure_Arrow) ApplyCap(startCap_, true, arrowSize);
  if (endCap_ == PlvMeasure_Arrow) ApplyCap(endCap_, false, arrowSize);
}

void PlvMeasurementMarkup::ApplyCap(PlvMeasurementCapStyle cap, bool start, float arrowSize) {
  for (Gdiplus::Pen* pen : {&pen_, &shadowPen_}) {
    if (cap == PlvMeasure_Arrow) {
      const Gdiplus::AdjustableArrowCap arrow(arrowSize, arrowSize, TRUE);
      start ? pen->SetCustomStartCap(&arrow) : pen->SetCustomEndCap(&arrow);
    } else {
      // The enumerator is passed to GDI+ as it stands, so every style other than the arrow must
      // have the numeric value of a Gdiplus::LineCap.
      const auto platformCap = static_cast<Gdiplus::LineCap>(cap);
      start ? pen->SetStartCap(platformCap) : pen->SetEndCap(platformCap);
    }
  }
}

void PlvMeasurementMarkup::AfterInit() {
  CPlover* control = LiveControl();
  // A font that is already there shows that the markup was set up earlier, and its colour,
  // decimals and size are then kept. Only a markup without a font takes the control's defaults.
  if (!font_) {
    const Gdiplus::Font* defaults = control ? control->Options().markupFont.get() : nullptr;
    if (defaults) {
      const Gdiplus::FontFamily family(defaults->FamilyName().c_str());
      auto copy = std::make_unique<Gdiplus::Font>(&family, defaults->GetSize(), defaults->GetStyle(),
                                                  Gdiplus::UnitWorld);
      // A copy that GDI+ could not build is dropped, and the fallback below is tried instead.
      if (copy->GetLastStatus() == Gdiplus::Ok) font_ = std::move(copy);
    }
    if (!font_) font_ = PlvMakeWorldFont(u"Arial", kMeasureFallbackMillimetres, Gdiplus::FontStyleRegular);
    if (control) {
      const Gdiplus::Color c(control->Options().markupColor);
      pen_.SetColor(c);
      textBrush_.SetColor(c);
      decimals_ = std::clamp(control->Options().markupDecimals, 0, kPlvMaxDecimals);
    }
    fontSize_ = font_ ? font_->GetSize() : kMeasureFallbackMillimetres;
  }
  // Outside the font test, so the control's unit replaces multiplier_ each time this runs with a
  // live control. A unit meant for this markup has to be set afterwards.
  if (control) multiplier_ = control->MeasurementUnit();
}

// ---- construction and editing

bool PlvMeasurementMarkup::Near(Gdiplus::PointF a, Gdiplus::PointF b) const {
  CPlover* control = LiveControl();
  const float sx = control ? control->GetSnapStepX() : 0, sy = control ? control->GetSnapStepY() : 0;
  // Both axes must be strictly within half a snap step. With a step of 5, points 2.4 apart are
  // near and points 2.5 apart are not. With no control the step is 0 and even equal points are not
  // near.
  return std::fabs(a.X - b.X) < sx / 2 && std::fabs(a.Y - b.Y) < sy / 2;
}

// Besides returning the point, this records in snapped_ and snapPoint_ whether and where it
// snapped. OnLeftDown() has one call made just for that record.
Gdiplus::PointF PlvMeasurementMarkup::Snapped(Gdiplus::PointF q) {
  // Snapping to what a drawing shows belongs to the input routing; until
  // it reports a point, the grid is the only snap.
  const Gdiplus::PointF s = SnapPoint(q);
  snapped_ = s.X != q.X || s.Y != q.Y;
  snapPoint_ = s;
  return s;
}

// Remembers and locks the drawing being measured. The first press passes false, so a new snap can
// replace an earlier drawing. Later presses pass true and fill the drawing in only if there is
// none yet. If nothing was snapped to, the current drawing stays.
void PlvMeasurementMarkup::TakeMeasuredDrawing(bool onlyWhenNone) {
  if (onlyWhenNone && drawing_) return;
  CPlover* control = LiveControl();
  ks::ComPtr<IPlvDrawing> snappedOn;
  if (control && control->GetSnappedDrawing(snappedOn.Put()) && snappedOn) drawing_ = snappedOn;
  if (drawing_) drawing_->SetLock(VARIANT_TRUE);
}

// Moves the markup on by one stage and returns true only when it is finished. A distance needs two
// calls after its points are set: the first starts label placement, the second ends in state 10. A
// four-point angle needs three, since its arc is placed before its label.
bool PlvMeasurementMarkup::CompleteStep() {
  // With labelDrag_ off, moves in state 14 change the arc's radius and leave the label where it
  // is.
  if (kind_ == PlvMeasureAngle4Pt && !arcPlaced_) {
    state_ = 14;
    arcPlaced_ = true;
    labelDrag_ = false;
    return false;
  }
  if (!geometryComplete_ && (list_ || (startSet_ && endSet_))) {
    if (list_) {
      Measure();
      // The label of a list kind starts at the last measured point. Measure() has to run first, as
      // pointCount_ and points_ are read here.
      if (pointCount_ > 0) labelPosition_ = points_[static_cast<size_t>(pointCount_ - 1)];
    }
    geometryComplete_ = true;
    labelDrag_ = true;
    // With zero drag offsets the label follows the pointer itself. A drag of a finished markup
    // gets its offsets from RecordDragOffsets().
    dragAlong_ = dragLabelY_ = dragAcross_ = 0;
    state_ = 14;
    return false;
  }
  state_ = 10;
  return true;
}

bool PlvMeasurementMarkup::CompleteAndBound() {
  const bool done = CompleteStep();
  UpdateBounds();
  return done;
}

// Works out the state from the points that are set, so that the mouse can go on where a script
// stopped.
bool PlvMeasurementMarkup::ResetCreation() {
  if (!startSet_) {
    state_ = 0;
    return true;
  }
  if (!endSet_) {
    state_ = 1;
    return true;
  }
  // Both points set by a script: a point list still short of the kind's
  // points goes on collecting them; otherwise the completion goes on.
  const size_t needed = kind_ == PlvMeasureAngle4Pt ? 2 : 1;
  // Diameter, angle and area need one point beyond start and end, the four-point angle two. With
  // fewer, collecting goes on in state 2.
  if (list_ && !geometryComplete_ && extra_.size() < needed) {
    pointer_ = lastAdded_ = end_;
    state_ = 2;
    return true;
  }
  // State 14 is left as it is: another completion step here would end the label placement before
  // the user had made it.
  if (state_ == 10 || state_ == 14) return state_ == 10;
  return CompleteAndBound();
}

bool PlvMeasurementMarkup::IsDefined() {
  if (state_ != 10) return false;
  // A file gives the measured drawing by name only. The name is looked up here, once there is a
  // page to search. Without a page it is kept for a later call.
  if (!drawing_ && !drawingName_.empty() && Page()) {
    ks::ComPtr<IPlvDrawings> drawings;
    if (SUCCEEDED(Page()->get_Drawings(drawings.Put())) && drawings) {
      const ks::Bstr name{ks::wstring_view(drawingName_)};
      ks::ComPtr<IPlvDrawing> found;
      if (SUCCEEDED(drawings->FindByName(name.Get(), found.Put())) && found) drawing_ = found;
    }
    // Cleared whether or not the drawing was found, so the page is searched once and not on every
    // call.
    drawingName_.clear();
  }
  return true;
}

bool PlvMeasurementMarkup::BeginEdit() {
  if (IsDefined()) return CompleteStep();
  ResetCreation();
  return false;
}

// True while a creation or drag step is still open, in any state but 10 and -1.
bool PlvMeasurementMarkup::EndEdit() { return state_ != 10 && state_ != -1; }

// Stores how far the press was from what is being dragged, so that it doesn't jump to the pointer.
// With a label at (10, 5) and a press at (12, 6) the offsets are 2 and 1, and moving to (20, 9)
// puts the label at (18, 8). FollowInLabelState() reverses these formulas, so the two have to
// change together.
void PlvMeasurementMarkup::RecordDragOffsets(Gdiplus::PointF q) {
  if (freeLabel_) {
    // Dragging the arc of a four-point angle must not touch the label offsets. For that kind they
    // are taken only when the label was pressed.
    if (labelDrag_ || kind_ != PlvMeasureAngle4Pt) {
      dragAlong_ = q.X - labelPosition_.X;
      dragLabelY_ = q.Y - labelPosition_.Y;
    }
    if (kind_ == PlvMeasureAngle4Pt)
      dragAcross_ = std::hypot(q.X - result_.intersection.X, q.Y - result_.intersection.Y) - height_;
    return;
  }
  const Gdiplus::PointF d = MeasureDifference(q, base_);
  switch (kind_) {
    case PlvMeasureDistance: {
      // The direction of the line with Y reversed, turned if needed so that its X is not negative.
      // A positive offset_ therefore means the same side whichever end was placed first.
      // FollowInLabelState() has to use the same axis.
      const Gdiplus::PointF w = along_.X >= 0 ? Gdiplus::PointF{along_.X, -along_.Y}
                                              : Gdiplus::PointF{-along_.X, along_.Y};
      dragAlong_ = MarkupDot(d, w) - offset_;
      // The dimension line lies at height_ - overshoot_ + gap_ from the base. With 10, 2 and 1 it
      // is at 9, so a press at 9.5 stores 0.5.
      dragAcross_ = MarkupDot(d, normal_) - (height_ - overshoot_ + gap_);
      break;
    }
    case PlvMeasureDistanceX:
      dragAlong_ = q.X - (offset_ + (d1_.X + d2_.X) / 2);
      dragAcross_ = -(q.Y - d1_.Y);
      break;
    case PlvMeasureDistanceY:
      dragAlong_ = -(q.Y - ((d1_.Y + d2_.Y) / 2 - offset_));
      dragAcross_ = q.X - d1_.X;
      break;
    default:
      break;
  }
}

// Two-point kinds follow the pointer in both directions at once: the label slides along the line
// if it is being dragged, and the line's distance from the points changes in any case.
void PlvMeasurementMarkup::FollowInLabelState(Gdiplus::PointF q) {
  const Gdiplus::PointF d = MeasureDifference(q, base_);
  if (labelDrag_) {
    if (freeLabel_) {
      labelPosition_ = {q.X - dragAlong_, q.Y - dragLabelY_};
    } else if (kind_ == PlvMeasureDistanceX) {
      offset_ = d.X - dragAlong_;
    } else if (kind_ == PlvMeasureDistanceY) {
      offset_ = -d.Y - dragAlong_;
    } else if (kind_ == PlvMeasureDistance) {
      const Gdiplus::PointF w = along_.X >= 0 ? Gdiplus::PointF{along_.X, -along_.Y}
                                              : Gdiplus::PointF{-along_.X, along_.Y};
      offset_ = MarkupDot(d, w) - dragAlong_;
    }
  }
  if (TwoPointKind()) {
    float p = 0;
    // p is the pointer's distance from the measured points, across the line. It grows towards
    // smaller Y for distanceX and towards larger X for distanceY, counted from the outermost of
    // the two points.
    if (kind_ == PlvMeasureDistance) p = MarkupDot(d, normal_);
    else if (kind_ == PlvMeasureDistanceX) p = std::min(start_.Y, end_.Y) - q.Y;
    else p = q.X - std::max(start_.X, end_.X);
    const float h = p - dragAcross_;
    // Crossing to the other side of the points reverses overshoot_ and gap_, which must have the
    // sign of the height. With 2 and 1, h = 5 gives a height of 6. With h = -5 they become -2 and
    // -1 and the height is -6, its mirror image.
    if ((h < 0 && overshoot_ > 0) || (h >= 0 && overshoot_ < 0)) {
      overshoot_ = -overshoot_;
      gap_ = -gap_;
    }
    // Solves the line position in RecordDragOffsets() for height_. Overshoot 2, gap 1 and h = 12
    // give 13, which puts the line back at 13 - 2 + 1 = 12.
    height_ = overshoot_ + (h - gap_);
  } else if (kind_ == PlvMeasureAngle4Pt && !labelDrag_) {
    height_ = std::hypot(q.X - result_.intersection.X, q.Y - result_.intersection.Y) - dragAcross_;
  }
}

bool PlvMeasurementMarkup::OnPointerMove(Gdiplus::PointF q) {
  switch (state_) {
    case 0:
      movingStart_ = Snapped(q);
      // Until the other end exists, its preview goes along with the pointer, unsnapped.
      if (!endSet_) movingEnd_ = q;
      break;
    case 1:
      movingEnd_ = Snapped(q);
      if (!startSet_) movingStart_ = q;
      break;
    case 2:
    case 13:
      pointer_ = Snapped(q);
      break;
    case 11:
      movingStart_ = Snapped(q);
      break;
    case 12:
      movingEnd_ = Snapped(q);
      break;
    case 14:
      FollowInLabelState(q);
      break;
    default:
      break;
  }
  // With the arrows outside, the label is put beyond the end of the line: a value of 10 and a
  // label 8 wide give 5 + 4 + 2 = 11. State 14 is left out because there the pointer decides the
  // offset.
  if (state_ != -1 && state_ != 14 && TwoPointKind() && arrowsOutside_)
    offset_ = static_cast<float>(result_.value / 2 + labelRect_.Width / 2 + 2);
  return false;
}

// A press begins a step and a release ends it. The start point is committed here already, while
// the other points wait for OnLeftUp().
bool PlvMeasurementMarkup::OnLeftDown(Gdiplus::PointF q) {
  pressed_ = q;
  switch (state_) {
    case 0:
      movingStart_ = q;
      TakeMeasuredDrawing(false);
      start_ = Snapped(q);
      startSet_ = true;
      break;
    case 1:
      TakeMeasuredDrawing(true);
      movingEnd_ = Snapped(pressed_);
      break;
    case 2:
      TakeMeasuredDrawing(true);
      pointer_ = Snapped(pressed_);
      break;
    case 10: {
      // Called for its record of the snap. The handle test below uses the unsnapped position.
      Snapped(q);
      // The previews take the committed points first, so a press and release without a move puts
      // the same points back.
      movingStart_ = start_;
      movingEnd_ = end_;
      const int h = HandleAt(q);
      if (h == 0) {
        state_ = 11;
      } else if (h == 1) {
        state_ = 12;
      } else if (h == 500 || h == 501 || h == 502) {
        // Handle 500 is the label. 501 and 502 move the line or arc and leave the label alone.
        // These numbers and 1000 have to be tested before the general h >= 2 case, which would
        // take them for further points.
        labelDrag_ = h == 500;
        state_ = 14;
        RecordDragOffsets(q);
      } else if (h == 1000) {
        // The body: the label when the press was on it, else the dimension
        // line or the arc; the other kinds have no body to drag.
        if (labelDrag_ || TwoPointKind() || kind_ == PlvMeasureAngle4Pt) {
          state_ = 14;
          RecordDragOffsets(q);
        }
      } else if (h >= 2) {
        pointer_ = q;
        state_ = 13;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

// Commits the point the current state is about. The result is true once the markup is finished.
bool PlvMeasurementMarkup::OnLeftUp(Gdiplus::PointF q) {
  switch (state_) {
    case 0:
      movingStart_ = start_ = Snapped(q);
      startSet_ = true;
      // The end may have come first, from a script or from state 1, and then the start was the
      // last thing missing.
      if (endSet_) return CompleteAndBound();
      movingEnd_ = q;
      state_ = 1;
      return false;
    case 1:
      movingEnd_ = end_ = Snapped(q);
      endSet_ = true;
      if (!startSet_) {
        movingStart_ = Snapped(q);
        state_ = 0;
        return false;
      }
      if (list_) {
        pointer_ = Snapped(q);
        // A click on the end point again adds nothing.
        lastAdded_ = end_;
        state_ = 2;
        return false;
      }
      return CompleteAndBound();
    case 2: {
      pointer_ = Snapped(q);
      // A click close to the last point is ignored, so a double click doesn't add the same point
      // twice.
      if (Near(pointer_, lastAdded_)) return false;
      lastAdded_ = pointer_;
      extra_.push_back(pointer_);
      // One further point completes a diameter or an angle and two a four-point angle. An area
      // goes on taking points until OnRightUp() closes it.
      if (kind_ == PlvMeasureDiameter || kind_ == PlvMeasureAngle) return CompleteStep();
      if (kind_ == PlvMeasureAngle4Pt && extra_.size() == 2) return CompleteStep();
      return false;
    }
    case 10:
    case 14:
      return CompleteAndBound();
    case 11:
      // Takes the preview from the last move and not the release position.
      start_ = Snapped(movingStart_);
      return CompleteAndBound();
    case 12:
      end_ = Snapped(movingEnd_);
      return CompleteAndBound();
    case 13: {
      pointer_ = Snapped(q);
      // Handles 0 and 1 are start and end, so handle 2 is extra_[0] and handle 5 is extra_[3]. The
      // range check skips a handle that has no point.
      const int index = activeHandle_ - 2;
      if (index >= 0 && index < static_cast<int>(extra_.size())) extra_[static_cast<size_t>(index)] = pointer_;
      return CompleteAndBound();
    }
    default:
      return false;
  }
}

// Ends a point list or, for two-point kinds, places the end. The pointer's own position is not
// added to the list.
bool PlvMeasurementMarkup::OnRightUp(Gdiplus::PointF q) {
  if (state_ == 2) {
    pointer_ = q;
    // The points placed and the pointer's.
    const size_t count = 2 + extra_.size() + 1;
    const size_t needed = kind_ == PlvMeasureAngle4Pt ? 4 : 3;
    // The pointer is in the count, so more than needed means enough points were placed. An area
    // with start, end and one further point counts 4 against 3 and closes. With start and end
    // alone it counts 3 and stays open.
    if (count > needed && (kind_ == PlvMeasureDiameter || kind_ == PlvMeasureAngle ||
                           kind_ == PlvMeasureArea || kind_ == PlvMeasureAngle4Pt))
      return CompleteAndBound();
    return false;
  }
  if (state_ == 1 && TwoPointKind()) {
    movingEnd_ = Snapped(q);
    // An end on top of the start would measure nothing, so it is refused and state 1 goes on.
    if (Near(movingEnd_, start_)) return false;
    end_ = movingEnd_;
    endSet_ = true;
    if (startSet_) return CompleteAndBound();
    movingStart_ = q;
    state_ = 0;
  }
  return false;
}

// Key 8 takes back the last point of a list kind, and key 27 acts like a right release at the last
// pointer position.
bool PlvMeasurementMarkup::OnKey(LONG c) {
  if (c == 8 && list_) {
    if (!extra_.empty()) {
      extra_.pop_back();
      // lastAdded_ has to go back too, or the near test in OnLeftUp() would compare with a point
      // that is gone.
      lastAdded_ = extra_.empty() ? end_ : extra_.back();
    } else {
      endSet_ = false;
      state_ = 1;
    }
    return false;
  }
  if (c == 27) return OnRightUp(pointer_);
  return false;
}

// The start point is the reference: it lands on p and the other points keep their distance from
// it.
void PlvMeasurementMarkup::MoveToPoint(Gdiplus::PointF p) { MoveByOffset(p.X - start_.X, p.Y - start_.Y); }

void PlvMeasurementMarkup::MoveByOffset(float dx, float dy) {
  const Gdiplus::PointF d{dx, dy};
  start_ = MeasureSum(start_, d);
  end_ = MeasureSum(end_, d);
  for (Gdiplus::PointF& v : extra_) v = MeasureSum(v, d);
  // The previews have to match the moved points before the bounds are computed.
  movingStart_ = start_;
  movingEnd_ = end_;
  UpdateBounds();
}

Gdiplus::PointF PlvMeasurementMarkup::TooltipAnchor() {
  if (TwoPointKind() || pointCount_ == 2 || extra_.empty()) return end_;
  return extra_.back();
}

// ---- XML

void PlvMeasurementMarkup::WriteKindXml(VelXmlSerializer& out) {
  // kind_ comes unchecked from put_type(), so it is tested before it is used as an index. The
  // order of the words has to match the enumerators.
  if (kind_ >= 0 && kind_ < static_cast<LONG>(std::size(kMeasureKindWords)))
    out.SetAttribute(u"LTYPE", kMeasureKindWords[kind_]);
  // The drawing is saved by name, and IsDefined() finds it again after loading.
  if (drawing_) {
    ks::Bstr name;
    if (SUCCEEDED(drawing_->GetName(name.Out()))) out.SetAttributeBstr(u"DRW", name.Get());
  }
  for (const auto& [element, cap] : {std::pair{u"ks:STARTCAP", startCap_}, std::pair{u"ks:ENDCAP", endCap_}}) {
    const char16_t* word = MeasureCapWord(cap);
    if (!word) continue;
    out.BeginElement(element);
    out.SetAttribute(u"TYPE", word);
    out.EndElement();
  }
  out.BeginElement(u"ks:PEN");
  PlvWritePen(out, pen_);
  out.EndElement();
  out.BeginElement(u"ks:POINTS");
  PlvWritePoint(out, start_);
  PlvWritePoint(out, end_);
  if (list_)
    for (const Gdiplus::PointF& v : extra_) PlvWritePoint(out, v);
  out.EndElement();
  out.BeginElement(u"ks:TEXT");
  PlvWriteFontAttributes(out, font_.get(), format_, true, u"");
  PlvWriteBrush(out, textBrush_);
  out.SetAttributeDouble(u"SIZE", fontSize_);
  out.SetAttributeDouble(u"OFFSET", offset_);
  out.SetAttributeInt(u"DECIMALPLACES", decimals_);
  out.SetAttribute(u"SHOWUNITS", showUnit_ ? u"true" : u"false");
  out.WriteDouble2(labelPosition_.X, labelPosition_.Y);
  out.EndElement();
  LONG unit = 1;
  GetMeasurementUnit(&unit);
  // Written after child elements have been closed, but it belongs to the markup's own element,
  // where ReadKindXml() looks for it.
  out.SetAttributeInt(u"UNITS", unit);
  if (kind_ == PlvMeasureArea) return;
  out.BeginElement(u"ks:LAYOUT");
  // Each layout attribute is written only for the kinds that use it. ReadKindXml() has the same
  // conditions, so a change to one needs the other.
  if (TwoPointKind() || kind_ == PlvMeasureAngle4Pt) out.SetAttributeDouble(u"HEIGHT", height_);
  if (kind_ == PlvMeasureAngle || kind_ == PlvMeasureAngle4Pt)
    out.SetAttribute(u"LARGEANGLE", largerAngle_ ? u"true" : u"false");
  if (kind_ == PlvMeasureDiameter) {
    out.SetAttribute(u"FULLCIRCLE", drawCircle_ ? u"true" : u"false");
    out.SetAttribute(u"MEASURERADIUS", measureRadius_ ? u"true" : u"false");
  }
  out.EndElement();
}

// The order matters: the type comes first because units, layout and list handling depend on it,
// and the pen comes before the caps so that width_ is set when CapSizeRule() is asked. Returns
// false when there are fewer than two readable points.
bool PlvMeasurementMarkup::ReadKindXml(IKsXmlNode* element, IPlvContext*) {
  const std::u16string type = MeasureAttribute(element, u"LTYPE");
  for (size_t i = 0; i < std::size(kMeasureKindWords); ++i)
    if (type == kMeasureKindWords[i]) put_type(static_cast<LONG>(i));
  const std::u16string drawingName = MeasureAttribute(element, u"DRW");
  if (!drawingName.empty()) drawingName_ = drawingName;
  ks::ComPtr<IKsXmlNode> startCap = PlvFindChild(element, u"ks:STARTCAP");
  ks::ComPtr<IKsXmlNode> endCap = PlvFindChild(element, u"ks:ENDCAP");
  ks::ComPtr<IKsXmlNode> pen = PlvFindChild(element, u"ks:PEN");
  ks::ComPtr<IKsXmlNode> points = PlvFindChild(element, u"ks:POINTS");
  ks::ComPtr<IKsXmlNode> text = PlvFindChild(element, u"ks:TEXT");
  ks::ComPtr<IKsXmlNode> layout = PlvFindChild(element, u"ks:LAYOUT");
  if (pen) {
    PlvReadPen(pen.Get(), pen_);
    width_ = pen_.GetWidth();
    shadowPen_.SetWidth(width_);
  }
  if (startCap) {
    startCap_ = MeasureCapOfWord(MeasureAttribute(startCap.Get(), u"TYPE"));
    ApplyCap(startCap_, true, CapSizeRule());
  }
  if (endCap) {
    endCap_ = MeasureCapOfWord(MeasureAttribute(endCap.Get(), u"TYPE"));
    ApplyCap(endCap_, false, CapSizeRule());
  }
  std::vector<Gdiplus::PointF> read;
  if (points) {
    for (ks::ComPtr<IKsXmlNode> child = PlvFirstChild(points.Get()); child; child = PlvNextSibling(child.Get()))
      if (PlvLocalName(child.Get()) == u"PT")
        if (std::optional<Gdiplus::PointF> q = PlvReadPoint(child.Get())) read.push_back(*q);
  }
  if (read.size() < 2) return false;
  start_ = movingStart_ = read[0];
  end_ = movingEnd_ = read[1];
  startSet_ = endSet_ = true;
  extra_.assign(read.begin() + 2, read.end());
  // More than two points make this a list whatever the type word said, so that WriteKindXml()
  // saves them again.
  if (read.size() > 2) list_ = true;
  if (text) {
    PlvReadBrush(text.Get(), textBrush_);
    const std::u16string face = MeasureAttribute(text.Get(), u"FACE");
    const std::optional<float> style = MeasureFloat(text.Get(), u"STYLE");
    const std::optional<float> size = MeasureFloat(text.Get(), u"SIZE");
    CPlover* control = LiveControl();
    const Gdiplus::Font* defaults = control ? control->Options().markupFont.get() : nullptr;
    // A size that is missing, unreadable or not positive takes the
    // control's markup font size.
    const float millimetres = size && *size > 0 ? *size
                              : defaults        ? defaults->GetSize()
                                                : kMeasureFallbackMillimetres;
    // Only the low four bits are kept, which are the GDI+ bold, italic, underline and strikeout
    // flags.
    const int styleBits = style ? static_cast<int>(*style) & 0xF : 0;
    if (std::unique_ptr<Gdiplus::Font> font = PlvMakeWorldFont(face, millimetres, styleBits)) {
      font_ = std::move(font);
      fontSize_ = font_->GetSize();
      measuredLabel_.clear();
    }
    if (std::optional<float> offset = MeasureFloat(text.Get(), u"OFFSET")) offset_ = *offset;
    const std::u16string position = PlvNodeText(text.Get());
    size_t rest = 0;
    // The label position is two numbers in the element's text, and rest marks where the second one
    // starts. Unless both are readable and finite, the old position stays.
    if (std::optional<double> x = PlvReadNumber(position, &rest)) {
      if (std::optional<double> y = PlvReadNumber(std::u16string_view(position).substr(rest));
          y && std::isfinite(*x) && std::isfinite(*y))
        labelPosition_ = {static_cast<float>(*x), static_cast<float>(*y)};
    }
    // The file's decimals are kept within what the label can format.
    if (std::optional<float> places = MeasureFloat(text.Get(), u"DECIMALPLACES"))
      decimals_ = static_cast<int>(std::clamp(*places, 0.0f, static_cast<float>(kPlvMaxDecimals)));
    // Only the exact word false turns this off, so a missing attribute means true. The layout
    // flags below are read in the same way.
    showUnit_ = MeasureAttribute(text.Get(), u"SHOWUNITS") != u"false";
  }
  // After put_type(), which sets its own multiplier for angles and decides which table the id is
  // looked up in.
  if (std::optional<float> unit = MeasureFloat(element, u"UNITS")) {
    double multiplier = 0;
    if (UnitMultiplierOf(static_cast<LONG>(*unit), &multiplier)) multiplier_ = multiplier;
  }
  if (layout) {
    if (TwoPointKind() || kind_ == PlvMeasureAngle4Pt)
      if (std::optional<float> h = MeasureFloat(layout.Get(), u"HEIGHT")) height_ = *h;
    if (kind_ == PlvMeasureAngle || kind_ == PlvMeasureAngle4Pt)
      largerAngle_ = MeasureAttribute(layout.Get(), u"LARGEANGLE") != u"false";
    if (kind_ == PlvMeasureDiameter) {
      drawCircle_ = MeasureAttribute(layout.Get(), u"FULLCIRCLE") != u"false";
      measureRadius_ = MeasureAttribute(layout.Get(), u"MEASURERADIUS") != u"false";
    }
  }
  // The height's sign decides on which side the extension lines run.
  if ((height_ < 0 && overshoot_ > 0) || (height_ >= 0 && overshoot_ < 0)) {
    overshoot_ = -overshoot_;
    gap_ = -gap_;
  }
  sizesFromPage_ = false;
  // A loaded markup is finished. With geometryComplete_ and arcPlaced_ set as well, CompleteStep()
  // goes straight to state 10 and asks for no new arc or label placement.
  state_ = 10;
  geometryComplete_ = true;
  arcPlaced_ = true;
  UpdateBounds();
  return true;
}

const ks::DispatchTable& KsDispatchTableOf(PlvMeasurementMarkup*) {
  using M = PlvMeasurementMarkup;
  // A property's getter and setter share one name and id. Scripts and compiled clients call by
  // these, so existing pairs have to stay as they are and new members need unused ids.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&M::get_ID>(u"ID", 1),
      ks::DispPropGet<&M::get_Width>(u"Width", 2),
      ks::DispPropPut<&M::put_Width>(u"Width", 2),
      ks::DispPropGet<&M::get_WidthPt>(u"WidthPt", 3),
      ks::DispPropPut<&M::put_WidthPt>(u"WidthPt", 3),
      ks::DispPropGet<&M::get_Color>(u"Color", 4),
      ks::DispPropPut<&M::put_Color>(u"Color", 4),
      ks::DispPropGet<&M::get_StartCap>(u"StartCap", 5),
      ks::DispPropPut<&M::put_StartCap>(u"StartCap", 5),
      ks::DispPropGet<&M::get_EndCap>(u"EndCap", 6),
      ks::DispPropPut<&M::put_EndCap>(u"EndCap", 6),
      ks::DispPropPut<&M::put_type>(u"type", 7),
      ks::DispPropGet<&M::get_type>(u"type", 7),
      ks::DispPropPut<&M::put_Transparency>(u"Transparency", 8),
      ks::DispPropGet<&M::get_Transparency>(u"Transparency", 8),
      ks::DispPropGet<&M::get_text>(u"text", 9),
      ks::DispMethod<&M::SetStartPos>(u"SetStartPos", 1001),
      ks::DispMethod<&M::SetEndPos>(u"SetEndPos", 1002),
      ks::DispMethod<&M::SetFont>(u"SetFont", 1003),
      ks::DispMethod<&M::GetFont>(u"GetFont", 1004),
      ks::DispMethod<&M::GetDecimalPlaces>(u"GetDecimalPlaces", 1010),
      ks::DispMethod<&M::SetDecimalPlaces>(u"SetDecimalPlaces", 1011),
      ks::DispMethod<&M::SetShowUnit>(u"SetShowUnit", 1012),
      ks::DispMethod<&M::GetShowUnit>(u"GetShowUnit", 1013),
      ks::DispMethod<&M::SetMeasurementUnit>(u"SetMeasurementUnit", 1014),
      ks::DispMethod<&M::GetMeasurementUnit>(u"GetMeasurementUnit", 1015),
      ks::DispMethod<&M::MeasureLargerAngle>(u"MeasureLargerAngle", 1016),
      ks::DispMethod<&M::GetMeasureLargerAngle>(u"GetMeasureLargerAngle", 1017),
      ks::DispMethod<&M::MeasureRadius>(u"MeasureRadius", 1018),
      ks::DispMethod<&M::GetMeasureRadius>(u"GetMeasureRadius", 1019),
      ks::DispMethod<&M::DrawCircle>(u"DrawCircle", 1020),
      ks::DispMethod<&M::GetDrawCircle>(u"GetDrawCircle", 1021),
      ks::DispMethod<&M::ComputeValue>(u"ComputeValue", 1100),
  };
  // Both objects are static because the caller gets a reference that has to outlive the call. They
  // are built once, on first use.
  static const ks::DispatchTable table(entries, u"measurement markup");
  return table;
}

}  // namespace plover
