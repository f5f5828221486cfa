/*
 * Builds a surface finish symbol from line strokes and small text labels. Field 5 fills the base
 * cell, while the lay symbol and the other five fields each have an extra cell.
 * OnInitializeRendering computes the stroke points and places the extras, PlaceLabels uses those
 * points for the base cell, and ApplyOrientation then turns everything in place, so they must run
 * in that order. Rendering, hit tests, extents and image files all ask ExtraShows which extras
 * count, which keeps them in agreement.
 */
#include "pmi/src/kinds/ks_surface_finish.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "pmi/src/annotations/pmi_text_runs.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/pmi_xml.h"
#include "utility/vel_xml_serializer.h"

namespace pmi {
namespace {

// The legs stand 30 degrees either side of the up axis.
constexpr double kLegAngle = 0.523598775;
constexpr int kCircleSegments = 24;

// By LayType value.
constexpr std::u16string_view kLayNames[] = {u"None",         u"MultiDirectional",      u"Circular",
                                             u"Radial",       u"NonDirectional",        u"AngularBothDirections",
                                             u"Parallel",     u"Perpendicular"};
// Indexed like kLayNames. The last character, ^, is the perpendicular sign in the Symbol font,
// which is why DrawExtras changes font for that lay.
constexpr char16_t kLayCharacters[] = u" MCRPX=^";
constexpr std::u16string_view kRoughnessNames[] = {u"Basic", u"MachiningRequired", u"MachiningProhibited"};
constexpr std::u16string_view kContactNames[] = {u"Basic", u"SurfaceTexture", u"SurfTextureAllSurfAround",
                                                 u"AllSurfacesAround"};

// The name of `value` in `names`, the first name for a value outside them.
template <size_t N>
const char16_t* NameOf(const std::u16string_view (&names)[N], int value) {
  // Returning data() as a C string works because every name is a whole literal with its
  // terminating zero; a shortened view would break it.
  return (value >= 0 && value < int(N) ? names[value] : names[0]).data();
}

// The value whose name is exactly `text`; 0 for any other text.
template <size_t N>
int ValueOf(const std::u16string_view (&names)[N], const std::u16string& text) {
  // Starts at 1 because 0 is already the answer for no match. For example, "Radial" in kLayNames
  // gives 3, while "radial" gives 0.
  for (size_t i = 1; i < N; ++i)
    if (names[i] == text) return int(i);
  return 0;
}

// The field an extra cell shows (0 for the lay cell) and its image letter.
constexpr int kCellField[] = {0, 1, 2, 3, 4, 6};
// Runs parallel to kCellField and the ExtraCell order. 5 is absent from both because that field is
// in the base cell. The letters become part of file names, so changing one makes saved images
// unfindable.
constexpr char kCellLetter[] = {'L', '1', '2', '3', '4', '6'};

constexpr std::u16string_view kFieldElements[] = {u"FIELD1", u"FIELD2", u"FIELD3", u"FIELD4", u"FIELD5", u"FIELD6"};

}  // namespace

HRESULT KS_SurfaceFinish::get_LayType(LayType* out) {
  if (!out) return E_POINTER;
  *out = lay_;
  return S_OK;
}

HRESULT KS_SurfaceFinish::put_LayType(LayType value) {
  lay_ = value;
  return S_OK;
}

HRESULT KS_SurfaceFinish::get_RoughnessType(RoughnessType* out) {
  if (!out) return E_POINTER;
  *out = roughness_;
  return S_OK;
}

HRESULT KS_SurfaceFinish::put_RoughnessType(RoughnessType value) {
  roughness_ = value;
  return S_OK;
}

HRESULT KS_SurfaceFinish::get_ContactAreaType(ContactAreaType* out) {
  if (!out) return E_POINTER;
  *out = contactArea_;
  return S_OK;
}

HRESULT KS_SurfaceFinish::put_ContactAreaType(ContactAreaType value) {
  contactArea_ = value;
  return S_OK;
}

HRESULT KS_SurfaceFinish::GetField(int field, IKS_PMIText** out) const { return HandOutText(Field(field), out); }

// Fields are numbered from 1 to 6 and stored from index 0, so field 1 is fields_[0]. Null empties
// the field.
HRESULT KS_SurfaceFinish::PutField(int field, IKS_PMIText* text) {
  fields_[size_t(field - 1)] = ks::ComPtr<IKS_PMIText>(text);
  return S_OK;
}

// A run that is empty or exactly one space counts as blank; two spaces in one run already make the
// field visible.
bool KS_SurfaceFinish::FieldShows(int field) const {
  IKS_PMIText* text = Field(field);
  const int count = TextRunCount(text);
  for (int i = 0; i < count; ++i) {
    const std::u16string run = TextOfRun(text, i);
    if (!run.empty() && run != u" ") return true;
  }
  return false;
}

// The lay cell is decided by the lay type alone, so its 0 in kCellField is never used as a field
// number.
bool KS_SurfaceFinish::ExtraShows(ExtraCell cell) const {
  return cell == kLayCell ? lay_ != NoSpecifiedLay : FieldShows(kCellField[cell]);
}

// The first visible field in number order sets the height for the whole symbol; with none visible
// the height is 1.0.
double KS_SurfaceFinish::GetTextHeight() {
  for (int field = 1; field <= 6; ++field)
    if (FieldShows(field)) return GetFirstFragmentHeight(Field(field));
  return 1.0;
}

// Runs follow one another on a single line from the current pen position, since line ends aren't
// looked at. Callers must set the pen first.
void KS_SurfaceFinish::DrawRuns(Gdiplus::Graphics* graphics, IKS_PMIText* text) {
  const int count = TextRunCount(text);
  for (int i = 0; i < count; ++i) {
    ks::Bstr body, font;
    double height = 0;
    if (FAILED(text->GetTextProperties(i, body.Out(), font.Out(), &height))) continue;
    DrawTextRun(graphics, std::u16string(ks::BstrView(font.Get())), kFontSize, 0,
                std::u16string(ks::BstrView(body.Get())), true);
  }
}

void KS_SurfaceFinish::DrawContent(Gdiplus::Graphics* graphics) {
  if (!graphics) return;
  graphics->ResetTransform();
  SetPenX(0);
  DrawRuns(graphics, Field(5));
}

void KS_SurfaceFinish::DrawCell(KS_AnnotationLabel& cell, double x, double y) {
  if (Gdiplus::Graphics* graphics = cell.GetDrawingSurface()) {
    graphics->ResetTransform();
    graphics->SetPageUnit(Gdiplus::UnitPixel);
    graphics->TranslateTransform(float(-x), float(-y));
    SetPenX(0);
    DrawRuns(graphics, Field(5));
    cell.FinishDrawing();
  }
  // Runs even when the base cell has no drawing surface, so the extras don't depend on field 5.
  DrawExtras();
}

void KS_SurfaceFinish::DrawExtras() {
  for (int i = kLayCell; i < kExtraCells; ++i) {
    const ExtraCell which = ExtraCell(i);
    if (!ExtraShows(which)) continue;
    KS_AnnotationLabel& cell = extras_[which];
    // Each extra cell is its own small picture, so the pen goes back to the left edge for each
    // one.
    SetPenX(0);
    Gdiplus::Graphics* graphics = cell.GetDrawingSurface();
    if (!graphics) continue;
    graphics->SetPageUnit(Gdiplus::UnitPixel);
    if (which == kLayCell) {
      // A lay value without a symbol draws a blank.
      const bool known = lay_ >= MultiDirectionalLay && lay_ <= PerpendicularLay;
      const std::u16string letter(1, known ? kLayCharacters[lay_] : u' ');
      DrawTextRun(graphics, lay_ == PerpendicularLay ? u"Symbol" : u"Arial", kFontSize, 0, letter, false);
    } else {
      DrawRuns(graphics, Field(kCellField[which]));
    }
    cell.FinishDrawing();
  }
}

// Computes the unturned symbol in the annotation plane. v_ is the tip where the legs meet, s_ ends
// the short leg, p_ ends the long leg, and b_ ends the bar running from p_ along x. With k * s = 1
// the short leg is 28 long, the long leg 70 and the bar 100, and quarter_ is 7.
void KS_SurfaceFinish::OnInitializeRendering(const Point& origin, const Vector&, const Vector&) {
  const double s = TextSize();
  const double k = kSizeFactor;
  unit_ = float(28 * k * s);
  quarter_ = unit_ / 4;
  const double r = unit_, q = quarter_, length = 100 * k * s;
  const Vector& x = XAxis();
  const Vector& u = UpAxis();
  const Vector& n = NormalAxis();
  // A right-handed turn about n by a negative angle leans u toward x.
  const Vector d1 = NormalizedOrZero(Turned(u, n, kLegAngle));
  const Vector d2 = NormalizedOrZero(Turned(u, n, -kLegAngle));
  v_ = origin;
  s_ = v_ + d1 * r;
  p_ = v_ + d2 * (2.5 * r);
  // c_ lies on the long leg as far from the tip as s_. With 60 degrees between the legs, v_, s_
  // and c_ form an equilateral triangle, so the stroke from s_ to c_ is level and unit_ long.
  c_ = v_ + d2 * r;
  b_ = p_ + x * length;
  // Each anchor is the bottom edge of its label, at the left or right end given by the alignment.
  // Field 1 sits one unit_ above field 2. Field 6 starts beyond the long leg's sideways reach,
  // which is 2.5 × sin 30° = 1.25 units.
  const struct {
    ExtraCell cell;
    Point anchor;
    FrameAlignment horizontal;
  } places[] = {
      {kField1Cell, s_ + u * (0.4 * s + r) + x * (r / 2), PMIAlignRight},
      {kField2Cell, s_ + u * (0.4 * s) + x * (r / 2), PMIAlignRight},
      {kField3Cell, v_ - x * ((0.4 * s + 2) * q), PMIAlignRight},
      {kField4Cell, p_ + x * (q + 0.4 * s) + u * (0.4 * s), PMIAlignLeft},
      {kField6Cell, v_ + x * (0.4 * s + q + (p_ - v_).Dot(x)), PMIAlignLeft},
      {kLayCell, v_ + x * ((0.4 * s + 2) * q), PMIAlignLeft},
  };
  for (const auto& place : places)
    extras_[place.cell].SetPlacement(place.anchor, x, u, place.horizontal, PMIAlignBottom, k * s);
}

void KS_SurfaceFinish::PlaceLabels(const Point&, const Vector&, const Vector&) {
  KS_AnnotationLabel* base = FirstCell();
  if (!base) return;
  const double s = TextSize();
  // Hangs field 5 below the bar, as far under it as field 4 stands above it. It reads p_ and
  // quarter_, which must already be computed and not yet turned.
  base->SetPosition(p_ + XAxis() * (quarter_ + 0.4 * s) - UpAxis() * (0.4 * s), PMIAlignLeft, PMIAlignTop);
}

// UpAxis itself stays unturned when the orientation is applied, so strokes computed at render time
// need this turned copy. At 90 degrees it points along minus x.
Vector KS_SurfaceFinish::OrientedUp() {
  double degrees = 0;
  get_Orientation(&degrees);
  return NormalizedOrZero(Turned(UpAxis(), NormalAxis(), degrees * kRadiansPerDegree));
}

// The symbol's turns count positive toward x, as its legs do: the
// orientation turns it by −Orientation in that sense, which is a
// right-handed turn about n by +Orientation, through the position.
void KS_SurfaceFinish::ApplyOrientation() {
  double degrees = 0;
  get_Orientation(&degrees);
  const Point& about = Position();
  const Vector& n = NormalAxis();
  const Transform turn = Transform::Rotation(n, degrees * kRadiansPerDegree);
  // Turns the offset from the position and adds the position back. The points are overwritten, so
  // a second call without a new OnInitializeRendering would turn the symbol twice.
  for (Point* point : {&s_, &v_, &p_, &b_, &c_}) *point = about + turn.TransformVector(*point - about);
  for (KS_AnnotationLabel& cell : extras_) cell.RotateAbout(degrees, n, about);
  if (KS_AnnotationLabel* base = FirstCell()) base->RotateAbout(degrees, n, about);
}

void KS_SurfaceFinish::UpdateLabelGeometry() {
  KS_Annotation::UpdateLabelGeometry();
  for (KS_AnnotationLabel& cell : extras_) cell.UpdateGeometry();
}

void KS_SurfaceFinish::RenderLabels(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp) {
  KS_Annotation::RenderLabels(renderer, cameraPosition, cameraUp);
  const Transform node = NodeTransform();
  const float* c = DrawColour();
  // The extras get the annotation's colour, with its alpha multiplied by the distance fade: 0.8 at
  // a fade of 0.5 gives 0.4.
  const float alpha = float(c[3] * LabelFade(cameraPosition));
  for (int i = kLayCell; i < kExtraCells; ++i)
    if (ExtraShows(ExtraCell(i)))
      extras_[size_t(i)].Render(renderer, cameraPosition, cameraUp, c[0], c[1], c[2], alpha, AutoRotate(), node);
}

void KS_SurfaceFinish::RenderLeaderLines(IKSGraphics* renderer, const Point&) {
  CheckGraphics(renderer->SetLineWidth(1.0f));
  CheckGraphics(renderer->SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA));
  CheckGraphics(renderer->EnableRenderState(KSG_BLEND));
  CheckGraphics(renderer->EnableRenderState(KSG_LINE_SMOOTH));
  auto strip = [&](std::initializer_list<const Point*> points) {
    CheckGraphics(renderer->BeginPrimitives(KSG_LINE_STRIP));
    for (const Point* p : points) CheckGraphics(renderer->AddVertex(float(p->x), float(p->y), float(p->z)));
    CheckGraphics(renderer->EndPrimitives());
  };
  // The bar belongs to two of the contact types and the small circle at p_ to two, with
  // SurfTextureAllSurfAround in both groups, so it draws both.
  if (contactArea_ == SurfaceTexture || contactArea_ == SurfTextureAllSurfAround)
    strip({&s_, &v_, &p_, &b_});
  else
    strip({&s_, &v_, &p_});
  if (contactArea_ == SurfTextureAllSurfAround || contactArea_ == AllSurfacesAround)
    DrawCircle(renderer, p_, quarter_, kCircleSegments);
  // Required machining closes the triangle with the level stroke. Prohibited machining draws a
  // circle halfway up instead: its centre is unit_ / 2 from the tip, so its distance to each leg
  // is unit_ / 2 × sin 30° = quarter_, its radius, and it just touches both legs.
  if (roughness_ == MachiningRequired)
    strip({&s_, &c_});
  else if (roughness_ == MachiningProhibited)
    DrawCircle(renderer, v_ + OrientedUp() * (unit_ / 2.0), quarter_, kCircleSegments);
}

