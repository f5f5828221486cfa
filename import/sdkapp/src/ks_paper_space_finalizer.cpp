/*
 * Walks a paper space down to its drawables, reduces each to lists of flat points and hands these
 * to a polyline maker. Failures are contained by level: a drawable's is recorded in the shared
 * result and the next one is tried, a layer's ends that layer only, and running out of memory ends
 * the run. The collections are cleared after they have been read, so a second run over the same
 * paper space finds no layers. Run clears the result first, so it describes the latest run.
 */
#include "import/sdkapp/src/ks_paper_space_finalizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/result_report.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"

namespace sdkapp {

namespace {

constexpr double kPi = std::numbers::pi;
// Nine degrees, so a full turn takes 40 steps.
constexpr double kStep = kPi / 20;  // 0.15707963267948966
// Step counts are whole numbers of steps; a sweep a rounding error above
// one gets no extra step.
constexpr double kCountSlack = 1e-9;

// Doubles as a type test: a null source or an object without the interface gives a null pointer,
// which the callers use directly as a condition.
template <class I>
ks::ComPtr<I> QueryFinalized(IUnknown* from) {
  ks::ComPtr<I> out;
  if (from) from->QueryInterface(ks::IidOf<I>(), out.PutVoid());
  return out;
}

// The angle of a unit direction as the finalizer measures it: asin of y,
// mirrored for negative x, kept in (1e-8, 2 pi + 1e-8].
double DirectionAngle(double ux, double uy) {
  // The clamp keeps a component that rounding pushed past 1 from turning asin into NaN. Examples:
  // (0, 1) gives pi/2, (-1, 0) gives pi, (0, -1) gives -pi/2, then 3 pi/2, and (1, 0) gives 0,
  // then 2 pi.
  double a = std::asin(std::clamp(uy, -1.0, 1.0));
  if (ux < 0) a = kPi - a;
  if (a < 1e-8) a += 2 * kPi;
  return a;
}

// Used while an error is being reported, so a layer that could not be fetched gives an empty name
// instead of a second failure.
std::u16string NameOf(IKS_Layer* layer) {
  ks::Bstr name;
  if (layer) layer->get_Name(name.Out());
  return std::u16string(name.View());
}

void Colour(IKS_Drawable* d, float (&rgb)[3], int* style) {
  // Black stays in force when the drawable has no appearance or the appearance returns no colour
  // array.
  rgb[0] = rgb[1] = rgb[2] = 0;
  ks::ComPtr<IKS_Appearance> look;
  VelCheck(d->get_Appearance(look.Put()), ks::IidOf<IKS_Drawable>());
  if (!look) return;
  float* values = nullptr;
  VelCheck(look->get_RGBColor(&values), ks::IidOf<IKS_Appearance>());
  if (values) {
    std::copy(values, values + 3, rgb);
    // The array of three floats belongs to the caller once get_RGBColor returns it, so it is freed
    // after the copy.
    delete[] values;
  }
  if (style) {
    // An appearance without line attributes leaves *style untouched; callers set it to 0
    // beforehand.
    if (ks::ComPtr<IKS_LineAppearance> line = QueryFinalized<IKS_LineAppearance>(look.Get())) {
      LineStyle s = Solid;
      VelCheck(line->get_Style(&s), ks::IidOf<IKS_LineAppearance>());
      *style = s;
    }
  }
}

FlatPoint Flat(const _KS_PointStruct& p) { return {p.x, p.y}; }

}  // namespace

// ---- tessellation -----------------------------------------------------------

std::vector<FlatPoint> EllipsePoints(FlatPoint o, double a, double b, double degrees, FlatPoint s, FlatPoint e) {
  const double theta = degrees * kPi / 180;
  const double axisX = std::cos(theta), axisY = std::sin(theta);
  // Rebuilds the axis angle from its sine and cosine, which brings any number of turns into one:
  // 450 degrees becomes pi/2, and 0 becomes 2 pi.
  double phi = std::asin(std::clamp(axisY, -1.0, 1.0));
  if (axisX < 0) phi = kPi - phi;
  if (phi < 1e-8) phi += 2 * kPi;
  const double c = std::cos(phi), sn = std::sin(phi);
  // Gives the ellipse parameter of a point, not its polar angle: the point is turned into the
  // ellipse's own axes, acos(x / a) gives the upper half and the sign of y selects the lower one.
  // A point beyond the major radius is clamped to the nearer end of the axis, and a zero radius
  // counts as x / a = 1.
  const auto angle = [&](FlatPoint p) {
    const double dx = p.x - o.x, dy = p.y - o.y;
    const double x = dx * c + dy * sn, y = -dx * sn + dy * c;
    double t = std::acos(std::clamp(a != 0 ? x / a : 1.0, -1.0, 1.0));
    if (y < 0) t = 2 * kPi - t;
    if (t < 1e-8) t += 2 * kPi;
    return t;
  };
  const double alpha = angle(s);
  double beta = angle(e);
  // The end must lie past the start. With S on the major axis alpha is 2 pi; an E at pi/2 becomes
  // 5 pi/2, a sweep of pi/2. Equal points get a full turn, which is how S = E draws the whole
  // ellipse.
  if (beta <= alpha + 1e-8) beta += 2 * kPi;
  double sweep = beta - alpha;
  // A start just above 2 pi and an end just above 0 can still be within 1e-8 of each other after
  // the turn is added; they too count as one point.
  if (sweep <= 1e-8) sweep += 2 * kPi;
  const double step = std::min(sweep, kStep);
  // The sweep is divided evenly, so the last point falls on beta. A sweep of pi/2 gives 10 steps;
  // one of 0.2 is 1.27 steps, so n is 2 and delta 0.1. A sweep shorter than a step still gives one
  // segment.
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / step - kCountSlack)));
  const double delta = sweep / n;
  std::vector<FlatPoint> points;
  points.reserve(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double t = alpha + k * delta, lx = a * std::cos(t), ly = b * std::sin(t);
    // Back from the ellipse's axes to the page: turned by phi, then moved to the centre.
    points.push_back({o.x + lx * c - ly * sn, o.y + lx * sn + ly * c});
  }
  return points;
}

