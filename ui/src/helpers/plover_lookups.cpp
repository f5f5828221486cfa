/*
 * Reaches the 2D control's objects by stepping from the viewer to its pages, to a page's
 * collection and then to an item. Lookups and deletions work on page 1 while additions go to the
 * displayed page, so an object added while page 3 is shown is not one the id lookups search for.
 * The layer functions share one walk over page 1's drawings and differ in what they keep of a hit.
 * Each deletion starts with the matching lookup and refreshes the control only after the object is
 * gone.
 */
#include "ui/src/helpers/plover_lookups.h"

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "utility/vel_com_error.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/iplv_text_markup.h"

namespace ksui {

namespace {

// Page numbers count from 1. The page can be null even after a successful call, so DrawingsOf and
// MarkupsOf test the pointer they are given.
ks::ComPtr<IPlvDocPage> PageAt(IPlover* viewer, LONG number) {
  if (!viewer) return nullptr;
  ks::ComPtr<IPlvDocPages> pages;
  if (FAILED(viewer->get_Pages(pages.Put())) || !pages) return nullptr;
  ks::ComPtr<IPlvDocPage> page;
  if (FAILED(pages->get_Item(number, page.Put()))) return nullptr;
  return page;
}

ks::ComPtr<IPlvDocPage> CurrentPage(IPlover* viewer) {
  if (!viewer) return nullptr;
  LONG number = 0;
  if (FAILED(viewer->GetCurrentPageNumber(&number))) return nullptr;
  return PageAt(viewer, number);
}

ks::ComPtr<IPlvDrawings> DrawingsOf(IPlvDocPage* page) {
  ks::ComPtr<IPlvDrawings> drawings;
  if (!page || FAILED(page->get_Drawings(drawings.Put()))) return nullptr;
  return drawings;
}

ks::ComPtr<IPlvMarkups> MarkupsOf(IPlvDocPage* page) {
  ks::ComPtr<IPlvMarkups> markups;
  if (!page || FAILED(page->get_Markups(markups.Put()))) return nullptr;
  return markups;
}

// The markup must not be null; Get2DMarkupKind checks that before it asks for an interface here.
template <class Kind>
ks::ComPtr<Kind> KindOf(IPlvMarkup* markup) {
  ks::ComPtr<Kind> kind;
  if (FAILED(markup->QueryInterface(ks::IidOf<Kind>(), kind.PutVoid()))) return nullptr;
  return kind;
}

// Three separate ranges are packed into consecutive codes: 0-3 become 5-8, 100-102 become 9-11 and
// 1000-1008 become 12-20. Type 101 gives 9 + 1 = 10 and type 1004 gives 12 + 4 = 16; a value in a
// gap, such as 4 or 103, gives none.
int ShapeKind(int type) {
  if (type >= 0 && type <= 3) return kMarkup2DFirstShape + type;
  if (type >= 100 && type <= 102) return 9 + (type - 100);
  if (type >= 1000 && type <= 1008) return kMarkup2DFirstStamp + (type - 1000);
  return kMarkup2DNone;
}

// Visits the layer collections of page 1's drawings in order until `found`
// answers true; stops at the first drawing without paper space or layers.
template <class Found>
void WalkLayerCollections(IPlover* viewer, Found&& found) {
  ks::ComPtr<IPlvDrawings> drawings = FirstPageDrawings(viewer);
  if (!drawings) return;
  LONG count = 0;
  // A failing count raises, whereas a failing step inside the loop ends the walk quietly and the
  // caller reports nothing found.
  VelCheck(drawings->get_Count(&count), ks::IidOf<IPlvDrawings>());
  for (LONG index = 1; index <= count; ++index) {
    ks::ComPtr<IPlvDrawing> drawing;
    if (FAILED(drawings->get_Item(index, drawing.Put())) || !drawing) return;
    ks::ComPtr<IKS_PaperSpace> paper;
    if (FAILED(drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid())) || !paper) return;
    ks::ComPtr<IKS_Layers> layers;
    if (FAILED(paper->get_Layers(layers.Put())) || !layers) return;
    ks::ComPtr<IPlvLayers> known;
    if (FAILED(layers->QueryInterface(ks::IidOf<IPlvLayers>(), known.PutVoid())) || !known) return;
    // The collection is only lent to the callback: this reference is dropped at the end of the
    // round, so a callback that keeps the pointer needs a reference of its own.
    if (found(known.Get())) return;
  }
}

}  // namespace

ks::ComPtr<IPlvDrawings> FirstPageDrawings(IPlover* viewer) { return DrawingsOf(PageAt(viewer, 1).Get()); }

ks::ComPtr<IPlvMarkups> FirstPageMarkups(IPlover* viewer) { return MarkupsOf(PageAt(viewer, 1).Get()); }

ks::ComPtr<IPlvDrawing> FindDrawingById(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvDrawings> drawings = FirstPageDrawings(viewer);
  ks::ComPtr<IPlvDrawing> drawing;
  // Without a collection the search is skipped and the still empty pointer is returned, so the
  // caller sees one null for a missing page and a missing id.
  if (drawings && FAILED(drawings->FindByID(id, drawing.Put()))) return nullptr;
  return drawing;
}

ks::ComPtr<IPlvMarkup> FindMarkupById(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvMarkups> markups = FirstPageMarkups(viewer);
  ks::ComPtr<IPlvMarkup> markup;
  if (markups && FAILED(markups->FindByID(id, markup.Put()))) return nullptr;
  return markup;
}

