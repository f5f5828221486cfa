// RecordingGraphics: an IKSGraphics of the tests and benchmarks (the kernel's
// drawing, the 3D control's widgets) that draws
// nothing. It records every call (name and numeric arguments; PushMatrix
// adds its 16 values), keeps render and texture handles as a renderer would
// (valid once created; CreateTextureHandle with a handle copies it only
// when its "world" holds it), projects points by screenScale for
// GetScreenCoordinates, counts its references (refs(): those others hold),
// and fails on demand: the n-th call overall, or the n-th call of one name,
// answers failWith.
//
//   ks::testing::RecordingGraphics g;       // lives on the stack
//   g.FailCall("PopMatrix", 1);
//   scene->SetKSGraphics(&g);
//   ... g.Names() ... g.Count("DrawTriangles") ...
//
// With record off only the counters move (the benchmarks' null renderer).
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "renderer/iks_graphics.h"
#include "testing/fake_unknown.h"

namespace ks::testing {

// Stands in for a renderer so that drawing code can run without one and be checked afterwards.
// Each interface member packs its numeric inputs into a call to Hit, which counts the call, runs
// the test's hook, decides whether to fail, stores the entry and returns the HRESULT. The few
// members that keep state or write results do so after Hit, mostly only when it answered S_OK.
// Tests arm a failure or set the public fields first, run the code, then read the list of calls,
// the counters or the handle sets. Nothing here takes a lock, so one object belongs to one thread
// at a time.
struct KsgCall {
  std::string name;
  // Numeric inputs in the order the member declares them. Pointers, window handles and device
  // contexts are left out, so an index here can be lower than the parameter's position: the width
  // given to StartAlternateRenderingContext is args[0], although it is the second parameter.
  std::vector<double> args;
};

class RecordingGraphics : public FakeUnknown<NoDispatch<IKSGraphics>> {
 public:
  // --- what was called -------------------------------------------------------------
  std::vector<KsgCall> calls;
  // Governs the list of calls alone. The counters, the handle sets, onCall and the armed failure
  // work the same with it off, while Names, Count and Of then find nothing new.
  bool record = true;
  // Total over the object's life, failed calls included. Clear does not reset it, and FailCall(n)
  // is measured against it.
  size_t callCount = 0;
  // Running sum kept by DrawTriangles, in triangles rather than indices.
  size_t trianglesDrawn = 0;
  // Running sum of the vertexCount of successful CreateRenderHandle calls. Uploading again under
  // an existing handle adds again, so it measures upload traffic and not the vertices currently
  // held.
  size_t uploadedVertices = 0;
  // --- renderer state ------------------------------------------------------------------
  LONG instanceId = 7;
  // Factor GetScreenCoordinates applies to x and y; z passes through unscaled.
  double screenScale = 1.0;
  // One counter for both render and texture handles, so two fresh handles never share a number: a
  // first render handle gets 1 and a texture created next gets 2. It starts at 1 because 0 means
  // "no handle" in the create and validity calls.
  ULONG nextHandle = 1;
  // Handles that RenderHandleIsValid accepts. No member removes one; a test that wants a handle to
  // go stale erases it here itself.
  std::unordered_set<ULONG> renderHandles;
  // The first set decides what TextureHandleIsValid accepts, the second which handles
  // CreateTextureHandle can bring back. A fresh texture enters both. Erasing a handle from
  // textures alone makes it invalid but restorable; erasing it from both makes it lost for good.
  std::set<ULONG> textures, worldTextures;
  // --- failures --------------------------------------------------------------------------
  HRESULT failWith = E_FAIL;
  // Called with each member's name before it answers.
  std::function<void(const char*)> onCall;
  // Fails the n-th call (1-based) overall, or of the named member.
  void FailCall(size_t n) { failAt_ = n, failName_.clear(); }
  // Counts calls of that name from this moment, because nameCount_ restarts at 0, whereas the
  // overload without a name compares with callCount since construction: after 10 calls,
  // FailCall(3) never fires but FailCall("PopMatrix", 3) still can. There is a single armed
  // failure, so either overload replaces the earlier one, and n = 0 disarms it.
  void FailCall(const std::string& name, size_t n) { failAt_ = n, failName_ = name, nameCount_ = 0; }

