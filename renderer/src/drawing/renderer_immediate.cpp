// Immediate-mode state, primitives, matrices, coordinate conversion,
// cross-section stencil and pixel transfer: each member maps its
// enumerations onto OpenGL and makes one or a few calls on the current
// context. Called between BeginScene and EndScene.

#include <algorithm>

#include "renderer/src/frames/gl_band.h"
#include "renderer/src/frames/gl_light.h"
#include "renderer/src/renderer.h"
#include "renderer/src/support.h"
#include "viewer3d/gl/gl_image.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Selects the matrix stack of `mode`; other values keep the current one.
void SelectMatrix(MatrixMode mode) {
  if (mode == KSG_MODELVIEW) glMatrixMode(GL_MODELVIEW);
  if (mode == KSG_PROJECTION) glMatrixMode(GL_PROJECTION);
}

// The depth mask is a write flag with its own call, not a capability, so it never reaches glEnable
// or glDisable.
void SetRenderState(RenderState state, bool on) {
  if (state == KSG_DEPTH_MASK) {
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    return;
  }
  const GLenum capability = ksg::RenderStateToGL(state);
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

}  // namespace

// Colour channels above 1 are cut to 1, while negative values and alpha pass as given: (1.5, 0.2,
// 0, 0.5) becomes (1, 0.2, 0, 0.5).
HRESULT Renderer::SetColor(float red, float green, float blue, float alpha) {
  glColor4f(std::min(red, 1.0f), std::min(green, 1.0f), std::min(blue, 1.0f), alpha);
  return S_OK;
}

HRESULT Renderer::SetPointSize(float size) {
  glPointSize(size);
  return S_OK;
}

HRESULT Renderer::SetLineWidth(float width) {
  glLineWidth(width);
  return S_OK;
}

// OpenGL takes the repeat factor first and reads the pattern from its lowest bit: 0x00FF with
// factor 2 draws 16 pixels, then skips 16.
HRESULT Renderer::SetLineStipple(USHORT pattern, int factor) {
  glLineStipple(factor, pattern);
  return S_OK;
}

HRESULT Renderer::EnableRenderState(RenderState state) {
  SetRenderState(state, true);
  return S_OK;
}

HRESULT Renderer::DisableRenderState(RenderState state) {
  SetRenderState(state, false);
  return S_OK;
}

HRESULT Renderer::SetBlendFunction(BlendFactor src, BlendFactor dest) {
  glBlendFunc(ksg::BlendFactorToGL(src), ksg::BlendFactorToGL(dest));
  return S_OK;
}

HRESULT Renderer::SetMaterialProperty(FaceMode face, MaterialProperty prop, float red, float green, float blue,
                                      float alpha, float shininess) {
  const GLfloat colour[4] = {red, green, blue, alpha};
  const GLenum glFace = ksg::FaceToGL(face);
  const GLenum glProperty = ksg::MaterialPropertyToGL(prop);
  glMaterialfv(glFace, glProperty, colour);
  // Shininess is a separate scalar in OpenGL and goes along with the specular colour; for other
  // properties the argument is ignored.
  if (glProperty == GL_SPECULAR) glMaterialf(glFace, GL_SHININESS, shininess);
  return S_OK;
}

HRESULT Renderer::SetPolygonRasterMode(FaceMode face, RasterMode mode) {
  glPolygonMode(ksg::FaceToGL(face), ksg::RasterModeToGL(mode));
  return S_OK;
}

HRESULT Renderer::SetPolygonOffset(float factor, float units) {
  glPolygonOffset(factor, units);
  return S_OK;
}

HRESULT Renderer::SetShadeModel(ShadeModel model) {
  glShadeModel(model == KSG_FLAT ? GL_FLAT : GL_SMOOTH);
  return S_OK;
}

HRESULT Renderer::SetDepthFunction(DepthFunction function) {
  glDepthFunc(ksg::DepthFunctionToGL(function));
  return S_OK;
}

HRESULT Renderer::SetTriangleWinding(TriangleWinding winding) {
  if (winding == KSG_CLOCKWISE) glFrontFace(GL_CW);
  if (winding == KSG_COUNTER_CLOCKWISE) glFrontFace(GL_CCW);
  return S_OK;
}

