// Renderer: the KSGraphics renderer object behind IKSGraphics.
//
// One renderer draws one window of the 3D control: Initialize builds the
// window's world, every frame runs BeginScene / SetupWorld / CloseWorld /
// EndScene, and snapshots swap an off-screen world in with
// StartAlternateRenderingContext and out with StopAlternateRenderingContext.
// The object is apartment-threaded: every member runs on the thread that
// owns the window. Tests create it with ks::MakeComObject<Renderer>().
#pragma once

#include <memory>

#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "renderer/iks_graphics.h"
#include "renderer/src/drawing/gl_handle_cache.h"
#include "renderer/src/frames/gl_matrix_cache.h"
#include "renderer/src/frames/gl_world.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/gl/gl_image.h"

class GL_Viewport;
class GL_Ruler;

class Renderer : public ks::ComObject<Renderer, ks::Dual<IKSGraphics>> {
 public:
  static constexpr LONG kBuildVersion = 1347;

  Renderer();
  ~Renderer();

  // Properties and preferences.
  HRESULT STDMETHODCALLTYPE get_BuildVersion(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE get_ErrorMode(ErrorMode* pVal) override;
  HRESULT STDMETHODCALLTYPE put_ErrorMode(ErrorMode newVal) override;
  HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE get_InstanceID(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE EnableRendererPreference(RendererPreference pref) override;
  HRESULT STDMETHODCALLTYPE DisableRendererPreference(RendererPreference pref) override;
  HRESULT STDMETHODCALLTYPE GetRendererPreference(RendererPreference pref, VARIANT_BOOL* pReturn) override;

  // Initialisation and capabilities.
  HRESULT STDMETHODCALLTYPE IsReady(VARIANT_BOOL* pReturn) override;
  HRESULT STDMETHODCALLTYPE Initialize(HWND hWnd, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CheckCapabilities() override;
  HRESULT STDMETHODCALLTYPE SmoothPointSupported(VARIANT_BOOL* supported) override;

  // Frame set-up.
  HRESULT STDMETHODCALLTYPE GetViewportWidth(LONG* width) override;
  HRESULT STDMETHODCALLTYPE GetViewportHeight(LONG* height) override;
  HRESULT STDMETHODCALLTYPE SetViewportSize(LONG width, LONG height) override;
  HRESULT STDMETHODCALLTYPE GetNearClip(float* nearClip) override;
  HRESULT STDMETHODCALLTYPE GetFarClip(float* farClip) override;
  HRESULT STDMETHODCALLTYPE SetSceneExtents(double minX, double minY, double minZ, double maxX, double maxY,
                                            double maxZ) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundProperties(float R, float G, float B, float topR, float topG, float topB,
                                                    float bottomR, float bottomG, float bottomB,
                                                    VARIANT_BOOL oneColor, VARIANT_BOOL autoSmooth) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundImage(BYTE* byteData, LONG width, LONG height) override;
  HRESULT STDMETHODCALLTYPE GetCursorPosition(int* x, int* y) override;
  HRESULT STDMETHODCALLTYPE GetBorderWidth(LONG* width) override;
  HRESULT STDMETHODCALLTYPE SetBorderWidth(LONG width) override;
  HRESULT STDMETHODCALLTYPE SetLogoPosition(float x, float y) override;
  HRESULT STDMETHODCALLTYPE EnableScreenSpace(VARIANT_BOOL enableZ) override;
  HRESULT STDMETHODCALLTYPE DisableScreenSpace() override;
  HRESULT STDMETHODCALLTYPE GetHDC(HDC* hDC) override;
  HRESULT STDMETHODCALLTYPE GetHWND(HWND* hWnd) override;
  HRESULT STDMETHODCALLTYPE BeginScene(VARIANT_BOOL backMode, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SetupWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SetCamera(LONG* pCam) override;
  HRESULT STDMETHODCALLTYPE GetCamera(LONG** ppCam) override;

  // Frame completion.
  HRESULT STDMETHODCALLTYPE EndScene(VARIANT_BOOL swapBuffer) override;
  HRESULT STDMETHODCALLTYPE CloseWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL redrawRuler) override;
  HRESULT STDMETHODCALLTYPE SetWatermark(int width, int height, BYTE* pRGBAData) override;
  HRESULT STDMETHODCALLTYPE DoingXORDrawing() override;
  HRESULT STDMETHODCALLTYPE ResetProgressBar() override;

  // Off-screen rendering.
  HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext(HDC memoryDC, int width, int height, double minX,
                                                           double minY, double minZ, double maxX, double maxY,
                                                           double maxZ, VARIANT_BOOL disableGridAndRuler) override;
  HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() override;

  // Viewport mouse handling, ruler and grid switches, reference frames.
  HRESULT STDMETHODCALLTYPE DrawViewportOutline(LONG* vp, VARIANT_BOOL viewportActive, int width) override;
  HRESULT STDMETHODCALLTYPE DrawViewportBorder(LONG* vp, int width) override;
  HRESULT STDMETHODCALLTYPE OnClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE OnRightClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE OnMouseMoveViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE DrawRuler(LONG* rlr, float alpha) override;
  HRESULT STDMETHODCALLTYPE SetRulerAndGridProperties(VARIANT_BOOL ruler, VARIANT_BOOL grid,
                                                      VARIANT_BOOL tracking, VARIANT_BOOL menu) override;
  HRESULT STDMETHODCALLTYPE DrawReferenceFrame(LONG* rf, float alpha) override;
  HRESULT STDMETHODCALLTYPE SetReferenceFrameFromExisting(LONG* rf) override;
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(short* id) override;
  HRESULT STDMETHODCALLTYPE ResetReferenceFrame() override;
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(short id) override;
  HRESULT STDMETHODCALLTYPE CheckPickOn(LONG x, LONG y, LONG* frame, ReferenceFrame_Picking* refFrame,
                                        double scaleFactor) override;

  // Texts, labels, images and lights.
  HRESULT STDMETHODCALLTYPE DrawStrokeText(LONG* st) override;
  HRESULT STDMETHODCALLTYPE DrawRasterText(LONG* rt, float alpha) override;
  HRESULT STDMETHODCALLTYPE StartMarkupTextRendering(VARIANT_BOOL enableZ) override;
  HRESULT STDMETHODCALLTYPE EndMarkupTextRendering() override;
  HRESULT STDMETHODCALLTYPE BeginDrawLabel() override;
  HRESULT STDMETHODCALLTYPE EndDrawLabel() override;
  HRESULT STDMETHODCALLTYPE DrawBitmapLabel(LONG* bl, float alpha) override;
  HRESULT STDMETHODCALLTYPE DrawTextLabel(LONG* tl, float alpha) override;
  HRESULT STDMETHODCALLTYPE DrawImage(LONG* img, float alpha) override;
  HRESULT STDMETHODCALLTYPE DrawLight(LONG* lgt) override;

  // Immediate-mode state, primitives and pixel transfer.
  HRESULT STDMETHODCALLTYPE SetColor(float red, float green, float blue, float alpha) override;
  HRESULT STDMETHODCALLTYPE SetPointSize(float size) override;
  HRESULT STDMETHODCALLTYPE SetLineWidth(float width) override;
  HRESULT STDMETHODCALLTYPE SetLineStipple(USHORT pattern, int factor) override;
  HRESULT STDMETHODCALLTYPE EnableRenderState(RenderState state) override;
  HRESULT STDMETHODCALLTYPE DisableRenderState(RenderState state) override;
  HRESULT STDMETHODCALLTYPE SetBlendFunction(BlendFactor src, BlendFactor dest) override;
  HRESULT STDMETHODCALLTYPE SetMaterialProperty(FaceMode face, MaterialProperty prop, float red, float green,
                                                float blue, float alpha, float shininess) override;
  HRESULT STDMETHODCALLTYPE SetPolygonRasterMode(FaceMode face, RasterMode mode) override;
  HRESULT STDMETHODCALLTYPE SetPolygonOffset(float factor, float units) override;
  HRESULT STDMETHODCALLTYPE SetShadeModel(ShadeModel model) override;
  HRESULT STDMETHODCALLTYPE SetDepthFunction(DepthFunction function) override;
  HRESULT STDMETHODCALLTYPE SetTriangleWinding(TriangleWinding winding) override;
  HRESULT STDMETHODCALLTYPE PushAttributes(UINT attributeBits) override;
  HRESULT STDMETHODCALLTYPE PopAttributes() override;
  HRESULT STDMETHODCALLTYPE ClearBuffer(UINT bitmask) override;
  HRESULT STDMETHODCALLTYPE GetScreenCoordinates(double x, double y, double z, double* sx, double* sy,
                                                 double* sz) override;
  HRESULT STDMETHODCALLTYPE GetWorldCoordinates(double sx, double sy, int viewportOriginX, int viewportOriginY,
                                                int viewportWidth, int viewportHeight, double* viewMatrix,
                                                double* projectionMatrix, double* wx, double* wy,
                                                double* wz) override;
  HRESULT STDMETHODCALLTYPE BeginPrimitives(PrimitiveMode mode) override;
  HRESULT STDMETHODCALLTYPE EndPrimitives() override;
  HRESULT STDMETHODCALLTYPE AddVertex(float x, float y, float z) override;
  HRESULT STDMETHODCALLTYPE AddNormal(float x, float y, float z) override;
  HRESULT STDMETHODCALLTYPE AddTextureCoordinate(float tx, float ty) override;
  HRESULT STDMETHODCALLTYPE AddColor(float red, float green, float blue) override;
  HRESULT STDMETHODCALLTYPE PushMatrix(MatrixMode mode, float* matrix) override;
  HRESULT STDMETHODCALLTYPE PushTranslation(MatrixMode mode, float x, float y, float z) override;
  HRESULT STDMETHODCALLTYPE PopMatrix(MatrixMode mode) override;
  HRESULT STDMETHODCALLTYPE EnableCrossSectionStencilBuffer() override;
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping() override;
  HRESULT STDMETHODCALLTYPE DisableCrossSectionStencilBuffer() override;
  HRESULT STDMETHODCALLTYPE EnableClipPlane(double clipPlaneA, double clipPlaneB, double clipPlaneC,
                                            double clipPlaneD) override;
  HRESULT STDMETHODCALLTYPE GetFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pDestImage) override;
  HRESULT STDMETHODCALLTYPE PutFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pSrcImage) override;
  HRESULT STDMETHODCALLTYPE FlushBuffers() override;
  HRESULT STDMETHODCALLTYPE SetColorLogicOperator(UINT colorLogic) override;
  HRESULT STDMETHODCALLTYPE SetScissorBox(int x, int y, UINT width, UINT height) override;
  HRESULT STDMETHODCALLTYPE SetViewport(int x, int y, UINT width, UINT height) override;
  HRESULT STDMETHODCALLTYPE SetClearColor(float red, float green, float blue, float alpha) override;
  HRESULT STDMETHODCALLTYPE SetColorBuffer(UINT ColorBuffer) override;
  HRESULT STDMETHODCALLTYPE UseColorMaterial(FaceMode FaceMode, MaterialProperty MaterialProperty) override;

  // Render handles and textures.
  HRESULT STDMETHODCALLTYPE EnableSpheremapGeneration(ULONG textureHandle) override;
  HRESULT STDMETHODCALLTYPE DisableSpheremapGeneration() override;
  HRESULT STDMETHODCALLTYPE RenderHandleIsValid(ULONG renderHandle, VARIANT_BOOL* valid) override;
  HRESULT STDMETHODCALLTYPE CreateRenderHandle(ULONG existingHandle, UINT vertexCount, float* pVertexArray,
                                               UINT normalCount, float* pNormalArray, ULONG* renderHandle) override;
  HRESULT STDMETHODCALLTYPE LoadRenderHandle(ULONG renderHandle) override;
  HRESULT STDMETHODCALLTYPE UnloadRenderHandle(ULONG renderHandle) override;
  HRESULT STDMETHODCALLTYPE DrawTriangles(int numTriangles, int* indexArray) override;
  HRESULT STDMETHODCALLTYPE TextureHandleIsValid(ULONG textureHandle, VARIANT_BOOL* valid) override;
  HRESULT STDMETHODCALLTYPE CreateTextureHandle(ULONG existingHandle, UINT width, UINT height, BYTE* p8bitRGBAData,
                                                ULONG* textureHandle) override;
  HRESULT STDMETHODCALLTYPE LoadTextureHandle(ULONG textureHandle) override;
  HRESULT STDMETHODCALLTYPE GetTextureDimensions(ULONG textureHandle, UINT* pWidth, UINT* pHeight,
                                                 VARIANT_BOOL* pReturn) override;
  HRESULT STDMETHODCALLTYPE GetTextureData(ULONG textureHandle, BYTE** pRGBData) override;
  HRESULT STDMETHODCALLTYPE RebindTexture(ULONG textureHandle) override;

  // Seen by tests: the current and the parked world, the handle caches.
  GL_World* CurrentWorld() const { return world; }
  GL_World* ParkedWorld() const { return savedWorld; }
  GL_World* WindowWorld() const { return windowWorld; }
  GL_RenderHandleCache& RenderHandles() { return renderHandles; }
  GL_TextureCache& Textures() { return textures; }
  // Whether vertex buffer objects may be used now.
  bool VertexBuffersUsable() const;
  // Lets tests force the client-array fallback of a driver without buffers.
  void AllowVertexBuffers(bool allowed) { vboAllowed = allowed; }
  // Whether the current context's extension string names `name`; sets
  // vboResolved when a context is current.
  bool ExtensionSupported(const char* name);

 private:
  // The current world when it can be drawn with; null before Initialize
  // and when its context could not be set up. Members do nothing (and
  // answer false or 0) without one.
  GL_World* ReadyWorld() const { return world && world->context.getStatus() == 0 ? world : nullptr; }
  // Render handles: the vertex-buffer entry points, read once a context is
  // current; the upload of a record into buffers (false: keep copies).
  void ResolveVertexBuffers();
  bool UploadToBuffers(GL_RenderRecord& record, const float* vertices, const float* normals);
  void DeleteBuffers(GL_RenderRecord& record);
  // Handle caches: release every handle of one world or of all worlds.
  void ReleaseWorldRenderHandles(GL_World* of, bool erase);
  void ReleaseWorldTextures(GL_World* of, bool erase);
  void ReleaseAllRenderHandles();
  void ReleaseAllTextures();
  // Frame steps.
  void DrawBackground(bool planBackground);
  // The two-tone dot at a frame's origin (large smooth points only).
  void DrawOriginMarker(const GL_ReferenceFrame& frame);
  // The ruler's band with its raised corner button, its ticks and labels,
  // and the marker that tracks the pointer.
  void DrawRulerBand(const GL_Ruler& ruler);
  void DrawRulerTicks(const GL_Ruler& ruler, float alpha);
  void DrawRulerTracker(const GL_Ruler& ruler, float alpha);
  void SetupProjection(GL_Viewport& viewport);
  void SetupLighting();
  void DrawWatermark();
  void DrawCornerTriad(GL_Viewport& viewport);
  void DrawAimingCross(const GL_Viewport& viewport);
  void DrawScreenImage(const GL_Image& image, float x, float y);
  void DrawProgressBar();
  bool ButtonLogoShown() const;

  PFNGLGENBUFFERSARBPROC glGenBuffersARB = nullptr;
  PFNGLBINDBUFFERARBPROC glBindBufferARB = nullptr;
  PFNGLBUFFERDATAARBPROC glBufferDataARB = nullptr;
  PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB = nullptr;
  GL_World* windowWorld = nullptr;
  LONG instanceId = 0;
  ErrorMode errorMode = ErrorModeCSharp;
  GL_World* world = nullptr;
  GL_World* savedWorld = nullptr;
  GL_World* offscreenWorld = nullptr;  // the world Start made, until Stop
  // Every world this renderer made (the window's, later ones of a repeated
  // Initialize, the off-screen one); all deleted with the renderer.
  std::vector<std::unique_ptr<GL_World>> ownedWorlds;
  GL_Color backgroundColor{0.5f, 0.5f, 0.5f};
  GL_Color topColor{0.5f, 0.5f, 0.5f};
  GL_Color bottomColor{0.5f, 0.5f, 0.5f};
  bool autoSmooth = false;
  bool oneColor = false;
  bool progressBar = false;
  // The model-view, projection and viewport that anchor texts and labels
  // and that GetScreenCoordinates projects with.
  GL_MatrixCache matrices;
  bool vboExtension = false;
  bool vboAllowed = true;
  bool vboResolved = false;
  GL_RenderHandleCache renderHandles;
  GL_TextureCache textures;
  uint32_t loadedHandle = 0;
  GL_World* loadedWorld = nullptr;
  // The caller's RGBA image (rows bottom-up) drawn faintly over each view.
  struct Watermark {
    std::unique_ptr<BYTE[]> pixels;
    int width = 0;
    int height = 0;
    bool Present() const { return pixels && width > 0 && height > 0; }
  } watermark;
  bool xorDrawing = false;
};

// Whether a VARIANT_BOOL argument means true (only -1 does).
inline bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }
inline VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
