// Construction, properties, preferences and initialisation of the renderer.
#include "renderer/src/renderer.h"

#include <algorithm>
#include <atomic>

#include "platform/com/com_guard.h"
#include "renderer/src/decorations/module_bitmaps.h"
#include "renderer/src/support.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

Renderer::Renderer() = default;

Renderer::~Renderer() {
  ReleaseAllRenderHandles();
  ReleaseAllTextures();
  // Worlds go last: the release routines needed their contexts.
  ownedWorlds.clear();
}

HRESULT Renderer::get_BuildVersion(LONG* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = kBuildVersion;
  return S_OK;
}

HRESULT Renderer::get_ErrorMode(ErrorMode* pVal) {
  if (pVal) *pVal = errorMode;
  return S_OK;
}

HRESULT Renderer::put_ErrorMode(ErrorMode newVal) {
  errorMode = newVal;
  return S_OK;
}

HRESULT Renderer::get_ErrorState(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = VARIANT_FALSE;
  return S_OK;
}

HRESULT Renderer::get_InstanceID(LONG* pVal) {
  if (!pVal) return E_INVALIDARG;
  // A process-wide number given at the first Initialize, never reused (so
  // a cache keyed by it never meets a former renderer's entries); 0 before.
  *pVal = instanceId;
  return S_OK;
}

namespace {

// The switch of a world preference, or null for preference 9 (the
// renderer's own) and values outside 1..9.
bool* WorldSwitch(GL_World& world, RendererPreference pref) {
  switch (pref) {
    case RendererPreferenceLighting: return &world.lighting;
    case RendererPreference3DGrid: return &world.grid3D;
    case RendererPreferenceCullface: return &world.cullFace;
    case RendererPreferenceDisplayLogo: return &world.showLogo;
    case RendererPreferenceDisplayButtonLogo: return &world.showButtonLogo;
    case RendererPreferenceDisplayInfo: return &world.displayInfo;
    case RendererPreferenceWireFrameAntialiasing: return &world.wireFrameAntialiasing;
    case RendererPreferenceCoordianteTracking: return &world.trackingEnabled;
    default: return nullptr;
  }
}

}  // namespace

HRESULT Renderer::EnableRendererPreference(RendererPreference pref) {
  if (pref == RendererPreferenceDisplayProgressBar) progressBar = true;
  if (ReadyWorld())
    if (bool* flag = WorldSwitch(*world, pref)) *flag = true;
  return S_OK;
}

HRESULT Renderer::DisableRendererPreference(RendererPreference pref) {
  if (pref == RendererPreferenceDisplayProgressBar) progressBar = false;
  if (ReadyWorld())
    if (bool* flag = WorldSwitch(*world, pref)) *flag = false;
  return S_OK;
}

HRESULT Renderer::GetRendererPreference(RendererPreference pref, VARIANT_BOOL* pReturn) {
  if (!pReturn) return S_OK;
  *pReturn = VARIANT_FALSE;
  // Lighting, cull face and antialiasing are stored but not reported; the
  // 3D grid answers only while the frame drew the grid lines.
  switch (pref) {
    case RendererPreference3DGrid:
      if (ReadyWorld()) *pReturn = ToVariantBool(world->grid3D && world->grid3DDrawn);
      break;
    case RendererPreferenceDisplayLogo:
    case RendererPreferenceDisplayButtonLogo:
    case RendererPreferenceDisplayInfo:
    case RendererPreferenceCoordianteTracking:
      if (ReadyWorld()) *pReturn = ToVariantBool(*WorldSwitch(*world, pref));
      break;
    case RendererPreferenceDisplayProgressBar: *pReturn = ToVariantBool(progressBar); break;
    default: break;
  }
  return S_OK;
}

HRESULT Renderer::IsReady(VARIANT_BOOL* pReturn) {
  if (pReturn) *pReturn = ToVariantBool(ReadyWorld() != nullptr);
  return S_OK;
}

HRESULT Renderer::Initialize(HWND hWnd, VARIANT_BOOL* res) {
  const GL_MatrixChange change(matrices);
  return ks::Guarded([&]() -> HRESULT {
    if (res) *res = VARIANT_FALSE;
    ownedWorlds.push_back(std::make_unique<GL_World>(hWnd));
    world = ownedWorlds.back().get();
    if (world->context.getStatus() != 0) return S_OK;
    world->InitializeGraphics();
    world->LoadLogo(ksg::kLogoBitmap, ksg::kModuleName);
    world->LoadButtonLogo(ksg::kButtonLogoBitmap, ksg::kModuleName);
    vboExtension = ExtensionSupported("GL_ARB_vertex_buffer_object");
    ReleaseAllRenderHandles();
    ReleaseAllTextures();
    if (!windowWorld) {
      static std::atomic<LONG> lastInstanceId{0};
      windowWorld = world;
      instanceId = ++lastInstanceId;
    }
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT Renderer::CheckCapabilities() {
  ProbeSmoothLargePoints();
  return S_OK;
}

HRESULT Renderer::SmoothPointSupported(VARIANT_BOOL* supported) {
  if (supported) *supported = ToVariantBool(smoothLargePoints);
  return S_OK;
}

bool Renderer::ExtensionSupported(const char* name) {
  if (!name) return false;
  const std::string_view wanted(name);
  if (wanted.empty() || wanted.find(' ') != std::string_view::npos) return false;
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!extensions) return false;
  vboResolved = true;
  return ksg::ExtensionListed(extensions, wanted);
}

bool Renderer::VertexBuffersUsable() const { return vboExtension && vboAllowed && vboResolved && !savedWorld && !offscreenWorld; }
