// GDI+ drawing on a metafile being recorded, and the state of drawing on a
// raster target (a device context or a bitmap). The Graphics of a Metafile
// records its calls; destroying it ends the recording and writes the file
// (the metafile's last status then says whether it was complete).
//
//   {
//     Gdiplus::Graphics g(&metafile);
//     g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
//     g.TranslateTransform(-10, -10, Gdiplus::MatrixOrderAppend);
//     g.RotateTransform(30, Gdiplus::MatrixOrderAppend);
//     if (g.DrawLine(&pen, 0, 0, 1.5f, 2.5f) != Gdiplus::Ok) ...
//     g.ResetTransform();
//   }
//
// A failing call returns its status and keeps it as the last status. An
// EMF-only metafile records lines only (the other drawing calls answer
// NotImplemented); it has no anti-aliasing, so the smoothing mode is kept
// for GetSmoothingMode and writes nothing. A dual metafile records every
// call here. Angles are degrees, clockwise on the page (y down).
//
// On a raster target (Graphics(HDC), Graphics(Bitmap*)) the world
// transform, the page unit and scale, Save and Restore work, and so does
// drawing: Clear, FillRectangle, FillPolygon and FillEllipse with a solid
// brush; DrawLine, DrawLines, DrawPolygon, DrawRectangle, DrawEllipse and
// DrawArc with solid or dashed pens, a pen's world width drawn at least one
// device pixel wide, as GDI+ does; DrawString (glyphs at the transformed
// origin, turned with the transform's x axis and sized by its scale; a
// mirroring transform does not mirror them); bitmaps and
// metafiles. Colours blend by their alpha. Paths and images other than
// bitmaps and metafiles answer NotImplemented there. A bitmap target is
// drawn on in place: its opaque and clear pixels read as drawn at any time,
// a partly transparent one holds its premultiplied value until the Graphics
// is destroyed. SetTransform, MultiplyTransform, Save and Restore answer
// NotImplemented on a metafile.
//
//   Gdiplus::Graphics g(dc);
//   g.SetPageUnit(Gdiplus::UnitPixel);
//   Gdiplus::GraphicsState saved = g.Save();
//   g.MultiplyTransform(&view);
//   g.Restore(saved);
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/export.h"
#include "platform/gdi/handles.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/matrix.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/path.h"
#include "platform/gdiplus/pen.h"
#include "platform/gdiplus/status.h"
#include "platform/gdiplus/text.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Gdiplus {

class ImageAttributes;

// Called for each record of an enumerated metafile; FALSE stops the walk.
// The callback plays a record by handing it to Metafile::PlayRecord.
using EnumerateMetafileProc = BOOL (*)(EmfPlusRecordType type, UINT flags, UINT dataSize, const BYTE* data,
                                       void* callbackData);

// A saved drawing state of a Graphics (Save / Restore).
using GraphicsState = UINT;

// The settings' setters refuse a value outside their list, so the types
// hold any int a caller passes (without a fixed type, a value past the
// enumerators' bit range could not even be formed).
enum SmoothingMode : int {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};

enum InterpolationMode : int {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};

enum CompositingQuality : int {
  CompositingQualityInvalid = -1,
  CompositingQualityDefault = 0,
  CompositingQualityHighSpeed = 1,
  CompositingQualityHighQuality = 2,
  CompositingQualityGammaCorrected = 3,
  CompositingQualityAssumeLinear = 4,
};

enum TextRenderingHint : int {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5,
};

enum FlushIntention {
  FlushIntentionFlush = 0,
  FlushIntentionSync = 1,
};

