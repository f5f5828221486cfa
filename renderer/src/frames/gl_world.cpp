/*
 * Holds the drawing state of one target and the OpenGL steps that open a frame, switch to pixel
 * coordinates and back, and set up lights and reference frames. InitializeGraphics runs once the
 * context exists; after that BeginFrame makes the context current, and the other drawing members
 * count on it still being so. The two logos and the count of living worlds are shared by the
 * process, while the background image belongs to one world.
 */
#include "renderer/src/frames/gl_world.h"

#include <cmath>
#include <memory>

#include "platform/base/wstr.h"
#include "renderer/src/decorations/module_bitmaps.h"
#include "renderer/src/frames/gl_band.h"

VelPointer<GL_Image> GL_World::logoImage;
VelPointer<GL_Image> GL_World::buttonLogoImage;
int GL_World::liveWorlds = 0;

namespace {

// Drawing mask of the active frame: axes, labels and origin.
constexpr int kActiveFrameInitialState = 0x17005;
constexpr int kActiveFrameState = 0x1703D;

}  // namespace

GL_World::GL_World(HWND window_) : window(window_), context(window_) { ++liveWorlds; }

GL_World::GL_World(HDC deviceContext, int pixelFormatKind)
    : window(nullptr), context(deviceContext, pixelFormatKind) {
  // Counted even when the context's set-up failed, because the destructor counts down in that case
  // too.
  ++liveWorlds;
}

GL_World::~GL_World() {
  // The logos are shared by every world of the process (they hold no
  // OpenGL objects): the last world frees them, so a window keeps its
  // logos after a snapshot's world has gone.
  if (--liveWorlds == 0) {
    logoImage.reset();
    buttonLogoImage.reset();
  }
}

void GL_World::SetUpLight(GL_Light& light, const float ambient[3], const float diffuse[3],
                          const float specular[3]) {
  // Numbers are handed out in call order, so the key light becomes GL_LIGHT0 and the fill light
  // GL_LIGHT1, the two that Renderer::SetupLighting switches off. A second call for the same light
  // would use up another number.
  light.lightNumber = nextLightNumber++;
  for (int i = 0; i < 3; ++i) {
    light.ambient[i] = ambient[i];
    light.diffuse[i] = diffuse[i];
    light.specular[i] = specular[i];
  }
  light.ambient[3] = light.diffuse[3] = light.specular[3] = 1.0f;
  glEnable(light.lightNumber);
  glLightfv(light.lightNumber, GL_AMBIENT, light.ambient);
  glLightfv(light.lightNumber, GL_DIFFUSE, light.diffuse);
  glLightfv(light.lightNumber, GL_SPECULAR, light.specular);
}

void GL_World::InitializeGraphics() {
  context.setDefaults();
  // setDefaults has released the context again, so it must be made current anew before the lights
  // are sent.
  if (context.makeCurrent()) {
    const float keyAmbient[3] = {0.35f, 0.35f, 0.35f}, keyDiffuse[3] = {1, 1, 1},
                keySpecular[3] = {0.6f, 0.6f, 0.65f};
    SetUpLight(keyLight, keyAmbient, keyDiffuse, keySpecular);
    const float fillAmbient[3] = {0.15f, 0.15f, 0.15f}, fillDiffuse[3] = {0.5f, 0.5f, 0.5f},
                fillSpecular[3] = {0.4f, 0.4f, 0.4f};
    SetUpLight(fillLight, fillAmbient, fillDiffuse, fillSpecular);
    const float fillPosition[4] = {0.5f, -0.5f, 0.5f, 0.0f};
    // The fill light shines from the lower right, opposite the key light's default upper left; w
    // is 0, so both are directions.
    for (int i = 0; i < 4; ++i) fillLight.position[i] = fillPosition[i];
    // Depth clears (the kernel's on-top list clears depth, then draws with
    // GL_LEQUAL) must reset to the far plane.
    glClearDepth(1.0);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    context.release();
  }
  activeFrame.SetState(kActiveFrameInitialState);
}