  // Copies the names in the order the calls were stored, failed calls included, which suits
  // comparing a whole sequence at once.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    return names;
  }
  // Scans the stored calls, so it sees only those made with record on and since the last Clear.
  // The name must match exactly, case included.
  size_t Count(const std::string& name) const {
    return std::count_if(calls.begin(), calls.end(), [&](const KsgCall& c) { return c.name == name; });
  }
  // The calls of one name, in order.
  std::vector<KsgCall> Of(const std::string& name) const {
    // The entries are copies and stay usable after Clear or after further calls make the list
    // grow.
    std::vector<KsgCall> out;
    for (const auto& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
  // Empties the list only. Counters, handles and an armed failure carry on, so a test can drop the
  // calls of its setup without renumbering an overall FailCall.
  void Clear() { calls.clear(); }

  // --- IKSGraphics ------------------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_BuildVersion(LONG* /*pVal*/) override {
    // The out parameter is not written even though S_OK is returned, and the same holds for the
    // other members whose out parameter has its name commented out. The caller goes on with
    // whatever its variable held before, so code under test that reads such a result needs it
    // initialised.
    return Hit("get_BuildVersion", {});
  }

  HRESULT STDMETHODCALLTYPE get_ErrorMode(ErrorMode* /*pVal*/) override {
    return Hit("get_ErrorMode", {});
  }

  HRESULT STDMETHODCALLTYPE put_ErrorMode(ErrorMode newVal) override {
    return Hit("put_ErrorMode", {static_cast<double>(newVal)});
  }

  HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* /*pVal*/) override {
    return Hit("get_ErrorState", {});
  }