// The bits go to OpenGL untranslated, unlike those of ClearBuffer, and a push needs a matching
// PopAttributes.
HRESULT Renderer::PushAttributes(UINT attributeBits) {
  glPushAttrib(attributeBits);
  return S_OK;
}

HRESULT Renderer::PopAttributes() {
  // Restored attributes can include an earlier viewport or matrix mode, so the pop is treated as a
  // change to `matrices`, like PopMatrix.
  const GL_MatrixChange change(matrices);
  glPopAttrib();
  return S_OK;
}

HRESULT Renderer::ClearBuffer(UINT bitmask) {
  glClear(ksg::BufferBitsToGL(bitmask));
  return S_OK;
}

// Until EndPrimitives, OpenGL accepts little beyond vertices and per-vertex data; matrix or render
// state calls raise an error. Normal, texture coordinate and colour must precede their AddVertex.
HRESULT Renderer::BeginPrimitives(PrimitiveMode mode) {
  glBegin(ksg::PrimitiveModeToGL(mode));
  return S_OK;
}

HRESULT Renderer::EndPrimitives() {
  glEnd();
  return S_OK;
}

HRESULT Renderer::AddVertex(float x, float y, float z) {
  glVertex3d(x, y, z);
  return S_OK;
}

HRESULT Renderer::AddNormal(float x, float y, float z) {
  glNormal3f(x, y, z);
  return S_OK;
}

HRESULT Renderer::AddTextureCoordinate(float tx, float ty) {
  glTexCoord2f(tx, ty);
  return S_OK;
}

HRESULT Renderer::AddColor(float red, float green, float blue) {
  glColor3f(red, green, blue);
  return S_OK;
}

HRESULT Renderer::PushMatrix(MatrixMode mode, float* matrix) {
  const GL_MatrixChange change(matrices);
  SelectMatrix(mode);
  glPushMatrix();
  // The column-major matrix multiplies the pushed copy from the right, so vertices meet it before
  // the transforms already there. Null leaves a plain copy, which still needs its PopMatrix.
  if (matrix) glMultMatrixf(matrix);
  return S_OK;
}

HRESULT Renderer::PushTranslation(MatrixMode mode, float x, float y, float z) {
  const GL_MatrixChange change(matrices);
  SelectMatrix(mode);
  glPushMatrix();
  glTranslatef(x, y, z);
  return S_OK;
}

HRESULT Renderer::PopMatrix(MatrixMode mode) {
  const GL_MatrixChange change(matrices);
  SelectMatrix(mode);
  glPopMatrix();
  return S_OK;
}

HRESULT Renderer::GetScreenCoordinates(double x, double y, double z, double* sx, double* sy, double* sz) {
  // Has to come before gluProject, which reads the model-view, projection and viewport held in
  // `matrices`.
  matrices.Ensure();
  double wx = 0, wy = 0, wz = 0;
  gluProject(x, y, z, matrices.modelView, matrices.projection, matrices.viewport, &wx, &wy, &wz);
  if (sx) *sx = wx;
  if (sy) *sy = wy;
  if (sz) *sz = wz;
  return S_OK;
}

HRESULT Renderer::GetWorldCoordinates(double sx, double sy, int viewportOriginX, int viewportOriginY,
                                      int viewportWidth, int viewportHeight, double* viewMatrix,
                                      double* projectionMatrix, double* wx, double* wy, double* wz) {
  if (!viewMatrix || !projectionMatrix) return S_OK;
  const GLint viewport[4] = {viewportOriginX, viewportOriginY, viewportWidth, viewportHeight};
  double x = 0, y = 0, z = 0;
  // Window depth 0 makes the result the near-plane point under (sx, sy), with sy counted upwards.
  // If the matrices cannot be inverted, the outputs become 0; null matrices return earlier and
  // leave them untouched.
  gluUnProject(sx, sy, 0, viewMatrix, projectionMatrix, viewport, &x, &y, &z);
  if (wx) *wx = x;
  if (wy) *wy = y;
  if (wz) *wz = z;
  return S_OK;
}