namespace {

// A logo from a module's bitmap resources (the renderer's own are built in),
// or null when the resource cannot be read: a missing logo is simply not
// drawn (and, for the button logo, does not hide the corner triad).
GL_Image* LoadResourceImage(int resourceId, const WCHAR* moduleName, float opacity) {
  std::unique_ptr<GL_Image> image;
  GL_Bitmap own;
  if (ks::WCompareNoCase(ks::WView(moduleName), ksg::kModuleName) == 0 && ksg::ModuleBitmap(resourceId, own)) {
    image = std::make_unique<GL_Image>();
    image->SetFromBitmap(own, opacity);
  } else {
    image = std::make_unique<GL_Image>(resourceId, moduleName, opacity);
  }
  // An image that did not load is freed by the unique_ptr; a good one passes to the caller.
  return image->IsReady() ? image.release() : nullptr;
}

}  // namespace

void GL_World::LoadLogo(int resourceId, const WCHAR* moduleName) {
  if (!logoImage.get()) logoImage.reset(LoadResourceImage(resourceId, moduleName, 0.4f));
}

void GL_World::LoadButtonLogo(int resourceId, const WCHAR* moduleName) {
  // A world that finds the logo already built leaves here with its own showButtonLogo unchanged.
  if (buttonLogoImage.get()) return;
  buttonLogoImage.reset(LoadResourceImage(resourceId, moduleName, 0.8f));
  if (buttonLogoImage.get()) showButtonLogo = true;
}

bool GL_World::SetBackgroundImage(unsigned char* rgb, int width, int height) {
  // On false the array stays with the caller, who has to free it.
  if (backgroundImage.get()) return false;
  backgroundImage.reset(new GL_Image(rgb, width, height));
  hasBackgroundImage = true;
  return true;
}

bool GL_World::BeginFrame(GLenum drawBuffer) {
  if (!context.makeCurrent()) return false;
  glDrawBuffer(drawBuffer);
  const GLsizei w = static_cast<GLsizei>(viewportWidth), h = static_cast<GLsizei>(viewportHeight);
  // Covers the whole target; SetupWorld later narrows both rectangles to one viewport.
  ksg::BandViewport(0, 0, w, h);
  ksg::BandScissor(0, 0, w, h);
  planView = false;
  return true;
}

void GL_World::EnterScreenSpace(bool withDepth) {
  GLint previous[4] = {0, 0, 0, 0};
  // Read before the viewport is widened to the whole target: it becomes the scissor rectangle
  // below, so an overlay uses target coordinates but is clipped to the viewport that was active.
  ksg::ReadBandViewport(previous);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  ksg::BandViewport(0, 0, static_cast<GLsizei>(viewportWidth), static_cast<GLsizei>(viewportHeight));
  glDisable(GL_LIGHTING);
  glDisable(GL_SCISSOR_TEST);
  glMatrixMode(GL_PROJECTION);
  // glPushAttrib does not save matrices, so both stacks are pushed separately.
  glPushMatrix();
  glLoadIdentity();
  glDepthMask(GL_FALSE);
  double nearZ = -1.0, farZ = 1.0;
  if (withDepth) {
    glEnable(GL_DEPTH_TEST);
    nearZ = nearClip;
    farZ = farClip;
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glOrtho(0, viewportWidth, 0, viewportHeight, nearZ, farZ);
  ksg::BandScissor(previous[0], previous[1], previous[2], previous[3]);
  glEnable(GL_SCISSOR_TEST);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void GL_World::LeaveScreenSpace() {
  // The mode is named before each pop, so it does not matter which one the overlay left.
  // glPopAttrib then brings back the viewport, scissor, depth and blend state from before
  // EnterScreenSpace.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

void GL_World::SetSceneExtents(const GP_Point<double>& min, const GP_Point<double>& max) {
  sceneMin = min;
  sceneMax = max;
  sceneDiagonal = (max - min).Length();
}

void GL_World::ResetReferenceFrames() {
  const GL_ReferenceFrame standard;
  worldFrame.CopyFrom(standard);
  activeFrame.CopyFrom(standard);
  activeFrame.SetState(kActiveFrameState);
  worldFrame.PlaceLabels();
}

void GL_World::SetReferenceFrames(const GL_ReferenceFrame& from) {
  worldFrame.CopyFrom(from);
  activeFrame.CopyFrom(from);
  GP_Frame<double> atOrigin = worldFrame.GetFrame();
  // The world frame keeps the orientation but not the position, since it is drawn as a triad in a
  // corner; the active frame keeps its own origin.
  atOrigin.origin = GP_Point<double>(0.0, 0.0, 0.0);
  worldFrame.SetFrame(atOrigin);
  worldFrame.PlaceLabels();
  activeFrame.SetState(kActiveFrameState);
}
