// A generator that records every operation it is handed, in order, for
// tests and benchmarks of the drawables. Begin fails when told to, so a
// test can show what a layer does without a metafile.
#pragma once

#include <string>
#include <vector>

#include "import/sdkapp/src/model/emf_generator.h"
#include "platform/com/comobject.h"

namespace sdkapp {

struct GenOp {
  std::string name;            // "SetPen", "DrawPolyline", ...
  std::vector<double> values;  // the numeric arguments in order
  std::vector<GenPoint> points;
  std::u16string text;         // file, font, dash or drawn text
  bool hasText = false;        // false for a null text
};

class RecordingGenerator : public ks::ComObject<RecordingGenerator, IKS_EmfGenerator> {
 public:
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

  std::vector<GenOp> ops;
  bool failBegin = false;
  // Polylines only counted, not kept (benchmarks of very many segments).
  bool countOnly = false;
  size_t polylinePoints = 0;
  size_t polylines = 0;

  // The names of the recorded operations, in order.
  std::vector<std::string> Names() const;
  // The recorded operations of one name.
  std::vector<GenOp> Named(const std::string& name) const;

 private:
  GenOp& Add(std::string name, std::vector<double> values, const OLECHAR* text = nullptr);
};

}  // namespace sdkapp
