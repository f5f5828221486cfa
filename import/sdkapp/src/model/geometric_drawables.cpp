/*
 * Computes bounding boxes and draws arcs, ellipses, polylines, polygons and composites into a
 * layer's metafile. Each SaveOnEmf asks its argument for the generator, sets pen, colour and fill
 * through ApplyAppearance, and passes coordinates less the layer's origin; an argument that is no
 * generator draws nothing and still gives S_OK. Polygons also move their points to a cache file
 * and back, so their point data is touched only under lock_, and readers call EnsurePoints first.
 * A composite draws its members as figures of one path.
 */
#include "import/sdkapp/src/model/geometric_drawables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "import/sdkapp/src/model/cache_file.h"
#include "platform/base/memstatus.h"
#include "platform/base/wintime.h"
#include "platform/com/com_guard.h"

namespace sdkapp {

// ---- shared ----------------------------------------------------------------

ks::ComPtr<IKS_EmfGenerator> GeneratorOf(IUnknown* emfGenerator) {
  ks::ComPtr<IKS_EmfGenerator> g;
  // A failed query leaves g null, so callers have a single test for both a null argument and a
  // foreign object.
  if (emfGenerator) emfGenerator->QueryInterface(ks::IidOf<IKS_EmfGenerator>(), g.PutVoid());
  return g;
}

void ApplyAppearance(IKS_Appearance* appearance, IKS_EmfGenerator* g) {
  // These defaults stand when there is no appearance or it lacks an interface. The getters'
  // results are not checked, so a value a getter does not write also keeps its default.
  LineStyle style = Solid;
  double width = 0;
  LineCapStyle startCap = LineCapStyleNone, endCap = LineCapStyleNone;
  ks::Bstr dash;
  bool hasDash = false;
  int r = 0, gr = 0, b = 0;
  FillStyle fill = Empty;
  if (appearance) {
    ks::ComPtr<IKS_LineAppearance> line;
    if (SUCCEEDED(appearance->QueryInterface(ks::IidOf<IKS_LineAppearance>(), line.PutVoid()))) {
      line->get_Style(&style);
      line->get_Width(&width);
      line->get_StartCap(&startCap);
      line->get_EndCap(&endCap);
      line->get_CustomDashPatternString(dash.Out());
      // Separates a null string from an empty one: null reaches SetPen as a null pointer, while an
      // empty string goes through as empty text.
      hasDash = !dash.IsNull();
    }
    appearance->GetIntRGBColor(&r, &gr, &b);
    ks::ComPtr<IKS_FillAppearance> fa;
    if (SUCCEEDED(appearance->QueryInterface(ks::IidOf<IKS_FillAppearance>(), fa.PutVoid()))) fa->get_Style(&fill);
  }
  // A named copy, because the pointer given to SetPen must stay valid during the call.
  const std::u16string dashText(dash.View());
  g->SetPen(style, static_cast<float>(width), startCap, endCap, hasDash ? dashText.c_str() : nullptr);
  g->SetColor(r, gr, b);
  g->SetFillStyle(fill);
}

namespace {

// Applied on reading only: after putting (1, 2, 3) the field still holds z = 3, but the getter
// returns (1, 2, 0).
_KS_PointStruct XYOnly(const _KS_PointStruct& p) { return {p.x, p.y, 0.0}; }

// The get argument is the function a point passes through on its way out, XYOnly or AsIs; the
// setter stores the point unchanged.
#define KS_POINT_PROP(cls, member, field, get)     \
  HRESULT cls::get_##member(_KS_PointStruct* out) { \
    if (!out) return E_POINTER;                      \
    *out = get(field);                               \
    return S_OK;                                     \
  }                                                  \
  HRESULT cls::put_##member(_KS_PointStruct p) {     \
    field = p;                                       \
    return S_OK;                                     \
  }
#define KS_DOUBLE_PROP(cls, member, field) \
  HRESULT cls::get_##member(double* out) {  \
    if (!out) return E_POINTER;             \
    *out = field;                           \
    return S_OK;                            \
  }                                         \
  HRESULT cls::put_##member(double v) {     \
    field = v;                              \
    return S_OK;                            \
  }

_KS_PointStruct AsIs(const _KS_PointStruct& p) { return p; }

HRESULT TypeCode(int* out, int code) {
  if (!out) return E_POINTER;
  *out = code;
  return S_OK;
}