std::vector<FlatPoint> ArcPoints(FlatPoint c, double r, FlatPoint s, FlatPoint e) {
  // Projects a point along its ray from the centre onto the circle. A point on the centre has no
  // direction and is taken to lie along positive x, which avoids a division by zero.
  const auto onCircle = [&](FlatPoint p, double& ux, double& uy) {
    const double dx = p.x - c.x, dy = p.y - c.y, l = std::hypot(dx, dy);
    ux = l > 0 ? dx / l : 1;
    uy = l > 0 ? dy / l : 0;
    return FlatPoint{c.x + r * ux, c.y + r * uy};
  };
  double sx, sy, ex, ey;
  const FlatPoint start = onCircle(s, sx, sy);
  onCircle(e, ex, ey);
  const double radius = std::hypot(start.x - c.x, start.y - c.y);
  const double alpha = DirectionAngle(sx, sy);
  double beta = DirectionAngle(ex, ey);
  // Coinciding directions give a full circle, as for the ellipse, but here without a tolerance.
  if (beta <= alpha) beta += 2 * kPi;
  double sweep = beta - alpha;
  if (sweep < 0) sweep += 2 * kPi;
  // Unlike the ellipse, the arc takes full steps of pi/20 and shortens the last one. A sweep of
  // 0.2 gives n = 2: one point 0.157 after the start, the next at beta, where std::min stops it.
  const int n = std::max(1, static_cast<int>(std::ceil(sweep * 20 / kPi - kCountSlack)));
  std::vector<FlatPoint> points;
  points.reserve(size_t(n) + 1);
  points.push_back(start);
  for (int k = 1; k <= n; ++k) {
    const double g = std::min(alpha + k * kStep, beta);
    points.push_back({c.x + radius * std::cos(g), c.y + radius * std::sin(g)});
  }
  return points;
}

