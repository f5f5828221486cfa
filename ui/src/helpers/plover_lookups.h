// The 2D control's document as the 2D items and trees reach it: drawings,
// markups and layers found by id on the first page, deleted by id (the
// control refreshed after a deletion), markups and drawings added to the
// displayed page, a markup's kind code and the snapshot check.
//
//   ks::ComPtr<IPlvMarkup> markup = ksui::FindMarkupById(plover, 7);   // null when not on page 1
//   if (ksui::Get2DMarkupKind(markup.Get()) == ksui::kMarkup2DText) ...
//   ksui::DeleteDrawingById(plover, 3);                                 // no question asked
//
// A missing step (no page, no collection, no such id) gives null or false;
// a failing call on an object that exists raises VelComError with its
// interface's id.
#pragma once

#include "platform/com/comptr.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawable.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"
#include "viewer2d/iplv_markup.h"

namespace ksui {

// Kind codes of 2D markups: 0 none; 1-3 lines (single, poly, spline); 4
// text; 5-11 shapes (rectangle, ellipse, rounded rectangle, irregular,
// cloud, callouts left and right); 12-20 stamps (shape types 1000-1008);
// 21-27 measurements (types 0-6).
inline constexpr int kMarkup2DNone = 0;
inline constexpr int kMarkup2DFirstLine = 1;
inline constexpr int kMarkup2DLastLine = 3;
inline constexpr int kMarkup2DText = 4;
inline constexpr int kMarkup2DFirstShape = 5;
inline constexpr int kMarkup2DLastShape = 11;
inline constexpr int kMarkup2DFirstStamp = 12;
inline constexpr int kMarkup2DLastStamp = 20;
inline constexpr int kMarkup2DFirstMeasurement = 21;
inline constexpr int kMarkup2DLastMeasurement = 27;

ks::ComPtr<IPlvDrawing> FindDrawingById(IPlover* viewer, LONG id);
ks::ComPtr<IPlvMarkup> FindMarkupById(IPlover* viewer, LONG id);
// The first drawing of page 1 whose layers know the id; the walk stops at a
// drawing without layers.
ks::ComPtr<IPlvLayer> FindLayerById(IPlover* viewer, LONG id);
ks::ComPtr<IPlvLayers> FindLayerCollection(IPlover* viewer, LONG id);
bool DeleteMarkupById(IPlover* viewer, LONG id);
bool DeleteDrawingById(IPlover* viewer, LONG id);
bool DeleteLayerById(IPlover* viewer, LONG id);

// The displayed page (GetCurrentPageNumber); true when its collection took it.
bool AddMarkupToCurrentPage(IPlover* viewer, IPlvMarkup* markup);
bool AddDrawingToCurrentPage(IPlover* viewer, IPlvDrawing* drawing);

// By the type name (exact) and the kind interface's type; 0 for a markup
// without the kind interface of its name, or a type not listed.
int Get2DMarkupKind(IPlvMarkup* markup);

// Whether a 3D-view snapshot must be rendered anew from its source: the
// source id is read, and the answer is no, since a snapshot keeps its own
// hidden view (the viewer is not asked).
bool CheckSnapshotSource(IPlover* viewer, IPlvOrbisSnapshot* snapshot);

// Page 1's collections, null when missing.
ks::ComPtr<IPlvDrawings> FirstPageDrawings(IPlover* viewer);
ks::ComPtr<IPlvMarkups> FirstPageMarkups(IPlover* viewer);

}  // namespace ksui
