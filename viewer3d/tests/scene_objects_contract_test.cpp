// The scene objects' contract: the slot order of the node, point, vector,
// free-edge and frame interfaces as published, and the node's dispatch
// table, whose entries follow the slots with the published dispids.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/dispatchtable.h"
#include "testing/vtable_slots.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/src/objects/ks_node_dispatch.h"

namespace {

// The methods of IUnknown fill slots 0 to 2, so the first member of an interface built directly on
// it is in slot 3. IDispatch adds four more, which moves the first member to slot 7.
constexpr std::ptrdiff_t kAfterIUnknown = 3;
constexpr std::ptrdiff_t kAfterIDispatch = 7;

// A new virtual in a derived interface takes the first slot after the inherited ones, so the slot
// of Probe marks where IKS_Node ends. That catches a member added at the end, which a list of the
// known members alone would miss. The struct is never created; only the member pointer is used,
// and the same goes for the ones below.
struct AfterNode : IKS_Node {
  virtual void Probe() = 0;
};
struct AfterFreeEdge : IKS_FreeEdge {
  virtual void Probe() = 0;
};
// Marks the end of an interface whose members begin in slot 3, right after IUnknown.
struct AfterNodeMaker : IKS_NodeMaker {
  virtual void Probe() = 0;
};
// Also ends an interface that begins after IUnknown, although the point and vector interfaces
// below begin after IDispatch.
struct AfterFramePrivate : IKS_RefFramePrivate {
  virtual void Probe() = 0;
};
struct AfterPoint : IKS_Point {
  virtual void Probe() = 0;
};
struct AfterVector : IKS_Vector {
  virtual void Probe() = 0;
};

// The list is the published order, and clients call by slot number. A member moved or inserted
// would shift those after it and make built clients call the wrong method, so a failure means the
// interface has to change back, not the list. There are 76 members from slot 7 on: get_Name is in
// 7, RelScale in 82 and Probe in 83. The expected value is an empty text, so a mismatch prints the
// problems found.
TEST(SceneNodeContract, NodeMembersSitInTheirPublishedSlots) {
  EXPECT_EQ(ks::testing::SlotOrderProblems({
                    KS_SLOT(IKS_Node, get_Name),
                    KS_SLOT(IKS_Node, get_id),
                    KS_SLOT(IKS_Node, get_ExtColorBlue),
                    KS_SLOT(IKS_Node, get_ExtColorGreen),
                    KS_SLOT(IKS_Node, get_ExtColorRed),
                    KS_SLOT(IKS_Node, get_IntColorBlue),
                    KS_SLOT(IKS_Node, get_IntColorGreen),
                    KS_SLOT(IKS_Node, get_IntColorRed),
                    KS_SLOT(IKS_Node, get_ShadingMode),
                    KS_SLOT(IKS_Node, get_Path),
                    KS_SLOT(IKS_Node, get_UserID),
                    KS_SLOT(IKS_Node, get_MinPoint),
                    KS_SLOT(IKS_Node, get_MaxPoint),
                    KS_SLOT(IKS_Node, get_Transparency),
                    KS_SLOT(IKS_Node, Focus),
                    KS_SLOT(IKS_Node, Deselect),
                    KS_SLOT(IKS_Node, GetFirstChild),
                    KS_SLOT(IKS_Node, GetNextChild),
                    KS_SLOT(IKS_Node, GetVolume),
                    KS_SLOT(IKS_Node, GetSurfaceArea),
                    KS_SLOT(IKS_Node, Select),
                    KS_SLOT(IKS_Node, SetXSection),
                    KS_SLOT(IKS_Node, GetXSection),
                    KS_SLOT(IKS_Node, GetCenterOfMass),
                    KS_SLOT(IKS_Node, SetExtColor),
                    KS_SLOT(IKS_Node, SetIntColor),
                    KS_SLOT(IKS_Node, SetTransparency),
                    KS_SLOT(IKS_Node, SetShadingMode),
                    KS_SLOT(IKS_Node, Rotate),
                    KS_SLOT(IKS_Node, Translate),
                    KS_SLOT(IKS_Node, SetUserID),
                    KS_SLOT(IKS_Node, CreateChild),
                    KS_SLOT(IKS_Node, Delete),
                    KS_SLOT(IKS_Node, Hide),
                    KS_SLOT(IKS_Node, IsHidden),
                    KS_SLOT(IKS_Node, IsAssembly),
                    KS_SLOT(IKS_Node, GetPropertyText),
                    KS_SLOT(IKS_Node, SetPropertyText),
                    KS_SLOT(IKS_Node, SetName),
                    KS_SLOT(IKS_Node, MirrorXY),
                    KS_SLOT(IKS_Node, MirrorXZ),
                    KS_SLOT(IKS_Node, MirrorYZ),
                    KS_SLOT(IKS_Node, SetDisplayEntityes),
                    KS_SLOT(IKS_Node, GetDisplayEntityes),
                    KS_SLOT(IKS_Node, RelRotate),
                    KS_SLOT(IKS_Node, RelTranslate),
                    KS_SLOT(IKS_Node, AddChildNode),
                    KS_SLOT(IKS_Node, GetMinMax),
                    KS_SLOT(IKS_Node, SaveCurrentPosition),
                    KS_SLOT(IKS_Node, RestoreSavedPosition),
                    KS_SLOT(IKS_Node, CommitTransformation),
                    KS_SLOT(IKS_Node, CancelTransformation),
                    KS_SLOT(IKS_Node, GetPartID),
                    KS_SLOT(IKS_Node, GetPartName),
                    KS_SLOT(IKS_Node, FrameToFrameTransform),
                    KS_SLOT(IKS_Node, GetPermanentID),
                    KS_SLOT(IKS_Node, get_ShadingFlags),
                    KS_SLOT(IKS_Node, put_ShadingFlags),
                    KS_SLOT(IKS_Node, get_ChildrenCount),
                    KS_SLOT(IKS_Node, get_ChildItem),
                    KS_SLOT(IKS_Node, get_NodeType),
                    KS_SLOT(IKS_Node, GetTriangles),
                    KS_SLOT(IKS_Node, SetVerticesColor),
                    KS_SLOT(IKS_Node, GetWorldTransformation),
                    KS_SLOT(IKS_Node, SetXSectionColor),
                    KS_SLOT(IKS_Node, GetXSectionColorIntRGB),
                    KS_SLOT(IKS_Node, Activate3DWidget),
                    KS_SLOT(IKS_Node, Deactivate3DWidget),
                    KS_SLOT(IKS_Node, Hilight),
                    KS_SLOT(IKS_Node, GetXSectionStatus),
                    KS_SLOT(IKS_Node, GetVisibilityStatus),
                    KS_SLOT(IKS_Node, RelMirrorXY),
                    KS_SLOT(IKS_Node, RelMirrorXZ),
                    KS_SLOT(IKS_Node, RelMirrorYZ),
                    KS_SLOT(IKS_Node, GetAssemblyXML),
                    KS_SLOT(IKS_Node, RelScale)},
                                           kAfterIDispatch, ks::testing::VtableSlot(&AfterNode::Probe)),
            "");
  // These five members are counted from slot 3, so Init is in 3, init2 in 7 and Probe in 8. Using
  // the IDispatch offset here would put each of them four slots out.
  EXPECT_EQ(ks::testing::SlotOrderProblems(
                {KS_SLOT(IKS_NodeMaker, Init), KS_SLOT(IKS_NodeMaker, SetUserID), KS_SLOT(IKS_NodeMaker, reset),
                 KS_SLOT(IKS_NodeMaker, GetTemporaryTransformation), KS_SLOT(IKS_NodeMaker, init2)},
                kAfterIUnknown, ks::testing::VtableSlot(&AfterNodeMaker::Probe)),
            "");
}

// Ten members follow IDispatch, from GetPoints in slot 7 to IsClosed in 16, which leaves 17 for
// Probe. The getter and the putter of a property take a slot each, so swapping the two Coplanarity
// members would break callers just as a new member would.
TEST(FreeEdgeContract, MembersSitInTheirPublishedSlots) {
  EXPECT_EQ(ks::testing::SlotOrderProblems(
                {KS_SLOT(IKS_FreeEdge, GetPoints), KS_SLOT(IKS_FreeEdge, IsEqual), KS_SLOT(IKS_FreeEdge, Attach),
                 KS_SLOT(IKS_FreeEdge, IsComplete), KS_SLOT(IKS_FreeEdge, SetComplete),
                 KS_SLOT(IKS_FreeEdge, get_Coplanarity), KS_SLOT(IKS_FreeEdge, put_Coplanarity),
                 KS_SLOT(IKS_FreeEdge, BuildCoplanarEdge), KS_SLOT(IKS_FreeEdge, GetEdgePlane),
                 KS_SLOT(IKS_FreeEdge, IsClosed)},
                kAfterIDispatch, ks::testing::VtableSlot(&AfterFreeEdge::Probe)),
            "");
}

// Checks three interfaces in one test. The frame's nine members start after IUnknown and run from
// slot 3 to 11. Point and vector each have seven after IDispatch, from 7 to 13.
TEST(PointVectorContract, FrameAndValueMembersSitInTheirPublishedSlots) {
  EXPECT_EQ(ks::testing::SlotOrderProblems(
                {KS_SLOT(IKS_RefFramePrivate, Init), KS_SLOT(IKS_RefFramePrivate, Draw),
                 KS_SLOT(IKS_RefFramePrivate, UpdateGLWorldReference), KS_SLOT(IKS_RefFramePrivate, ResetActive),
                 KS_SLOT(IKS_RefFramePrivate, reset), KS_SLOT(IKS_RefFramePrivate, CheckPickingOn),
                 KS_SLOT(IKS_RefFramePrivate, SetAsWorldReference), KS_SLOT(IKS_RefFramePrivate, Scale),
                 KS_SLOT(IKS_RefFramePrivate, GetTransformationMatrices)},
                kAfterIUnknown, ks::testing::VtableSlot(&AfterFramePrivate::Probe)),
            "");
  EXPECT_EQ(ks::testing::SlotOrderProblems({KS_SLOT(IKS_Point, get_x), KS_SLOT(IKS_Point, put_x),
                                            KS_SLOT(IKS_Point, get_y), KS_SLOT(IKS_Point, put_y),
                                            KS_SLOT(IKS_Point, get_z), KS_SLOT(IKS_Point, put_z),
                                            KS_SLOT(IKS_Point, set)},
                                           kAfterIDispatch, ks::testing::VtableSlot(&AfterPoint::Probe)),
            "");
  // The vector has the same layout as the point but is a type of its own, so a change to one would
  // not show in the check of the other.
  EXPECT_EQ(ks::testing::SlotOrderProblems({KS_SLOT(IKS_Vector, get_x), KS_SLOT(IKS_Vector, put_x),
                                            KS_SLOT(IKS_Vector, get_y), KS_SLOT(IKS_Vector, put_y),
                                            KS_SLOT(IKS_Vector, get_z), KS_SLOT(IKS_Vector, put_z),
                                            KS_SLOT(IKS_Vector, set)},
                                           kAfterIDispatch, ks::testing::VtableSlot(&AfterVector::Probe)),
            "");
}

// The eighteen members added last carry the automatic dispids in slot
// order; a name finds its dispid late-bound, whatever its case.
TEST(SceneNodeContract, DispatchTableCarriesThePublishedDispids) {
  // The null pointer serves only to choose the table by its type; no node is needed to read the
  // table.
  const auto entries = KsDispatchTableOf(static_cast<IKS_Node*>(nullptr)).Entries();
  // Must stop the test when it fails: the loop subtracts 18 from an unsigned size, which would
  // wrap round to a huge index in a shorter table.
  ASSERT_GE(entries.size(), 18u);
  for (size_t i = 0; i < 18; ++i) {
    const auto& entry = entries[entries.size() - 18 + i];
    // Counted from the end of the table, so entries before the last eighteen do not matter here.
    // The ids run without a gap from 0x6002003A for i = 0 to 0x6002004B for i = 17. 0x3A is 58,
    // and 58 members stand before get_ChildrenCount in the slot list above.
    EXPECT_EQ(entry.dispid, static_cast<DISPID>(0x6002003A + i)) << std::u16string(entry.name).size();
  }
  struct Name {
    const char16_t* name;
    DISPID id;
  };
  // Late-bound callers use the property name without the get_ or put_ of the C++ member. "name"
  // and "NODETYPE" are spelled in a different case from get_Name and get_NodeType, to show that
  // case does not matter, and RelScale is the last member of the interface.
  for (const Name& n : {Name{u"name", kNodeDispName}, Name{u"GetFirstChild", kNodeDispGetFirstChild},
                        Name{u"ShadingFlags", kNodeDispShadingFlags}, Name{u"NODETYPE", kNodeDispNodeType},
                        Name{u"RelScale", kNodeDispRelScale}}) {
    // Reset for each name, so an id left over from the name before cannot pass.
    DISPID id = 0;
    // The lookup takes an array of non-const strings, hence the cast on a literal. This holds only
    // as long as the lookup does not write to the names.
    LPOLESTR names[] = {const_cast<LPOLESTR>(n.name)};
    EXPECT_EQ(KsDispatchTableOf(static_cast<IKS_Node*>(nullptr)).GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, n.id);
  }
}

}  // namespace
