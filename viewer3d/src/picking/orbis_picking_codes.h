// The picking type's codes: the bits IOrbis::PickingType stores, one per
// name (orbis_picking_type.cpp holds the names), each with its own handler.
#pragma once

namespace orbis3d {

enum OrbisPickingCode {
  kPickNone = 0,
  kPickPoints = 1,
  kPickParts = 2,
  kPickMarkup = 4,
  kPickStraightEdges = 8,
  kPickArcs = 16,
  kPickEdges = 32,
  kPickPartPoints = 64,
  kPickScreenPoints = 128,
  kPickReferenceFrames = 256,
  kPickPmi = 512,
  kPickFreeFormEdge = 1024,
  kPickLastFreeFormEdge = 2048,
  kPickCoplanarFreeFormEdge = 4096,
};

// The view commands a pick completes.
enum OrbisPendingPick {
  kPendingNone = 0,
  kPendingFocusOnPart = 520,
  kPendingFocusOnPoint = 530,
  kPendingLookAtNormal = 540,
  kPendingLookAtAnnotation = 550,
  kPendingLookAtAnnotationPlane = 560,
  kPendingPartTooltip = 700,
};

}  // namespace orbis3d
