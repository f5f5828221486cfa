// IKSGraphics: the dual interface of the OpenGL renderer (class Renderer of
// the KSGraphics server) and the enumerations of its type library.
//
// The 3D control creates one renderer per window ("KSGraphicsLib.Renderer"),
// calls Initialize with the window and draws each frame as
//   BeginScene; for each viewport { SetupWorld; client drawing; CloseWorld }; EndScene
// The scene graph, markups and PMI draw through the same pointer with the
// immediate-mode members. Snapshots draw one frame between
// StartAlternateRenderingContext and StopAlternateRenderingContext.
//
// Drawing objects of the 3D control (GL_Viewport, GL_ReferenceFrame,
// GL_Camera, ...) cross as their addresses in the LONG* arguments; these
// members, and those taking handles or arrays, are reached through the
// vtable only. Every member returns S_OK (failure shows in its
// VARIANT_BOOL result) except three property getters, which answer
// E_INVALIDARG for a null pointer.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/variant.h"
#include "platform/gl/handles.h"

// The enumerations here have int as their fixed underlying type, so they are 32 bits wide in every
// client. Their numbers are part of the interface: clients pass them as plain integers, and
// renumbering one changes what existing callers ask for.
enum ErrorMode : int { ErrorModeCSharp = 0, ErrorModeVB = 1 };

// Numbering starts at 1, so 0 names no preference. The values are not bits: 3 is face culling, not
// lighting together with the grid, and each call therefore switches a single preference.
enum RendererPreference : int {
  RendererPreferenceLighting = 1,
  RendererPreference3DGrid = 2,
  RendererPreferenceCullface = 3,
  RendererPreferenceDisplayLogo = 4,
  RendererPreferenceDisplayButtonLogo = 5,
  RendererPreferenceDisplayInfo = 6,
  RendererPreferenceWireFrameAntialiasing = 7,
  RendererPreferenceCoordianteTracking = 8,
  RendererPreferenceDisplayProgressBar = 9,
};

// Only the first two numbers agree with OpenGL's own. A line strip is 2 here and 3 there, and
// triangles are 3 here and 4 there, so a value must be translated and cannot be cast to a GLenum.
enum PrimitiveMode : int {
  KSG_POINTS = 0,
  KSG_LINES = 1,
  KSG_LINE_STRIP = 2,
  KSG_TRIANGLES = 3,
  KSG_TRIANGLE_STRIP = 4,
  KSG_TRIANGLE_FAN = 5,
  KSG_QUADS = 6,
  KSG_POLYGON = 7,
};

// These are small numbers of the interface's own and not OpenGL's matrix mode enumerants, so they
// need translating too.
enum MatrixMode : int { KSG_NOMATRIXMODE = 0, KSG_MODELVIEW = 1, KSG_PROJECTION = 2 };

// The states are counted from 0 and are not bits, so each call takes one of them. Zero is a real
// state, lighting, which means a forgotten value is not harmless.
enum RenderState : int {
  KSG_LIGHTING = 0,
  KSG_DEPTH_TEST = 1,
  // In OpenGL the depth mask is set by a call of its own and is not a capability for glEnable, so
  // this value cannot be handled by the same lookup as its neighbours.
  KSG_DEPTH_MASK = 2,
  KSG_NORMALIZE = 3,
  KSG_BLEND = 4,
  KSG_LINE_SMOOTH = 5,
  KSG_POINT_SMOOTH = 6,
  KSG_POLYGON_OFFSET_FILL = 7,
  // The value carries no plane index, which agrees with EnableClipPlane taking the equation of
  // just one plane.
  KSG_CLIP_PLANE = 8,
  KSG_STENCIL_TEST = 9,
  KSG_CULL_FACE = 10,
  KSG_LINE_STIPPLE = 11,
  KSG_COLOR_LOGIC_OP = 12,
  KSG_SCISSOR_TEST = 13,
  KSG_TEXTURE_2D = 14,
  KSG_COLOR_MATERIAL = 15,
};