// The first label hit wins, not the nearest one: the base cell is tried first, then the extras in
// enum order. The strokes themselves can't be hit.
bool KS_SurfaceFinish::HitTest(const Point& start, const Point& end, Point* hit) {
  const Transform node = NodeTransform();
  if (KS_AnnotationLabel* base = FirstCell(); base && FieldShows(5) && base->HitTest(start, end, hit, node))
    return true;
  for (int i = kLayCell; i < kExtraCells; ++i)
    if (ExtraShows(ExtraCell(i)) && extras_[size_t(i)].HitTest(start, end, hit, node)) return true;
  return false;
}

// The conditions must match those in RenderLeaderLines. The machining stroke and circle need no
// points of their own, because they lie inside the triangle of s_, v_ and p_.
std::vector<Point> KS_SurfaceFinish::SymbolExtremes() const {
  std::vector<Point> points = {s_, v_, p_};
  if (contactArea_ == SurfaceTexture || contactArea_ == SurfTextureAllSurfAround) points.push_back(b_);
  // The circle is represented by its four outermost points along the two plane axes.
  if (contactArea_ == SurfTextureAllSurfAround || contactArea_ == AllSurfacesAround)
    for (const Vector& axis : {XAxis(), UpAxis()})
      for (double side : {-1.0, 1.0}) points.push_back(p_ + axis * (side * quarter_));
  return points;
}