// Angle of p about o in degrees, 0 to 360 counter-clockwise.
double AngleOf(const _KS_PointStruct& p, const _KS_PointStruct& o) {
  const double dx = p.x - o.x, dy = p.y - o.y;
  // acos yields only 0 to 180, so points below o are mirrored in the next step: for o (0, 0) and p
  // (0, -5) it gives 90, which becomes 270. p must differ from o, or the quotient is 0/0.
  double a = std::acos(dx / std::hypot(dx, dy)) * 180.0 / std::numbers::pi;
  if (dy < 0) a = 360.0 - a;
  return a;
}

// Shifts by the origin, then turns y downwards within h: with origin (10, 20) and h 100, point
// (15, 50) becomes (5, 70). The arithmetic stays in double and is narrowed last, so large
// coordinates lose less precision.
std::vector<GenPoint> Flipped(const std::vector<_KS_PointStruct>& points, double ox, double oy, double h) {
  std::vector<GenPoint> out;
  out.reserve(points.size());
  for (const _KS_PointStruct& p : points)
    out.push_back({static_cast<float>(p.x - ox), static_cast<float>(h - (p.y - oy))});
  return out;
}

void MinMax(const std::vector<_KS_PointStruct>& points, double box[4]) {
  // Starts inside out, so the first point sets both ends of each axis. Without points the box
  // stays inverted, which is how an empty drawable reports itself.
  box[0] = box[1] = kEmptyBoxMin;
  box[2] = box[3] = kEmptyBoxMax;
  for (const _KS_PointStruct& p : points) {
    box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y);
    box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
  }
}

// A new[] copy the receiver frees with delete[].
_KS_PointStruct* ArrayCopy(const _KS_PointStruct* points, size_t n) {
  _KS_PointStruct* a = new _KS_PointStruct[n];
  std::memcpy(a, points, n * sizeof(_KS_PointStruct));
  return a;
}

}  // namespace

// ---- arc -------------------------------------------------------------------

KS_POINT_PROP(KS_Arc2D, Origin, origin_, XYOnly)
KS_POINT_PROP(KS_Arc2D, StartPoint, start_, AsIs)
KS_POINT_PROP(KS_Arc2D, EndPoint, end_, AsIs)
KS_DOUBLE_PROP(KS_Arc2D, Radius, radius_)

HRESULT KS_Arc2D::get_Type(int* out) { return TypeCode(out, kDrawableArc); }

// Narrower than the base class: an appearance without line values is refused and the present one
// stays. Null gives E_NOINTERFACE here, not E_POINTER.
HRESULT KS_Arc2D::put_Appearance(IKS_Appearance* appearance) {
  return PutAppearanceAnswering<IKS_LineAppearance>(appearance);
}

HRESULT KS_Arc2D::get_BoundingBox(IKS_BoundingBox2D** out) {
  // Begins with the box of the two end points; the steps below widen it to each axis extreme the
  // counter-clockwise sweep from start to end passes.
  double minX = std::min(start_.x, end_.x), maxX = std::max(start_.x, end_.x);
  double minY = std::min(start_.y, end_.y), maxY = std::max(start_.y, end_.y);
  const double e = AngleOf(start_, origin_);
  double f = AngleOf(end_, origin_);
  // Unrolls a sweep that crosses 0 degrees so that f is not below e: start 350 and end 100 become
  // 350 and 460.
  if (e > f) f += 360.0;
  // The second half finds an extreme that lies after the crossing. For e = 350 and f = 460, 90 is
  // reached because 460 >= 450, but 180 is not because 460 < 540.
  const auto reaches = [&](double t) { return (e <= t && f >= t) || (e >= t && f >= t + 360.0); };
  // The rightmost point is tested as 360. An arc that starts at exactly 0 already has it as its
  // start point.
  if (f >= 360.0) maxX = std::max(maxX, origin_.x + radius_);
  if (reaches(90)) maxY = std::max(maxY, origin_.y + radius_);
  if (reaches(180)) minX = std::min(minX, origin_.x - radius_);
  if (reaches(270)) minY = std::min(minY, origin_.y - radius_);
  return HandOutBox(minX, minY, maxX, maxY, out);
}

HRESULT KS_Arc2D::SaveOnEmf(IUnknown* generator, double ox, double oy, double) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g) return S_OK;
  return ks::Guarded([&] {
    ApplyAppearance(appearance_.Get(), g.Get());
    // Passed without a flip, so the height parameter is unnamed; flipping here as well would turn
    // the arc over twice.
    g->DrawArc(static_cast<float>(origin_.x - ox), static_cast<float>(origin_.y - oy), radius_,
               static_cast<float>(start_.x - ox), static_cast<float>(start_.y - oy), static_cast<float>(end_.x - ox),
               static_cast<float>(end_.y - oy));
    return S_OK;
  });
}

// ---- ellipse ---------------------------------------------------------------

