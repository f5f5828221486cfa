// The vtable contract of the 2D document's interfaces that other modules
// call by slot: layers, drawings, pages and the storage context.
#include <gtest/gtest.h>

#include "testing/vtable_slots.h"
#include "viewer2d/iplv_context.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"
#include "viewer2d/iplv_markup.h"

namespace {

template <class I>
struct After : I {
  virtual void Probe() = 0;
};

// For interfaces derived straight from IUnknown: QueryInterface, AddRef and Release hold slots 0
// to 2.
constexpr std::ptrdiff_t kUnknownSlots = 3;
// For interfaces derived from IDispatch, whose four methods follow the three of IUnknown. Choosing
// the wrong base constant for an interface puts every expected slot off by four.
constexpr std::ptrdiff_t kDispatchSlots = 7;

template <class I>
std::string Problems(const std::vector<ks::testing::SlotEntry>& slots, std::ptrdiff_t first) {
  return ks::testing::SlotOrderProblems(slots, first, ks::testing::VtableSlot(&After<I>::Probe));
}

// To extend an interface, append the member at its end and at the end of its list. Inserting or
// reordering members would still compile, yet callers that use slot numbers would reach a
// different function.
TEST(PlvDocumentContract, LayerAndLayers) {
  // 27 members in slots 3 to 29, so Probe is expected at 30. SetVisible comes before GetVisible
  // here, at 20 and 21, the reverse of IPlvDrawing.
  EXPECT_EQ(Problems<IPlvLayer>(
                {KS_SLOT(IPlvLayer, Init), KS_SLOT(IPlvLayer, Render), KS_SLOT(IPlvLayer, SetDrawing),
                 KS_SLOT(IPlvLayer, GetBoundBox), KS_SLOT(IPlvLayer, Picking), KS_SLOT(IPlvLayer, MoveBy),
                 KS_SLOT(IPlvLayer, MoveTo), KS_SLOT(IPlvLayer, ResizeTo), KS_SLOT(IPlvLayer, Delete),
                 KS_SLOT(IPlvLayer, SaveAsEMF), KS_SLOT(IPlvLayer, SaveAsRaster), KS_SLOT(IPlvLayer, GetMSXMLFragment),
                 KS_SLOT(IPlvLayer, LoadXML), KS_SLOT(IPlvLayer, GetID), KS_SLOT(IPlvLayer, FindSnapPoint),
                 KS_SLOT(IPlvLayer, GetName), KS_SLOT(IPlvLayer, SetName), KS_SLOT(IPlvLayer, SetVisible),
                 KS_SLOT(IPlvLayer, GetVisible), KS_SLOT(IPlvLayer, GetDrawing), KS_SLOT(IPlvLayer, IsSnapshot),
                 KS_SLOT(IPlvLayer, IsRaster), KS_SLOT(IPlvLayer, RequiresOffset),
                 KS_SLOT(IPlvLayer, get_CustomColor), KS_SLOT(IPlvLayer, put_CustomColor),
                 KS_SLOT(IPlvLayer, get_UseCustomColor), KS_SLOT(IPlvLayer, put_UseCustomColor)},
                kUnknownSlots),
            "");
  // Only two members, slots 3 and 4. This collection starts at the IUnknown base, unlike the
  // drawing, markup and page collections, which start at 7.
  EXPECT_EQ(Problems<IPlvLayers>({KS_SLOT(IPlvLayers, FindByID), KS_SLOT(IPlvLayers, RemoveByID)}, kUnknownSlots),
            "");
}

// The drawing's three interfaces each have their own table, so the slot count starts again at 3
// for each of them.
TEST(PlvDocumentContract, DrawingFaces) {
  // 41 members in slots 3 to 43, the end at 44. GetVisible is at 24 and SetVisible at 25, and
  // MoveBy stands before MoveTo; neither order can be carried over from the layer or markup lists
  // without checking.
  EXPECT_EQ(
      Problems<IPlvDrawing>(
          {KS_SLOT(IPlvDrawing, Init),          KS_SLOT(IPlvDrawing, Render),
           KS_SLOT(IPlvDrawing, RenderEdit),    KS_SLOT(IPlvDrawing, SetPage),
           KS_SLOT(IPlvDrawing, GetBoundingBox), KS_SLOT(IPlvDrawing, Picking),
           KS_SLOT(IPlvDrawing, PickingHandle), KS_SLOT(IPlvDrawing, Select),
           KS_SLOT(IPlvDrawing, MoveBy),        KS_SLOT(IPlvDrawing, ResizeBy),
           KS_SLOT(IPlvDrawing, MoveTo),        KS_SLOT(IPlvDrawing, ResizeTo),
           KS_SLOT(IPlvDrawing, LoadImageW),    KS_SLOT(IPlvDrawing, LoadXML),
           KS_SLOT(IPlvDrawing, LoadXMLText),   KS_SLOT(IPlvDrawing, RotateBy),
           KS_SLOT(IPlvDrawing, PreserveAspectRatio), KS_SLOT(IPlvDrawing, Delete),
           KS_SLOT(IPlvDrawing, SaveBinariesTo), KS_SLOT(IPlvDrawing, GetMSXMLFragment),
           KS_SLOT(IPlvDrawing, LoadSnapshot),  KS_SLOT(IPlvDrawing, GetVisible),
           KS_SLOT(IPlvDrawing, SetVisible),    KS_SLOT(IPlvDrawing, GetID),
           KS_SLOT(IPlvDrawing, GetName),       KS_SLOT(IPlvDrawing, SetName),
           KS_SLOT(IPlvDrawing, SendBack),      KS_SLOT(IPlvDrawing, SendFront),
           KS_SLOT(IPlvDrawing, SendBackward),  KS_SLOT(IPlvDrawing, SendForward),
           KS_SLOT(IPlvDrawing, FindSnapPoint), KS_SLOT(IPlvDrawing, SetCalibrationFactor),
           KS_SLOT(IPlvDrawing, GetCalibrationFactor), KS_SLOT(IPlvDrawing, GetPage),
           KS_SLOT(IPlvDrawing, IsSnapshot),    KS_SLOT(IPlvDrawing, RotateAngle),
           KS_SLOT(IPlvDrawing, SetLock),       KS_SLOT(IPlvDrawing, GetLock),
           KS_SLOT(IPlvDrawing, GetMetafile),   KS_SLOT(IPlvDrawing, Pick),
           KS_SLOT(IPlvDrawing, LoadImageFromStorage)},
          kUnknownSlots),
      "");
  // Six members, slots 3 to 8. BeginTransform and EndTransform are neighbours at 5 and 6, so an
  // exchange of the two would turn each bracket around for a caller by slot.
  EXPECT_EQ(Problems<IPlvDrawingPrivate>(
                {KS_SLOT(IPlvDrawingPrivate, SetSelectFlag), KS_SLOT(IPlvDrawingPrivate, Clear),
                 KS_SLOT(IPlvDrawingPrivate, BeginTransform), KS_SLOT(IPlvDrawingPrivate, EndTransform),
                 KS_SLOT(IPlvDrawingPrivate, NeedFastMap), KS_SLOT(IPlvDrawingPrivate, CreateFastMap)},
                kUnknownSlots),
            "");
  // Eleven members, slots 3 to 13. The corners go in diagonal pairs, NW with SE and NE with SW,
  // and the sides follow as N, S, W, E. The names differ only in their suffix, so a sorted or
  // clockwise order looks harmless but would send callers to the wrong resize.
  EXPECT_EQ(Problems<IPlvResize>({KS_SLOT(IPlvResize, ResizeNW), KS_SLOT(IPlvResize, ResizeSE),
                                  KS_SLOT(IPlvResize, ResizeNE), KS_SLOT(IPlvResize, ResizeSW),
                                  KS_SLOT(IPlvResize, ResizeN), KS_SLOT(IPlvResize, ResizeS),
                                  KS_SLOT(IPlvResize, ResizeW), KS_SLOT(IPlvResize, ResizeE),
                                  KS_SLOT(IPlvResize, Move), KS_SLOT(IPlvResize, Resize),
                                  KS_SLOT(IPlvResize, Rotate)},
                                 kUnknownSlots),
            "");
}

// The page is split between a dispatch interface, counted from 7, and a private one, counted from
// 3. Moving a member from one to the other changes both tables.
TEST(PlvDocumentContract, PageFacesAndDrawingCollection) {
  // 21 members in slots 7 to 27, the end at 28. The markup and drawing groups have the same shape
  // of four Send calls and a Delete, five slots apart: SendMarkupBack is at 11 and SendDrawingBack
  // at 16.
  EXPECT_EQ(Problems<IPlvDocPage>(
                {KS_SLOT(IPlvDocPage, get_Drawings), KS_SLOT(IPlvDocPage, get_Markups),
                 KS_SLOT(IPlvDocPage, Delete), KS_SLOT(IPlvDocPage, GetMSXMLFragment),
                 KS_SLOT(IPlvDocPage, SendMarkupBack), KS_SLOT(IPlvDocPage, SendMarkupFront),
                 KS_SLOT(IPlvDocPage, SendMarkupBackward), KS_SLOT(IPlvDocPage, SendMarkupForward),
                 KS_SLOT(IPlvDocPage, DeleteMarkup), KS_SLOT(IPlvDocPage, SendDrawingBack),
                 KS_SLOT(IPlvDocPage, SendDrawingFront), KS_SLOT(IPlvDocPage, SendDrawingBackward),
                 KS_SLOT(IPlvDocPage, SendDrawingForward), KS_SLOT(IPlvDocPage, DeleteDrawing),
                 KS_SLOT(IPlvDocPage, GetDrawingBoundingBox), KS_SLOT(IPlvDocPage, GetMarkupBoundingBox),
                 KS_SLOT(IPlvDocPage, FindSnapPoint), KS_SLOT(IPlvDocPage, get_Color),
                 KS_SLOT(IPlvDocPage, put_Color), KS_SLOT(IPlvDocPage, get_DrawPage),
                 KS_SLOT(IPlvDocPage, put_DrawPage)},
                kDispatchSlots),
            "");
  // 13 members in slots 3 to 15. Rendering is spread over the table, with Render at 4,
  // RenderContent at 11 and RenderPageFrame at 14, so the members are not grouped by subject and
  // must not be regrouped.
  EXPECT_EQ(Problems<IPlvDocPagePrivate>(
                {KS_SLOT(IPlvDocPagePrivate, Init), KS_SLOT(IPlvDocPagePrivate, Render),
                 KS_SLOT(IPlvDocPagePrivate, Picking), KS_SLOT(IPlvDocPagePrivate, GetPicked),
                 KS_SLOT(IPlvDocPagePrivate, SetSelectedDrawing), KS_SLOT(IPlvDocPagePrivate, SetSelectedMarkup),
                 KS_SLOT(IPlvDocPagePrivate, SaveBinariesTo), KS_SLOT(IPlvDocPagePrivate, UpdatePageSize),
                 KS_SLOT(IPlvDocPagePrivate, RenderContent), KS_SLOT(IPlvDocPagePrivate, GetFastMapResolution),
                 KS_SLOT(IPlvDocPagePrivate, ComputeFastMaps), KS_SLOT(IPlvDocPagePrivate, RenderPageFrame),
                 KS_SLOT(IPlvDocPagePrivate, LoadXMLViewState)},
                kUnknownSlots),
            "");
  // Eight members in slots 7 to 14. The first six, from get__NewEnum to Clear, have the same names
  // and order as in the markup and page collections; the lookups come after them.
  EXPECT_EQ(Problems<IPlvDrawings>({KS_SLOT(IPlvDrawings, get__NewEnum), KS_SLOT(IPlvDrawings, get_Item),
                                    KS_SLOT(IPlvDrawings, get_Count), KS_SLOT(IPlvDrawings, Add),
                                    KS_SLOT(IPlvDrawings, Remove), KS_SLOT(IPlvDrawings, Clear),
                                    KS_SLOT(IPlvDrawings, FindByID), KS_SLOT(IPlvDrawings, FindByName)},
                                   kDispatchSlots),
            "");
}

// The three collections of drawings, markups and pages agree up to slot 12 and differ only in what
// follows, so an addition to one of them belongs after its own last member.
TEST(PlvDocumentContract, MarkupAndCollections) {
  // 57 members in slots 3 to 59, the end at 60. The first eight, Init to Select, have the names
  // and slots of IPlvDrawing; from slot 11 on the two part. Getter and setter order varies inside
  // the list: the dates have Set first, while the user id and the names have Get first.
  EXPECT_EQ(Problems<IPlvMarkup>(
                {KS_SLOT(IPlvMarkup, Init),
                 KS_SLOT(IPlvMarkup, Render),
                 KS_SLOT(IPlvMarkup, RenderEdit),
                 KS_SLOT(IPlvMarkup, SetPage),
                 KS_SLOT(IPlvMarkup, GetBoundingBox),
                 KS_SLOT(IPlvMarkup, Picking),
                 KS_SLOT(IPlvMarkup, PickingHandle),
                 KS_SLOT(IPlvMarkup, Select),
                 KS_SLOT(IPlvMarkup, IsComplete),
                 KS_SLOT(IPlvMarkup, GetTypeName),
                 KS_SLOT(IPlvMarkup, GetID),
                 KS_SLOT(IPlvMarkup, IsSelected),
                 KS_SLOT(IPlvMarkup, StartAutoComplete),
                 KS_SLOT(IPlvMarkup, OnLMouseDown),
                 KS_SLOT(IPlvMarkup, OnLMouseUp),
                 KS_SLOT(IPlvMarkup, OnMouseMove),
                 KS_SLOT(IPlvMarkup, OnChar),
                 KS_SLOT(IPlvMarkup, OnLDoubleClick),
                 KS_SLOT(IPlvMarkup, OnMMouseDown),
                 KS_SLOT(IPlvMarkup, OnMMouseUp),
                 KS_SLOT(IPlvMarkup, OnRMouseDown),
                 KS_SLOT(IPlvMarkup, OnRMouseUp),
                 KS_SLOT(IPlvMarkup, StartEditing),
                 KS_SLOT(IPlvMarkup, StopEditing),
                 KS_SLOT(IPlvMarkup, SendBack),
                 KS_SLOT(IPlvMarkup, SendFront),
                 KS_SLOT(IPlvMarkup, SendBackward),
                 KS_SLOT(IPlvMarkup, SendForward),
                 KS_SLOT(IPlvMarkup, GetVisible),
                 KS_SLOT(IPlvMarkup, SetVisible),
                 KS_SLOT(IPlvMarkup, GetUserID),
                 KS_SLOT(IPlvMarkup, SetUserID),
                 KS_SLOT(IPlvMarkup, SetCreationDate),
                 KS_SLOT(IPlvMarkup, GetCreationDate),
                 KS_SLOT(IPlvMarkup, SetLastChangeDate),
                 KS_SLOT(IPlvMarkup, GetLastChangeDate),
                 KS_SLOT(IPlvMarkup, GetCreatorName),
                 KS_SLOT(IPlvMarkup, SetCreatorName),
                 KS_SLOT(IPlvMarkup, GetChangerName),
                 KS_SLOT(IPlvMarkup, SetChangerName),
                 KS_SLOT(IPlvMarkup, Delete),
                 KS_SLOT(IPlvMarkup, GetMSXMLFragment),
                 KS_SLOT(IPlvMarkup, LoadXML),
                 KS_SLOT(IPlvMarkup, SetXText),
                 KS_SLOT(IPlvMarkup, GetXText),
                 KS_SLOT(IPlvMarkup, SetHREF),
                 KS_SLOT(IPlvMarkup, GetHREF),
                 KS_SLOT(IPlvMarkup, ShowXText),
                 KS_SLOT(IPlvMarkup, SetSelectFlag),
                 KS_SLOT(IPlvMarkup, MoveTo),
                 KS_SLOT(IPlvMarkup, MoveBy),
                 KS_SLOT(IPlvMarkup, GetMetafile),
                 KS_SLOT(IPlvMarkup, Pick),
                 KS_SLOT(IPlvMarkup, GetEditable),
                 KS_SLOT(IPlvMarkup, SetEditable),
                 KS_SLOT(IPlvMarkup, ShadowingGet),
                 KS_SLOT(IPlvMarkup, ShadowingSet)},
                kUnknownSlots),
            "");
  // Nine members in slots 7 to 15. Slot 14 holds NextOf here but FindByName in IPlvDrawings, so
  // the two collections cannot stand in for each other past FindByID.
  EXPECT_EQ(Problems<IPlvMarkups>({KS_SLOT(IPlvMarkups, get__NewEnum), KS_SLOT(IPlvMarkups, get_Item), KS_SLOT(IPlvMarkups, get_Count), KS_SLOT(IPlvMarkups, Add), KS_SLOT(IPlvMarkups, Remove), KS_SLOT(IPlvMarkups, Clear), KS_SLOT(IPlvMarkups, FindByID), KS_SLOT(IPlvMarkups, NextOf), KS_SLOT(IPlvMarkups, PrevOf)},
                                   kDispatchSlots),
            "");
  // Just the six shared members, slots 7 to 12, with the end at 13.
  EXPECT_EQ(Problems<IPlvDocPages>({KS_SLOT(IPlvDocPages, get__NewEnum), KS_SLOT(IPlvDocPages, get_Item), KS_SLOT(IPlvDocPages, get_Count), KS_SLOT(IPlvDocPages, Add), KS_SLOT(IPlvDocPages, Remove), KS_SLOT(IPlvDocPages, Clear)},
                                    kDispatchSlots),
            "");
}

// FakeContext in the document host implements this interface too, so a member added here needs a
// body there before the fake can be instantiated.
TEST(PlvDocumentContract, Context) {
  // Ten members in slots 3 to 12. The three calls that choose a path kind come first, while
  // SetStorageContext stands apart at 11, next to its getter at 12.
  EXPECT_EQ(Problems<IPlvContext>(
                {KS_SLOT(IPlvContext, SetURLContext), KS_SLOT(IPlvContext, SetLocalContext),
                 KS_SLOT(IPlvContext, SetLANContext), KS_SLOT(IPlvContext, SetService),
                 KS_SLOT(IPlvContext, SetBasePath), KS_SLOT(IPlvContext, SetDrive),
                 KS_SLOT(IPlvContext, SetHostName), KS_SLOT(IPlvContext, CreateFullPath),
                 KS_SLOT(IPlvContext, SetStorageContext), KS_SLOT(IPlvContext, GetStorageContext)},
                kUnknownSlots),
            "");
}

}  // namespace