  HRESULT STDMETHODCALLTYPE get_InstanceID(LONG* pVal) override {
    const HRESULT hr = Hit("get_InstanceID", {});
    // Written only on success and only through a non-null pointer; an injected failure leaves the
    // caller's variable as it was. The other members that return results follow the same rule.
    if (hr == S_OK && pVal) *pVal = instanceId;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE IsReady(VARIANT_BOOL* /*pReturn*/) override {
    return Hit("IsReady", {});
  }

  HRESULT STDMETHODCALLTYPE Initialize(HWND /*hWnd*/, VARIANT_BOOL* /*res*/) override {
    return Hit("Initialize", {});
  }

  HRESULT STDMETHODCALLTYPE GetViewportWidth(LONG* /*width*/) override {
    return Hit("GetViewportWidth", {});
  }

  HRESULT STDMETHODCALLTYPE GetViewportHeight(LONG* /*height*/) override {
    return Hit("GetViewportHeight", {});
  }

  HRESULT STDMETHODCALLTYPE SetViewportSize(LONG width, LONG height) override {
    return Hit("SetViewportSize", {static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE GetNearClip(float* /*nearClip*/) override {
    return Hit("GetNearClip", {});
  }

  HRESULT STDMETHODCALLTYPE GetFarClip(float* /*farClip*/) override {
    return Hit("GetFarClip", {});
  }

  HRESULT STDMETHODCALLTYPE SetSceneExtents(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) override {
    // Both corners in one list: the minimum is args[0] to args[2], the maximum args[3] to args[5].
    return Hit("SetSceneExtents", {static_cast<double>(minX), static_cast<double>(minY), static_cast<double>(minZ), static_cast<double>(maxX), static_cast<double>(maxY), static_cast<double>(maxZ)});
  }

  HRESULT STDMETHODCALLTYPE SetBackgroundProperties(float R, float G, float B, float topR, float topG, float topB, float bottomR, float bottomG, float bottomB, VARIANT_BOOL oneColor, VARIANT_BOOL autoSmooth) override {
    // Eleven values: the plain colour in args[0] to args[2], the top colour in 3 to 5, the bottom
    // colour in 6 to 8, then oneColor in 9 and autoSmooth in 10.
    return Hit("SetBackgroundProperties", {static_cast<double>(R), static_cast<double>(G), static_cast<double>(B), static_cast<double>(topR), static_cast<double>(topG), static_cast<double>(topB), static_cast<double>(bottomR), static_cast<double>(bottomG), static_cast<double>(bottomB), static_cast<double>(oneColor), static_cast<double>(autoSmooth)});
  }

  HRESULT STDMETHODCALLTYPE SetBackgroundImage(BYTE* /*byteData*/, LONG width, LONG height) override {
    // The pixels are neither read nor kept, so a test can check the size of the image but not its
    // content.
    return Hit("SetBackgroundImage", {static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE GetCursorPosition(int* /*x*/, int* /*y*/) override {
    return Hit("GetCursorPosition", {});
  }

  HRESULT STDMETHODCALLTYPE GetBorderWidth(LONG* /*width*/) override {
    return Hit("GetBorderWidth", {});
  }

  HRESULT STDMETHODCALLTYPE SetBorderWidth(LONG width) override {
    return Hit("SetBorderWidth", {static_cast<double>(width)});
  }

  HRESULT STDMETHODCALLTYPE SetLogoPosition(float x, float y) override {
    return Hit("SetLogoPosition", {static_cast<double>(x), static_cast<double>(y)});
  }

  HRESULT STDMETHODCALLTYPE EnableScreenSpace(VARIANT_BOOL enableZ) override {
    // A VARIANT_BOOL is stored by its numeric value: VARIANT_TRUE appears as -1, not 1, and
    // VARIANT_FALSE as 0. Expectations on any flag in args have to compare with that.
    return Hit("EnableScreenSpace", {static_cast<double>(enableZ)});
  }

  HRESULT STDMETHODCALLTYPE DisableScreenSpace() override {
    return Hit("DisableScreenSpace", {});
  }

  HRESULT STDMETHODCALLTYPE GetHDC(HDC* /*hDC*/) override {
    return Hit("GetHDC", {});
  }

  HRESULT STDMETHODCALLTYPE GetHWND(HWND* /*hWnd*/) override {
    return Hit("GetHWND", {});
  }

  HRESULT STDMETHODCALLTYPE BeginScene(VARIANT_BOOL backMode, VARIANT_BOOL* /*pVal*/) override {
    // Only backMode is stored. The result flag stays untouched, so a caller that draws only when
    // the flag is true depends on the value it set beforehand.
    return Hit("BeginScene", {static_cast<double>(backMode)});
  }

  HRESULT STDMETHODCALLTYPE EndScene(VARIANT_BOOL swapBuffer) override {
    return Hit("EndScene", {static_cast<double>(swapBuffer)});
  }

  HRESULT STDMETHODCALLTYPE SetupWorld(LONG* /*vp*/, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL* /*pVal*/) override {
    // The viewport pointer is not stored, so calls for different viewports look alike in the list;
    // onCall is the place to tell them apart by the state of the test.
    return Hit("SetupWorld", {static_cast<double>(redrawOnlyFrame)});
  }

  HRESULT STDMETHODCALLTYPE CloseWorld(LONG* /*vp*/, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL redrawRuler) override {
    return Hit("CloseWorld", {static_cast<double>(redrawOnlyFrame), static_cast<double>(redrawRuler)});
  }

  HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext(HDC /*memoryDC*/, int width, int height, double minX, double minY, double minZ, double maxX, double maxY, double maxZ, VARIANT_BOOL disableGridAndRuler) override {
    // The device context is dropped, which puts width and height in args[0] and args[1], the
    // extents in args[2] to args[7] and the grid flag in args[8].
    return Hit("StartAlternateRenderingContext", {static_cast<double>(width), static_cast<double>(height), static_cast<double>(minX), static_cast<double>(minY), static_cast<double>(minZ), static_cast<double>(maxX), static_cast<double>(maxY), static_cast<double>(maxZ), static_cast<double>(disableGridAndRuler)});
  }

  HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() override {
    return Hit("StopAlternateRenderingContext", {});
  }

  HRESULT STDMETHODCALLTYPE CheckCapabilities() override {
    return Hit("CheckCapabilities", {});
  }

  HRESULT STDMETHODCALLTYPE SmoothPointSupported(VARIANT_BOOL* /*supported*/) override {
    return Hit("SmoothPointSupported", {});
  }

  HRESULT STDMETHODCALLTYPE DrawViewportOutline(LONG* /*vp*/, VARIANT_BOOL viewportActive, int width) override {
    return Hit("DrawViewportOutline", {static_cast<double>(viewportActive), static_cast<double>(width)});
  }

  HRESULT STDMETHODCALLTYPE DrawViewportBorder(LONG* /*vp*/, int width) override {
    return Hit("DrawViewportBorder", {static_cast<double>(width)});
  }

  HRESULT STDMETHODCALLTYPE OnClickViewport(LONG* /*vp*/, int x, int y, VARIANT_BOOL* /*pVal*/) override {
    return Hit("OnClickViewport", {static_cast<double>(x), static_cast<double>(y)});
  }

  HRESULT STDMETHODCALLTYPE OnRightClickViewport(LONG* /*vp*/, int x, int y, VARIANT_BOOL* /*pVal*/) override {
    return Hit("OnRightClickViewport", {static_cast<double>(x), static_cast<double>(y)});
  }

  HRESULT STDMETHODCALLTYPE OnMouseMoveViewport(LONG* /*vp*/, int x, int y, VARIANT_BOOL* /*pVal*/) override {
    return Hit("OnMouseMoveViewport", {static_cast<double>(x), static_cast<double>(y)});
  }

  HRESULT STDMETHODCALLTYPE DrawRuler(LONG* /*rlr*/, float alpha) override {
    return Hit("DrawRuler", {static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE DrawReferenceFrame(LONG* /*rf*/, float alpha) override {
    return Hit("DrawReferenceFrame", {static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE DrawStrokeText(LONG* /*st*/) override {
    return Hit("DrawStrokeText", {});
  }

  HRESULT STDMETHODCALLTYPE DrawRasterText(LONG* /*rt*/, float alpha) override {
    return Hit("DrawRasterText", {static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE BeginDrawLabel() override {
    return Hit("BeginDrawLabel", {});
  }

  HRESULT STDMETHODCALLTYPE EndDrawLabel() override {
    return Hit("EndDrawLabel", {});
  }

  HRESULT STDMETHODCALLTYPE DrawBitmapLabel(LONG* /*bl*/, float alpha) override {
    return Hit("DrawBitmapLabel", {static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE DrawTextLabel(LONG* /*tl*/, float alpha) override {
    return Hit("DrawTextLabel", {static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE DrawImage(LONG* /*img*/, float alpha) override {
    return Hit("DrawImage", {static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE DrawLight(LONG* /*lgt*/) override {
    return Hit("DrawLight", {});
  }

  HRESULT STDMETHODCALLTYPE SetReferenceFrameFromExisting(LONG* /*rf*/) override {
    return Hit("SetReferenceFrameFromExisting", {});
  }

  HRESULT STDMETHODCALLTYPE GetReferenceFrame(short* /*id*/) override {
    return Hit("GetReferenceFrame", {});
  }

  HRESULT STDMETHODCALLTYPE ResetReferenceFrame() override {
    return Hit("ResetReferenceFrame", {});
  }

  HRESULT STDMETHODCALLTYPE SetReferenceFrame(short id) override {
    return Hit("SetReferenceFrame", {static_cast<double>(id)});
  }

  HRESULT STDMETHODCALLTYPE SetRulerAndGridProperties(VARIANT_BOOL ruler, VARIANT_BOOL grid, VARIANT_BOOL tracking, VARIANT_BOOL menu) override {
    return Hit("SetRulerAndGridProperties", {static_cast<double>(ruler), static_cast<double>(grid), static_cast<double>(tracking), static_cast<double>(menu)});
  }

  HRESULT STDMETHODCALLTYPE SetCamera(LONG* /*pCam*/) override {
    return Hit("SetCamera", {});
  }

  HRESULT STDMETHODCALLTYPE GetCamera(LONG** /*ppCam*/) override {
    return Hit("GetCamera", {});
  }

  HRESULT STDMETHODCALLTYPE EnableRendererPreference(RendererPreference pref) override {
    return Hit("EnableRendererPreference", {static_cast<double>(pref)});
  }

  HRESULT STDMETHODCALLTYPE DisableRendererPreference(RendererPreference pref) override {
    return Hit("DisableRendererPreference", {static_cast<double>(pref)});
  }

  HRESULT STDMETHODCALLTYPE GetRendererPreference(RendererPreference pref, VARIANT_BOOL* /*pReturn*/) override {
    return Hit("GetRendererPreference", {static_cast<double>(pref)});
  }

  HRESULT STDMETHODCALLTYPE StartMarkupTextRendering(VARIANT_BOOL enableZ) override {
    return Hit("StartMarkupTextRendering", {static_cast<double>(enableZ)});
  }

  HRESULT STDMETHODCALLTYPE EndMarkupTextRendering() override {
    return Hit("EndMarkupTextRendering", {});
  }

  HRESULT STDMETHODCALLTYPE ResetProgressBar() override {
    return Hit("ResetProgressBar", {});
  }

  HRESULT STDMETHODCALLTYPE SetColor(float red, float green, float blue, float alpha) override {
    // Floats widen to double without rounding, so the stored value is that of the float: 0.5f
    // compares equal to 0.5, but 0.1f does not compare equal to the double 0.1. Compare with the
    // float literal or with a tolerance.
    return Hit("SetColor", {static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue), static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE SetPointSize(float size) override {
    return Hit("SetPointSize", {static_cast<double>(size)});
  }

  HRESULT STDMETHODCALLTYPE SetLineWidth(float width) override {
    return Hit("SetLineWidth", {static_cast<double>(width)});
  }

  HRESULT STDMETHODCALLTYPE SetLineStipple(USHORT pattern, int factor) override {
    return Hit("SetLineStipple", {static_cast<double>(pattern), static_cast<double>(factor)});
  }

  HRESULT STDMETHODCALLTYPE EnableRenderState(RenderState state) override {
    return Hit("EnableRenderState", {static_cast<double>(state)});
  }

  HRESULT STDMETHODCALLTYPE DisableRenderState(RenderState state) override {
    return Hit("DisableRenderState", {static_cast<double>(state)});
  }

  HRESULT STDMETHODCALLTYPE SetBlendFunction(BlendFactor src, BlendFactor dest) override {
    return Hit("SetBlendFunction", {static_cast<double>(src), static_cast<double>(dest)});
  }

  HRESULT STDMETHODCALLTYPE SetMaterialProperty(FaceMode face, MaterialProperty prop, float red, float green, float blue, float alpha, float shininess) override {
    // face and prop come first, so the colour is args[2] to args[5] and shininess args[6].
    return Hit("SetMaterialProperty", {static_cast<double>(face), static_cast<double>(prop), static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue), static_cast<double>(alpha), static_cast<double>(shininess)});
  }

  HRESULT STDMETHODCALLTYPE SetPolygonRasterMode(FaceMode face, RasterMode mode) override {
    return Hit("SetPolygonRasterMode", {static_cast<double>(face), static_cast<double>(mode)});
  }

  HRESULT STDMETHODCALLTYPE SetPolygonOffset(float factor, float units) override {
    return Hit("SetPolygonOffset", {static_cast<double>(factor), static_cast<double>(units)});
  }

  HRESULT STDMETHODCALLTYPE SetShadeModel(ShadeModel model) override {
    return Hit("SetShadeModel", {static_cast<double>(model)});
  }

  HRESULT STDMETHODCALLTYPE SetDepthFunction(DepthFunction function) override {
    return Hit("SetDepthFunction", {static_cast<double>(function)});
  }

  HRESULT STDMETHODCALLTYPE SetTriangleWinding(TriangleWinding winding) override {
    return Hit("SetTriangleWinding", {static_cast<double>(winding)});
  }

  HRESULT STDMETHODCALLTYPE EnableSpheremapGeneration(ULONG textureHandle) override {
    return Hit("EnableSpheremapGeneration", {static_cast<double>(textureHandle)});
  }

  HRESULT STDMETHODCALLTYPE DisableSpheremapGeneration() override {
    return Hit("DisableSpheremapGeneration", {});
  }

  HRESULT STDMETHODCALLTYPE PushAttributes(UINT attributeBits) override {
    // No attribute stack is kept and a pop without a push still succeeds. A test for balance has
    // to compare the counts of PushAttributes and PopAttributes itself.
    return Hit("PushAttributes", {static_cast<double>(attributeBits)});
  }

  HRESULT STDMETHODCALLTYPE PopAttributes() override {
    return Hit("PopAttributes", {});
  }

  HRESULT STDMETHODCALLTYPE ClearBuffer(UINT bitmask) override {
    return Hit("ClearBuffer", {static_cast<double>(bitmask)});
  }

  HRESULT STDMETHODCALLTYPE GetScreenCoordinates(double x, double y, double z, double* sx, double* sy, double* sz) override {
    const HRESULT hr = Hit("GetScreenCoordinates", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)});
    // A plain scaling, with no camera or viewport involved: with screenScale 2 the point (3, 4, 5)
    // lands on (6, 8, 5). Each output may be null on its own, and after a failure none is written.
    if (hr == S_OK) {
      if (sx) *sx = x * screenScale;
      if (sy) *sy = y * screenScale;
      if (sz) *sz = z;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE GetWorldCoordinates(double sx, double sy, int viewportOriginX, int viewportOriginY, int viewportWidth, int viewportHeight, double* /*viewMatrix*/, double* /*projectionMatrix*/, double* /*wx*/, double* /*wy*/, double* /*wz*/) override {
    // There is no inverse of GetScreenCoordinates here: the world outputs and the two matrices are
    // ignored, and only the six leading inputs are stored.
    return Hit("GetWorldCoordinates", {static_cast<double>(sx), static_cast<double>(sy), static_cast<double>(viewportOriginX), static_cast<double>(viewportOriginY), static_cast<double>(viewportWidth), static_cast<double>(viewportHeight)});
  }

  HRESULT STDMETHODCALLTYPE CheckPickOn(LONG x, LONG y, LONG* /*frame*/, ReferenceFrame_Picking* /*refFrame*/, double scaleFactor) override {
    return Hit("CheckPickOn", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(scaleFactor)});
  }

  HRESULT STDMETHODCALLTYPE BeginPrimitives(PrimitiveMode mode) override {
    return Hit("BeginPrimitives", {static_cast<double>(mode)});
  }

  HRESULT STDMETHODCALLTYPE EndPrimitives() override {
    return Hit("EndPrimitives", {});
  }

  HRESULT STDMETHODCALLTYPE AddVertex(float x, float y, float z) override {
    return Hit("AddVertex", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)});
  }

  HRESULT STDMETHODCALLTYPE AddNormal(float x, float y, float z) override {
    return Hit("AddNormal", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)});
  }

  HRESULT STDMETHODCALLTYPE AddTextureCoordinate(float tx, float ty) override {
    return Hit("AddTextureCoordinate", {static_cast<double>(tx), static_cast<double>(ty)});
  }

  HRESULT STDMETHODCALLTYPE AddColor(float red, float green, float blue) override {
    return Hit("AddColor", {static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue)});
  }

  HRESULT STDMETHODCALLTYPE PushMatrix(MatrixMode mode, float* matrix) override {
    const HRESULT hr = Hit("PushMatrix", {static_cast<double>(mode)});
    // Hit has just appended this call, so calls.back() is its entry; with record off the list may
    // be empty, hence the test. args[0] stays the mode and the matrix fills args[1] to args[16],
    // in memory order. The pointer must lead to 16 floats, and a call that fails keeps its values
    // as well.
    if (record && matrix) for (int i = 0; i < 16; ++i) calls.back().args.push_back(matrix[i]);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE PushTranslation(MatrixMode mode, float x, float y, float z) override {
    // Stored under its own name and not as a PushMatrix. Since PopMatrix undoes both kinds, a
    // balance check adds the two push counts before comparing.
    return Hit("PushTranslation", {static_cast<double>(mode), static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)});
  }

  HRESULT STDMETHODCALLTYPE PopMatrix(MatrixMode mode) override {
    return Hit("PopMatrix", {static_cast<double>(mode)});
  }

  HRESULT STDMETHODCALLTYPE RenderHandleIsValid(ULONG renderHandle, VARIANT_BOOL* valid) override {
    const HRESULT hr = Hit("RenderHandleIsValid", {static_cast<double>(renderHandle)});
    // The && binds tighter than the conditional, so VARIANT_TRUE needs a handle that is both
    // non-zero and in the set. An unknown handle is no error: the call still returns S_OK and
    // answers VARIANT_FALSE.
    if (hr == S_OK && valid) *valid = renderHandle != 0 && renderHandles.count(renderHandle) ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE CreateRenderHandle(ULONG existingHandle, UINT vertexCount, float* /*pVertexArray*/, UINT normalCount, float* /*pNormalArray*/, ULONG* renderHandle) override {
    const HRESULT hr = Hit("CreateRenderHandle", {static_cast<double>(existingHandle), static_cast<double>(vertexCount), static_cast<double>(normalCount)});
    if (hr == S_OK) {
      // A non-zero existing handle is kept and registered without asking whether it was known, so
      // passing a handle that was erased makes it valid again. Only 0 draws a new number. With
      // nextHandle at 1, a call with 0 returns 1, and a later call with 1 returns 1 again and
      // leaves nextHandle at 2.
      const ULONG h = existingHandle ? existingHandle : nextHandle++;
      renderHandles.insert(h);
      uploadedVertices += vertexCount;
      if (renderHandle) *renderHandle = h;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE LoadRenderHandle(ULONG renderHandle) override {
    // Validity is not checked: loading an unknown handle succeeds and is merely stored, so a test
    // looks for it by comparing args[0] with the handles it expects.
    return Hit("LoadRenderHandle", {static_cast<double>(renderHandle)});
  }

  HRESULT STDMETHODCALLTYPE UnloadRenderHandle(ULONG renderHandle) override {
    // The handle stays in renderHandles, so RenderHandleIsValid goes on accepting it after an
    // unload.
    return Hit("UnloadRenderHandle", {static_cast<double>(renderHandle)});
  }

  HRESULT STDMETHODCALLTYPE DrawTriangles(int numTriangles, int* /*indexArray*/) override {
    const HRESULT hr = Hit("DrawTriangles", {static_cast<double>(numTriangles)});
    // The argument is taken as a number of indices, three to a triangle: 12 adds 4. The sum does
    // not depend on the result, so a call made to fail adds too; the list of calls keeps the
    // undivided number.
    trianglesDrawn += static_cast<size_t>(numTriangles) / 3;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE EnableCrossSectionStencilBuffer() override {
    return Hit("EnableCrossSectionStencilBuffer", {});
  }

  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping() override {
    return Hit("EnableCrossSectionCapping", {});
  }

  HRESULT STDMETHODCALLTYPE DisableCrossSectionStencilBuffer() override {
    return Hit("DisableCrossSectionStencilBuffer", {});
  }

  HRESULT STDMETHODCALLTYPE EnableClipPlane(double clipPlaneA, double clipPlaneB, double clipPlaneC, double clipPlaneD) override {
    return Hit("EnableClipPlane", {static_cast<double>(clipPlaneA), static_cast<double>(clipPlaneB), static_cast<double>(clipPlaneC), static_cast<double>(clipPlaneD)});
  }

  HRESULT STDMETHODCALLTYPE TextureHandleIsValid(ULONG textureHandle, VARIANT_BOOL* valid) override {
    const HRESULT hr = Hit("TextureHandleIsValid", {static_cast<double>(textureHandle)});
    // Looks in textures alone, so a handle that remains only in worldTextures is reported as
    // invalid until CreateTextureHandle is called with it.
    if (hr == S_OK && valid) *valid = textureHandle != 0 && textures.count(textureHandle) ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE CreateTextureHandle(ULONG existingHandle, UINT width, UINT height, BYTE* /*p8bitRGBAData*/, ULONG* textureHandle) override {
    const HRESULT hr = Hit("CreateTextureHandle", {static_cast<double>(existingHandle), static_cast<double>(width), static_cast<double>(height)});
    if (hr == S_OK) {
      // Three outcomes, all S_OK. With 0 a new handle is made and entered in both sets. With a
      // handle known to worldTextures the same number becomes valid again and is returned. With
      // any other handle nothing is registered and *textureHandle keeps its old value, so a caller
      // notices only by looking at its variable or at TextureHandleIsValid.
      if (existingHandle == 0) {
        const ULONG h = nextHandle++;
        textures.insert(h);
        worldTextures.insert(h);
        if (textureHandle) *textureHandle = h;
      } else if (worldTextures.count(existingHandle)) {
        textures.insert(existingHandle);
        if (textureHandle) *textureHandle = existingHandle;
      }
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE LoadTextureHandle(ULONG textureHandle) override {
    return Hit("LoadTextureHandle", {static_cast<double>(textureHandle)});
  }

  HRESULT STDMETHODCALLTYPE GetTextureDimensions(ULONG textureHandle, UINT* /*pWidth*/, UINT* /*pHeight*/, VARIANT_BOOL* /*pReturn*/) override {
    return Hit("GetTextureDimensions", {static_cast<double>(textureHandle)});
  }

  HRESULT STDMETHODCALLTYPE GetTextureData(ULONG textureHandle, BYTE** /*pRGBData*/) override {
    // No buffer is allocated and the caller's pointer is not set, so there is nothing to free
    // after this call.
    return Hit("GetTextureData", {static_cast<double>(textureHandle)});
  }

  HRESULT STDMETHODCALLTYPE RebindTexture(ULONG textureHandle) override {
    return Hit("RebindTexture", {static_cast<double>(textureHandle)});
  }

  HRESULT STDMETHODCALLTYPE GetFrontBuffer(int x, int y, UINT width, UINT height, BYTE* /*pDestImage*/) override {
    // The destination image is not filled; the caller's buffer keeps its content.
    return Hit("GetFrontBuffer", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE PutFrontBuffer(int x, int y, UINT width, UINT height, BYTE* /*pSrcImage*/) override {
    return Hit("PutFrontBuffer", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE FlushBuffers() override {
    return Hit("FlushBuffers", {});
  }

  HRESULT STDMETHODCALLTYPE SetColorLogicOperator(UINT colorLogic) override {
    return Hit("SetColorLogicOperator", {static_cast<double>(colorLogic)});
  }

  HRESULT STDMETHODCALLTYPE SetScissorBox(int x, int y, UINT width, UINT height) override {
    return Hit("SetScissorBox", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE SetViewport(int x, int y, UINT width, UINT height) override {
    return Hit("SetViewport", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE SetClearColor(float red, float green, float blue, float alpha) override {
    return Hit("SetClearColor", {static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue), static_cast<double>(alpha)});
  }

  HRESULT STDMETHODCALLTYPE SetColorBuffer(UINT ColorBuffer) override {
    return Hit("SetColorBuffer", {static_cast<double>(ColorBuffer)});
  }

  HRESULT STDMETHODCALLTYPE UseColorMaterial(FaceMode FaceMode, MaterialProperty MaterialProperty) override {
    // Inside the body these names mean the parameters, which hide the enum types of the same name.
    return Hit("UseColorMaterial", {static_cast<double>(FaceMode), static_cast<double>(MaterialProperty)});
  }

  HRESULT STDMETHODCALLTYPE SetWatermark(int width, int height, BYTE* /*pRGBAData*/) override {
    return Hit("SetWatermark", {static_cast<double>(width), static_cast<double>(height)});
  }

  HRESULT STDMETHODCALLTYPE DoingXORDrawing() override {
    return Hit("DoingXORDrawing", {});
  }

 private:
  // Common path of all the interface members. Its order matters: count, hook, failure decision,
  // then store.
  HRESULT Hit(const char* name, std::initializer_list<double> args) {
    ++callCount;
    // Runs before the failure is decided, so a hook that calls FailCall can affect the very call
    // it was told about. The call is not in the list yet; a call the hook itself makes on this
    // object is therefore stored ahead of it.
    if (onCall) onCall(name);
    bool fail = false;
    if (failAt_) {
      // The equality makes the failure strike once: with n = 2 the second call fails and the third
      // succeeds again. In the named case nameCount_ advances only on calls of that name, so other
      // members in between do not shift the count.
      if (failName_.empty()) fail = callCount == failAt_;
      else if (failName_ == name) fail = ++nameCount_ == failAt_;
    }
    // Failed calls are stored too, so the list shows what the code attempted. The values are
    // copied into a vector because the initializer list does not outlive the member that built it.
    if (record) calls.push_back({name, std::vector<double>(args)});
    return fail ? failWith : S_OK;
  }

  // The call number to fail, counted from 1; 0 means that no failure is armed.
  size_t failAt_ = 0;
  // Empty selects the overall count, so FailCall with an empty name behaves like the overload
  // without one.
  std::string failName_;
  // Calls of failName_ seen since it was armed; unused by the overall count.
  size_t nameCount_ = 0;
};

}  // namespace ks::testing
