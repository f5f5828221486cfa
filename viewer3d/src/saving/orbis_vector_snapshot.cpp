// The vector snapshot: the view drawn off-screen as black lines on white,
// reduced to one bit a pixel, written to a temporary BMP and turned into a
// metafile by the outside raster-to-vector converter. The converter is the
// absolute path the setting names (none by default: no vector snapshot),
// started with an argument vector (no shell) and killed at its time limit.
#include <cstdio>
#include <string>

#include "platform/base/file.h"
#include "platform/base/launcher.h"
#include "platform/base/tempfile.h"
#include "platform/registry/registry.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_monochrome.h"
#include "viewer3d/src/saving/orbis_save_paths.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"

namespace {

// The modes taken off entity 0 before the hidden-line bit goes on. The mask contains that bit too
// (0x8C31F & 0x10 is 0x10), so applying the bit before the removal would lose it.
constexpr ULONG kLineArtRenderBits = 0x8C31F;
constexpr ULONG kLineArtHiddenLineBit = 0x10;

// Moves a window coordinate to the picture: x 100 in a window 400 wide is 125 in a picture 500
// wide. The double keeps the product from overflowing an int, and the cast drops the fraction. A
// window size of zero leaves the value as it is instead of dividing by it.
int LineArtScale(int value, LONG from, int to) {
  return from > 0 ? static_cast<int>(static_cast<double>(value) / from * to) : value;
}

// What the line art changes of the control's look, put back at its end.
struct LineArtSavedLook {
  GL_Color background, top, secondTop, bottom, secondBottom;
  bool oneColor = true, gradient = false;
  VARIANT_BOOL info = VARIANT_FALSE, tracking = VARIANT_FALSE;
  LONG border = 0;
};

// The converter the machine's settings name: the value "VectorConverter"
// of HKLM\Software\Orvane\Viewer3D (empty when there is none).
ks::wstring LineArtConverterSetting() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Viewer3D", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR buffer[MAX_PATH] = {};
  // One WCHAR is held back from the size, so the zeroed buffer still ends in a null when the
  // stored string has none. A value too long for it makes the query fail, and the path stays
  // empty.
  DWORD size = sizeof buffer - sizeof(WCHAR), type = 0;
  ks::wstring path;
  if (RegQueryValueExW(key, u"VectorConverter", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ)
    path = buffer;
  RegCloseKey(key);
  return path;
}

}  // namespace

// Draws into `dc` by changing the control's own look for one frame and putting it back afterwards.
// Past the renderer check there is no early return, so the restoring runs even if BeginScene
// refuses.
bool Orbis::RenderLineArtSnapshot(HDC dc, int width, int height) {
  if (!renderer_) return false;
  // The braces fill the first seven members in their declared order; info, tracking and border are
  // read from the renderer just below, before it is changed.
  LineArtSavedLook saved{background_, top_, secondTop_, bottom_, secondBottom_, oneColor_, gradient_};
  renderer_->GetRendererPreference(RendererPreferenceDisplayInfo, &saved.info);
  renderer_->GetRendererPreference(RendererPreferenceCoordianteTracking, &saved.tracking);
  renderer_->DisableRendererPreference(RendererPreferenceDisplayInfo);
  renderer_->DisableRendererPreference(RendererPreferenceCoordianteTracking);
  renderer_->GetBorderWidth(&saved.border);
  renderer_->SetBorderWidth(0);
  const GL_Color white(1, 1, 1), black(0, 0, 0);
  background_ = top_ = secondTop_ = bottom_ = secondBottom_ = white;
  oneColor_ = true;
  gradient_ = false;
  if (scene_) {
    scene_->ForceHiddenLineDrawing(true);
    // Pushed before the changes to entity 0, so that the pop after the drawing can undo them.
    scene_->PushRootVisualProperties();
    scene_->RemoveEntityRenderMode(u"0", 0, kLineArtRenderBits, true);
    scene_->SetBackgroundColor(1, 1, 1);
    scene_->SetInternalColor(u"0", 0, black);
    scene_->SetColor(u"0", 0, black);
    scene_->ApplyEntityRenderMode(u"0", 0, kLineArtHiddenLineBit, true);
  }
  // Read before the alternate context starts: the viewports' rectangles are in window pixels and
  // need the window's size as the base of their scaling.
  LONG windowWidth = 0, windowHeight = 0;
  renderer_->GetViewportWidth(&windowWidth);
  renderer_->GetViewportHeight(&windowHeight);
  GP_Point<double> minimum(1, 1, 1), maximum(-1, -1, -1);
  if (scene_) scene_->GetSceneBoundBox(minimum, maximum);
  renderer_->StartAlternateRenderingContext(dc, width, height, minimum.x, minimum.y, minimum.z, maximum.x, maximum.y,
                                            maximum.z, VARIANT_TRUE);
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_FALSE, &begun);
  if (begun == VARIANT_TRUE) {
    renderer_->SetClearColor(1, 1, 1, 1);
    renderer_->ClearBuffer(1);
    for (const auto& viewport : viewports_) {
      OX_Viewport copy(*viewport);
      copy.Record().SetWindowRect(LineArtScale(viewport->GetX(), windowWidth, width),
                                  LineArtScale(viewport->GetY(), windowHeight, height),
                                  LineArtScale(viewport->GetWidth(), windowWidth, width),
                                  LineArtScale(viewport->GetHeight(), windowHeight, height));
      // A viewport that does not begin is skipped whole, its EndViewportWorld included, and the
      // others are still drawn.
      if (!BeginViewportWorld(copy, frameOnly_)) continue;
      if (scene_) scene_->SetDynamicDrawing(true);
      DrawViewportScene(&copy, nullptr);
      DrawViewportOverlays(&copy, kOverlayPmi, nullptr);
      EndViewportWorld(copy, frameOnly_, true);
    }
    LONG imageWidth = 0, imageHeight = 0;
    renderer_->GetViewportWidth(&imageWidth);
    renderer_->GetViewportHeight(&imageHeight);
    renderer_->SetScissorBox(0, 0, static_cast<UINT>(imageWidth), static_cast<UINT>(imageHeight));
    renderer_->SetViewport(0, 0, static_cast<UINT>(imageWidth), static_cast<UINT>(imageHeight));
  }
  renderer_->EndScene(VARIANT_FALSE);
  renderer_->StopAlternateRenderingContext();
  if (scene_) {
    scene_->ForceHiddenLineDrawing(false);
    scene_->PopRootVisualProperties();
  }
  background_ = saved.background, top_ = saved.top, secondTop_ = saved.secondTop;
  bottom_ = saved.bottom, secondBottom_ = saved.secondBottom;
  oneColor_ = saved.oneColor, gradient_ = saved.gradient;
  renderer_->SetBorderWidth(saved.border);
  if (saved.info == VARIANT_TRUE) renderer_->EnableRendererPreference(RendererPreferenceDisplayInfo);
  if (saved.tracking == VARIANT_TRUE) renderer_->EnableRendererPreference(RendererPreferenceCoordianteTracking);
  return true;
}