ks::ComPtr<IPlvLayer> FindLayerById(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvLayer> found;
  WalkLayerCollections(viewer, [&](IPlvLayers* layers) {
    ks::ComPtr<IKS_Layer> layer;
    if (FAILED(layers->FindByID(id, layer.Put())) || !layer) return false;
    // The id has matched, so the walk ends here even if the layer lacks this interface; the result
    // is then null and later drawings are not tried.
    layer->QueryInterface(ks::IidOf<IPlvLayer>(), found.PutVoid());
    return true;
  });
  return found;
}

ks::ComPtr<IPlvLayers> FindLayerCollection(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvLayers> found;
  WalkLayerCollections(viewer, [&](IPlvLayers* layers) {
    ks::ComPtr<IKS_Layer> layer;
    if (FAILED(layers->FindByID(id, layer.Put())) || !layer) return false;
    found = layers;
    return true;
  });
  return found;
}

bool DeleteMarkupById(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer, id);
  if (!markup) return false;
  VARIANT_BOOL deleted = VARIANT_FALSE;
  // A failed call raises, but a call that succeeds without deleting gives false and skips the
  // refresh. Only VARIANT_TRUE, which is -1, counts as deleted; a plain 1 would not.
  VelCheck(markup->Delete(&deleted), ks::IidOf<IPlvMarkup>());
  if (deleted != VARIANT_TRUE) return false;
  VelCheck(viewer->Refresh(), ks::IidOf<IPlover>());
  return true;
}

bool DeleteDrawingById(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvDrawing> drawing = FindDrawingById(viewer, id);
  if (!drawing) return false;
  VARIANT_BOOL deleted = VARIANT_FALSE;
  VelCheck(drawing->Delete(&deleted), ks::IidOf<IPlvDrawing>());
  if (deleted != VARIANT_TRUE) return false;
  // This runs after the deletion, so an exception from the refresh does not mean that the drawing
  // is still there.
  VelCheck(viewer->Refresh(), ks::IidOf<IPlover>());
  return true;
}

bool DeleteLayerById(IPlover* viewer, LONG id) {
  ks::ComPtr<IPlvLayers> layers = FindLayerCollection(viewer, id);
  if (!layers) return false;
  // The removal goes through the owning collection, which hands back no deleted flag: a refusal
  // shows only as a failed call, and that raises.
  VelCheck(layers->RemoveByID(id), ks::IidOf<IPlvLayers>());
  VelCheck(viewer->Refresh(), ks::IidOf<IPlover>());
  return true;
}

bool AddMarkupToCurrentPage(IPlover* viewer, IPlvMarkup* markup) {
  ks::ComPtr<IPlvMarkups> markups = MarkupsOf(CurrentPage(viewer).Get());
  if (!markups || !markup) return false;
  ks::ComPtr<IDispatch> item;
  // The collection takes its item as a variant, so the markup is first asked for its IDispatch.
  // Nothing is refreshed after the addition, unlike after a deletion.
  if (FAILED(markup->QueryInterface(ks::IidOf<IDispatch>(), item.PutVoid())) || !item) return false;
  return SUCCEEDED(markups->Add(ks::Variant(item.Get())));
}

bool AddDrawingToCurrentPage(IPlover* viewer, IPlvDrawing* drawing) {
  ks::ComPtr<IPlvDrawings> drawings = DrawingsOf(CurrentPage(viewer).Get());
  if (!drawings || !drawing) return false;
  ks::ComPtr<IDispatch> item;
  if (FAILED(drawing->QueryInterface(ks::IidOf<IDispatch>(), item.PutVoid())) || !item) return false;
  return SUCCEEDED(drawings->Add(ks::Variant(item.Get())));
}

// The type name picks the interface to ask for, and that interface's type is added to the first
// code of its group: a line of type 2 gives 1 + 2 = 3, a measurement of type 6 gives 21 + 6 = 27.
// The variables start at -1, so a call that succeeds without writing a type still ends as none.
int Get2DMarkupKind(IPlvMarkup* markup) {
  if (!markup) return kMarkup2DNone;
  ks::Bstr name;
  VelCheck(markup->GetTypeName(name.Out()), ks::IidOf<IPlvMarkup>());
  const ks::wstring_view type = name.View();
  if (type == u"LineMarkup") {
    ks::ComPtr<IPlvLineMarkup> line = KindOf<IPlvLineMarkup>(markup);
    LONG kind = -1;
    if (!line || FAILED(line->get_type(&kind)) || kind < 0 || kind > 2) return kMarkup2DNone;
    return kMarkup2DFirstLine + static_cast<int>(kind);
  }
  // Text has no subtypes, so having the interface is enough and no type is read.
  if (type == u"TextMarkup") return KindOf<IPlvTextMarkup>(markup) ? kMarkup2DText : kMarkup2DNone;
  if (type == u"ShapeMarkup") {
    ks::ComPtr<IPlvShapeMarkup> shape = KindOf<IPlvShapeMarkup>(markup);
    int kind = -1;
    if (!shape || FAILED(shape->get_type(&kind))) return kMarkup2DNone;
    return ShapeKind(kind);
  }
  if (type == u"MeasurementMarkup") {
    ks::ComPtr<IPlvMeasurementMarkup> measurement = KindOf<IPlvMeasurementMarkup>(markup);
    LONG kind = -1;
    if (!measurement || FAILED(measurement->get_type(&kind)) || kind < 0 || kind > 6) return kMarkup2DNone;
    return kMarkup2DFirstMeasurement + static_cast<int>(kind);
  }
  return kMarkup2DNone;
}

bool CheckSnapshotSource(IPlover*, IPlvOrbisSnapshot* snapshot) {
  if (!snapshot) return false;
  ks::Bstr source;
  snapshot->GetSourceID(source.Out());
  return false;
}

}  // namespace ksui
