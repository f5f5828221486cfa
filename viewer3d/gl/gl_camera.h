// GL_Camera: the camera of a 3D view: target, eye and up vector, projection
// (perspective or parallel), field of view, zoom, a standard-view type and
// the window in space that it shows.
//
// The renderer reads the fields in declaration order, so the order of the
// fields and of the virtual operations (destructor, OnSpaceWindowChanged as
// the observer's Update, IsRelative, Reset, SetViewType, GetViewType,
// GetViewX, GetViewY) is part of the contract between the modules.
//
// The camera publishes its space window to observers after every operation
// that moves target, eye or up, and follows a space window it observes
// (the cross-section widget drives a section camera that way).
//
//   GL_Camera camera(u"Front");
//   camera.SetViewType(GL_Camera::kFront);   // parallel, eye on +z
//   camera.SetAspect(width / height);       // before a fit: the view's shape
//   camera.FitBox(min, max, true);
//   double w, h;  camera.GetViewExtent(w, h);
//
// Standard-view codes: 1..6 front, back, top, bottom, right, left (parallel);
// 9 cross-section; 10 2D; 11..16 as 1..6 keeping the projection; 20
// isometric; 21..26 the alternative front .. left views. 0 is a free view.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "utility/gp_frame.h"
#include "utility/vel_observable.h"
#include "utility/vel_observer.h"
#include "viewer3d/gl/gl_space_window.h"

class GL_Camera : public VelObserver<GL_SpaceWindow>, public VelObservable<GL_SpaceWindow> {
 public:
  static constexpr int kNameLength = 256;
  static constexpr int kMaxNameCharacters = 240;
  static constexpr int16_t kFree = 0;
  static constexpr int16_t kFront = 1;
  static constexpr int16_t kCrossSection = 9;
  static constexpr int16_t kStandard2D = 10;
  static constexpr int16_t kIsometric = 20;
  static constexpr uint16_t kPerspective = 0;
  static constexpr uint16_t kParallel = 1;

  explicit GL_Camera(const WCHAR* name = nullptr);
  // Copies the camera's values; the copy has its own space window and no
  // observers.
  GL_Camera(const GL_Camera& other);
  GL_Camera& operator=(const GL_Camera&) = delete;
  ~GL_Camera() override = default;

  // Space-window notification (the observer slot of the virtual table).
  bool Update(const GL_SpaceWindow& window) override;
  virtual bool IsRelative() const;
  virtual void Reset();
  virtual void SetViewType(int16_t code);
  virtual int16_t GetViewType() const;
  virtual double GetViewX() const;
  virtual double GetViewY() const;

  // The values of `other`, its space window included; observers stay.
  void CopyFrom(const GL_Camera& other);
  GL_Camera* Assign(const GL_Camera* other);
  void SetName(const WCHAR* name);
  const WCHAR* GetName() const { return m_name; }

  void SetProjection(uint16_t projection);
  void SetTarget(const GP_Point<double>& target);
  void SetEye(const GP_Point<double>& eye);
  void SetUp(const GP_UnitVector<double>& up);
  void SetDistance(double distance);
  void MoveTo(const GP_Point<double>& point, bool update);
  void GetViewExtent(double& width, double& height) const;

  void Dolly(double percent);
  void DollyBy(double length);
  void Truck(double percent);
  void TruckBy(double length);
  void PanX(double length);
  void PanY(double length);
  void PanXPercent(double percent);
  void PanYPercent(double percent);
  void Roll(double radians);
  void TurnX(double degrees);
  void TurnY(double degrees);
  void OrbitX(double degrees);
  void OrbitY(double degrees);
  void FitBox(const GP_Point<double>& minimum, const GP_Point<double>& maximum, bool update);
  void ZoomWindow(double x0, double x1, double y0, double y1);
  void SwapZoom();
  void Interpolate(double t, const GL_Camera& a, const GL_Camera& b);
  bool Equals(const GL_Camera& other) const;
  void OnSpaceWindowChanged(const GL_SpaceWindow& window);

  // Frame from target, eye and up; distance; the space window.
  void UpdateFrame();

  const GP_Point<double>& GetTarget() const { return m_target; }
  const GP_Point<double>& GetEye() const { return m_eye; }
  const GP_UnitVector<double>& GetUp() const { return m_up; }
  int16_t GetPreviousViewType() const { return m_previousViewType; }
  uint16_t GetProjection() const { return m_projection; }
  bool IsParallel() const { return m_projection == kParallel; }
  double GetStoredViewX() const { return m_viewX; }
  double GetStoredViewY() const { return m_viewY; }
  double GetFieldOfView() const { return m_fieldOfView; }
  void SetFieldOfView(double degrees) { m_fieldOfView = degrees; }
  double GetAspect() const { return m_aspect; }
  void SetAspect(double aspect) { m_aspect = aspect; }
  const GP_Frame<double>& GetFrame() const { return m_frame; }
  double GetDistance() const { return m_distance; }
  double GetWindowX() const { return m_windowX; }
  double GetWindowY() const { return m_windowY; }
  double GetZoom() const { return m_zoom; }
  void SetZoom(double zoom) { m_zoom = zoom; }
  double GetPreviousZoom() const { return m_previousZoom; }
  void SetPreviousZoom(double zoom) { m_previousZoom = zoom; }
  double GetPanX() const { return m_panX; }
  double GetPanY() const { return m_panY; }
  const GL_SpaceWindow& GetSpaceWindow() const { return m_spaceWindow; }
  int GetSpaceWindowState() const { return m_spaceWindowState; }
  void SetSpaceWindowState(int state) { m_spaceWindowState = state; }

 protected:
  // Records a standard view: both view types, and parallel projection
  // where the code asks for it.
  void RecordViewType(int16_t code);
  double PerspectiveFitDistance(const GP_Point<double>& minimum, const GP_Point<double>& maximum) const;
  void PlaceEye(const GP_Vector<double>& offset, const GP_Vector<double>& up);
  void Notify() const { NotifyObservers(m_spaceWindow); }
  void UpdateSpaceWindow();

  WCHAR m_name[kNameLength] = {};
  GP_Point<double> m_target{0.0, 0.0, 0.0};
  GP_Point<double> m_eye{10.0, 10.0, 10.0};
  GP_UnitVector<double> m_up{0.0, 0.0, 1.0};
  int16_t m_viewType = 0;
  int16_t m_previousViewType = 0;
  uint16_t m_projection = kPerspective;
  double m_viewX = 0.0;
  double m_viewY = 0.0;
  double m_fieldOfView = 40.0;
  double m_aspect = 1.0;
  GP_Frame<double> m_frame;
  double m_distance = 0.0;
  double m_windowX = 0.0;
  double m_windowY = 0.0;
  double m_zoom = 1.0;
  double m_previousZoom = 1.0;
  double m_panX = 0.0;
  double m_panY = 0.0;
  GL_SpaceWindow m_spaceWindow;
  int m_spaceWindowState = 0;

 private:
  void CopyValues(const GL_Camera& other);
};
