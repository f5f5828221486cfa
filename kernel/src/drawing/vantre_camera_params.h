// VantreCameraParams: the scene's camera record, handed to every element
// so that silhouette tests know where the eye is. The viewer sets it with
// ISceneGraph3::SetCameraParameters before drawing.
//
//   VantreCameraParams camera;     // eye and target at the origin, 40 degrees
//   camera.Set(eye, target, up, 1, 30, 1.5f, 0.1f, 100);
#pragma once

#include "kernel/src/math/vantre_vector.h"

struct VantreCameraParams {
  VantreVector eye = VantreVector::Point(0, 0, 0);
  VantreVector target = VantreVector::Point(0, 0, 0);
  VantreVector up = VantreVector::UnitX();
  float zoom = 1.0f;
  float viewAngle = 40.0f;  // degrees
  float aspectRatio = 1.3333334f;
  float nearClip = 0.0f;
  float farClip = 1.0f;
  VantreVector viewDirection = VantreVector::UnitX();
  float halfAngleTangent = 0.36397023f;  // tan(viewAngle / 2)

  // Stores the arguments (up normalised); the view direction follows only
  // when the eye or the target moved, the half-angle tangent always.
  void Set(const VantreVector& eyePoint, const VantreVector& targetPoint, const VantreVector& upVector,
           float zoomValue, float angle, float aspect, float nearPlane, float farPlane);
};