HRESULT KS_Ellipse2D::FinalConstruct() {
  // Gives the ellipse a fill appearance from the start, so ApplyAppearance finds line or fill
  // values there before any caller puts one.
  appearance_ = ks::MakeComObject<KS_FillAppearance>();
  return appearance_ ? S_OK : E_OUTOFMEMORY;
}

KS_POINT_PROP(KS_Ellipse2D, Origin, origin_, XYOnly)
KS_POINT_PROP(KS_Ellipse2D, StartPoint, start_, XYOnly)
KS_POINT_PROP(KS_Ellipse2D, EndPoint, end_, XYOnly)
KS_DOUBLE_PROP(KS_Ellipse2D, MajorRadius, major_)
KS_DOUBLE_PROP(KS_Ellipse2D, MinorRadius, minor_)
KS_DOUBLE_PROP(KS_Ellipse2D, MajorAxisAngle, angle_)

HRESULT KS_Ellipse2D::get_Type(int* out) { return TypeCode(out, kDrawableEllipse); }

HRESULT KS_Ellipse2D::get_BoundingBox(IKS_BoundingBox2D** out) {
  // The larger radius is used on both axes, which covers the ellipse at any axis angle and for any
  // part of it, at the cost of a loose box: radii 5 and 2 about (10, 10) give 5 to 15 both ways.
  const double r = std::max(major_, minor_);
  return HandOutBox(origin_.x - r, origin_.y - r, origin_.x + r, origin_.y + r, out);
}

HRESULT KS_Ellipse2D::SaveOnEmf(IUnknown* generator, double ox, double oy, double) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g) return S_OK;
  return ks::Guarded([&] {
    ApplyAppearance(appearance_.Get(), g.Get());
    g->DrawEllipse(static_cast<float>(origin_.x - ox), static_cast<float>(origin_.y - oy), major_, minor_, angle_,
                   static_cast<float>(start_.x - ox), static_cast<float>(start_.y - oy),
                   static_cast<float>(end_.x - ox), static_cast<float>(end_.y - oy));
    return S_OK;
  });
}

// ---- polyline --------------------------------------------------------------

HRESULT KS_Polyline2D::FinalConstruct() {
  appearance_ = ks::MakeComObject<KS_LineAppearance>();
  return appearance_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Polyline2D::get_Type(int* out) { return TypeCode(out, kDrawablePolyline); }

HRESULT KS_Polyline2D::get_BoundingBox(IKS_BoundingBox2D** out) {
  double box[4];
  MinMax(points_, box);
  return HandOutBox(box[0], box[1], box[2], box[3], out);
}

HRESULT KS_Polyline2D::SaveOnEmf(IUnknown* generator, double ox, double oy, double h) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  // One point makes no line; leaving before ApplyAppearance also keeps the generator's pen as it
  // was.
  if (!g || points_.size() < 2) return S_OK;
  return ks::Guarded([&] {
    ApplyAppearance(appearance_.Get(), g.Get());
    const std::vector<GenPoint> p = Flipped(points_, ox, oy, h);
    if (p.size() == 2)
      g->DrawLine(p[0].x, p[0].y, p[1].x, p[1].y);
    else
      g->DrawPolyline(p.data(), static_cast<int>(p.size()));
    return S_OK;
  });
}

HRESULT KS_Polyline2D::Add(_KS_PointStruct point) {
  return ks::Guarded([&] {
    points_.push_back(point);
    return S_OK;
  });
}

HRESULT KS_Polyline2D::AddPoints(_KS_PointStruct* points, int Count) {
  // Tested before Count, so null is an error even with a Count of 0; KS_Polygon2D::SetPoints
  // accepts that pair.
  if (!points) return E_POINTER;
  if (Count <= 0) return S_OK;
  return ks::Guarded([&] {
    points_.insert(points_.end(), points, points + Count);
    return S_OK;
  });
}

HRESULT KS_Polyline2D::getPoint(int index, _KS_PointStruct* point) {
  if (!point) return E_POINTER;
  // Indexes start at 0 here, unlike the 1-based collections. The negative test must precede the
  // cast, which would turn -1 into a huge value.
  if (index < 0 || static_cast<size_t>(index) >= points_.size()) return E_INVALIDARG;
  *point = points_[static_cast<size_t>(index)];
  return S_OK;
}

HRESULT KS_Polyline2D::getPoints(_KS_PointStruct** points, int Count) {
  if (!points) return E_POINTER;
  *points = nullptr;
  // Count is only an upper limit: with 4 points stored, 10 yields 4 and -1 yields none. The number
  // delivered is not reported, so the caller needs get_Count to know the array's length.
  const size_t n = std::min(static_cast<size_t>(std::max(Count, 0)), points_.size());
  if (n == 0) return S_OK;
  return ks::Guarded([&] {
    *points = ArrayCopy(points_.data(), n);
    return S_OK;
  });
}

