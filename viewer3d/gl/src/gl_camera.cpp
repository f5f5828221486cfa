#include "viewer3d/gl/gl_camera.h"

#include <algorithm>
#include <cmath>

#include "viewer3d/gl/src/rotation.h"

namespace {

// Beyond this the eye leaves the single-precision range the kernel and the
// renderer take it in; the distance of a fitted model is far below it.
constexpr double kFarthestEye = 1e30;
// A fitted box's corners stay within this share of each half of the view.
constexpr double kFitMargin = 0.95;
// and the nearest corner this share of the box's diagonal in front of the eye.
constexpr double kFitNearGap = 0.05;
const char16_t kNoName[] = u"NoName";
const char16_t kInterpolated[] = u"Interpolated";

struct StandardView {
  int16_t code;
  GP_Vector<double> eyeDirection;  // eye = target + distance x this
  GP_Vector<double> up;
  bool parallel;
};

// The eye direction, up vector and projection of each standard view.
const StandardView kStandardViews[] = {
    {1, {0, 0, 1}, {0, 1, 0}, true},    {2, {0, 0, -1}, {0, 1, 0}, true},
    {3, {0, 1, 0}, {0, 0, -1}, true},   {4, {0, -1, 0}, {0, 0, 1}, true},
    {5, {1, 0, 0}, {0, 1, 0}, true},    {6, {-1, 0, 0}, {0, 1, 0}, true},
    {10, {0, 0, 1}, {0, 1, 0}, true},   {11, {0, 0, 1}, {0, 1, 0}, false},
    {12, {0, 0, -1}, {0, 1, 0}, false}, {13, {0, 1, 0}, {0, 0, -1}, false},
    {14, {0, -1, 0}, {0, 0, 1}, false}, {15, {1, 0, 0}, {0, 1, 0}, false},
    {16, {-1, 0, 0}, {0, 1, 0}, false}, {20, {-0.6, -0.6, 0.6}, {0, 0, 1}, true},
    {21, {0, -1, 0}, {0, 0, 1}, true},  {22, {0, 1, 0}, {0, 0, 1}, true},
    {23, {0, 0, -1}, {0, 1, 0}, true},  {24, {0, 0, 1}, {0, -1, 0}, true},
    {25, {1, 0, 0}, {0, 0, 1}, true},   {26, {-1, 0, 0}, {0, 0, 1}, true},
};

const StandardView* FindStandardView(int16_t code) {
  for (const StandardView& view : kStandardViews)
    if (view.code == code) return &view;
  return nullptr;
}

// View x and y of a standard view from its new eye position, as the view
// plane's coordinates of the eye.
void ViewOffsetsFromEye(int16_t code, const GP_Point<double>& e, double& viewX, double& viewY) {
  switch (code) {
    case 1: case 10: case 11: viewX = -e.x; viewY = -e.y; break;
    case 2: case 12: viewX = e.x; viewY = -e.y; break;
    case 3: case 4: case 13: case 14: viewX = -e.x; viewY = e.z; break;
    case 5: case 15: viewX = e.z; viewY = -e.y; break;
    case 6: case 16: viewX = -e.z; viewY = -e.y; break;
    case 21: viewX = e.x; viewY = -e.z; break;
    case 22: viewX = -e.x; viewY = -e.z; break;
    case 23: viewX = e.x; viewY = -e.y; break;
    case 24: viewX = e.x; viewY = e.y; break;
    case 25: viewX = e.y; viewY = -e.z; break;
    case 26: viewX = -e.y; viewY = -e.z; break;
    default: break;
  }
}

// a x (1 - t) + b x t, normalised; when the two cancel out, the nearer end.
GP_UnitVector<double> BlendDirections(const GP_UnitVector<double>& a,
                                      const GP_UnitVector<double>& b, double t) {
  const GP_Vector<double> sum = a * (1.0 - t) + b * t;
  if (sum.Length() > 0.0) return GP_UnitVector<double>(sum);
  return t > 0.5 ? b : a;
}

}  // namespace

GL_Camera::GL_Camera(const WCHAR* name) {
  SetName(name);
  UpdateFrame();
}

GL_Camera::GL_Camera(const GL_Camera& other) : VelObserver(other), VelObservable() {
  CopyValues(other);
  UpdateFrame();
}

