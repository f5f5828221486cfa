// GL_World: everything the renderer needs to draw into one target (a
// window, or a memory device context for snapshots): its OpenGL context,
// the viewport size, clip range and scene extents of the frame, a camera,
// the corner-triad frame and the active reference frame, two lights, the
// overlay switches and an optional background image.
//
// The renderer owns its worlds: one for its window (Initialize) and, while
// it draws off-screen, one on the memory device context. A world whose
// context status is not 0 exists but is never drawn with. The frame
// routines read and write the fields directly, by these names.
#pragma once

#include "platform/gl/handles.h"
#include "renderer/src/frames/gl_context.h"
#include "renderer/src/frames/gl_light.h"
#include "renderer/src/text/text_lists.h"
#include "utility/gp_point.h"
#include "utility/vel_pointer.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_image.h"
#include "viewer3d/gl/gl_reference_frame.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

class GL_World {
 public:
  explicit GL_World(HWND window);
  GL_World(HDC deviceContext, int pixelFormatKind);
  virtual ~GL_World();
  GL_World(const GL_World&) = delete;
  GL_World& operator=(const GL_World&) = delete;

  // Initial OpenGL state and the two lights (the text display lists come
  // with the first texts).
  void InitializeGraphics();
  // The shared logos, each built once per process (opacity 0.4 and 0.8);
  // the world that builds the button logo shows it.
  void LoadLogo(int resourceId, const WCHAR* moduleName);
  void LoadButtonLogo(int resourceId, const WCHAR* moduleName);
  // Takes the caller's RGB bytes (3 per pixel) when the world has no
  // background image yet; answers whether it took them.
  bool SetBackgroundImage(unsigned char* rgb, int width, int height);
  // Makes the context current and sets draw buffer, viewport and scissor.
  bool BeginFrame(GLenum drawBuffer);
  // A pixel projection for 2D overlays (origin bottom left); always paired
  // with LeaveScreenSpace.
  void EnterScreenSpace(bool withDepth);
  void LeaveScreenSpace();
  void SetSceneExtents(const GP_Point<double>& min, const GP_Point<double>& max);
  void ResetReferenceFrames();
  void SetReferenceFrames(const GL_ReferenceFrame& from);
  // Gives `light` the next light number and its colours; context current.
  void SetUpLight(GL_Light& light, const float ambient[3], const float diffuse[3], const float specular[3]);

  HWND window;
  GL_Context context;
  GL_Camera camera;
  GL_ReferenceFrame worldFrame;
  GL_ReferenceFrame activeFrame;
  GL_Light keyLight;
  GL_Light fillLight;
  double activeFrameSize = 0.0;
  int cursorX = 0;
  int cursorY = 0;
  float viewportWidth = 0.0f;
  float viewportHeight = 0.0f;
  double nearClip = 0.1;
  double farClip = 1000.0;
  double sceneDiagonal = 10.0;
  double aspectRatio = 1.0;
  GP_Point<double> sceneMin{-1.0, -1.0, -1.0};
  GP_Point<double> sceneMax{1.0, 1.0, 1.0};
  int16_t frameDisplayCode = 0;
  int16_t borderWidth = 0;
  int16_t projectionMode = 0;
  bool displayInfo = false;
  bool planView = false;
  bool rulerEnabled = true;
  bool gridEnabled = true;
  bool trackingEnabled = true;
  bool grid3D = false;
  bool grid3DDrawn = false;
  bool hasBackgroundImage = false;
  bool showLogo = false;
  bool showButtonLogo = false;
  float logoX = 0.5f;
  float logoY = 0.5f;
  bool cullFace = false;
  bool lighting = true;
  bool wireFrameAntialiasing = false;
  bool offscreenNoOverlays = false;
  GLenum nextLightNumber = GL_LIGHT0;
  int32_t progressPhase = 0;
  // The glyph lists of the world's context, built as its texts need them.
  ksg::RasterGlyphLists rasterLists;
  bool outlineListsBuilt = false;
  VelPointer<GL_Image> backgroundImage;

  // Shared by every world of the process; freed with the last world.
  static VelPointer<GL_Image> logoImage;
  static VelPointer<GL_Image> buttonLogoImage;

 private:
  static int liveWorlds;
};