std::vector<std::vector<FlatPoint>> TextContours(std::u16string_view text, FlatPoint origin,
                                                 std::u16string_view fontName, double h, double angle) {
  LOGFONTW lf{};
  // A memory device context is enough to read the vertical resolution; without one, 96 dpi is
  // assumed.
  HDC screen = CreateCompatibleDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) DeleteDC(screen);
  const double th = std::trunc(h);
  // Converts points to pixels: 10 points at 96 dpi give 13, stored as -13 because a negative
  // lfHeight asks for the character height rather than the cell height. Values that are not finite
  // or reach 1e6 become 0, the default height. The truncation does not change the drawn size,
  // since the scale below uses the full h.
  lf.lfHeight = -MulDiv(std::isfinite(th) && std::fabs(th) < 1e6 ? static_cast<int>(th) : 0, dpi, 72);
  // GDI counts escapement in tenths of a degree; the clamp keeps the product within a LONG.
  lf.lfEscapement = static_cast<LONG>(std::clamp(std::trunc(angle), -1e6, 1e6)) * 10;
  lf.lfWeight = 0;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  // At most 31 characters are copied, so the zeroed structure keeps its terminator.
  std::copy_n(fontName.begin(), std::min<size_t>(fontName.size(), LF_FACESIZE - 1), lf.lfFaceName);
  std::string error;
  std::shared_ptr<const ks::gdi::FontFace> face = ks::gdi::FontFace::Shared(lf, &error);
  if (!face) throw VelError(u"Cannot compute fonts");
  const double rad = angle * kPi / 180.0, c = std::cos(rad), s = std::sin(rad);
  std::vector<std::vector<FlatPoint>> contours;
  size_t k = 0;
  // k advances for blank lines too, since continue still runs ++k: in "A\n\nB" the B has k = 2 and
  // sits two heights below the A.
  for (size_t at = 0; at <= text.size(); ++k) {
    size_t end = text.find(u'\n', at);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    ks::gdi::TextPath path;
    // The cell rectangle alone takes four points, and its corners are read next.
    if (!face->OutlineText(line, &path) || path.points.size() < 4)
      throw VelError(u"The Text Fragment is too long. Font profile cannot be computed");
    // Corners 1 and 2 of the rectangle span the cell's height, the measure that ties outline units
    // to the font's metrics.
    const double cell = std::fabs(path.points[1].y - path.points[2].y);
    if (cell <= 0 || face->Ascent() <= 0 || face->Height() <= 0) throw VelError(u"Font profile cannot be computed");
    // The cell's share above the baseline is scaled to h. With a cell of 16, ascent 12, height 16
    // and h = 10, that share is 12 and the scale 0.833.
    const double scale = h / (cell * face->Ascent() / face->Height());
    const FlatPoint lineOrigin{origin.x + double(k) * h * s, origin.y - double(k) * h * c};
    const auto place = [&](const ks::gdi::TextPath::Point& p) {
      // Path coordinates grow downwards and the scene's upwards, so y is flipped within the cell:
      // p.y = cell becomes 0 and p.y = 0 becomes cell.
      const double x = p.x, y = cell - p.y;
      return FlatPoint{lineOrigin.x + scale * (x * c - y * s), lineOrigin.y + scale * (x * s + y * c)};
    };
    // The first figure is the text's cell rectangle, not part of a glyph.
    size_t i = 0;
    while (i < path.points.size() && !(path.types[i] & PT_CLOSEFIGURE)) ++i;
    std::vector<FlatPoint>* current = nullptr;
    for (++i; i < path.points.size(); ++i) {
      const BYTE type = path.types[i];
      // PT_MOVETO contains the bits of the line and Bezier types, so all of its bits must be
      // compared; a plain bit test would start a contour at every point.
      if ((type & PT_MOVETO) == PT_MOVETO || !current) {
        // Growing contours can move its elements, so the pointer is taken afresh from each
        // emplace_back and no older one is kept.
        current = &contours.emplace_back();
      }
      current->push_back(place(path.points[i]));
      if (type & PT_CLOSEFIGURE) {
        // The first point is repeated because a polyline does not close itself.
        current->push_back(current->front());
        current = nullptr;
      }
    }
  }
  return contours;
}