void GL_Camera::CopyValues(const GL_Camera& other) {
  std::copy(std::begin(other.m_name), std::end(other.m_name), m_name);
  m_target = other.m_target;
  m_eye = other.m_eye;
  m_up = other.m_up;
  m_viewType = other.m_viewType;
  m_previousViewType = other.m_previousViewType;
  m_projection = other.m_projection;
  m_viewX = other.m_viewX;
  m_viewY = other.m_viewY;
  m_fieldOfView = other.m_fieldOfView;
  m_aspect = other.m_aspect;
  m_windowX = other.m_windowX;
  m_windowY = other.m_windowY;
  m_zoom = other.m_zoom;
  m_previousZoom = other.m_previousZoom;
  m_panX = other.m_panX;
  m_panY = other.m_panY;
  m_spaceWindowState = other.m_spaceWindowState;
}

void GL_Camera::CopyFrom(const GL_Camera& other) {
  if (this == &other) return;
  CopyValues(other);
  UpdateFrame();
  m_spaceWindow = other.m_spaceWindow;
}

GL_Camera* GL_Camera::Assign(const GL_Camera* other) {
  if (other) CopyFrom(*other);
  return this;
}

void GL_Camera::SetName(const WCHAR* name) {
  const WCHAR* source = name ? name : kNoName;
  int n = 0;
  while (n < kMaxNameCharacters && source[n] != u'\0') ++n;
  std::fill(std::begin(m_name), std::end(m_name), u'\0');
  std::copy(source, source + n, m_name);
}

bool GL_Camera::Update(const GL_SpaceWindow& window) {
  OnSpaceWindowChanged(window);
  return true;
}

bool GL_Camera::IsRelative() const { return false; }

void GL_Camera::Reset() {
  SetName(nullptr);
  m_target = GP_Point<double>(0.0, 0.0, 0.0);
  m_eye = GP_Point<double>(10.0, 10.0, 10.0);
  m_up = GP_UnitVector<double>(0.0, 0.0, 1.0);
  m_viewType = m_previousViewType = 0;
  m_projection = kPerspective;
  m_viewX = m_viewY = 0.0;
  m_fieldOfView = 40.0;
  m_aspect = 1.0;
  m_windowX = m_windowY = 0.0;
  m_zoom = m_previousZoom = 1.0;
  m_panX = m_panY = 0.0;
  m_spaceWindowState = 0;
  UpdateSpaceWindow();
}

// A zero eye-target distance gives no viewing direction; the frame then
// keeps its axes and only follows the target.
void GL_Camera::UpdateFrame() {
  const GP_Vector<double> view = m_target - m_eye;
  m_distance = view.Length();
  if (m_distance > 0.0) {
    m_frame = GP_Frame<double>::FromZAndUp(m_target, view, m_up);
  } else {
    m_frame.origin = m_target;
  }
  if (!(m_distance <= kFarthestEye)) {
    m_eye = GP_Point<double>(0.0, 0.0, 10.0);
    m_distance = 10.0;
  }
  UpdateSpaceWindow();
}

void GL_Camera::UpdateSpaceWindow() {
  GP_Frame<double> frame = m_frame;
  frame.origin = m_target;
  m_spaceWindow.SetFrame(frame);
  m_spaceWindow.SetSize(m_distance * 0.5, m_distance * 0.5);
}

void GL_Camera::RecordViewType(int16_t code) {
  m_viewType = m_previousViewType = code;
}

void GL_Camera::PlaceEye(const GP_Vector<double>& offset, const GP_Vector<double>& up) {
  m_eye = m_target + offset;
  m_up = GP_UnitVector<double>(up);
  UpdateFrame();
}

void GL_Camera::SetViewType(int16_t code) {
  if (code == kCrossSection) {
    RecordViewType(code);
    m_projection = kParallel;
    return;
  }
  const StandardView* view = FindStandardView(code);
  if (!view) {
    m_viewType = kFree;
    return;
  }
  PlaceEye(view->eyeDirection * m_distance, view->up);
  RecordViewType(code);
  if (view->parallel) m_projection = kParallel;
  if (code == kIsometric) {
    m_viewType = kFree;
  } else {
    ViewOffsetsFromEye(code, m_eye, m_viewX, m_viewY);
  }
  Notify();
}

