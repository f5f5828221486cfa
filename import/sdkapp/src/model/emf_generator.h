// The drawing operations a layer's metafile generator offers its drawables.
// A layer's SaveToEmf makes one generator, begins a metafile, hands the
// generator to every drawable's SaveOnEmf (as an IUnknown of this module,
// which the drawable asks for IKS_EmfGenerator) and ends it.
//
// Coordinates arrive shifted by the layer's origin. Lines, polylines and
// polygons arrive already flipped by the drawable (height - y); arcs,
// ellipses and texts arrive unflipped and the generator flips them with its
// page height; images are placed without a flip. Every operation answers
// true when it drew or set what it was asked.
#pragma once

#include <cstdint>

#include "platform/com/comptr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace sdkapp {

struct GenPoint {
  float x;
  float y;
};

struct IKS_EmfGenerator : IUnknown {
  virtual bool Begin(double left, double top, double right, double bottom, const OLECHAR* fileName) = 0;
  virtual bool End() = 0;
  virtual bool SetColor(int red, int green, int blue) = 0;
  // dashText may be null (no custom pattern).
  virtual bool SetPen(int lineStyle, float width, int startCap, int endCap, const OLECHAR* dashText) = 0;
  virtual bool SetFillStyle(int fillStyle) = 0;
  virtual bool SetFont(const OLECHAR* fontName, double pointHeight, double angle, double widthScale) = 0;
  // Between these, outlines become figures of one path, stroked and filled
  // when the outermost EndPath comes.
  virtual bool BeginPath() = 0;
  virtual bool EndPath() = 0;
  virtual bool DrawLine(float x1, float y1, float x2, float y2) = 0;
  virtual bool DrawPolyline(const GenPoint* points, int count) = 0;
  virtual bool DrawPolygon(const GenPoint* points, int count) = 0;
  virtual bool DrawArc(float cx, float cy, double radius, float sx, float sy, float ex, float ey) = 0;
  virtual bool DrawEllipse(float cx, float cy, double majorRadius, double minorRadius, double majorAxisAngle,
                           float sx, float sy, float ex, float ey) = 0;
  virtual bool DrawText(float x, float y, const OLECHAR* text) = 0;
  virtual bool DrawImage(const OLECHAR* fileName, float x, float y, double height, double width,
                         double rotationAngle, bool naturalSize) = 0;

 protected:
  ~IKS_EmfGenerator() = default;
};
}  // namespace sdkapp
KS_DECLARE_IID(sdkapp::IKS_EmfGenerator, "{3B1C7E52-9A0D-4F6E-8C21-5D7E0A4B6F13}");
namespace sdkapp {

// Makes the generator a layer draws into; null when none can be made (the
// layer then writes nothing). Without an installed factory it is the
// metafile generator (EMFGenerator); tests install a recording one.
using EmfGeneratorFactory = ks::ComPtr<IKS_EmfGenerator> (*)();
EmfGeneratorFactory SetEmfGeneratorFactory(EmfGeneratorFactory factory);
ks::ComPtr<IKS_EmfGenerator> CreateEmfGenerator();

}  // namespace sdkapp
