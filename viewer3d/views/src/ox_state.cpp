#include "viewer3d/views/ox_state.h"

#include <algorithm>
#include <atomic>

#include "viewer3d/gl/gl_viewport.h"

namespace {

std::atomic<int> g_oxNextStateNumber{100};

// Copies at most OX_State::kMaxNameLength characters of `text` into a
// zero-filled name field.
void OxStateCopyName(WCHAR (&field)[OX_State::kNameCapacity], const WCHAR* text) {
  std::fill(std::begin(field), std::end(field), WCHAR{0});
  if (!text) return;
  for (int i = 0; i < OX_State::kMaxNameLength && text[i]; ++i) field[i] = text[i];
}

}  // namespace

OX_State::OX_State(const GL_Camera& camera) : m_camera(std::make_unique<GL_Camera>(camera)) {}

OX_State::OX_State(const OX_State& other)
    : OX_Object(other),
      m_start(other.m_start),
      m_autoJump(other.m_autoJump),
      m_camera(other.m_camera ? std::make_unique<GL_Camera>(*other.m_camera) : nullptr),
      m_stateNumber(other.m_stateNumber) {
  std::copy(std::begin(other.m_name), std::end(other.m_name), m_name);
  std::copy(std::begin(other.m_nextName), std::end(other.m_nextName), m_nextName);
}

OX_State::~OX_State() = default;

void OX_State::AssignStateNumber() { m_stateNumber = g_oxNextStateNumber.fetch_add(1); }

void OX_State::ResetStateNumbers() { g_oxNextStateNumber = 100; }

OX_State& OX_State::CaptureCamera(const GL_Viewport& viewport) {
  const GL_Camera* camera = viewport.GetCamera();
  m_camera = camera ? std::make_unique<GL_Camera>(*camera) : nullptr;
  return *this;
}

void OX_State::SetCameraIfNone(const GL_Camera* camera) {
  if (!m_camera && camera) m_camera = std::make_unique<GL_Camera>(*camera);
}

void OX_State::SetName(const WCHAR* text) { OxStateCopyName(m_name, text); }

void OX_State::SetNextStateName(const WCHAR* text) { OxStateCopyName(m_nextName, text); }