int16_t GL_Camera::GetViewType() const { return m_viewType; }

double GL_Camera::GetViewX() const {
  switch (m_viewType) {
    case 1: case 3: case 4: case 10: case 21: case 23: case 24: return -m_target.x;
    case 2: case 22: return m_target.x;
    case 5: case 25: return -m_target.y;
    case 6: case 26: return m_target.y;
    default: return m_viewX;
  }
}

double GL_Camera::GetViewY() const {
  switch (m_viewType) {
    case 1: case 2: case 3: case 5: case 6: case 10: case 23: return -m_target.y;
    case 4: case 21: case 22: case 25: case 26: return -m_target.z;
    case 24: return m_target.y;
    default: return m_viewY;
  }
}

void GL_Camera::SetProjection(uint16_t projection) {
  if (m_projection == kParallel && projection == kPerspective) m_viewType = kFree;
  m_projection = projection;
  if (projection == kPerspective) m_previousViewType = m_viewType;
}

void GL_Camera::SetTarget(const GP_Point<double>& target) {
  m_target = target;
  if (m_viewType != kCrossSection) m_viewType = kFree;
  UpdateFrame();
  Notify();
}

void GL_Camera::SetEye(const GP_Point<double>& eye) {
  m_eye = eye;
  if (m_viewType != kCrossSection) m_viewType = kFree;
  UpdateFrame();
  Notify();
}

void GL_Camera::SetUp(const GP_UnitVector<double>& up) {
  m_up = up;
  UpdateFrame();
  Notify();
}

void GL_Camera::SetDistance(double distance) {
  m_eye = m_target + GP_UnitVector<double>(m_eye - m_target) * distance;
  UpdateFrame();
  Notify();
}

void GL_Camera::MoveTo(const GP_Point<double>& point, bool update) {
  const GP_Vector<double> offset = point - m_target;
  m_target = point;
  m_eye += offset;
  m_viewX = m_viewY = 0.0;
  m_windowX = m_windowY = 0.0;
  m_panX = m_panY = 0.0;
  if (update) UpdateFrame();
  Notify();
}

void GL_Camera::GetViewExtent(double& width, double& height) const {
  if (m_projection == kParallel) {
    const double e = m_zoom * m_distance;
    if (m_aspect <= 1.0) {
      width = e;
      height = m_aspect > 0.0 ? e / m_aspect : e;
    } else {
      height = e;
      width = e * m_aspect;
    }
  } else {
    height = m_fieldOfView * 0.018 * m_zoom * m_distance;
    width = height * m_aspect;
  }
}

void GL_Camera::Dolly(double percent) {
  m_eye += (m_target - m_eye) * (percent * 0.01);
  UpdateFrame();
  Notify();
}

void GL_Camera::DollyBy(double length) {
  m_eye += GP_UnitVector<double>(m_target - m_eye) * length;
  UpdateFrame();
  Notify();
}

void GL_Camera::Truck(double percent) {
  const GP_Vector<double> move = (m_target - m_eye) * (percent * 0.01);
  m_eye += move;
  m_target += move;
  UpdateFrame();
  Notify();
}

void GL_Camera::TruckBy(double length) {
  const GP_Vector<double> move = GP_UnitVector<double>(m_target - m_eye) * length;
  m_eye += move;
  m_target += move;
  UpdateFrame();
  Notify();
}

void GL_Camera::PanX(double length) {
  m_viewX += length;
  const GP_Vector<double> move = m_frame.xAxis * length;
  m_target += move;
  if (m_projection == kParallel) m_eye += move;
  UpdateFrame();
  Notify();
}

void GL_Camera::PanY(double length) {
  m_viewY += length;
  const GP_Vector<double> move = m_frame.yAxis * length;
  m_target += move;
  if (m_projection == kParallel) m_eye += move;
  UpdateFrame();
  Notify();
}

void GL_Camera::PanXPercent(double percent) {
  const double length = m_zoom * m_distance * percent * 0.01;
  m_viewX += length;
  const GP_Vector<double> move = m_frame.xAxis * length;
  m_target += move;
  m_eye += move;
  UpdateFrame();
  Notify();
}

