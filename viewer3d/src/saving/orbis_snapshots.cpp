// Snapshots: the whole view drawn again off-screen at any size, into the
// renderer's alternate context over a memory bitmap (a large one a band of
// rows at a time), and written as a BMP with a resolution or as a JPEG; the members that choose between them by
// extension, or handed as pixels to an in-process caller; the view's size.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/gl/device_context.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_save_paths.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"

namespace {

constexpr int kSnapshotJpegQuality = 80;
// The most pixels drawn at once (a band of 2048 rows at 16384 a side).
constexpr ULONG kSnapshotBandPixels = 1u << 25;

// The snapshot-for-documents flag, on for the scope and off on every way out.
class SnapshotForDocumentsScope {
 public:
  explicit SnapshotForDocumentsScope(bool& flag) : flag_(flag) { flag_ = true; }
  SnapshotForDocumentsScope(const SnapshotForDocumentsScope&) = delete;
  SnapshotForDocumentsScope& operator=(const SnapshotForDocumentsScope&) = delete;
  ~SnapshotForDocumentsScope() { flag_ = false; }

 private:
  bool& flag_;
};

// Carries a viewport coordinate from the window to the image: 400 in a window 800 wide becomes
// 1000 in an image 2000 wide. Dividing as double keeps the fraction, and a window size of 0 leaves
// the value as it is.
int SnapshotScale(int value, LONG from, ULONG to) {
  return from > 0 ? static_cast<int>(static_cast<double>(value) / from * to) : value;
}

bool SnapshotIsBmp(const ks::wstring& extension) { return orbis3d::ExtensionIsOneOf(extension, {u".bmp", u".BMP"}); }

bool SnapshotIsJpeg(const ks::wstring& extension) {
  return orbis3d::ExtensionIsOneOf(extension, {u".jpg", u".jpeg", u".JPG", u".JPEG"});
}

}  // namespace

