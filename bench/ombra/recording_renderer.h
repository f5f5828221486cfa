// A renderer that forwards every call to the real one and, while recording,
// logs the calls the markups make, to be replayed straight to the renderer
// (the benchmark's yardstick for the markups' own drawing). Written from
// IKSGraphics's declaration, in slot order; the logged calls' outputs go to
// scratch memory when replayed.
#pragma once

#include <functional>
#include <vector>

#include "platform/com/comobject.h"
#include "renderer/iks_graphics.h"

namespace ombra_bench {

// Each override passes its arguments to inner and returns inner's result, so callers get real
// drawing and real answers whether or not recording is on. A chosen subset first appends a closure
// to log that repeats the call on a renderer given later; the rest leave no trace there. Set inner
// before the first call, switch recording on around the drawing to capture, then off, and run
// Replay while this object and the objects the log points at still exist. Closures hold input
// values by copy and send outputs to one shared buffer inside this object.
class RecordingRenderer : public ks::ComObject<RecordingRenderer, ks::Dual<IKSGraphics>> {
 public:
  // The overrides use this without a check, so it must be set before any of them is called.
  ks::ComPtr<IKSGraphics> inner;
  // Read at the moment of each call, so it can be flipped between calls. Turn it on and off at
  // points where pushes and pops, and begins and ends, are balanced, or the log will hold one half
  // of a pair.
  bool recording = false;
  // Entries stand in call order and pile up over several recorded passes, as nothing here clears
  // them; the owner clears the log before recording afresh. Each closure carries a raw pointer to
  // this object, so a copy of the log must not outlive it.
  std::vector<std::function<void(IKSGraphics*)>> log;

  // Runs the log from first to last and leaves it intact, so one recording can be replayed many
  // times. It is const, yet the closures still write to scratch_ through the non-const pointer
  // they captured, so two replays at once would write the same bytes. Results of the replayed
  // calls are dropped, and a failing call doesn't stop the ones after it.
  void Replay(IKSGraphics* renderer) const {
    // The renderer passed in must not lead back to this object while recording is on: a logged
    // call would then append to the vector being walked and invalidate the loop's iterators.
    for (const auto& call : log) call(renderer);
  }