void GL_Camera::PanYPercent(double percent) {
  const double length = m_zoom * m_distance * percent * 0.01;
  m_viewY += length;
  const GP_Vector<double> move = m_frame.yAxis * length;
  m_target += move;
  m_eye += move;
  UpdateFrame();
  Notify();
}

void GL_Camera::Roll(double radians) {
  m_up = gl_detail::Rotate(m_up, m_frame.zAxis, radians);
  UpdateFrame();
  Notify();
}

// The target swings round the eye and keeps its distance, so a turn never
// changes the extent of the view.
void GL_Camera::TurnX(double degrees) {
  if (m_viewType == kCrossSection || m_viewType == kStandard2D) return;
  const GP_Vector<double> view = m_target - m_eye;
  m_target = m_eye + gl_detail::Rotate(view, m_frame.xAxis, gl_detail::DegreesToRadians(-degrees));
  UpdateFrame();
  Notify();
}

void GL_Camera::TurnY(double degrees) {
  if (m_viewType == kCrossSection || m_viewType == kStandard2D) return;
  const GP_Vector<double> view = m_target - m_eye;
  m_target = m_eye + gl_detail::Rotate(view, m_frame.yAxis, gl_detail::DegreesToRadians(degrees));
  UpdateFrame();
  Notify();
}

void GL_Camera::OrbitX(double degrees) {
  if (m_viewType == kCrossSection || m_viewType == kStandard2D) return;
  m_viewType = m_previousViewType = kFree;
  m_eye = gl_detail::RotateAbout(m_eye, m_target, m_frame.xAxis, gl_detail::DegreesToRadians(degrees));
  m_up = GP_UnitVector<double>::UnitCross(m_target - m_eye, m_frame.xAxis);
  Notify();
}

// The up vector is taken across the new viewing direction and the frame's
// x axis turned with the eye: the unturned axis would be parallel to the
// view after a quarter turn and leave no up vector at all.
void GL_Camera::OrbitY(double degrees) {
  if (m_viewType == kCrossSection || m_viewType == kStandard2D) return;
  m_viewType = m_previousViewType = kFree;
  const double radians = gl_detail::DegreesToRadians(degrees);
  m_eye = gl_detail::RotateAbout(m_eye, m_target, m_frame.yAxis, radians);
  const GP_Vector<double> xAxis = gl_detail::Rotate(m_frame.xAxis, m_frame.yAxis, radians);
  m_up = GP_UnitVector<double>::UnitCross(m_target - m_eye, xAxis);
  Notify();
}

// The nearest distance from which the perspective view (its field of view
// upright, its aspect across) holds the eight corners of the box, each
// within the fit margin, the nearest a little in front of the eye; 0 when
// the view has no direction or the box no size.
double GL_Camera::PerspectiveFitDistance(const GP_Point<double>& minimum, const GP_Point<double>& maximum) const {
  const GP_Vector<double> view = m_target - m_eye;
  const double diagonal = (maximum - minimum).Length();
  if (!(view.Length() > 0.0) || !(diagonal > 0.0)) return 0.0;
  const GP_Frame<double> frame = GP_Frame<double>::FromZAndUp(m_target, view, m_up);
  const double tanUp = std::tan(gl_detail::DegreesToRadians(m_fieldOfView) / 2.0) * kFitMargin;
  const double tanAcross = tanUp * (m_aspect > 0.0 ? m_aspect : 1.0);
  double distance = 0.0;
  for (int corner = 0; corner < 8; ++corner) {
    const GP_Point<double> p((corner & 1) ? maximum.x : minimum.x, (corner & 2) ? maximum.y : minimum.y,
                             (corner & 4) ? maximum.z : minimum.z);
    const GP_Vector<double> r = p - m_target;
    // Seen from an eye `d` before the target, the corner lies at depth d + z.
    const double x = std::abs(r.Dot(frame.xAxis)), y = std::abs(r.Dot(frame.yAxis)), z = r.Dot(frame.zAxis);
    distance = std::max({distance, x / tanAcross - z, y / tanUp - z, kFitNearGap * diagonal - z});
  }
  return distance;
}