void KS_SurfaceFinish::ExtendBoundingBox(Point* min, Point* max) {
  KS_Annotation::ExtendBoundingBox(min, max);
  const Transform node = NodeTransform();
  for (int i = kLayCell; i < kExtraCells; ++i)
    if (ExtraShows(ExtraCell(i))) extras_[size_t(i)].ExtendBox(min, max, node);
  for (const Point& point : SymbolExtremes()) {
    // The stroke points are kept without the node's transform, so it is applied here before they
    // are compared with the box.
    const Point p = node.TransformPoint(point);
    min->x = std::min(min->x, p.x), min->y = std::min(min->y, p.y), min->z = std::min(min->z, p.z);
    max->x = std::max(max->x, p.x), max->y = std::max(max->y, p.y), max->z = std::max(max->z, p.z);
  }
}

void KS_SurfaceFinish::ExtendExtentsOnPlane(const Point& origin, const Vector& x, const Vector& y, double* minX,
                                            double* minY, double* maxX, double* maxY) {
  KS_Annotation::ExtendExtentsOnPlane(origin, x, y, minX, minY, maxX, maxY);
  for (int i = kLayCell; i < kExtraCells; ++i)
    if (ExtraShows(ExtraCell(i))) extras_[size_t(i)].ExtendExtents(origin, x, y, minX, minY, maxX, maxY);
  for (const Point& point : SymbolExtremes()) {
    // Projects each point on the two given axes as an offset from origin. The node transform isn't
    // applied here, unlike in ExtendBoundingBox.
    const double u = (point - origin).Dot(x), w = (point - origin).Dot(y);
    *minX = std::min(*minX, u), *maxX = std::max(*maxX, u);
    *minY = std::min(*minY, w), *maxY = std::max(*maxY, w);
  }
}

