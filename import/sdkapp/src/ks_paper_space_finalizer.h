// KS_PaperSpaceFinalizer: turns a 2D paper space into scene-graph content
// of the host through its ISceneGraph2 interface: one assembly for the
// paper space, one part instance and part per layer (its name, transform,
// attributes as property text and visibility), and each drawable as
// polylines in the layer's part (ellipses and arcs tessellated, texts as
// the outlines of their glyphs), all in the XY plane. The conversion
// empties the paper space: its layers lose their drawables and attributes,
// and the paper space its layers.
//
//   KS_PaperSpaceFinalizer f(sceneGraph2, paperSpace);   // throws VelComError without a result
//   int parent = -1;                                      // the root
//   f.Run(parent);
//   ks::ComPtr<IKS_ImporterResult> result;
//   f.GetResult(result.Put());                           // "Finalize Error" when a layer or drawable failed
#pragma once

#include <string>
#include <vector>

#include "import/iks_importer.h"
#include "import/sdkapp/iks_2d_model.h"
#include "kernel/iscenegraph2.h"
#include "platform/com/comptr.h"

namespace sdkapp {

struct FlatPoint {
  double x, y;
};

// The tessellations the finalizer draws (z is 0 throughout).
// An ellipse about O (major radius a, minor b, major axis turned by
// `degrees` counter-clockwise, the unit of MajorAxisAngle, as the metafile
// generator reads it) from S to E counter-clockwise, in steps of at most
// pi/20; S = E gives the whole ellipse, 41 points.
std::vector<FlatPoint> EllipsePoints(FlatPoint o, double a, double b, double degrees, FlatPoint s, FlatPoint e);
// An arc about C from S to E counter-clockwise (both put on the circle of
// radius r): the start point and ceil(sweep x 20 / pi) further points.
std::vector<FlatPoint> ArcPoints(FlatPoint c, double r, FlatPoint s, FlatPoint e);
// The closed glyph contours of a text whose first baseline starts at the
// origin, height h (the font's ascent), turned by angle degrees; line k
// starts at origin + k h (sin a, -cos a). Throws VelError when the font
// cannot be outlined.
std::vector<std::vector<FlatPoint>> TextContours(std::u16string_view text, FlatPoint origin,
                                                 std::u16string_view fontName, double h, double angle);

class KS_PaperSpaceFinalizer {
 public:
  KS_PaperSpaceFinalizer(ISceneGraph2* sceneGraph, IKS_PaperSpace* paperSpace);

  // A negative parent is replaced by the scene graph's root id. Throws
  // VelComError for a failing scene-graph call outside a layer.
  void Run(int& parent);
  HRESULT GetResult(IKS_ImporterResult** out);

 private:
  void ConvertLayer(IKS_Layer* layer, int assembly);
  void ConvertDrawable(IKS_Drawable* drawable, int part);
  void ReportError(const std::u16string& name);
  // Writes the pieces into the part through a polyline maker, as one
  // polyline entity in the colour and line style given.
  void Emit(int part, const float (&rgb)[3], int style, const std::vector<std::vector<FlatPoint>>& pieces);

  ks::ComPtr<ISceneGraph2> scene_;
  ks::ComPtr<IKS_PaperSpace> paper_;
  ks::ComPtr<IKS_ImporterResult> result_;
};

}  // namespace sdkapp
