// IKS_ReferenceFrame's and IKS_ReferenceFrames' dispatch tables, beside the
// frame and collection objects that implement them with ks::Dual.
#pragma once

#include "platform/com/dispatchtable.h"
#include "viewer3d/iks_reference_frame.h"

// Binds members of the frame and collection interfaces to names and dispatch ids, so that
// late-bound callers reach the same methods C++ calls directly. The get and put entries of a
// property share one name and id, as UserID does with 1002, and the kind of call tells them apart;
// id and InScene have only a get entry and so are read-only to scripts. In the collection, -4 and
// 0 are COM's standard ids for the enumerator and the default member. Ids must stay unique within
// an interface and keep their values, since clients may have stored the numbers instead of the
// names.
KS_DISPATCH_TABLE(
    IKS_ReferenceFrame, ks::DispPropGet<&IKS_ReferenceFrame::get_id>(u"id", 1001),
    ks::DispPropPut<&IKS_ReferenceFrame::put_UserID>(u"UserID", 1002),
    ks::DispPropGet<&IKS_ReferenceFrame::get_UserID>(u"UserID", 1002),
    ks::DispPropPut<&IKS_ReferenceFrame::put_Active>(u"Active", 1003),
    ks::DispPropGet<&IKS_ReferenceFrame::get_Active>(u"Active", 1003),
    ks::DispPropGet<&IKS_ReferenceFrame::get_InScene>(u"InScene", 1004),
    ks::DispPropGet<&IKS_ReferenceFrame::get_Picked>(u"Picked", 1005),
    ks::DispPropPut<&IKS_ReferenceFrame::put_Picked>(u"Picked", 1005),
    ks::DispPropGet<&IKS_ReferenceFrame::get_Visible>(u"Visible", 1006),
    ks::DispPropPut<&IKS_ReferenceFrame::put_Visible>(u"Visible", 1006),
    ks::DispMethod<&IKS_ReferenceFrame::GetOrigin>(u"GetOrigin", 100),
    ks::DispMethod<&IKS_ReferenceFrame::GetXAxis>(u"GetXAxis", 101),
    ks::DispMethod<&IKS_ReferenceFrame::GetYAxis>(u"GetYAxis", 102),
    ks::DispMethod<&IKS_ReferenceFrame::GetZAxis>(u"GetZAxis", 103),
    ks::DispMethod<&IKS_ReferenceFrame::SetOrigin>(u"SetOrigin", 104),
    ks::DispMethod<&IKS_ReferenceFrame::SetXAxis>(u"SetXAxis", 105),
    ks::DispMethod<&IKS_ReferenceFrame::SetYAxis>(u"SetYAxis", 106),
    ks::DispMethod<&IKS_ReferenceFrame::SetZAxis>(u"SetZAxis", 107),
    ks::DispMethod<&IKS_ReferenceFrame::Focus>(u"Focus", 110),
    ks::DispMethod<&IKS_ReferenceFrame::TransformPoint>(u"TransformPoint", 120),
    ks::DispMethod<&IKS_ReferenceFrame::TransformVector>(u"TransformVector", 121),
    ks::DispMethod<&IKS_ReferenceFrame::AntitransformPoint>(u"AntitransformPoint", 122),
    ks::DispMethod<&IKS_ReferenceFrame::AntitransformVector>(u"AntitransformVector", 123),
    ks::DispMethod<&IKS_ReferenceFrame::GetMSXMLFragment>(u"GetMSXMLFragment", 125),
    ks::DispMethod<&IKS_ReferenceFrame::GetTxtXMLFragment>(u"GetTxtXMLFragment", 126),
    ks::DispMethod<&IKS_ReferenceFrame::SetMSXMLFragment>(u"SetMSXMLFragment", 127),
    ks::DispMethod<&IKS_ReferenceFrame::SetTxtXMLFragment>(u"SetTxtXMLFragment", 128),
    ks::DispMethod<&IKS_ReferenceFrame::GetCreatorName>(u"GetCreatorName", 130),
    ks::DispMethod<&IKS_ReferenceFrame::SetCreatorName>(u"SetCreatorName", 131),
    ks::DispMethod<&IKS_ReferenceFrame::GetChangerName>(u"GetChangerName", 132),
    ks::DispMethod<&IKS_ReferenceFrame::SetChangerName>(u"SetChangerName", 133),
    ks::DispMethod<&IKS_ReferenceFrame::FlipXAxis>(u"FlipXAxis", 140),
    ks::DispMethod<&IKS_ReferenceFrame::FlipYAxis>(u"FlipYAxis", 141),
    ks::DispMethod<&IKS_ReferenceFrame::FlipZAxis>(u"FlipZAxis", 142))

KS_DISPATCH_TABLE(IKS_ReferenceFrames, ks::DispPropGet<&IKS_ReferenceFrames::get__NewEnum>(u"_NewEnum", -4),
                  ks::DispPropGet<&IKS_ReferenceFrames::get_Item>(u"Item", 0),
                  ks::DispPropGet<&IKS_ReferenceFrames::get_Count>(u"Count", 1),
                  ks::DispMethod<&IKS_ReferenceFrames::Add>(u"Add", 2),
                  ks::DispMethod<&IKS_ReferenceFrames::Remove>(u"Remove", 3),
                  ks::DispMethod<&IKS_ReferenceFrames::Clear>(u"Clear", 4),
                  ks::DispMethod<&IKS_ReferenceFrames::RemoveByID>(u"RemoveByID", 5),
                  ks::DispMethod<&IKS_ReferenceFrames::GetActive>(u"GetActive", 6),
                  ks::DispMethod<&IKS_ReferenceFrames::GetFromID>(u"GetFromID", 7),
                  ks::DispMethod<&IKS_ReferenceFrames::GetFromUserID>(u"GetFromUserID", 8))