class KS_PLATFORM_API Graphics {
 public:
  // The second Graphics of one metafile, or one of a failed metafile, is
  // unusable: its last status is WrongState (or the metafile's status).
  explicit Graphics(Metafile* metafile);
  // A raster target; InvalidParameter (unusable) for a null one.
  explicit Graphics(HDC dc);
  explicit Graphics(Bitmap* bitmap);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return smoothing_; }
  Status SetTextRenderingHint(TextRenderingHint hint);
  TextRenderingHint GetTextRenderingHint() const { return hint_; }
  // How stretched bitmaps are sampled: nearest neighbour, the high-quality
  // and bicubic modes (cairo's best filter), or bilinear (the others).
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return interpolation_; }
  // Kept for GetCompositingQuality: cairo blends one way whatever is asked.
  Status SetCompositingQuality(CompositingQuality quality);
  CompositingQuality GetCompositingQuality() const { return compositing_; }
  // The reference screen's resolution.
  REAL GetDpiX() const { return 96.0f; }
  REAL GetDpiY() const { return 96.0f; }

  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  Status ResetTransform();
  // The world transform (m11, m12, m21, m22, dx, dy).
  void GetTransform(REAL (&elements)[6]) const;
  Status GetTransform(Matrix* matrix) const;
  // A singular matrix gives InvalidParameter and changes nothing.
  Status SetTransform(const Matrix* matrix);
  Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
  // UnitWorld is refused (InvalidParameter), as in GDI+; so is a scale <= 0.
  Status SetPageUnit(Unit unit);
  Unit GetPageUnit() const { return pageUnit_; }
  Status SetPageScale(REAL scale);
  REAL GetPageScale() const { return pageScale_; }
  // The world transform, page unit and scale, smoothing and text hint; a
  // Restore drops the states saved after the one it restores.
  GraphicsState Save();
  Status Restore(GraphicsState state);

  // Fills the whole target, ignoring the transform (a device context only).
  Status Clear(const Color& colour);
  // Non-finite coordinates give InvalidParameter and draw nothing.
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLines(const Pen* pen, const PointF* points, INT count);
  Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
  Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);
  // The cardinal spline through the points (GraphicsPath::AddCurve), open
  // or closed.
  Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
  Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  // The text (length -1: up to its null) with the layout rectangle's
  // top-left corner at the top of its first line's cell; lines split at
  // line feeds, one line spacing apart. On a device context the format's
  // alignments place it: near at the rectangle's left (top), centre on
  // its middle, far against its right (bottom), along the text's own
  // axes when the transform turns it; an empty rectangle is its corner
  // point. On a virtual printer the page gets the words as text.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* brush);
  // At its natural size (its pixels at its resolution, 96 dpi when it
  // records none), or stretched over width by height.
  Status DrawImage(const Image* image, REAL x, REAL y);
  Status DrawImage(const Image* image, REAL x, REAL y, REAL width, REAL height);
  // A bitmap stretched over the rectangle on a raster target
  // (bitmap_image.cpp), blended by its alpha; on a dual or EMF+ metafile a
  // picture record of its pixels (the whole bitmap without attributes
  // only: else NotImplemented).
  Status DrawImage(Bitmap* bitmap, REAL x, REAL y, REAL width, REAL height);
  // The source rectangle (pixels; other units NotImplemented) of the bitmap
  // onto the destination, every pixel through the attributes' colour matrix.
  Status DrawImage(Bitmap* bitmap, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                   Unit srcUnit, const ImageAttributes* attributes = nullptr);
  // A metafile read for playback (metafile.h), its bounds onto the
  // rectangle, on a raster target (metafile_playback.cpp): DrawImage plays
  // every record; EnumerateMetafile hands the records to the callback,
  // every colour through the attributes' colour matrix. A dual file's
  // plain EMF drawing is not handed out (only what follows an EMF+ GetDC
  // record is). On a dual or EMF+ metafile DrawImage embeds the picture
  // (EMF+ only, without a plain fallback); EnumerateMetafile answers
  // NotImplemented there.
  Status DrawImage(const Metafile* metafile, const RectF& dest);
  // The source rectangle of the metafile (pixels of its bounds; other units
  // NotImplemented) onto the destination, every colour through the
  // attributes (remap table and colour matrix), on a raster target. On a
  // dual or EMF+ metafile the whole picture without adjustments is
  // embedded; a part of it or one through adjustments is recorded as the
  // pixels it plays to (256 on its longer side).
  Status DrawImage(const Metafile* metafile, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                   REAL srcHeight, Unit srcUnit, const ImageAttributes* attributes = nullptr);
  Status EnumerateMetafile(const Metafile* metafile, const RectF& dest, EnumerateMetafileProc callback,
                           void* callbackData = nullptr, const ImageAttributes* attributes = nullptr);
  Status GetLastStatus() const { return status_; }
  // Finishes the drawing asked for so far (graphics_flush.cpp): every
  // target here has it already, but for what cairo may hold back.
  Status Flush(FlushIntention intention = FlushIntentionFlush);

 private:
  Status Fail(Status s) const {
    status_ = s;
    return s;
  }
  // Ok when the dual recording can take a call; else the failure.
  Status Usable();
  // Pictures recorded into a metafile (metafile.cpp).
  Status RecordBitmap(Bitmap* bitmap, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                      Unit srcUnit, const ImageAttributes* attributes);
  Status RecordMetafile(const Metafile& picture, const RectF& dest);
  Status RecordPlayedMetafile(const Metafile& picture, const RectF& dest, const RectF& source,
                              const ImageAttributes* attributes);
  // Drawing on a device context target (raster_drawing.cpp).
  Status RasterFill(const Brush* brush, const PointF* corners, INT count);
  Status RasterLine(const Pen& pen, REAL x1, REAL y1, REAL x2, REAL y2);
  // Outlines and fills of polylines, polygons and elliptic arcs (a sweep of
  // 360 or more is the whole ellipse).
  Status RasterPoly(const Pen* pen, const Brush* brush, const PointF* points, INT count, bool closed);
  Status RasterArc(const Pen* pen, const Brush* brush, const RectF& box, REAL start, REAL sweep);
  // DrawPath on a device context: curves flattened, then RasterPath.
  Status RasterDrawPath(const Pen* pen, const GraphicsPath* path);
  // The outline of all the figures of a path of lines as one stroke, so
  // where figures overlap a translucent pen blends once.
  Status RasterPath(const Pen& pen, const GraphicsPath& path);
  // A bitmap target draws through a device context on its own rows, made
  // premultiplied for the Graphics' life (bitmap_image.cpp).
  void BeginBitmapTarget();
  // Draws a premultiplied picture's source rectangle onto the destination
  // with the interpolation mode; takes the picture's reference.
  Status DrawPicture(cairo_surface_t* picture, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                     REAL srcHeight);
  void EndBitmapTarget();
  // The target's dots per inch: a font's points are sized with it.
  REAL DeviceDpi() const;
  Status RasterString(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat* format,
                      const Brush* brush);

  struct SavedState {
    GraphicsState id;
    Matrix world;
    Unit pageUnit;
    REAL pageScale;
    SmoothingMode smoothing;
    TextRenderingHint hint;
  };
  bool Raster() const { return dc_ || bitmap_; }

  Metafile* metafile_ = nullptr;
  HDC dc_ = nullptr;
  Bitmap* bitmap_ = nullptr;
  void* bitmapSurface_ = nullptr;  // the cairo surface on a bitmap target's rows, behind its DC
  // Something drawn (or there before) may be neither opaque nor clear, so
  // a bitmap target's rows need unmultiplying when the Graphics ends.
  bool softPixels_ = false;
  Matrix world_;  // the raster target's world transform
  Unit pageUnit_ = UnitDisplay;
  REAL pageScale_ = 1.0f;
  std::vector<SavedState> saved_;
  GraphicsState nextState_ = 1;
  SmoothingMode smoothing_ = SmoothingModeDefault;
  TextRenderingHint hint_ = TextRenderingHintSystemDefault;
  InterpolationMode interpolation_ = InterpolationModeDefault;
  CompositingQuality compositing_ = CompositingQualityDefault;
  mutable Status status_ = Ok;
};

}  // namespace Gdiplus
