// OX_State: a captured view state of the 3D control: the camera a view
// shows, its name and the name of the view that follows it, and the flags
// of its presentation. A viewport keeps the state it shows, which lets it
// swap back to the camera it had before the last change.
//
//   OX_State state(camera);              // holds a copy of the camera
//   state.CaptureCamera(viewport);       // a new copy of the viewport's camera
//   state.SetNextStateName(u"Detail");   // at most 240 characters are kept
//   state.SetCameraIfNone(&camera);      // only when it holds none yet
//
// Names are fixed fields of 255 characters, zero-filled; setters keep at
// most kMaxNameLength of them.
#pragma once

#include <memory>

#include "platform/base/types.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/views/ox_object.h"

class GL_Viewport;

class OX_State : public OX_Object {
 public:
  static constexpr int kNameCapacity = 255;
  static constexpr int kMaxNameLength = 240;

  OX_State() = default;
  explicit OX_State(const GL_Camera& camera);
  OX_State(const OX_State& other);
  OX_State& operator=(const OX_State&) = delete;
  ~OX_State() override;

  // The state number (views are numbered from 100 by their own counter).
  int GetSerial() const override { return GetStateNumber(); }
  void AssignSerial() override { AssignStateNumber(); }
  int GetStateNumber() const { return m_stateNumber; }
  void AssignStateNumber();
  // The counter that AssignStateNumber takes from starts again at 100.
  static void ResetStateNumbers();

  // Camera := a new copy of the viewport's camera (none when it has none).
  OX_State& CaptureCamera(const GL_Viewport& viewport);
  void ReleaseCamera() { m_camera.reset(); }
  bool HasCamera() const { return m_camera != nullptr; }
  GL_Camera* GetCamera() const { return m_camera.get(); }
  // Keeps a copy of the first camera it is given; later calls change nothing.
  void SetCameraIfNone(const GL_Camera* camera);

  void SetName(const WCHAR* text);
  void SetNextStateName(const WCHAR* text);
  const WCHAR* GetName() const { return m_name; }
  const WCHAR* GetNextStateName() const { return m_nextName; }
  bool IsStart() const { return m_start; }
  void SetStart(bool start) { m_start = start; }
  bool IsAutoJump() const { return m_autoJump; }
  void SetAutoJump(bool autoJump) { m_autoJump = autoJump; }

 private:
  WCHAR m_name[kNameCapacity] = {};
  WCHAR m_nextName[kNameCapacity] = {};
  bool m_start = false;
  bool m_autoJump = false;
  std::unique_ptr<GL_Camera> m_camera;
  int m_stateNumber = -1;
};