// The numbering differs from OpenGL's, where 0 is the zero factor and 1 is one. Ordinary
// transparency uses KSG_SRC_ALPHA with KSG_ONE_MINUS_SRC_ALPHA: at alpha 0.25 a pixel becomes a
// quarter of the new colour and three quarters of the old.
enum BlendFactor : int { KSG_ONE = 0, KSG_SRC_ALPHA = 1, KSG_ONE_MINUS_SRC_ALPHA = 2 };
// Both faces have a value of their own; combining front and back with a bitwise or gives 1, which
// is just the back.
enum FaceMode : int { KSG_FRONT = 0, KSG_BACK = 1, KSG_FRONT_AND_BACK = 2 };
enum RasterMode : int { KSG_POINT = 0, KSG_LINE = 1, KSG_FILL = 2 };
// Shininess is no property in this list; it travels as the last argument of SetMaterialProperty.
enum MaterialProperty : int { KSG_AMBIENT = 0, KSG_DIFFUSE = 1, KSG_SPECULAR = 2 };
enum ShadeModel : int { KSG_FLAT = 0, KSG_SMOOTH = 1 };
// These are bits and may be combined: colour and depth together are 3. They are not OpenGL's clear
// bits, so ClearBuffer has to map them one by one.
enum BufferType : int { KSG_COLOR_BUFFER = 1, KSG_DEPTH_BUFFER = 2, KSG_STENCIL_BUFFER = 4 };
// The last two differ for a fragment at exactly the stored depth: KSG_LESS rejects it and
// KSG_LESS_EQUAL lets it pass, which matters when the same surface is drawn twice.
enum DepthFunction : int { KSG_ALWAYS = 0, KSG_LESS = 1, KSG_LESS_EQUAL = 2 };
enum TriangleWinding : int { KSG_CLOCKWISE = 0, KSG_COUNTER_CLOCKWISE = 1 };

// Passed unchanged to glPushAttrib; 2929, 2960, 2900 and 12288 are OpenGL
// enumerant values that callers use as masks.
enum RenderAttribute : int {
  // From here to KSG_DEPTH_BUFFER_ATTRIB the values are OpenGL's attribute group bits, so they may
  // be combined in one push.
  KSG_CURRENT_ATTRIB = 1,
  KSG_POINT_ATTRIB = 2,
  KSG_LINE_ATTRIB = 4,
  KSG_LIGHTING_ATTRIB = 64,
  KSG_DEPTH_BUFFER_ATTRIB = 256,
  // Used as a mask, 2929 is 2048 + 512 + 256 + 64 + 32 + 16 + 1. It contains the depth buffer bit
  // 256, and it also saves other groups, among them the viewport (2048) and lighting (64).
  KSG_DEPTH_TEST_ATTRIB = 2929,
  KSG_STENCIL_TEST_ATTRIB = 2960,
  KSG_VIEWPORT_ATTRIB = 2048,
  KSG_ENABLE_ATTRIB = 8192,
  KSG_COLOR_BUFFER_ATTRIB = 16384,
  // As a mask, 2900 is 2048 + 512 + 256 + 64 + 16 + 4. The lighting group, 64, is the one in which
  // OpenGL keeps the shade model.
  KSG_SHADE_MODEL_ATTRIB = 2900,
  // 12288 is 8192 + 4096, the enable and transform groups. OpenGL keeps the switches of the clip
  // planes in the first and their equations in the second.
  KSG_CLIP_PLANE_ATTRIB = 12288,
  // 1048575 is 2 to the power 20 less 1, so the low twenty bits are all set.
  KSG_ALL_ATTRIBS = 1048575,
};

// Unlike most enumerations above, these two are OpenGL's own logic operation values. Drawing the
// same thing twice with XOR brings back the pixels that were there before.
enum ColorLogicOperator : int { KSG_XOR = 5382, KSG_SET = 5391 };
// This is OpenGL's value for the back buffer, and it is passed as a UINT to SetColorBuffer.
enum ColorBuffer : int { KSG_BACK_BUFFER = 1029 };