HRESULT KS_Polyline2D::get_Count(int* out) {
  if (!out) return E_POINTER;
  *out = static_cast<int>(points_.size());
  return S_OK;
}

// ---- polygon ---------------------------------------------------------------


KS_Polygon2D::KS_Polygon2D() { InitializeCriticalSection(&lock_); }
KS_Polygon2D::~KS_Polygon2D() { DeleteCriticalSection(&lock_); }

HRESULT KS_Polygon2D::FinalConstruct() {
  appearance_ = ks::MakeComObject<KS_FillAppearance>();
  return appearance_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT KS_Polygon2D::get_Type(int* out) { return TypeCode(out, kDrawablePolygon); }

bool KS_Polygon2D::PagedOut() {
  SectionHold hold(lock_);
  // Both parts are needed, because pagedOut_ stays set after the points have been read back.
  return pagedOut_ && points_.empty();
}

// The caller must hold lock_. True means points_ is current, possibly empty; false means the
// points are on file and could not be read, and the polygon's state is unchanged so that a later
// call can try again.
bool KS_Polygon2D::EnsurePoints() {
  if (!pagedOut_ || !points_.empty() || count_ == 0) return true;
  CacheReader r;
  if (!r.Open(cacheFile_, offset_)) return false;
  // Read into a separate vector, so a short or failed read never leaves partial points in points_.
  std::vector<_KS_PointStruct> back(count_);
  if (!r.Read(back.data(), count_ * sizeof(_KS_PointStruct))) return false;
  points_.swap(back);
  // The mark stays: the points read back are not paged out again until
  // SetPoints gives new ones.
  return true;
}

HRESULT KS_Polygon2D::get_BoundingBox(IKS_BoundingBox2D** out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    if (!EnsurePoints() || points_.empty()) {  // the box object as it was
      if (!box_) return E_OUTOFMEMORY;
      *out = static_cast<IKS_BoundingBox2D*>(box_.Get());
      (*out)->AddRef();
      return S_OK;
    }
    double box[4];
    MinMax(points_, box);
    return HandOutBox(box[0], box[1], box[2], box[3], out);
  });
}

HRESULT KS_Polygon2D::SaveDataOnCache(BSTR fileName) {
  if (!TryEnterCriticalSection(&lock_)) return S_OK;  // in use: page nothing this time
  // Takes over the entry made by the try above, so the section is left once on every return path.
  SectionHold hold(lock_, kAdopt);
  return ks::Guarded([&] {
    if (pagedOut_ || points_.empty() || !fileName) return S_OK;
    const std::u16string file(ks::BstrView(fileName));
    CacheWriter w;
    uint32_t offset = 0;
    // Several polygons share the file of one pass; the offset marks where this one's points begin
    // and is what EnsurePoints opens it at.
    if (!w.Open(file, &offset)) return S_OK;
    w.Write(points_.data(), points_.size() * sizeof(_KS_PointStruct));
    // The points in memory are given up only once Close reports success; any earlier return keeps
    // them and leaves the polygon unpaged.
    if (!w.Close()) return S_OK;
    cacheFile_ = file;
    offset_ = offset;
    count_ = points_.size();
    // Swapping with a temporary frees the storage. clear() would keep the capacity and so relieve
    // no memory.
    std::vector<_KS_PointStruct>().swap(points_);
    pagedOut_ = true;
    return S_OK;
  });
}

HRESULT KS_Polygon2D::SaveOnEmf(IUnknown* generator, double ox, double oy, double h) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g) return S_OK;
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    // Points that cannot be read back leave this polygon out of the drawing without failing the
    // layer.
    if (!EnsurePoints()) return S_OK;
    ApplyAppearance(appearance_.Get(), g.Get());
    const std::vector<GenPoint> p = Flipped(points_, ox, oy, h);
    g->DrawPolygon(p.data(), static_cast<int>(p.size()));
    return S_OK;
  });
}