// ---- the finalizer ------------------------------------------------------------

KS_PaperSpaceFinalizer::KS_PaperSpaceFinalizer(ISceneGraph2* sceneGraph, IKS_PaperSpace* paperSpace)
    : scene_(sceneGraph), paper_(paperSpace) {
  const HRESULT hr = CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(),
                                      result_.PutVoid());
  // A success code without an object is treated as a missing interface, so result_ is never null
  // in a constructed finalizer.
  if (FAILED(hr) || !result_) throw VelComError(FAILED(hr) ? hr : E_NOINTERFACE);
  ClearResult(result_.Get());
}

// Hands out a new reference to the finalizer's own result, not a snapshot: a later Run changes
// what the caller holds.
HRESULT KS_PaperSpaceFinalizer::GetResult(IKS_ImporterResult** out) {
  if (!out) return E_POINTER;
  return result_->QueryInterface(ks::IidOf<IKS_ImporterResult>(), reinterpret_cast<void**>(out));
}

void KS_PaperSpaceFinalizer::ReportError(const std::u16string& name) {
  ReportFailure(result_.Get(), u"Finalize Error", (u"\nError while processing : " + name).c_str());
}

void KS_PaperSpaceFinalizer::Run(int& parent) {
  ClearResult(result_.Get());
  if (!scene_ || !paper_) throw VelComError(E_POINTER);
  const IID& sg = ks::IidOf<ISceneGraph2>();
  ks::Bstr name;
  VelCheck(paper_->get_Name(name.Out()), ks::IidOf<IKS_PaperSpace>());
  int assembly = 0, err = 0;
  VelCheck(scene_->CreateAssembly(&assembly), sg);
  // The root id is written back through the reference, so the caller can pass it on to a further
  // run.
  if (parent < 0) VelCheck(scene_->GetIdRoot(&parent), sg);
  VelCheck(scene_->SetParent(assembly, parent, &err), sg);
  VelCheck(scene_->SetNodeName(assembly, name.Get(), &err), sg);
  ks::ComPtr<IKS_Layers> layers;
  VelCheck(paper_->get_Layers(layers.Put()), ks::IidOf<IKS_PaperSpace>());
  if (!layers) throw VelComError(E_POINTER);
  LONG count = 0;
  VelCheck(layers->get_Count(&count), ks::IidOf<IKS_Layers>());
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Layer> layer;
    // The try block sits inside the loop so that a failing layer is reported by name and the
    // following ones are still converted.
    try {
      VelCheck(layers->get_Item(i, layer.Put()), ks::IidOf<IKS_Layers>());
      if (!layer) throw VelComError(E_POINTER);
      ConvertLayer(layer.Get(), assembly);
    } catch (const std::bad_alloc&) {
      // Reporting builds strings and would need memory itself, so this failure goes to the caller.
      throw;
    } catch (...) {
      ReportError(NameOf(layer.Get()));
    }
  }
  // Layers that failed are dropped along with the converted ones.
  layers->Clear();
}