// Saving and both ways of loading build the name here, so they find the same image. Field 4 of an
// annotation with ID 17 gives the type tag followed by 4_17.png.
ks::wstring KS_SurfaceFinish::ExtraImageName(ExtraCell cell) {
  LONG id = 0;
  get_ID(&id);
  char name[64];
  std::snprintf(name, sizeof name, "%c_%d.png", kCellLetter[cell], int(id));
  return GetTypeTag() + ks::ToUtf16(name);
}

HRESULT KS_SurfaceFinish::SaveImages(const ks::wstring& path) {
  HRESULT first = KS_Annotation::SaveImages(path);
  for (int i = kLayCell; i < kExtraCells; ++i) {
    const ExtraCell which = ExtraCell(i);
    if (!ExtraShows(which) || !extras_[which].HasPixels()) continue;
    const HRESULT hr = SaveCellImage(extras_[which], path + u"\\" + ExtraImageName(which));
    // A failed image doesn't stop the others from being saved; the first failure, which may come
    // from the base class, is what the caller gets.
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

// Which images are looked for depends on the lay type and fields, so the content must be set or
// read before this call.
void KS_SurfaceFinish::LoadImages(const ks::wstring& path) {
  KS_Annotation::LoadImages(path);
  for (int i = kLayCell; i < kExtraCells; ++i)
    if (ExtraShows(ExtraCell(i))) LoadCellImage(extras_[size_t(i)], path + u"\\" + ExtraImageName(ExtraCell(i)));
}

void KS_SurfaceFinish::LoadImagesFromStorage(IStorage* storage, const ks::wstring& fileName) {
  KS_Annotation::LoadImagesFromStorage(storage, fileName);
  // The base class is called even without a storage; only the extras are skipped.
  if (!storage) return;
  for (int i = kLayCell; i < kExtraCells; ++i)
    if (ExtraShows(ExtraCell(i)))
      extras_[size_t(i)].EnsurePixelsFromStream(storage, fileName + u"_PMI\\" + ExtraImageName(ExtraCell(i)));
}

// Types are saved by name, not by number. A value outside its table is written as the first name
// and so comes back as 0.
void KS_SurfaceFinish::WriteContentXml(VelXmlSerializer& writer) {
  writer.SetAttribute(u"LAY", NameOf(kLayNames, lay_));
  writer.SetAttribute(u"ROUGHNESS", NameOf(kRoughnessNames, roughness_));
  writer.SetAttribute(u"CONTACTAREA", NameOf(kContactNames, contactArea_));
  for (int field = 1; field <= 6; ++field) WriteTextXml(kFieldElements[field - 1], Field(field), writer);
}

// Replaces all three types; an attribute that matches no name gives 0. It reports success whatever
// the field reads return.
bool KS_SurfaceFinish::ReadContentXml(IKsXmlNode* node) {
  lay_ = LayType(ValueOf(kLayNames, ReadAttribute(node, u"LAY")));
  roughness_ = RoughnessType(ValueOf(kRoughnessNames, ReadAttribute(node, u"ROUGHNESS")));
  contactArea_ = ContactAreaType(ValueOf(kContactNames, ReadAttribute(node, u"CONTACTAREA")));
  // std::addressof takes the field's real address even if ComPtr overloads the & operator.
  for (int field = 1; field <= 6; ++field)
    ReadTextXml(node, kFieldElements[field - 1], std::addressof(fields_[size_t(field - 1)]));
  return true;
}

}  // namespace pmi