HRESULT KS_Polygon2D::SetPoints(_KS_PointStruct* points, int Count) {
  // Null with a Count of 0 or less is allowed and empties the polygon.
  if (!points && Count > 0) return E_POINTER;
  return ks::Guarded([&] {
    // Held through the wait below as well, so a paging pass skips this polygon meanwhile but can
    // still page others and bring the load down.
    SectionHold hold(lock_);
    MEMORYSTATUS status{};
    status.dwLength = sizeof(status);
    GlobalMemoryStatus(&status);
    // Two thresholds: the wait begins above kWaitLoad and ends at kResumeLoad or lower. It is
    // bounded by kMaxWaitMs, after which the points are stored whatever the load. waited adds up
    // the requested sleeps, not measured time.
    if (status.dwMemoryLoad > kWaitLoad) {
      for (DWORD waited = 0; waited < kMaxWaitMs;) {
        Sleep(kWaitStepMs);
        waited += kWaitStepMs;
        GlobalMemoryStatus(&status);
        if (status.dwMemoryLoad <= kResumeLoad) break;
      }
    }
    const size_t n = Count > 0 ? static_cast<size_t>(Count) : 0;
    // Copied before anything changes, so if the allocation throws, the old points and their paging
    // state remain intact.
    std::vector<_KS_PointStruct> copy(points, points + n);
    points_.swap(copy);
    count_ = n;
    // Makes the polygon eligible for paging again and stops EnsurePoints from fetching the
    // previous points from the file.
    pagedOut_ = false;
    return S_OK;
  });
}

HRESULT KS_Polygon2D::getPoints(_KS_PointStruct** points, int* Count) {
  if (!points || !Count) return E_POINTER;
  *points = nullptr;
  *Count = 0;
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    // Unreadable and empty polygons look alike to the caller: a null array, a count of 0 and S_OK.
    if (!EnsurePoints() || points_.empty()) return S_OK;
    *points = ArrayCopy(points_.data(), points_.size());
    *Count = static_cast<int>(points_.size());
    return S_OK;
  });
}

// ---- composite -------------------------------------------------------------

HRESULT KS_Composite::FinalConstruct() {
  ks::ComPtr<KS_Drawables> members = ks::MakeComObject<KS_Drawables>();
  if (!members) return E_OUTOFMEMORY;
  members_ = static_cast<IKS_Drawables*>(members.Get());
  return S_OK;
}

HRESULT KS_Composite::get_Type(int* out) { return TypeCode(out, kDrawableComposite); }

HRESULT KS_Composite::get_Drawables(IKS_Drawables** out) {
  if (!out) return E_POINTER;
  members_.CopyTo(out);
  return S_OK;
}

HRESULT KS_Composite::get_BoundingBox(IKS_BoundingBox2D** out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    // The union starts inverted, so a member reporting the empty box changes nothing. Members
    // covering (0, 0)-(2, 2) and (5, 1)-(6, 9) give (0, 0)-(6, 9).
    double box[4] = {kEmptyBoxMin, kEmptyBoxMin, kEmptyBoxMax, kEmptyBoxMax};
    LONG n = 0;
    members_->get_Count(&n);
    for (LONG i = 1; i <= n; ++i) {
      ks::ComPtr<IKS_Drawable> d;
      ks::ComPtr<IKS_BoundingBox2D> b;
      // A member without a usable box is left out and does not fail the composite.
      if (FAILED(members_->get_Item(i, d.Put())) || !d || FAILED(d->get_BoundingBox(b.Put())) || !b) continue;
      double v = 0;
      b->get_MinX(&v), box[0] = std::min(box[0], v);
      b->get_MinY(&v), box[1] = std::min(box[1], v);
      b->get_MaxX(&v), box[2] = std::max(box[2], v);
      b->get_MaxY(&v), box[3] = std::max(box[3], v);
    }
    return HandOutBox(box[0], box[1], box[2], box[3], out);
  });
}

HRESULT KS_Composite::SaveOnEmf(IUnknown* generator, double ox, double oy, double h) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g) return S_OK;
  return ks::Guarded([&] {
    // Opened before any member draws, so that their outlines collect as figures; a composite among
    // the members nests its own pair inside this one.
    g->BeginPath();
    LONG n = 0;
    members_->get_Count(&n);
    for (LONG i = 1; i <= n; ++i) {
      ks::ComPtr<IKS_Drawable> d;
      ks::ComPtr<IKS_PrivateDrawable> p;
      if (FAILED(members_->get_Item(i, d.Put())) || !d ||
          FAILED(d->QueryInterface(ks::IidOf<IKS_PrivateDrawable>(), p.PutVoid())))
        continue;
      p->SaveOnEmf(generator, ox, oy, h);
    }
    // Comes after the members because each of them sets its own pen, colour and fill. The
    // composite's appearance has to be the last one set when EndPath strokes and fills the path.
    ApplyAppearance(appearance_.Get(), g.Get());
    g->EndPath();
    return S_OK;
  });
}

#undef KS_POINT_PROP
#undef KS_DOUBLE_PROP

}  // namespace sdkapp