void KS_PaperSpaceFinalizer::ConvertLayer(IKS_Layer* layer, int assembly) {
  ks::ComPtr<IKS_Drawables> drawables;
  // Returns before any node is created, so a layer without a drawables collection leaves nothing
  // in the scene. An empty collection still gets its part and instance.
  if (FAILED(layer->get_Drawables(drawables.Put())) || !drawables) return;
  const IID& sg = ks::IidOf<ISceneGraph2>();
  // Geometry goes into the part; name, transform, property text and visibility go onto the
  // instance that places it under the assembly.
  int part = 0, instance = 0, err = 0;
  VelCheck(scene_->CreatePart(&part), sg);
  VelCheck(scene_->CreatePartInstance(&instance), sg);
  VelCheck(scene_->SetPart(instance, part, &err), sg);
  VelCheck(scene_->SetParent(instance, assembly, &err), sg);
  ks::Bstr name;
  VelCheck(layer->get_Name(name.Out()), ks::IidOf<IKS_Layer>());
  VelCheck(scene_->SetNodeName(instance, name.Get(), &err), sg);
  ks::ComPtr<IKS_Transform> transform;
  VelCheck(layer->get_Transform(transform.Put()), ks::IidOf<IKS_Layer>());
  // A layer that was never given a transform stays where it is.
  if (transform) {
    double* matrix = nullptr;
    VelCheck(transform->get_Matrix(&matrix), ks::IidOf<IKS_Transform>());
    if (matrix) {
      const HRESULT hr = scene_->SetTransform(instance, matrix, &err);
      // The matrix belongs to this method, so it is freed before VelCheck can throw on the saved
      // hr.
      delete[] matrix;
      VelCheck(hr, sg);
    }
  }
  LONG count = 0;
  VelCheck(drawables->get_Count(&count), ks::IidOf<IKS_Drawables>());
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_Drawable> d;
    if (FAILED(drawables->get_Item(i, d.Put())) || !d) {
      ReportError(u"Unrecognized IKS_Drawable type");
      continue;
    }
    // Conversion errors are caught and reported inside, so the loop carries on with the next
    // drawable.
    ConvertDrawable(d.Get(), part);
  }
  ks::ComPtr<IKS_Attributes> attributes;
  VelCheck(layer->get_Attributes(attributes.Put()), ks::IidOf<IKS_Layer>());
  std::u16string text;
  if (attributes) {
    LONG n = 0;
    VelCheck(attributes->get_Count(&n), ks::IidOf<IKS_Attributes>());
    // Builds one line per attribute: A = 1 and B = 2 become "A:1\r\nB:2\r\n". Without attributes
    // the property is set to an empty text.
    for (LONG i = 1; i <= n; ++i) {
      ks::ComPtr<IKS_Attribute> a;
      VelCheck(attributes->get_Item(i, a.Put()), ks::IidOf<IKS_Attributes>());
      if (!a) continue;
      ks::Bstr key, value;
      a->get_Name(key.Out());
      a->get_value(value.Out());
      text += key.View();
      text += u":";
      text += value.View();
      text += u"\r\n";
    }
  }
  VelCheck(scene_->SetPropertyString(instance, ks::Bstr(text.c_str()).Get(), &err), sg);
  if (attributes) attributes->Clear();
  VARIANT_BOOL visible = VARIANT_TRUE;
  VelCheck(layer->get_Visible(&visible), ks::IidOf<IKS_Layer>());
  // Only VARIANT_TRUE, which is -1, counts as visible.
  VelCheck(scene_->EnableDrawing(instance, visible == VARIANT_TRUE ? 1 : 0, &err), sg);
  drawables->Clear();
}