// A height of 0 means a square: SceneSaveAsVector passes 500 and 0 for a picture of 500 x 500. A
// step that fails ends in false.
bool Orbis::SaveVectorSnapshot(const ks::wstring& path, ULONG width, ULONG height) {
  if (height == 0) height = width;
  // The setting is looked up while no converter is known and then kept, so a path already given to
  // the control goes before the machine's.
  if (vectorConverter_.empty()) vectorConverter_ = LineArtConverterSetting();
  // Without a converter there is nothing to turn the picture into a metafile.
  if (vectorConverter_.empty() || vectorConverter_[0] != u'/' || !renderer_) return false;
  orbis3d::OrbisSnapshotImage image;
  std::string why;
  if (!image.Allocate(width, height, &why)) {
    std::fprintf(stderr, "Orbis3D: %s\n", why.c_str());
    return false;
  }
  const bool drawn = RenderLineArtSnapshot(image.Dc(), static_cast<int>(width), static_cast<int>(height));
  image.Finish();
  if (scene_) scene_->ClearTextures();
  if (!drawn) return false;
  const orbis3d::SavePath target = orbis3d::SplitSavePath(path);
  ks::wstring folder = workBase_;
  if (folder.empty()) {
    WCHAR temporary[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, temporary) == 0) return false;
    folder = temporary;
  }
  // The folder must already end in a separator, as GetTempPathW's does. The title is kept because
  // the converter is told a folder and no file name: part.emf is asked for by way of part.bmp.
  const ks::wstring bitmap = folder + target.title + u".bmp";
  bool converted = false;
  if (orbis3d::CreateMonochromeBitmap(image).Save(bitmap.c_str())) {
    const ks::ProgramRun run = ks::RunProgramWithin(
        {vectorConverter_, u"-m", u"-o", target.folder.empty() ? ks::wstring(u"./") : target.folder, bitmap},
        vectorConverterLimitMs_);
    // An exit code alone is not enough: the program must also have started and have ended within
    // its limit.
    converted = run.error == ERROR_SUCCESS && !run.timedOut && run.exitCode == 0;
    if (run.timedOut) std::fprintf(stderr, "Orbis3D: the vector converter ran past its time limit and was stopped\n");
  }
  DeleteFileW(bitmap.c_str());
  return converted;
}

HRESULT Orbis::SceneSaveAsVector(BSTR fileName, ULONG snapshotSize, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const ks::wstring path(ks::BstrView(fileName));
  if (orbis3d::ExtensionIsOneOf(orbis3d::SplitSavePath(path).extension, {u".emf", u".EMF"}) &&
      SaveVectorSnapshot(path, snapshotSize, 0) && res)
    *res = VARIANT_TRUE;
  return S_OK;
}

// The flag is up just while the snapshot is made. SceneSaveAsVector reports failure through `res`
// and returns S_OK, so its result is not looked at.
HRESULT Orbis::VectorSnapshot(BSTR fileName, ULONG snapshotSize, VARIANT_BOOL* res) {
  snapshotForDocuments_ = true;
  SceneSaveAsVector(fileName, snapshotSize, res);
  snapshotForDocuments_ = false;
  return S_OK;
}