  // The slots come from the interface's declaration, not from the order of the overrides here;
  // override makes the compiler reject a signature that no longer matches. A plain forward like
  // this one is absent from the log even while recording.
  HRESULT STDMETHODCALLTYPE get_BuildVersion(LONG* pVal) override { return inner->get_BuildVersion(pVal); }
  HRESULT STDMETHODCALLTYPE get_ErrorMode(ErrorMode* pVal) override { return inner->get_ErrorMode(pVal); }
  HRESULT STDMETHODCALLTYPE put_ErrorMode(ErrorMode newVal) override { return inner->put_ErrorMode(newVal); }
  HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) override { return inner->get_ErrorState(pVal); }
  HRESULT STDMETHODCALLTYPE get_InstanceID(LONG* pVal) override { return inner->get_InstanceID(pVal); }
  HRESULT STDMETHODCALLTYPE IsReady(VARIANT_BOOL* pReturn) override { return inner->IsReady(pReturn); }
  HRESULT STDMETHODCALLTYPE Initialize(HWND hWnd, VARIANT_BOOL* res) override { return inner->Initialize(hWnd, res); }
  HRESULT STDMETHODCALLTYPE GetViewportWidth(LONG* width) override { return inner->GetViewportWidth(width); }
  // Logged although it only reads a value, so that a replay pays for the query too. The width
  // query above is forwarded without being logged.
  HRESULT STDMETHODCALLTYPE GetViewportHeight(LONG* height) override {
    // The caller's height pointer isn't used in the closure, so [=] doesn't capture it; it may
    // point to a local that is gone by the time of the replay. Naming this makes plain that
    // scratch_ is reached through the object and not copied.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->GetViewportHeight(reinterpret_cast<LONG*>(scratch_)); });
    // The live call runs after the entry is added and its result isn't looked at for the log, so a
    // call that fails here is still replayed.
    return inner->GetViewportHeight(height);
  }
  HRESULT STDMETHODCALLTYPE SetViewportSize(LONG width, LONG height) override { return inner->SetViewportSize(width, height); }
  HRESULT STDMETHODCALLTYPE GetNearClip(float* nearClip) override {
    // The replayed value lands in scratch_ and is read by nobody. Whatever the caller worked out
    // from the live value is already fixed in the arguments of later entries.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->GetNearClip(reinterpret_cast<float*>(scratch_)); });
    return inner->GetNearClip(nearClip);
  }
  HRESULT STDMETHODCALLTYPE GetFarClip(float* farClip) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->GetFarClip(reinterpret_cast<float*>(scratch_)); });
    return inner->GetFarClip(farClip);
  }
  HRESULT STDMETHODCALLTYPE SetSceneExtents(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) override { return inner->SetSceneExtents(minX, minY, minZ, maxX, maxY, maxZ); }
  HRESULT STDMETHODCALLTYPE SetBackgroundProperties(float R, float G, float B, float topR, float topG, float topB, float bottomR, float bottomG, float bottomB, VARIANT_BOOL oneColor, VARIANT_BOOL autoSmooth) override { return inner->SetBackgroundProperties(R, G, B, topR, topG, topB, bottomR, bottomG, bottomB, oneColor, autoSmooth); }
  HRESULT STDMETHODCALLTYPE SetBackgroundImage(BYTE* byteData, LONG width, LONG height) override { return inner->SetBackgroundImage(byteData, width, height); }
  HRESULT STDMETHODCALLTYPE GetCursorPosition(int* x, int* y) override { return inner->GetCursorPosition(x, y); }
  HRESULT STDMETHODCALLTYPE GetBorderWidth(LONG* width) override { return inner->GetBorderWidth(width); }
  HRESULT STDMETHODCALLTYPE SetBorderWidth(LONG width) override { return inner->SetBorderWidth(width); }
  HRESULT STDMETHODCALLTYPE SetLogoPosition(float x, float y) override { return inner->SetLogoPosition(x, y); }
  // Logged with its flag and paired with DisableScreenSpace below; a recording that covers only
  // one of the two would leave the replaying renderer in a different mode than it started in.
  HRESULT STDMETHODCALLTYPE EnableScreenSpace(VARIANT_BOOL enableZ) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->EnableScreenSpace(enableZ); });
    return inner->EnableScreenSpace(enableZ);
  }
  HRESULT STDMETHODCALLTYPE DisableScreenSpace() override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->DisableScreenSpace(); });
    return inner->DisableScreenSpace();
  }
  HRESULT STDMETHODCALLTYPE GetHDC(HDC* hDC) override {
    // A handle is pointer-sized, so it fits in scratch_, whose 16-byte alignment also suits it.
    // The handle obtained in a replay is dropped.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->GetHDC(reinterpret_cast<HDC*>(scratch_)); });
    return inner->GetHDC(hDC);
  }
  HRESULT STDMETHODCALLTYPE GetHWND(HWND* hWnd) override { return inner->GetHWND(hWnd); }
  // Scene start and end aren't logged, so a replay draws into whatever scene and world setup its
  // caller has arranged.
  HRESULT STDMETHODCALLTYPE BeginScene(VARIANT_BOOL backMode, VARIANT_BOOL* pVal) override { return inner->BeginScene(backMode, pVal); }
  HRESULT STDMETHODCALLTYPE EndScene(VARIANT_BOOL swapBuffer) override { return inner->EndScene(swapBuffer); }
  HRESULT STDMETHODCALLTYPE SetupWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL* pVal) override { return inner->SetupWorld(vp, redrawOnlyFrame, pVal); }
  HRESULT STDMETHODCALLTYPE CloseWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL redrawRuler) override { return inner->CloseWorld(vp, redrawOnlyFrame, redrawRuler); }
  HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext(HDC memoryDC, int width, int height, double minX, double minY, double minZ, double maxX, double maxY, double maxZ, VARIANT_BOOL disableGridAndRuler) override { return inner->StartAlternateRenderingContext(memoryDC, width, height, minX, minY, minZ, maxX, maxY, maxZ, disableGridAndRuler); }
  HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() override { return inner->StopAlternateRenderingContext(); }
  HRESULT STDMETHODCALLTYPE CheckCapabilities() override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->CheckCapabilities(); });
    return inner->CheckCapabilities();
  }
  HRESULT STDMETHODCALLTYPE SmoothPointSupported(VARIANT_BOOL* supported) override {
    // The answer given in a replay steers nothing: if the caller branches on it, the log holds the
    // calls of the branch taken while recording, even when replayed to a renderer that answers
    // otherwise.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->SmoothPointSupported(reinterpret_cast<VARIANT_BOOL*>(scratch_)); });
    return inner->SmoothPointSupported(supported);
  }
  HRESULT STDMETHODCALLTYPE DrawViewportOutline(LONG* vp, VARIANT_BOOL viewportActive, int width) override { return inner->DrawViewportOutline(vp, viewportActive, width); }
  HRESULT STDMETHODCALLTYPE DrawViewportBorder(LONG* vp, int width) override { return inner->DrawViewportBorder(vp, width); }
  HRESULT STDMETHODCALLTYPE OnClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) override { return inner->OnClickViewport(vp, x, y, pVal); }
  HRESULT STDMETHODCALLTYPE OnRightClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) override { return inner->OnRightClickViewport(vp, x, y, pVal); }
  HRESULT STDMETHODCALLTYPE OnMouseMoveViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) override { return inner->OnMouseMoveViewport(vp, x, y, pVal); }
  HRESULT STDMETHODCALLTYPE DrawRuler(LONG* rlr, float alpha) override { return inner->DrawRuler(rlr, alpha); }
  HRESULT STDMETHODCALLTYPE DrawReferenceFrame(LONG* rf, float alpha) override { return inner->DrawReferenceFrame(rf, alpha); }
  HRESULT STDMETHODCALLTYPE DrawStrokeText(LONG* st) override { return inner->DrawStrokeText(st); }
  HRESULT STDMETHODCALLTYPE DrawRasterText(LONG* rt, float alpha) override { return inner->DrawRasterText(rt, alpha); }
  // Logged together with EndDrawLabel, so that text labels drawn between the two are replayed
  // within the same bracket.
  HRESULT STDMETHODCALLTYPE BeginDrawLabel() override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->BeginDrawLabel(); });
    return inner->BeginDrawLabel();
  }
  HRESULT STDMETHODCALLTYPE EndDrawLabel() override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->EndDrawLabel(); });
    return inner->EndDrawLabel();
  }
  // Forwarded only; of the label drawing calls that take an object, just the text label below
  // enters the log.
  HRESULT STDMETHODCALLTYPE DrawBitmapLabel(LONG* bl, float alpha) override { return inner->DrawBitmapLabel(bl, alpha); }
  HRESULT STDMETHODCALLTYPE DrawTextLabel(LONG* tl, float alpha) override {
    // Copies alpha but only the address in tl, not the label behind it. The label must still be
    // alive at replay, and a change made to it in between shows up in the replayed drawing.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->DrawTextLabel(tl, alpha); });
    return inner->DrawTextLabel(tl, alpha);
  }
  HRESULT STDMETHODCALLTYPE DrawImage(LONG* img, float alpha) override { return inner->DrawImage(img, alpha); }
  HRESULT STDMETHODCALLTYPE DrawLight(LONG* lgt) override { return inner->DrawLight(lgt); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrameFromExisting(LONG* rf) override { return inner->SetReferenceFrameFromExisting(rf); }
  HRESULT STDMETHODCALLTYPE GetReferenceFrame(short* id) override { return inner->GetReferenceFrame(id); }
  HRESULT STDMETHODCALLTYPE ResetReferenceFrame() override { return inner->ResetReferenceFrame(); }
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(short id) override { return inner->SetReferenceFrame(id); }
  HRESULT STDMETHODCALLTYPE SetRulerAndGridProperties(VARIANT_BOOL ruler, VARIANT_BOOL grid, VARIANT_BOOL tracking, VARIANT_BOOL menu) override { return inner->SetRulerAndGridProperties(ruler, grid, tracking, menu); }
  // Not logged: a replay uses the camera the renderer has at that time, so set the same view first
  // if its output is to match the recorded pass.
  HRESULT STDMETHODCALLTYPE SetCamera(LONG* pCam) override { return inner->SetCamera(pCam); }
  HRESULT STDMETHODCALLTYPE GetCamera(LONG** ppCam) override { return inner->GetCamera(ppCam); }
  HRESULT STDMETHODCALLTYPE EnableRendererPreference(RendererPreference pref) override { return inner->EnableRendererPreference(pref); }
  HRESULT STDMETHODCALLTYPE DisableRendererPreference(RendererPreference pref) override { return inner->DisableRendererPreference(pref); }
  HRESULT STDMETHODCALLTYPE GetRendererPreference(RendererPreference pref, VARIANT_BOOL* pReturn) override { return inner->GetRendererPreference(pref, pReturn); }
  // This text bracket and its end are forwarded without an entry, unlike BeginDrawLabel and
  // EndDrawLabel.
  HRESULT STDMETHODCALLTYPE StartMarkupTextRendering(VARIANT_BOOL enableZ) override { return inner->StartMarkupTextRendering(enableZ); }
  HRESULT STDMETHODCALLTYPE EndMarkupTextRendering() override { return inner->EndMarkupTextRendering(); }
  HRESULT STDMETHODCALLTYPE ResetProgressBar() override { return inner->ResetProgressBar(); }
  HRESULT STDMETHODCALLTYPE SetColor(float red, float green, float blue, float alpha) override {
    // The four floats are copied into the closure, so the entry repeats the colour of this very
    // call. Repeated equal colours aren't merged: two identical calls give two entries, which
    // keeps the replay's call count equal to the recorded one.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->SetColor(red, green, blue, alpha); });
    return inner->SetColor(red, green, blue, alpha);
  }
  HRESULT STDMETHODCALLTYPE SetPointSize(float size) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->SetPointSize(size); });
    return inner->SetPointSize(size);
  }
  HRESULT STDMETHODCALLTYPE SetLineWidth(float width) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->SetLineWidth(width); });
    return inner->SetLineWidth(width);
  }
  // Not logged, so replayed lines use the stipple pattern the renderer already has, while their
  // width and colour come from the log.
  HRESULT STDMETHODCALLTYPE SetLineStipple(USHORT pattern, int factor) override { return inner->SetLineStipple(pattern, factor); }
  // Only the state named in the call is logged, not its earlier setting, so a replay can't restore
  // what was there before unless the log also holds a matching call or an attribute push and pop.
  HRESULT STDMETHODCALLTYPE EnableRenderState(RenderState state) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->EnableRenderState(state); });
    return inner->EnableRenderState(state);
  }
  HRESULT STDMETHODCALLTYPE DisableRenderState(RenderState state) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->DisableRenderState(state); });
    return inner->DisableRenderState(state);
  }
  // Like the material, polygon and depth settings that follow, this is forwarded without an entry;
  // a replay runs with the values in force when it starts.
  HRESULT STDMETHODCALLTYPE SetBlendFunction(BlendFactor src, BlendFactor dest) override { return inner->SetBlendFunction(src, dest); }
  HRESULT STDMETHODCALLTYPE SetMaterialProperty(FaceMode face, MaterialProperty prop, float red, float green, float blue, float alpha, float shininess) override { return inner->SetMaterialProperty(face, prop, red, green, blue, alpha, shininess); }
  HRESULT STDMETHODCALLTYPE SetPolygonRasterMode(FaceMode face, RasterMode mode) override { return inner->SetPolygonRasterMode(face, mode); }
  HRESULT STDMETHODCALLTYPE SetPolygonOffset(float factor, float units) override { return inner->SetPolygonOffset(factor, units); }
  HRESULT STDMETHODCALLTYPE SetShadeModel(ShadeModel model) override { return inner->SetShadeModel(model); }
  HRESULT STDMETHODCALLTYPE SetDepthFunction(DepthFunction function) override { return inner->SetDepthFunction(function); }
  HRESULT STDMETHODCALLTYPE SetTriangleWinding(TriangleWinding winding) override { return inner->SetTriangleWinding(winding); }
  HRESULT STDMETHODCALLTYPE EnableSpheremapGeneration(ULONG textureHandle) override { return inner->EnableSpheremapGeneration(textureHandle); }
  HRESULT STDMETHODCALLTYPE DisableSpheremapGeneration() override { return inner->DisableSpheremapGeneration(); }
  // Must balance with PopAttributes inside one recording. If recording starts after a push, the
  // log gets the pop alone, and a replay then pops an entry it didn't push.
  HRESULT STDMETHODCALLTYPE PushAttributes(UINT attributeBits) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->PushAttributes(attributeBits); });
    return inner->PushAttributes(attributeBits);
  }
  HRESULT STDMETHODCALLTYPE PopAttributes() override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->PopAttributes(); });
    return inner->PopAttributes();
  }
  HRESULT STDMETHODCALLTYPE ClearBuffer(UINT bitmask) override { return inner->ClearBuffer(bitmask); }
  HRESULT STDMETHODCALLTYPE GetScreenCoordinates(double x, double y, double z, double* sx, double* sy, double* sz) override {
    // All three outputs share the first eight bytes of scratch_, each overwriting the last, which
    // does no harm as the results are unused. The inputs x, y and z are those of the recorded
    // call, but the conversion is done anew with the renderer's state at replay.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->GetScreenCoordinates(x, y, z, reinterpret_cast<double*>(scratch_), reinterpret_cast<double*>(scratch_), reinterpret_cast<double*>(scratch_)); });
    return inner->GetScreenCoordinates(x, y, z, sx, sy, sz);
  }
  HRESULT STDMETHODCALLTYPE GetWorldCoordinates(double sx, double sy, int viewportOriginX, int viewportOriginY, int viewportWidth, int viewportHeight, double* viewMatrix, double* projectionMatrix, double* wx, double* wy, double* wz) override { return inner->GetWorldCoordinates(sx, sy, viewportOriginX, viewportOriginY, viewportWidth, viewportHeight, viewMatrix, projectionMatrix, wx, wy, wz); }
  HRESULT STDMETHODCALLTYPE CheckPickOn(LONG x, LONG y, LONG* frame, ReferenceFrame_Picking* refFrame, double scaleFactor) override { return inner->CheckPickOn(x, y, frame, refFrame, scaleFactor); }
  // Opens a run of vertices that EndPrimitives closes. One triangle sent as a begin, three
  // AddVertex calls and an end adds five entries, replayed in that order.
  HRESULT STDMETHODCALLTYPE BeginPrimitives(PrimitiveMode mode) override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->BeginPrimitives(mode); });
    return inner->BeginPrimitives(mode);
  }
  HRESULT STDMETHODCALLTYPE EndPrimitives() override {
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->EndPrimitives(); });
    return inner->EndPrimitives();
  }
  HRESULT STDMETHODCALLTYPE AddVertex(float x, float y, float z) override {
    // One closure per vertex, so the log grows with the geometry and recording slows the live
    // pass; time a pass of the markups with recording off. The coordinates are copied, so the
    // entry doesn't depend on the caller's data.
    if (recording) log.push_back([=, this](IKSGraphics* g) { g->AddVertex(x, y, z); });
    return inner->AddVertex(x, y, z);
  }
  // Normals, texture coordinates and per-vertex colours are forwarded without an entry; of the
  // per-vertex calls, only AddVertex is replayed.
  HRESULT STDMETHODCALLTYPE AddNormal(float x, float y, float z) override { return inner->AddNormal(x, y, z); }
  HRESULT STDMETHODCALLTYPE AddTextureCoordinate(float tx, float ty) override { return inner->AddTextureCoordinate(tx, ty); }
  HRESULT STDMETHODCALLTYPE AddColor(float red, float green, float blue) override { return inner->AddColor(red, green, blue); }
  // The matrix is passed by pointer. Should this call ever be logged, the closure must copy the
  // floats themselves, as [=] would keep only the address.
  HRESULT STDMETHODCALLTYPE PushMatrix(MatrixMode mode, float* matrix) override { return inner->PushMatrix(mode, matrix); }
  HRESULT STDMETHODCALLTYPE PushTranslation(MatrixMode mode, float x, float y, float z) override { return inner->PushTranslation(mode, x, y, z); }
  HRESULT STDMETHODCALLTYPE PopMatrix(MatrixMode mode) override { return inner->PopMatrix(mode); }
  HRESULT STDMETHODCALLTYPE RenderHandleIsValid(ULONG renderHandle, VARIANT_BOOL* valid) override { return inner->RenderHandleIsValid(renderHandle, valid); }
  // Handles and the arrays behind them go straight to inner, and the log holds no handle creation,
  // loading or drawing.
  HRESULT STDMETHODCALLTYPE CreateRenderHandle(ULONG existingHandle, UINT vertexCount, float* pVertexArray, UINT normalCount, float* pNormalArray, ULONG* renderHandle) override { return inner->CreateRenderHandle(existingHandle, vertexCount, pVertexArray, normalCount, pNormalArray, renderHandle); }
  HRESULT STDMETHODCALLTYPE LoadRenderHandle(ULONG renderHandle) override { return inner->LoadRenderHandle(renderHandle); }
  HRESULT STDMETHODCALLTYPE UnloadRenderHandle(ULONG renderHandle) override { return inner->UnloadRenderHandle(renderHandle); }
  HRESULT STDMETHODCALLTYPE DrawTriangles(int numTriangles, int* indexArray) override { return inner->DrawTriangles(numTriangles, indexArray); }
  HRESULT STDMETHODCALLTYPE EnableCrossSectionStencilBuffer() override { return inner->EnableCrossSectionStencilBuffer(); }
  HRESULT STDMETHODCALLTYPE EnableCrossSectionCapping() override { return inner->EnableCrossSectionCapping(); }
  HRESULT STDMETHODCALLTYPE DisableCrossSectionStencilBuffer() override { return inner->DisableCrossSectionStencilBuffer(); }
  HRESULT STDMETHODCALLTYPE EnableClipPlane(double clipPlaneA, double clipPlaneB, double clipPlaneC, double clipPlaneD) override { return inner->EnableClipPlane(clipPlaneA, clipPlaneB, clipPlaneC, clipPlaneD); }
  HRESULT STDMETHODCALLTYPE TextureHandleIsValid(ULONG textureHandle, VARIANT_BOOL* valid) override { return inner->TextureHandleIsValid(textureHandle, valid); }
  HRESULT STDMETHODCALLTYPE CreateTextureHandle(ULONG existingHandle, UINT width, UINT height, BYTE* p8bitRGBAData, ULONG* textureHandle) override { return inner->CreateTextureHandle(existingHandle, width, height, p8bitRGBAData, textureHandle); }
  HRESULT STDMETHODCALLTYPE LoadTextureHandle(ULONG textureHandle) override { return inner->LoadTextureHandle(textureHandle); }
  HRESULT STDMETHODCALLTYPE GetTextureDimensions(ULONG textureHandle, UINT* pWidth, UINT* pHeight, VARIANT_BOOL* pReturn) override { return inner->GetTextureDimensions(textureHandle, pWidth, pHeight, pReturn); }
  HRESULT STDMETHODCALLTYPE GetTextureData(ULONG textureHandle, BYTE** pRGBData) override { return inner->GetTextureData(textureHandle, pRGBData); }
  HRESULT STDMETHODCALLTYPE RebindTexture(ULONG textureHandle) override { return inner->RebindTexture(textureHandle); }
  HRESULT STDMETHODCALLTYPE GetFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pDestImage) override { return inner->GetFrontBuffer(x, y, width, height, pDestImage); }
  HRESULT STDMETHODCALLTYPE PutFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pSrcImage) override { return inner->PutFrontBuffer(x, y, width, height, pSrcImage); }
  HRESULT STDMETHODCALLTYPE FlushBuffers() override { return inner->FlushBuffers(); }
  HRESULT STDMETHODCALLTYPE SetColorLogicOperator(UINT colorLogic) override { return inner->SetColorLogicOperator(colorLogic); }
  HRESULT STDMETHODCALLTYPE SetScissorBox(int x, int y, UINT width, UINT height) override { return inner->SetScissorBox(x, y, width, height); }
  HRESULT STDMETHODCALLTYPE SetViewport(int x, int y, UINT width, UINT height) override { return inner->SetViewport(x, y, width, height); }
  HRESULT STDMETHODCALLTYPE SetClearColor(float red, float green, float blue, float alpha) override { return inner->SetClearColor(red, green, blue, alpha); }
  HRESULT STDMETHODCALLTYPE SetColorBuffer(UINT ColorBuffer) override { return inner->SetColorBuffer(ColorBuffer); }
  // The parameters bear the names of their own enum types and hide them in the body, so the names
  // passed on here are the values.
  HRESULT STDMETHODCALLTYPE UseColorMaterial(FaceMode FaceMode, MaterialProperty MaterialProperty) override { return inner->UseColorMaterial(FaceMode, MaterialProperty); }
  HRESULT STDMETHODCALLTYPE SetWatermark(int width, int height, BYTE* pRGBAData) override { return inner->SetWatermark(width, height, pRGBAData); }
  HRESULT STDMETHODCALLTYPE DoingXORDrawing() override { return inner->DoingXORDrawing(); }

 private:
  // Shared target for the outputs of replayed calls, each written from offset 0. The largest
  // single output logged now is eight bytes, such as a double, so 64 bytes leave room; a newly
  // logged call that writes more than that, or needs alignment above 16, requires a larger buffer.
  alignas(16) unsigned char scratch_[64] = {};
};

}  // namespace ombra_bench