// A white frame of 3 pixels along the image's edges, in screen space; it
// shows where the viewports leave the edges uncovered (their borders).
void Orbis::DrawSnapshotFrame() {
  LONG w = 0, h = 0;
  renderer_->GetViewportWidth(&w);
  renderer_->GetViewportHeight(&h);
  const float x1 = static_cast<float>(w), y1 = static_cast<float>(h);
  renderer_->EnableScreenSpace(VARIANT_FALSE);
  renderer_->SetLineWidth(3);
  renderer_->SetColor(1, 1, 1, 1);
  renderer_->BeginPrimitives(KSG_LINES);
  // The first corner is repeated at the end so that the four pairs close the rectangle.
  const float corners[5][2] = {{0, 0}, {0, y1}, {x1, y1}, {x1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    renderer_->AddVertex(corners[i][0], corners[i][1], -1);
    renderer_->AddVertex(corners[i + 1][0], corners[i + 1][1], -1);
  }
  renderer_->EndPrimitives();
  renderer_->DisableScreenSpace();
}

// Draws all viewports at the given size into the renderer's alternate context over dc.
// DrawSnapshot calls it once for each band, with the full image size each time. Printing on the
// markup graph and the alternate context are both opened and closed here, so an early return
// between them would leave them open. It returns false only without a renderer.
bool Orbis::RenderSnapshot(HDC dc, int width, int height) {
  if (!renderer_) return false;
  // The factor is image height over control height: 2000 rows from a control 500 high give 4.
  if (markupGraph_ && height_ > 0) markupGraph_->StartPrinting(static_cast<float>(height) / height_);
  if (scene_) scene_->ClearTextures();
  // Read before the alternate context starts, since the viewports' rectangles are in window units
  // and are scaled from these sizes.
  LONG windowWidth = 0, windowHeight = 0, border = 0;
  renderer_->GetViewportWidth(&windowWidth);
  renderer_->GetViewportHeight(&windowHeight);
  renderer_->GetBorderWidth(&border);
  // Without a scene the box stays inverted, its minimum above its maximum.
  GP_Point<double> minimum(1, 1, 1), maximum(-1, -1, -1);
  if (scene_) scene_->GetSceneBoundBox(minimum, maximum);
  renderer_->StartAlternateRenderingContext(dc, width, height, minimum.x, minimum.y, minimum.z, maximum.x, maximum.y,
                                            maximum.z, snapshotForDocuments_ ? VARIANT_TRUE : VARIANT_FALSE);
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_FALSE, &begun);
  if (begun == VARIANT_TRUE) {
    renderer_->SetClearColor(face_.Red(), face_.Green(), face_.Blue(), 1.0f);
    renderer_->ClearBuffer(1);
    DrawSnapshotFrame();
    const ULONG w = static_cast<ULONG>(width), h = static_cast<ULONG>(height);
    for (const auto& viewport : viewports_) {
      // The new rectangle goes into a copy, so the viewport on the screen keeps its own.
      OX_Viewport copy(*viewport);
      copy.Record().SetWindowRect(SnapshotScale(viewport->GetX(), windowWidth, w),
                                  SnapshotScale(viewport->GetY(), windowHeight, h),
                                  SnapshotScale(viewport->GetWidth(), windowWidth, w),
                                  SnapshotScale(viewport->GetHeight(), windowHeight, h));
      // A viewport that does not begin is skipped whole, without the matching end call.
      if (!BeginViewportWorld(copy, frameOnly_)) continue;
      // A cross-section camera changes the scene's draw state below; the saved value is put back
      // after the passes so that the next viewport does not inherit it.
      const int16_t mode = scene_ ? scene_->drawState : 0;
      if (scene_) {
        scene_->SetDynamicDrawing(true);
        if (copy.GetCamera() && copy.GetCamera()->GetViewType() == GL_Camera::kCrossSection) scene_->drawState = 2;
      }
      DrawViewportPasses(copy, kOverlaysBeforeScene, kOverlaysAfterScene);
      if (scene_) scene_->drawState = mode;
      // Puts back the border width read from the window before the passes ran.
      renderer_->SetBorderWidth(border);
      EndViewportWorld(copy, frameOnly_, true);
    }
    LONG imageWidth = 0, imageHeight = 0;
    renderer_->GetViewportWidth(&imageWidth);
    renderer_->GetViewportHeight(&imageHeight);
    // Scissor box and viewport are widened to the whole image again, because the bars between the
    // viewports lie outside any single one.
    renderer_->SetScissorBox(0, 0, static_cast<UINT>(imageWidth), static_cast<UINT>(imageHeight));
    renderer_->SetViewport(0, 0, static_cast<UINT>(imageWidth), static_cast<UINT>(imageHeight));
    if (layout_ != kSingleViewportLayout) {
      horizontalBar_.Draw(renderer_.Get());
      verticalBar_.Draw(renderer_.Get());
    }
  }
  // These calls run even when the scene did not begin, so the alternate context started above is
  // always stopped.
  renderer_->EndScene(VARIANT_FALSE);
  renderer_->StopAlternateRenderingContext();
  if (markupGraph_) markupGraph_->EndPrinting();
  return true;
}

// Allocates the image, draws it in one or more bands and leaves the finished pixels in it. A
// refused size is reported on stderr and returns false with nothing drawn.
bool Orbis::DrawSnapshot(orbis3d::OrbisSnapshotImage& image, ULONG width, ULONG height) {
  std::string why;
  if (!renderer_) return false;
  if (!image.Allocate(width, height, &why)) {
    std::fprintf(stderr, "Orbis3D: %s\n", why.c_str());
    return false;
  }
  // A large picture is drawn a band at a time: its frame (colour and
  // depth) would need twice its pixels' memory again.
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  // At 10000 x 8000 a band is 33554432 / 10000 = 3355 rows, so the passes cover 3355, 3355 and
  // 1290 rows; a 2000 x 1000 image fits in one. Allocate has already refused a width of 0, which
  // would divide by zero here.
  const int rows = std::max(1, std::min(h, static_cast<int>(kSnapshotBandPixels / width)));
  bool drawn = true;
  for (int first = 0; first < h && drawn; first += rows) {
    // The band selects the rows while the drawing size stays that of the full image, so the bands
    // fit together. The last one may be shorter.
    if (rows < h) ks::gl::SetBitmapBand(image.Dc(), first, std::min(rows, h - first));
    drawn = RenderSnapshot(image.Dc(), w, h);
    // Flushed after each pass, before the band moves on.
    image.Finish();
  }
  // Clears the band, also when a pass failed and ended the loop early.
  if (rows < h) ks::gl::SetBitmapBand(image.Dc(), 0, 0);
  // RenderSnapshot clears the scene's textures before each pass; this does so after the last one.
  if (scene_) scene_->ClearTextures();
  return drawn;
}

