#include "import/sdkapp/src/model/recording_generator.h"

#include <atomic>

#include "import/sdkapp/src/model/metafile_generator.h"
#include "platform/base/wstr.h"

namespace sdkapp {

namespace {
std::atomic<EmfGeneratorFactory> g_factory{nullptr};
}  // namespace

EmfGeneratorFactory SetEmfGeneratorFactory(EmfGeneratorFactory factory) { return g_factory.exchange(factory); }

ks::ComPtr<IKS_EmfGenerator> CreateEmfGenerator() {
  EmfGeneratorFactory f = g_factory.load();
  return f ? f() : MakeMetafileGenerator();
}

GenOp& RecordingGenerator::Add(std::string name, std::vector<double> values, const OLECHAR* text) {
  GenOp& op = ops.emplace_back();
  op.name = std::move(name);
  op.values = std::move(values);
  if (text) {
    op.text = std::u16string(ks::WView(text));
    op.hasText = true;
  }
  return op;
}

bool RecordingGenerator::Begin(double left, double top, double right, double bottom, const OLECHAR* fileName) {
  if (failBegin) return false;
  Add("Begin", {left, top, right, bottom}, fileName);
  return true;
}
bool RecordingGenerator::End() {
  Add("End", {});
  return true;
}
bool RecordingGenerator::SetColor(int red, int green, int blue) {
  Add("SetColor", {double(red), double(green), double(blue)});
  return true;
}
bool RecordingGenerator::SetPen(int lineStyle, float width, int startCap, int endCap, const OLECHAR* dashText) {
  Add("SetPen", {double(lineStyle), width, double(startCap), double(endCap)}, dashText);
  return true;
}
bool RecordingGenerator::SetFillStyle(int fillStyle) {
  Add("SetFillStyle", {double(fillStyle)});
  return true;
}
bool RecordingGenerator::SetFont(const OLECHAR* fontName, double pointHeight, double angle, double widthScale) {
  Add("SetFont", {pointHeight, angle, widthScale}, fontName);
  return true;
}
bool RecordingGenerator::BeginPath() {
  Add("BeginPath", {});
  return true;
}
bool RecordingGenerator::EndPath() {
  Add("EndPath", {});
  return true;
}
bool RecordingGenerator::DrawLine(float x1, float y1, float x2, float y2) {
  Add("DrawLine", {x1, y1, x2, y2});
  return true;
}
bool RecordingGenerator::DrawPolyline(const GenPoint* points, int count) {
  if (!points || count < 2) return false;
  ++polylines;
  polylinePoints += static_cast<size_t>(count);
  if (countOnly) return true;
  Add("DrawPolyline", {double(count)}).points.assign(points, points + count);
  return true;
}
bool RecordingGenerator::DrawPolygon(const GenPoint* points, int count) {
  if (!points || count < 1) return false;
  Add("DrawPolygon", {double(count)}).points.assign(points, points + count);
  return true;
}
bool RecordingGenerator::DrawArc(float cx, float cy, double radius, float sx, float sy, float ex, float ey) {
  Add("DrawArc", {cx, cy, radius, sx, sy, ex, ey});
  return true;
}
bool RecordingGenerator::DrawEllipse(float cx, float cy, double majorRadius, double minorRadius,
                                     double majorAxisAngle, float sx, float sy, float ex, float ey) {
  Add("DrawEllipse", {cx, cy, majorRadius, minorRadius, majorAxisAngle, sx, sy, ex, ey});
  return true;
}
bool RecordingGenerator::DrawText(float x, float y, const OLECHAR* text) {
  Add("DrawText", {x, y}, text ? text : u"");
  return true;
}
bool RecordingGenerator::DrawImage(const OLECHAR* fileName, float x, float y, double height, double width,
                                   double rotationAngle, bool naturalSize) {
  Add("DrawImage", {x, y, height, width, rotationAngle, naturalSize ? 1.0 : 0.0}, fileName);
  return true;
}

std::vector<std::string> RecordingGenerator::Names() const {
  std::vector<std::string> names;
  for (const GenOp& op : ops) names.push_back(op.name);
  return names;
}

std::vector<GenOp> RecordingGenerator::Named(const std::string& name) const {
  std::vector<GenOp> out;
  for (const GenOp& op : ops)
    if (op.name == name) out.push_back(op);
  return out;
}

}  // namespace sdkapp