// The extent is measured at the new zoom of 1, so that the box fills the
// view whatever the zoom was before. A perspective view fits the box's
// corners as they project at the camera's aspect (set it first); a parallel
// view fits the extent of the view's axes, or the diagonal, into the
// smaller side.
void GL_Camera::FitBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum, bool update) {
  MoveTo(GP_Point<double>::Middle(minimum, maximum), update);
  m_previousZoom = m_zoom;
  m_zoom = 1.0;
  if (m_projection == kPerspective) {
    const double distance = PerspectiveFitDistance(minimum, maximum);
    // An empty box or view has no size to fit; the distance then stays.
    if (distance > 0.0 && std::isfinite(distance)) SetDistance(distance);
    return;
  }
  double width = 0.0, height = 0.0;
  GetViewExtent(width, height);
  const double m = std::min(width, height);
  const GP_Vector<double> size = maximum - minimum;
  double f = 0.0;
  switch (m_viewType) {
    case 1: case 2: case 10: case 23: case 24: f = std::max(size.y, size.x); break;
    case 3: case 4: case 21: case 22: f = std::max(size.z, size.x); break;
    case 5: case 6: case 25: case 26: f = std::max(size.y, size.z); break;
    default: f = size.Length(); break;
  }
  const double distance = f / m * m_distance;
  // An empty box or view has no size to fit; the distance then stays.
  if (distance > 0.0 && std::isfinite(distance)) SetDistance(distance);
}

// A zoom window without area (a click) only recentres the view.
void GL_Camera::ZoomWindow(double x0, double x1, double y0, double y1) {
  m_windowX = (x0 + x1) / 2.0 - 0.5;
  m_windowY = (y0 + y1) / 2.0 - 0.5;
  double width = 0.0, height = 0.0;
  GetViewExtent(width, height);
  m_panX = m_windowX * width;
  m_panY = m_windowY * height;
  PanX(-m_panX);
  PanY(-m_panY);
  const double diagonal = std::sqrt((y1 - y0) * (y1 - y0) + (x1 - x0) * (x1 - x0));
  if (!(diagonal > 0.0)) return;
  m_previousZoom = m_zoom;
  m_zoom *= diagonal;
}

void GL_Camera::SwapZoom() { std::swap(m_zoom, m_previousZoom); }

void GL_Camera::Interpolate(double t, const GL_Camera& a, const GL_Camera& b) {
  m_target = a.m_target + (b.m_target - a.m_target) * t;
  m_eye = a.m_eye + (b.m_eye - a.m_eye) * t;
  SetName(kInterpolated);
  m_viewType = t > 0.5 ? b.m_viewType : a.m_viewType;
  m_up = BlendDirections(a.m_up, b.m_up, t);
  m_projection = b.m_projection;
  m_viewX = b.m_viewX;
  m_viewY = b.m_viewY;
  m_aspect = b.m_aspect;
  m_windowX = b.m_windowX;
  m_windowY = b.m_windowY;
  m_panX = b.m_panX;
  m_panY = b.m_panY;
  if (a.m_fieldOfView != b.m_fieldOfView)
    m_fieldOfView = a.m_fieldOfView * (1.0 - t) + b.m_fieldOfView * t;
  m_zoom = a.m_zoom * (1.0 - t) + b.m_zoom * t;
  m_previousZoom = a.m_previousZoom;
  UpdateSpaceWindow();
  Notify();
}

bool GL_Camera::Equals(const GL_Camera& other) const {
  return m_target.IsEqual(other.m_target) && m_eye.IsEqual(other.m_eye) && m_up == other.m_up;
}

// The change comes from the observed window, so it is not announced again:
// a widget that both drives and observes the camera would otherwise loop.
void GL_Camera::OnSpaceWindowChanged(const GL_SpaceWindow& window) {
  m_spaceWindow = window;
  const GP_Point<double> origin = window.GetFrame().origin;
  const GP_Vector<double> offset = origin - m_target;
  m_target = origin;
  if (m_spaceWindowState == 1) {
    m_spaceWindowState = 2;
    m_eye = origin - window.GetFrame().zAxis * (window.GetWidth() + window.GetHeight());
  } else {
    m_eye += offset;
  }
  m_up = window.GetFrame().yAxis;
  UpdateFrame();
  m_projection = kParallel;
  m_viewType = kCrossSection;
}