bool Orbis::SaveRasterSnapshot(const ks::wstring& path, ULONG width, ULONG height, ULONG dpi) {
  orbis3d::OrbisSnapshotImage image;
  return DrawSnapshot(image, width, height) && image.SaveBmp(path.c_str(), dpi);
}

bool Orbis::SaveJpegSnapshot(const ks::wstring& path, ULONG width, ULONG height) {
  orbis3d::OrbisSnapshotImage image;
  return DrawSnapshot(image, width, height) && image.SaveJpeg(path.c_str(), kSnapshotJpegQuality);
}

// Takes x and y as width and height in pixels and picks the format by extension. The resolution
// reaches only the BMP, and another extension returns false before anything is drawn.
bool Orbis::SaveSnapshotFile(BSTR fileName, ULONG x, ULONG y, ULONG dpi) {
  const ks::wstring path(ks::BstrView(fileName));
  const ks::wstring extension = orbis3d::SplitSavePath(path).extension;
  if (SnapshotIsBmp(extension)) return SaveRasterSnapshot(path, x, y, dpi);
  if (SnapshotIsJpeg(extension)) return SaveJpegSnapshot(path, x, y);
  return false;
}

// Passes a dpi of 0, which leaves the resolution to the encoder. Failure shows only in res.
HRESULT Orbis::SceneSaveAsRaster(BSTR fileName, ULONG x, ULONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  if (SaveSnapshotFile(fileName, x, y, 0) && res) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::SnapshotForOffice(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_BOOL{0};
  // The flag must be on while the snapshot is drawn, because RenderSnapshot passes it on when it
  // starts the alternate context.
  const SnapshotForDocumentsScope scope(snapshotForDocuments_);
  if (SaveSnapshotFile(fileName, x, y, dpi) && res) *res = VARIANT_BOOL{1};  // 1, not -1, as hosts expect
  return S_OK;
}

// Shares the documents flag and the result value of 1 with SnapshotForOffice.
HRESULT Orbis::RasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) {
  return SnapshotForOffice(fileName, x, y, dpi, res);
}

// Hands the sink the pixels as bytes, four to a pixel and the lowest row first, so a row is width
// * 4 bytes long. They belong to the local image and are gone when this returns, so a sink that
// needs them longer must copy them. A drawn snapshot that the sink does not answer with S_OK still
// reports false.
HRESULT Orbis::SnapshotPixels(ULONG width, ULONG height, IKS_SnapshotPixelSink* sink, VARIANT_BOOL* drawn) {
  if (!sink || !drawn) return E_POINTER;
  *drawn = VARIANT_FALSE;
  const SnapshotForDocumentsScope scope(snapshotForDocuments_);
  orbis3d::OrbisSnapshotImage image;
  if (!DrawSnapshot(image, width, height)) return S_OK;
  const auto* pixels = reinterpret_cast<const BYTE*>(image.Pixels().data());
  if (sink->TakePixels(image.Width(), image.Height(), pixels) == S_OK) *drawn = VARIANT_TRUE;
  return S_OK;
}

// Set at the end of each load when the control checks for flat scenes.
HRESULT Orbis::SceneCheck2D(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = flatModel_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Gives the renderer's viewport size; without a renderer, or for a negative size, the result is 0
// rather than a wrapped unsigned number.
HRESULT Orbis::SceneGetWidthHeight(ULONG* width, ULONG* height) {
  if (!width || !height) return E_POINTER;
  LONG w = 0, h = 0;
  if (renderer_) {
    renderer_->GetViewportWidth(&w);
    renderer_->GetViewportHeight(&h);
  }
  *width = static_cast<ULONG>(w > 0 ? w : 0);
  *height = static_cast<ULONG>(h > 0 ? h : 0);
  return S_OK;
}