// Starts a parity count, so it must run before the cut solid is drawn. From 0, a fragment flips
// the pixel's stencil bits whether or not it passes the depth test: two surfaces leave the lowest
// bit at 0, three leave it at 1.
HRESULT Renderer::EnableCrossSectionStencilBuffer() {
  glClearStencil(0);
  glEnable(GL_STENCIL_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
  return S_OK;
}

HRESULT Renderer::EnableCrossSectionCapping() {
  // Only pixels with an odd count pass now. GL_INVERT stays in force, so a cap fragment flips the
  // bit as well and the next one there is rejected.
  glStencilFunc(GL_EQUAL, 1, 1);
  return S_OK;
}

HRESULT Renderer::DisableCrossSectionStencilBuffer() {
  glDisable(GL_STENCIL_TEST);
  return S_OK;
}

HRESULT Renderer::EnableClipPlane(double clipPlaneA, double clipPlaneB, double clipPlaneC, double clipPlaneD) {
  const GLdouble plane[4] = {clipPlaneA, clipPlaneB, clipPlaneC, clipPlaneD};
  glEnable(GL_CLIP_PLANE0);
  // The model-view matrix current at this call transforms the plane. Points with Ax + By + Cz + D
  // >= 0 are kept: (0, 0, -1, 5) keeps z <= 5. A new call replaces the previous plane.
  glClipPlane(GL_CLIP_PLANE0, plane);
  return S_OK;
}

HRESULT Renderer::GetFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pDestImage) {
  if (!pDestImage) return S_OK;
  // Rows are packed without padding, so the buffer needs width * height * 3 bytes: 5 pixels take
  // 15 bytes, not 16 as under OpenGL's default alignment.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // `y` counts in the whole picture: with 1000 rows below the band, row 1200 is read at 200.
  glReadPixels(x, y - ksg::BandOffset(), static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE,
               pDestImage);
  return S_OK;
}

HRESULT Renderer::PutFrontBuffer(int x, int y, UINT width, UINT height, BYTE* pSrcImage) {
  if (!pSrcImage) return S_OK;
  // The current matrices transform this position; if it falls outside the clip volume,
  // glDrawPixels draws nothing.
  glRasterPos2f(static_cast<float>(x), static_cast<float>(y));
  glDrawPixels(static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE, pSrcImage);
  return S_OK;
}

HRESULT Renderer::FlushBuffers() {
  glFlush();
  return S_OK;
}

HRESULT Renderer::SetColorLogicOperator(UINT colorLogic) {
  glLogicOp(colorLogic);
  return S_OK;
}

HRESULT Renderer::SetScissorBox(int x, int y, UINT width, UINT height) {
  ksg::BandScissor(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  return S_OK;
}

HRESULT Renderer::SetViewport(int x, int y, UINT width, UINT height) {
  const GL_MatrixChange change(matrices);
  ksg::BandViewport(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  return S_OK;
}

HRESULT Renderer::SetClearColor(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
  return S_OK;
}

HRESULT Renderer::SetColorBuffer(UINT buffer) {
  glDrawBuffer(buffer);
  return S_OK;
}

HRESULT Renderer::UseColorMaterial(FaceMode face, MaterialProperty prop) {
  glColorMaterial(ksg::FaceToGL(face), ksg::MaterialPropertyToGL(prop));
  return S_OK;
}

HRESULT Renderer::DrawImage(LONG* img, float) {
  const auto* image = reinterpret_cast<const GL_Image*>(img);
  if (!image || !image->IsReady() || !image->GetPixels()) return S_OK;
  glDrawPixels(image->GetWidth(), image->GetHeight(), image->GetBytesPerPixel() == 4 ? GL_RGBA : GL_RGB,
               GL_UNSIGNED_BYTE, image->GetPixels());
  return S_OK;
}

HRESULT Renderer::DrawLight(LONG* lgt) {
  const auto* light = reinterpret_cast<const GL_Light*>(lgt);
  if (!light) return S_OK;
  glEnable(light->lightNumber);
  // OpenGL transforms the position by the model-view matrix current here, so a light given in
  // world coordinates needs the camera's view loaded first.
  glLightfv(light->lightNumber, GL_POSITION, light->position);
  return S_OK;
}
