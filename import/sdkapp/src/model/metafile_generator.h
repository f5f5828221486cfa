// EMFGenerator: the generator a layer's SaveToEmf draws into, recording an
// EMF+ dual metafile through the GDI+ layer. It keeps the appearance it was
// last set to (colour, pen, fill, font) and rebuilds the GDI+ pen, brush
// or font only when a setting changes.
//
//   ks::ComPtr<EMFGenerator> g = ks::MakeComObject<EMFGenerator>();
//   g->Begin(0, 0, 210, 297, u"/tmp/layer.emf");   // frame 21000 x 29700 (0.01 mm)
//   g->SetColor(255, 0, 0);
//   g->SetPen(Dashed, 0.5f, LineCapStyleNone, LineCapStyleNone, nullptr);
//   g->DrawPolyline(points, count);                  // points already flipped
//   g->End();                                        // the file is complete
//
// The file takes the target's place only when End has written it whole
// (until then it is a temporary file beside the target); End answers false
// with "Could not write the metafile" (24) when it could not.
//
// A failing operation answers false and leaves its message and code as the
// last error; a successful one sets "No Error" and 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/sdkapp/src/model/emf_generator.h"
#include "platform/com/comobject.h"
#include "platform/gdi/handles.h"
#include "platform/gdiplus/graphics.h"

namespace sdkapp {

class EMFGenerator : public ks::ComObject<EMFGenerator, IKS_EmfGenerator> {
 public:
  EMFGenerator() = default;
  ~EMFGenerator() override;

  bool Begin(double left, double top, double right, double bottom, const OLECHAR* fileName) override;
  bool End() override;
  bool SetColor(int red, int green, int blue) override;
  bool SetPen(int lineStyle, float width, int startCap, int endCap, const OLECHAR* dashText) override;
  bool SetFillStyle(int fillStyle) override;
  bool SetFont(const OLECHAR* fontName, double pointHeight, double angle, double widthScale) override;
  bool BeginPath() override;
  bool EndPath() override;
  bool DrawLine(float x1, float y1, float x2, float y2) override;
  bool DrawPolyline(const GenPoint* points, int count) override;
  bool DrawPolygon(const GenPoint* points, int count) override;
  bool DrawArc(float cx, float cy, double radius, float sx, float sy, float ex, float ey) override;
  bool DrawEllipse(float cx, float cy, double majorRadius, double minorRadius, double majorAxisAngle, float sx,
                   float sy, float ex, float ey) override;
  bool DrawText(float x, float y, const OLECHAR* text) override;
  bool DrawImage(const OLECHAR* fileName, float x, float y, double height, double width, double rotationAngle,
                 bool naturalSize) override;

  const std::u16string& LastError() const { return lastError_; }
  int LastErrorCode() const { return lastCode_; }
  // The stored line style and pen width (width x 0.39370078).
  int LineStyle() const { return lineStyle_; }
  float PenWidth() const { return penWidth_; }

  // The GDI+ angles of the arc from S to E about C (y up): the counter-
  // clockwise sweep from S to E and the start angle of E's direction.
  struct ArcAngles {
    double start;
    double sweep;
  };
  static ArcAngles Angles(double cx, double cy, double sx, double sy, double ex, double ey);
  // The GDI+ hatch style of a fill style (2 and up).
  static int HatchOf(int fillStyle);

 private:
  struct Error {
    const char16_t* message;
    int code;
  };
  bool Record(const Error& e);
  bool Succeed();
  // Rebuilds what changed; throws Error.
  void ApplyParameters(bool colour, bool pen, bool fill, bool font);
  // Ends a recording and lets go of every GDI+ object; false when a
  // recording was open and its file could not be written whole.
  bool ReleaseAll();

  HDC referenceDc_ = nullptr;
  std::unique_ptr<Gdiplus::Metafile> metafile_;
  std::unique_ptr<Gdiplus::Graphics> graphics_;
  std::u16string fileName_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int red_ = -1, green_ = -1, blue_ = -1;
  Gdiplus::Color colour_;
  std::unique_ptr<Gdiplus::Pen> pen_;
  int lineStyle_ = 0;
  float penWidth_ = 0;
  int startCap_ = 0, endCap_ = 0;
  std::u16string dashText_;
  int fillStyle_ = 1;
  std::unique_ptr<Gdiplus::Brush> brush_;
  bool fillEnabled_ = false;
  std::u16string fontName_ = u"Arial";
  double pointHeight_ = 10.0;
  double textAngle_ = 0;
  double widthScale_ = 1;
  std::unique_ptr<Gdiplus::FontFamily> family_;
  std::unique_ptr<Gdiplus::Font> font_;
  std::unique_ptr<Gdiplus::GraphicsPath> path_;
  int pathDepth_ = 0;
  std::u16string lastError_ = u"No Error";
  int lastCode_ = 0;
};

// The dash lengths of a custom dash text: at most 32 comma-separated
// values of at most 31 characters each are read (the rest of a longer
// piece, and further pieces, are dropped); a piece that does not read as a
// positive number counts 1. Empty text gives no values.
std::vector<float> ParseDashText(std::u16string_view text);

// A new EMFGenerator: what CreateEmfGenerator makes while no other
// factory is installed.
ks::ComPtr<IKS_EmfGenerator> MakeMetafileGenerator();

}  // namespace sdkapp
