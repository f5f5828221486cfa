// KS_AnnotationLabel: one 512 × 256 pixel tile of an annotation's picture.
// A kind draws white on black into the cell's surface; FinishDrawing cuts
// the drawing to the smallest power-of-two texture holding its ink and
// keeps it as RGBA pixels whose alpha is the mean of the colour (black is
// transparent). Each frame the pixels go to the renderer once as a texture
// and the cell is drawn as a textured quad on the annotation plane.
//
//   cell.SetPlacement(position, xAxis, upAxis, PMIAlignLeft, PMIAlignTop, scale);
//   Gdiplus::Graphics* g = cell.GetDrawingSurface();   // null: no memory
//   ... draw ...
//   cell.FinishDrawing();
//   cell.Render(renderer, camera, up, r, g, b, alpha, autoRotate, nodeTransform);
//
// Geometry is in the coordinates of the part instance carrying the plane;
// the node transform maps it into the world where the camera is. Renderer
// failures are raised as VelComError (the annotation's member returns them).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/storage.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/annotation_geometry.h"
#include "pmi/src/labels/cell_pixels.h"
#include "renderer/iks_graphics.h"

typedef struct _cairo_surface cairo_surface_t;

namespace pmi {

// A rectangle of pixels: left, top, width, height.
struct InkBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class KS_AnnotationLabel {
 public:
  static constexpr int kWidth = 512;
  static constexpr int kHeight = 256;

  KS_AnnotationLabel() = default;
  ~KS_AnnotationLabel();
  KS_AnnotationLabel(const KS_AnnotationLabel&) = delete;
  KS_AnnotationLabel& operator=(const KS_AnnotationLabel&) = delete;

  // Placement: stored (axes normalised); the geometry is not recomputed.
  void SetPlacement(const Point& origin, const Vector& xAxis, const Vector& yAxis, FrameAlignment horizontal,
                    FrameAlignment vertical, double scale);
  // A new origin, and each alignment that is not 0; then UpdateGeometry.
  void SetPosition(const Point& origin, FrameAlignment horizontal, FrameAlignment vertical);
  // Both axes (and for RotateAbout the origin about the point) turned by
  // degrees about the axis; then UpdateGeometry.
  void Rotate(double degrees, const Vector& axis);
  void RotateAbout(double degrees, const Vector& axis, const Point& about);
  // Normal, corners, used corners, centre and texture coordinates.
  void UpdateGeometry();

  // World width (bottom-left to bottom-right) and height (bottom-right to
  // top-right).
  void GetSize(double* width, double* height) const;
  void GetUsedSize(double* width, double* height) const;
  struct AnchorOffsets {
    Vector right, left, above, below;
  };
  AnchorOffsets GetAnchorOffsets(double width, double height) const;
  // The point near the middle of edge `side` (0 left, 1 right, 2 top,
  // 3 bottom), moved `distance` inwards: where a leader attaches.
  Point GetAttachPoint(int side, double distance) const;

  // A fresh 512 × 256 opaque black surface to draw into; null when it
  // cannot be made.
  Gdiplus::Graphics* GetDrawingSurface();
  // Ink (red not 0) of the drawing, one pass over its rows; with `cache` the box measured
  // first is kept. No ink: (0, 0, 1, 1).
  InkBox FindInkBoxOfSurface(bool cache);
  // Cuts the drawing into the pixel array and frees the surface; true.
  bool FinishDrawing();
  // Copies a bitmap into the pixel array (alpha the colour's mean); false
  // and nothing changed for an empty bitmap or one larger than a cell.
  bool LoadPixels(Gdiplus::Bitmap* bitmap);
  bool LoadFromFile(const ks::wstring& path);
  bool LoadFromStream(IStorage* storage, const ks::wstring& streamName);
  bool EnsurePixelsFromFile(const ks::wstring& path) { return HasPixels() || LoadFromFile(path); }
  bool EnsurePixelsFromStream(IStorage* storage, const ks::wstring& streamName) {
    return HasPixels() || LoadFromStream(storage, streamName);
  }

  bool HasPixels() const { return !pixels_.empty(); }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  // Rows from the top, 4 bytes a pixel: red, green, blue, alpha.
  const CellPixels& Pixels() const { return pixels_; }

  // Draws the textured quad; the alpha it drew with. Without pixels
  // nothing is drawn.
  float Render(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp, float r, float g, float b,
               float alpha, bool autoRotate, const Transform& node);
  double GetAngleFade(const Point& cameraPosition, bool angleFading, const Transform& node) const;
  bool HitTest(const Point& start, const Point& end, Point* hit, const Transform& node) const;
  void ExtendBox(Point* min, Point* max, const Transform& node) const;
  void ExtendExtents(const Point& origin, const Vector& planeX, const Vector& planeY, double* minX, double* minY,
                     double* maxX, double* maxY) const;

  void SetMultiCell(bool on) { multiCell_ = on; }
  bool MultiCell() const { return multiCell_; }
  void SetTileOffset(double x, double y) {
    tileOffsetX_ = x;
    tileOffsetY_ = y;
  }
  double Scale() const { return scale_; }
  const InkBox& Ink() const { return ink_; }
  // Bottom-left, bottom-right, top-right, top-left.
  const std::array<Point, 4>& Corners() const { return corners_; }
  const Point& Centre() const { return centre_; }
  const Vector& Normal() const { return normal_; }
  const Point& Origin() const { return origin_; }
  std::array<float, 4> TextureCoordinates() const { return {u0_, u1_, v0_, v1_}; }
  bool FlippedHorizontally() const { return flippedH_; }
  bool FlippedVertically() const { return flippedV_; }
  ULONG TextureHandle() const { return texture_; }

 private:
  // The margin around the ink box found (none found: the box kept), and the
  // used size.
  void SetInk(bool found, int left, int top, int right, int bottom);
  std::array<Point, 4> QuadCorners(double width, double height) const;
  // The quad HitTest tests: the corners, or for a tile of a grid its used
  // corners moved and turned as the last Render drew them.
  std::array<Point, 4> HitQuad() const;
  void ReleaseSurface();

  ULONG texture_ = 0;
  int imageWidth_ = 0, imageHeight_ = 0;
  double scale_ = 1.0;
  InkBox ink_;
  Point origin_;
  Vector xAxis_{1, 0, 0}, yAxis_{1, 0, 0}, normal_{1, 0, 0};
  std::array<Point, 4> corners_{};
  Point centre_;
  float u0_ = 0, u1_ = 0, v0_ = 0, v1_ = 0;
  bool surfaceBoxCached_ = false, surfaceInkFound_ = false;
  InkBox surfaceBox_;
  // The rows the last look at the surface found other than background, and
  // whether that look came after the last drawing (then the surface goes
  // back to the thread's spare with them, to be cleared alone).
  int dirtyTop_ = 0, dirtyBottom_ = -1;
  bool surfaceRowsKnown_ = false;
  CellPixels pixels_;
  FrameAlignment horizontal_ = PMIAlignCenter, vertical_ = PMIAlignCenter;
  // The drawing: an opaque image surface (premultiplied and straight
  // pixels are the same), drawn through a DC on it, read in place.
  cairo_surface_t* surface_ = nullptr;
  HDC dc_ = nullptr;
  std::unique_ptr<Gdiplus::Graphics> graphics_;
  bool multiCell_ = false;
  std::array<Point, 4> usedCorners_{};
  double usedWidth_ = 0, usedHeight_ = 0;
  double tileOffsetX_ = 0, tileOffsetY_ = 0;
  bool flippedH_ = false, flippedV_ = false;
};

}  // namespace pmi