// CheckPickOn reports one of these through a pointer. That member is reached through the vtable
// only, so this enumeration has no automation type below.
enum ReferenceFrame_Picking : int {
  KSG_RF_PICKNONE = 0,
  KSG_RF_PICKORG = 1,
  KSG_RF_PICKX = 2,
  KSG_RF_PICKY = 3,
  KSG_RF_PICKZ = 4,
};

// The order of the members is a binary contract. IUnknown and IDispatch take the first seven
// vtable slots, so get_BuildVersion is slot 7 counted from 0. Inserting, removing or moving a
// member shifts all later slots, and clients already compiled would call the wrong one.
struct IKSGraphics : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_BuildVersion(LONG* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ErrorMode(ErrorMode* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ErrorMode(ErrorMode newVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InstanceID(LONG* pVal) = 0;
  // VARIANT_TRUE is -1, so a result is best compared with VARIANT_FALSE and not with 1.
  virtual HRESULT STDMETHODCALLTYPE IsReady(VARIANT_BOOL* pReturn) = 0;
  // The window handle keeps this member out of the dispatch table, so a late-bound client cannot
  // initialize a renderer.
  virtual HRESULT STDMETHODCALLTYPE Initialize(HWND hWnd, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetViewportWidth(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetViewportHeight(LONG* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetViewportSize(LONG width, LONG height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNearClip(float* nearClip) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFarClip(float* farClip) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSceneExtents(double minX, double minY, double minZ, double maxX, double maxY,
                                                    double maxZ) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundProperties(float R, float G, float B, float topR, float topG,
                                                            float topB, float bottomR, float bottomG, float bottomB,
                                                            VARIANT_BOOL oneColor, VARIANT_BOOL autoSmooth) = 0;
  // No byte count crosses with the array, so the caller's buffer has to match the width and height
  // it passes.
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundImage(BYTE* byteData, LONG width, LONG height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCursorPosition(int* x, int* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBorderWidth(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLogoPosition(float x, float y) = 0;
  // Pairs with DisableScreenSpace. The drawing tests put an annotation's Render between the two,
  // with enableZ off.
  virtual HRESULT STDMETHODCALLTYPE EnableScreenSpace(VARIANT_BOOL enableZ) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableScreenSpace() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHDC(HDC* hDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHWND(HWND* hWnd) = 0;
  // Opens the frame that EndScene closes; whether it worked is told by pVal and not by the
  // HRESULT.
  virtual HRESULT STDMETHODCALLTYPE BeginScene(VARIANT_BOOL backMode, VARIANT_BOOL* pVal) = 0;
  // The tests pass VARIANT_FALSE and read the pixels before this call, while the frame is still
  // open.
  virtual HRESULT STDMETHODCALLTYPE EndScene(VARIANT_BOOL swapBuffer) = 0;
  // The viewport's address is passed as a LONG*, but it does not point to a LONG array. It is an
  // address in the caller's process and must not be marshalled.
  virtual HRESULT STDMETHODCALLTYPE SetupWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL redrawRuler) = 0;
  // Taking a device context, this member is for vtable callers only, while its counterpart
  // StopAlternateRenderingContext has no arguments and is in the dispatch table.
  virtual HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext(HDC memoryDC, int width, int height, double minX,
                                                                   double minY, double minZ, double maxX,
                                                                   double maxY, double maxZ,
                                                                   VARIANT_BOOL disableGridAndRuler) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckCapabilities() = 0;
  virtual HRESULT STDMETHODCALLTYPE SmoothPointSupported(VARIANT_BOOL* supported) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawViewportOutline(LONG* vp, VARIANT_BOOL viewportActive, int width) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawViewportBorder(LONG* vp, int width) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnRightClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMouseMoveViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawRuler(LONG* rlr, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawReferenceFrame(LONG* rf, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawStrokeText(LONG* st) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawRasterText(LONG* rt, float alpha) = 0;
  // This pair can be called late-bound, but the label members that take an object's address
  // cannot.
  virtual HRESULT STDMETHODCALLTYPE BeginDrawLabel() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndDrawLabel() = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawBitmapLabel(LONG* bl, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawTextLabel(LONG* tl, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawImage(LONG* img, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawLight(LONG* lgt) = 0;
  // This one takes the frame object itself, while GetReferenceFrame and SetReferenceFrame work
  // with a short id and so can be used by scripts.
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrameFromExisting(LONG* rf) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(short* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetReferenceFrame() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(short id) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRulerAndGridProperties(VARIANT_BOOL ruler, VARIANT_BOOL grid,
                                                              VARIANT_BOOL tracking, VARIANT_BOOL menu) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCamera(LONG* pCam) = 0;
  // The world's own camera (a GL_Camera the renderer keeps).
  virtual HRESULT STDMETHODCALLTYPE GetCamera(LONG** ppCam) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableRendererPreference(RendererPreference pref) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableRendererPreference(RendererPreference pref) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRendererPreference(RendererPreference pref, VARIANT_BOOL* pReturn) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartMarkupTextRendering(VARIANT_BOOL enableZ) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndMarkupTextRendering() = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetProgressBar() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(float red, float green, float blue, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPointSize(float size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLineWidth(float width) = 0;
  // In OpenGL the pattern is 16 bits, used from the lowest, and each bit covers as many pixels as
  // the factor: 0x00FF with factor 2 draws 16 pixels and skips 16. It has an effect only while
  // KSG_LINE_STIPPLE is enabled.
  virtual HRESULT STDMETHODCALLTYPE SetLineStipple(USHORT pattern, int factor) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableRenderState(RenderState state) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableRenderState(RenderState state) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBlendFunction(BlendFactor src, BlendFactor dest) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMaterialProperty(FaceMode face, MaterialProperty prop, float red, float green,
                                                        float blue, float alpha, float shininess) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPolygonRasterMode(FaceMode face, RasterMode mode) = 0;
  // In OpenGL the factor scales with the polygon's slope in depth and the units add a constant
  // step. For filled polygons it counts only while KSG_POLYGON_OFFSET_FILL is enabled.
  virtual HRESULT STDMETHODCALLTYPE SetPolygonOffset(float factor, float units) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShadeModel(ShadeModel model) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDepthFunction(DepthFunction function) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTriangleWinding(TriangleWinding winding) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableSpheremapGeneration(ULONG textureHandle) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableSpheremapGeneration() = 0;
  // The argument is a UINT and not a RenderAttribute, so masks can be combined: lines with enables
  // is 4 + 8192 = 8196. Every push needs its PopAttributes, or the saved state stays on OpenGL's
  // limited stack.
  virtual HRESULT STDMETHODCALLTYPE PushAttributes(UINT attributeBits) = 0;
  virtual HRESULT STDMETHODCALLTYPE PopAttributes() = 0;
  // Takes BufferType bits. The colour buffer is filled with the current clear colour, so
  // SetClearColor has to come first, as in the drawing tests.
  virtual HRESULT STDMETHODCALLTYPE ClearBuffer(UINT bitmask) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScreenCoordinates(double x, double y, double z, double* sx, double* sy,
                                                         double* sz) = 0;
  // The view and projection matrices are the caller's arguments, so the answer depends on what is
  // passed and not on a current matrix. Being arrays, they also keep this member out of the
  // dispatch table.
  virtual HRESULT STDMETHODCALLTYPE GetWorldCoordinates(double sx, double sy, int viewportOriginX,
                                                        int viewportOriginY, int viewportWidth, int viewportHeight,
                                                        double* viewMatrix, double* projectionMatrix, double* wx,
                                                        double* wy, double* wz) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPickOn(LONG x, LONG y, LONG* frame, ReferenceFrame_Picking* refFrame,
                                                double scaleFactor) = 0;
  // Opens a run of vertices that EndPrimitives closes. In OpenGL an incomplete last primitive is
  // dropped: seven vertices in KSG_TRIANGLES give two triangles. Line width and similar state must
  // be set before the run, since OpenGL refuses such changes inside it.
  virtual HRESULT STDMETHODCALLTYPE BeginPrimitives(PrimitiveMode mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndPrimitives() = 0;
  // Coordinates are narrowed to float here. Around 100,000 neighbouring floats are about 0.008
  // apart, so small details far from the origin lose precision.
  virtual HRESULT STDMETHODCALLTYPE AddVertex(float x, float y, float z) = 0;
  // In immediate mode a normal, texture coordinate or colour applies to the vertices that come
  // after it, so it has to be given before its AddVertex.
  virtual HRESULT STDMETHODCALLTYPE AddNormal(float x, float y, float z) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddTextureCoordinate(float tx, float ty) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddColor(float red, float green, float blue) = 0;
  virtual HRESULT STDMETHODCALLTYPE PushMatrix(MatrixMode mode, float* matrix) = 0;
  // There is no separate call to undo a translation; PopMatrix with the same mode takes it off
  // again.
  virtual HRESULT STDMETHODCALLTYPE PushTranslation(MatrixMode mode, float x, float y, float z) = 0;
  virtual HRESULT STDMETHODCALLTYPE PopMatrix(MatrixMode mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RenderHandleIsValid(ULONG renderHandle, VARIANT_BOOL* valid) = 0;
  // An existing handle goes in and a handle comes out, so the caller should keep the returned one.
  // Vertices and normals have separate counts, and no other length tells how large the arrays are.
  virtual HRESULT STDMETHODCALLTYPE CreateRenderHandle(ULONG existingHandle, UINT vertexCount, float* pVertexArray,
                                                       UINT normalCount, float* pNormalArray,
                                                       ULONG* renderHandle) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadRenderHandle(ULONG renderHandle) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnloadRenderHandle(ULONG renderHandle) = 0;
  // The first argument counts triangles and not indices: 12 triangles need 36 entries in the
  // array.
  virtual HRESULT STDMETHODCALLTYPE DrawTriangles(int numTriangles, int* indexArray) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableCrossSectionStencilBuffer() = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping() = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableCrossSectionStencilBuffer() = 0;
  // The four numbers are those of the plane equation. OpenGL keeps the points where Ax + By + Cz +
  // D is not negative, so (0, 0, 1, -5) keeps z of 5 and more, and it fixes the plane with the
  // model-view matrix in force at the call.
  virtual HRESULT STDMETHODCALLTYPE EnableClipPlane(double clipPlaneA, double clipPlaneB, double clipPlaneC,
                                                    double clipPlaneD) = 0;
  virtual HRESULT STDMETHODCALLTYPE TextureHandleIsValid(ULONG textureHandle, VARIANT_BOOL* valid) = 0;
  // The data is 8-bit RGBA, four bytes a pixel, so a 64 × 64 texture needs 16,384 bytes.
  virtual HRESULT STDMETHODCALLTYPE CreateTextureHandle(ULONG existingHandle, UINT width, UINT height,
                                                        BYTE* p8bitRGBAData, ULONG* textureHandle) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadTextureHandle(ULONG textureHandle) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTextureDimensions(ULONG textureHandle, UINT* pWidth, UINT* pHeight,
                                                         VARIANT_BOOL* pReturn) = 0;
  // The renderer's copy of the texture's pixels (it stays the renderer's).
  virtual HRESULT STDMETHODCALLTYPE GetTextureData(ULONG textureHandle, BYTE** pRGBData) = 0;
  virtual HRESULT STDMETHODCALLTYPE RebindTexture(ULONG textureHandle) = 0;
  // The caller supplies the buffer. The drawing tests allow three bytes a pixel, 230,400 for 320 ×
  // 240, and read the rows from the bottom up.
  virtual HRESULT STDMETHODCALLTYPE GetFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pDestImage) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pSrcImage) = 0;
  // The drawing tests call this before GetFrontBuffer, so that the drawing commands issued so far
  // are sent on before the pixels are read.
  virtual HRESULT STDMETHODCALLTYPE FlushBuffers() = 0;
  // Takes a ColorLogicOperator value as a UINT; in OpenGL the operator has an effect only while
  // the colour logic operation is enabled.
  virtual HRESULT STDMETHODCALLTYPE SetColorLogicOperator(UINT colorLogic) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScissorBox(int x, int y, UINT width, UINT height) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetViewport(int x, int y, UINT width, UINT height) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClearColor(float red, float green, float blue, float alpha) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorBuffer(UINT ColorBuffer) = 0;
  // Each parameter has the name of its own type and hides it for the rest of the declaration. This
  // compiles because neither type is named again after its parameter.
  virtual HRESULT STDMETHODCALLTYPE UseColorMaterial(FaceMode FaceMode, MaterialProperty MaterialProperty) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWatermark(int width, int height, BYTE* pRGBAData) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoingXORDrawing() = 0;

 protected:
  // Protected, so nobody can delete the renderer through an interface pointer; its life is
  // governed by Release. It is not virtual, because a virtual destructor would add entries to the
  // vtable and break its COM layout.
  ~IKSGraphics() = default;
};
// The id stands for exactly this vtable. A changed layout needs a new id, or old clients would be
// handed an interface they misread.
KS_DECLARE_IID(IKSGraphics, "{7C7AAFD1-A7F2-437E-AFD2-4BF7FF4B9C63}");
// Derived from the declaration above, so the constant and the template cannot disagree; inline
// makes it one object across all sources that include the header.
inline constexpr IID IID_IKSGraphics = ks::IidOf<IKSGraphics>();

// The late-bound side of IKSGraphics: the members whose arguments are plain
// values. Members that take drawing-object addresses, window or device
// handles or arrays are reached through the vtable only.
// The interface's enumerations travel as 32-bit integers.
#define KSG_ENUM_AS_I4(E)                         \
  template <>                                     \
  struct ks::disp::VtOf<E> {                      \
    static constexpr VARTYPE value = VT_I4;       \
  }
// The specializations must stand before the dispatch table, which needs a VARIANT type for each
// argument. The list holds the enumerations that appear in the table's signatures. The buffer,
// attribute and logic operator values cross as UINT, and the picking result belongs to a member
// outside the table, so they need no entry.
KSG_ENUM_AS_I4(ErrorMode);
KSG_ENUM_AS_I4(RendererPreference);
KSG_ENUM_AS_I4(PrimitiveMode);
KSG_ENUM_AS_I4(MatrixMode);
KSG_ENUM_AS_I4(RenderState);
KSG_ENUM_AS_I4(BlendFactor);
KSG_ENUM_AS_I4(FaceMode);
KSG_ENUM_AS_I4(RasterMode);
KSG_ENUM_AS_I4(MaterialProperty);
KSG_ENUM_AS_I4(ShadeModel);
KSG_ENUM_AS_I4(DepthFunction);
KSG_ENUM_AS_I4(TriangleWinding);
#undef KSG_ENUM_AS_I4

// Each entry ties a member to its script name and its id, and the ids are as fixed as the vtable
// order. They have gaps, so a new member needs an unused number and must not renumber others. Both
// accessors of ErrorMode share id 2, as one property has one id, while ErrorState is 4. A member
// added to the interface stays invisible to scripts until it has an entry here.
KS_DISPATCH_TABLE(IKSGraphics,
  ks::DispPropGet<&IKSGraphics::get_BuildVersion>(u"BuildVersion", 1),
  ks::DispPropGet<&IKSGraphics::get_ErrorMode>(u"ErrorMode", 2),
  ks::DispPropPut<&IKSGraphics::put_ErrorMode>(u"ErrorMode", 2),
  ks::DispPropGet<&IKSGraphics::get_ErrorState>(u"ErrorState", 4),
  ks::DispPropGet<&IKSGraphics::get_InstanceID>(u"InstanceID", 5),
  ks::DispMethod<&IKSGraphics::IsReady>(u"IsReady", 50),
  ks::DispMethod<&IKSGraphics::GetViewportWidth>(u"GetViewportWidth", 100),
  ks::DispMethod<&IKSGraphics::GetViewportHeight>(u"GetViewportHeight", 101),
  ks::DispMethod<&IKSGraphics::SetViewportSize>(u"SetViewportSize", 102),
  ks::DispMethod<&IKSGraphics::GetNearClip>(u"GetNearClip", 103),
  ks::DispMethod<&IKSGraphics::GetFarClip>(u"GetFarClip", 104),
  ks::DispMethod<&IKSGraphics::SetSceneExtents>(u"SetSceneExtents", 105),
  ks::DispMethod<&IKSGraphics::SetBackgroundProperties>(u"SetBackgroundProperties", 106),
  ks::DispMethod<&IKSGraphics::GetCursorPosition>(u"GetCursorPosition", 150),
  ks::DispMethod<&IKSGraphics::GetBorderWidth>(u"GetBorderWidth", 160),
  ks::DispMethod<&IKSGraphics::SetBorderWidth>(u"SetBorderWidth", 161),
  ks::DispMethod<&IKSGraphics::SetLogoPosition>(u"SetLogoPosition", 162),
  ks::DispMethod<&IKSGraphics::EnableScreenSpace>(u"EnableScreenSpace", 200),
  ks::DispMethod<&IKSGraphics::DisableScreenSpace>(u"DisableScreenSpace", 201),
  ks::DispMethod<&IKSGraphics::BeginScene>(u"BeginScene", 204),
  ks::DispMethod<&IKSGraphics::EndScene>(u"EndScene", 205),
  ks::DispMethod<&IKSGraphics::StopAlternateRenderingContext>(u"StopAlternateRenderingContext", 209),
  ks::DispMethod<&IKSGraphics::CheckCapabilities>(u"CheckCapabilities", 1000),
  ks::DispMethod<&IKSGraphics::SmoothPointSupported>(u"SmoothPointSupported", 1001),
  ks::DispMethod<&IKSGraphics::BeginDrawLabel>(u"BeginDrawLabel", 1011),
  ks::DispMethod<&IKSGraphics::EndDrawLabel>(u"EndDrawLabel", 1012),
  ks::DispMethod<&IKSGraphics::GetReferenceFrame>(u"GetReferenceFrame", 1018),
  ks::DispMethod<&IKSGraphics::ResetReferenceFrame>(u"ResetReferenceFrame", 1019),
  ks::DispMethod<&IKSGraphics::SetReferenceFrame>(u"SetReferenceFrame", 1020),
  ks::DispMethod<&IKSGraphics::SetRulerAndGridProperties>(u"SetRulerAndGridProperties", 1021),
  ks::DispMethod<&IKSGraphics::EnableRendererPreference>(u"EnableRendererPreference", 1201),
  ks::DispMethod<&IKSGraphics::DisableRendererPreference>(u"DisableRendererPreference", 1202),
  ks::DispMethod<&IKSGraphics::GetRendererPreference>(u"GetRendererPreference", 1203),
  ks::DispMethod<&IKSGraphics::StartMarkupTextRendering>(u"StartMarkupTextRendering", 1204),
  ks::DispMethod<&IKSGraphics::EndMarkupTextRendering>(u"EndMarkupTextRendering", 1205),
  ks::DispMethod<&IKSGraphics::ResetProgressBar>(u"ResetProgressBar", 1300),
  ks::DispMethod<&IKSGraphics::SetColor>(u"SetColor", 2000),
  ks::DispMethod<&IKSGraphics::SetPointSize>(u"SetPointSize", 2001),
  ks::DispMethod<&IKSGraphics::SetLineWidth>(u"SetLineWidth", 2002),
  ks::DispMethod<&IKSGraphics::SetLineStipple>(u"SetLineStipple", 2003),
  ks::DispMethod<&IKSGraphics::EnableRenderState>(u"EnableRenderState", 2004),
  ks::DispMethod<&IKSGraphics::DisableRenderState>(u"DisableRenderState", 2005),
  ks::DispMethod<&IKSGraphics::SetBlendFunction>(u"SetBlendFunction", 2006),
  ks::DispMethod<&IKSGraphics::SetMaterialProperty>(u"SetMaterialProperty", 2007),
  ks::DispMethod<&IKSGraphics::SetPolygonRasterMode>(u"SetPolygonRasterMode", 2008),
  ks::DispMethod<&IKSGraphics::SetPolygonOffset>(u"SetPolygonOffset", 2009),
  ks::DispMethod<&IKSGraphics::SetShadeModel>(u"SetShadeModel", 2010),
  ks::DispMethod<&IKSGraphics::SetDepthFunction>(u"SetDepthFunction", 2011),
  ks::DispMethod<&IKSGraphics::SetTriangleWinding>(u"SetTriangleWinding", 2012),
  ks::DispMethod<&IKSGraphics::EnableSpheremapGeneration>(u"EnableSpheremapGeneration", 2014),
  ks::DispMethod<&IKSGraphics::DisableSpheremapGeneration>(u"DisableSpheremapGeneration", 2015),
  ks::DispMethod<&IKSGraphics::PushAttributes>(u"PushAttributes", 2016),
  ks::DispMethod<&IKSGraphics::PopAttributes>(u"PopAttributes", 2017),
  ks::DispMethod<&IKSGraphics::ClearBuffer>(u"ClearBuffer", 2030),
  ks::DispMethod<&IKSGraphics::GetScreenCoordinates>(u"GetScreenCoordinates", 2040),
  ks::DispMethod<&IKSGraphics::BeginPrimitives>(u"BeginPrimitives", 2050),
  ks::DispMethod<&IKSGraphics::EndPrimitives>(u"EndPrimitives", 2051),
  ks::DispMethod<&IKSGraphics::AddVertex>(u"AddVertex", 2052),
  ks::DispMethod<&IKSGraphics::AddNormal>(u"AddNormal", 2053),
  ks::DispMethod<&IKSGraphics::AddTextureCoordinate>(u"AddTextureCoordinate", 2054),
  ks::DispMethod<&IKSGraphics::AddColor>(u"AddColor", 2055),
  ks::DispMethod<&IKSGraphics::PushTranslation>(u"PushTranslation", 2071),
  ks::DispMethod<&IKSGraphics::PopMatrix>(u"PopMatrix", 2072),
  ks::DispMethod<&IKSGraphics::RenderHandleIsValid>(u"RenderHandleIsValid", 2100),
  ks::DispMethod<&IKSGraphics::LoadRenderHandle>(u"LoadRenderHandle", 2102),
  ks::DispMethod<&IKSGraphics::UnloadRenderHandle>(u"UnloadRenderHandle", 2103),
  ks::DispMethod<&IKSGraphics::EnableCrossSectionStencilBuffer>(u"EnableCrossSectionStencilBuffer", 2200),
  ks::DispMethod<&IKSGraphics::EnableCrossSectionCapping>(u"EnableCrossSectionCapping", 2201),
  ks::DispMethod<&IKSGraphics::DisableCrossSectionStencilBuffer>(u"DisableCrossSectionStencilBuffer", 2202),
  ks::DispMethod<&IKSGraphics::EnableClipPlane>(u"EnableClipPlane", 2203),
  ks::DispMethod<&IKSGraphics::TextureHandleIsValid>(u"TextureHandleIsValid", 2250),
  ks::DispMethod<&IKSGraphics::LoadTextureHandle>(u"LoadTextureHandle", 2253),
  ks::DispMethod<&IKSGraphics::GetTextureDimensions>(u"GetTextureDimensions", 2254),
  ks::DispMethod<&IKSGraphics::RebindTexture>(u"RebindTexture", 2256),
  ks::DispMethod<&IKSGraphics::FlushBuffers>(u"FlushBuffers", 2260),
  ks::DispMethod<&IKSGraphics::SetColorLogicOperator>(u"SetColorLogicOperator", 2261),
  ks::DispMethod<&IKSGraphics::SetScissorBox>(u"SetScissorBox", 2262),
  ks::DispMethod<&IKSGraphics::SetViewport>(u"SetViewport", 2263),
  ks::DispMethod<&IKSGraphics::SetClearColor>(u"SetClearColor", 2264),
  ks::DispMethod<&IKSGraphics::SetColorBuffer>(u"SetColorBuffer", 2267),
  ks::DispMethod<&IKSGraphics::UseColorMaterial>(u"UseColorMaterial", 2268),
  ks::DispMethod<&IKSGraphics::DoingXORDrawing>(u"DoingXORDrawing", 2401))