void KS_PaperSpaceFinalizer::ConvertDrawable(IKS_Drawable* d, int part) {
  float rgb[3];
  int style = 0;
  // The tests form a chain, so a drawable answering several of these interfaces is drawn as the
  // first that matches.
  if (ks::ComPtr<IKS_Polyline2D> line = QueryFinalized<IKS_Polyline2D>(d)) {
    try {
      Colour(d, rgb, &style);
      int count = 0;
      VelCheck(line->get_Count(&count), ks::IidOf<IKS_Polyline2D>());
      _KS_PointStruct* points = nullptr;
      VelCheck(line->getPoints(&points, count), ks::IidOf<IKS_Polyline2D>());
      std::vector<FlatPoint> piece;
      if (points) {
        // A negative count would become a huge size_t, hence the lower bound of 0.
        piece.reserve(size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i) piece.push_back(Flat(points[i]));
        delete[] points;
      }
      Emit(part, rgb, style, {piece});
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      ReportError(u"KS_Polyline2D");
    }
  } else if (ks::ComPtr<IKS_Ellipse2D> e = QueryFinalized<IKS_Ellipse2D>(d)) {
    try {
      Colour(d, rgb, &style);
      _KS_PointStruct o{}, s{}, en{};
      double a = 0, b = 0, degrees = 0;
      const IID& iid = ks::IidOf<IKS_Ellipse2D>();
      VelCheck(e->get_Origin(&o), iid);
      VelCheck(e->get_MajorRadius(&a), iid);
      VelCheck(e->get_MinorRadius(&b), iid);
      VelCheck(e->get_MajorAxisAngle(&degrees), iid);
      VelCheck(e->get_StartPoint(&s), iid);
      VelCheck(e->get_EndPoint(&en), iid);
      Emit(part, rgb, style, {EllipsePoints(Flat(o), a, b, degrees, Flat(s), Flat(en))});
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      ReportError(u"IKS_Ellipse2D");
    }
  } else if (ks::ComPtr<IKS_Arc2D> arc = QueryFinalized<IKS_Arc2D>(d)) {
    try {
      Colour(d, rgb, &style);
      _KS_PointStruct c{}, s{}, en{};
      double r = 0;
      const IID& iid = ks::IidOf<IKS_Arc2D>();
      VelCheck(arc->get_Origin(&c), iid);
      VelCheck(arc->get_Radius(&r), iid);
      VelCheck(arc->get_StartPoint(&s), iid);
      VelCheck(arc->get_EndPoint(&en), iid);
      Emit(part, rgb, style, {ArcPoints(Flat(c), r, Flat(s), Flat(en))});
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      ReportError(u"IKS_Arc2D");
    }
  } else if (ks::ComPtr<IKS_Text2D> t = QueryFinalized<IKS_Text2D>(d)) {
    try {
      Colour(d, rgb, nullptr);
      // These defaults hold for a drawable without a text appearance; an empty font name also
      // keeps Arial.
      ks::Bstr text, font(u"Arial");
      _KS_PointStruct o{};
      double h = 10, angle = 0;
      VelCheck(t->get_Text(text.Out()), ks::IidOf<IKS_Text2D>());
      VelCheck(t->get_Origin(&o), ks::IidOf<IKS_Text2D>());
      ks::ComPtr<IKS_Appearance> look;
      d->get_Appearance(look.Put());
      if (ks::ComPtr<IKS_Text2DAppearance> ta = QueryFinalized<IKS_Text2DAppearance>(look.Get())) {
        ks::Bstr name;
        ta->get_FontName(name.Out());
        if (!name.View().empty()) font = std::move(name);
        ta->get_PointHeight(&h);
        ta->get_Angle(&angle);
      }
      // Text has no line style of its own and is emitted with style 0.
      Emit(part, rgb, 0, TextContours(text.View(), Flat(o), font.View(), h, angle));
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      ReportError(u"IKS_Text2D");
    }
  } else {
    ReportError(u"Unrecognized IKS_Drawable type");
  }
}

void KS_PaperSpaceFinalizer::Emit(int part, const float (&rgb)[3], int style,
                                  const std::vector<std::vector<FlatPoint>>& pieces) {
  // One maker per drawable: its pieces become one polyline entity.
  scene_->AddRef();
  Qiu_PolyLinesMaker maker(scene_.Get());  // adopts the reference
  if (!maker.SetPart(part)) return;
  const Qiu_Color colour{rgb[0], rgb[1], rgb[2], style};
  for (const auto& piece : pieces) {
    Qiu_PolyLine line;
    line.Reserve(piece.size());
    for (const FlatPoint& p : piece) line.AddPoint(Qiu_Point(p.x, p.y, 0));
    maker.AddPolyLine(colour, line);
  }
  maker.Flush();
}

}  // namespace sdkapp
