// Model points to the two targets a markup draws on: vertices to the
// renderer (which takes floats), and a solid black polyline of width 1 to a
// print engine's vector sink. Inside a primitive the kinds call
//
//   AddModelVertices(renderer, {first_, vertex_, second_});
//
// and, on paper, AddBlackPolyline(sink.Get(), ArcPoints()).
#pragma once

#include <initializer_list>
#include <span>

#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

void AddModelVertex(IKSGraphics* renderer, const GP_Point<double>& p);
void AddModelVertices(IKSGraphics* renderer, std::span<const GP_Point<double>> points);
void AddBlackPolyline(IVel_VectorCallback* sink, std::span<const GP_Point<double>> points);

inline void AddModelVertices(IKSGraphics* renderer, std::initializer_list<GP_Point<double>> points) {
  AddModelVertices(renderer, std::span(points.begin(), points.size()));
}
inline void AddBlackPolyline(IVel_VectorCallback* sink, std::initializer_list<GP_Point<double>> points) {
  AddBlackPolyline(sink, std::span(points.begin(), points.size()));
}

}  // namespace ombra
