// The IDispatch table of the scene: names and dispatch ids of the
// ISceneGraph3 members a script can call. The last int* (errCode) of a
// member is its result; other out parameters are passed by reference.
#include "kernel/scene_graph3.h"

const ks::DispatchTable& KsDispatchTableOf(CSceneGraph3*) {
  using S = CSceneGraph3;
  static const ks::DispEntry entries[] = {
      ks::DispMethod<&S::CreateAssembly>(u"CreateAssembly", 1),
      ks::DispMethod<&S::CreatePartInstance>(u"CreatePartInstance", 2),
      ks::DispMethod<&S::SetParent>(u"SetParent", 3),
      ks::DispMethod<&S::Remove>(u"Remove", 4),
      ks::DispMethod<&S::GetIdRoot>(u"GetIdRoot", 5),
      ks::DispMethod<&S::GetParent>(u"GetParent", 6),
      ks::DispMethod<&S::SetNodeName>(u"SetNodeName", 7),
      ks::DispMethod<&S::SetNodeNameNoCheck>(u"SetNodeNameNoCheck", 8),
      ks::DispMethod<&S::GetNodeName>(u"GetNodeName", 9),
      ks::DispMethod<&S::GetFullNodeName>(u"GetFullNodeName", 10),
      ks::DispMethod<&S::GetNodeGUIDFromPath>(u"GetNodeGUIDFromPath", 11),
      ks::DispMethod<&S::GetNodeType>(u"GetNodeType", 12),
      ks::DispMethod<&S::SetUserName>(u"SetUserName", 13),
      ks::DispMethod<&S::GetNodeUserName>(u"GetNodeUserName", 14),
      ks::DispMethod<&S::SetDateAsNow>(u"SetDateAsNow", 15),
      ks::DispMethod<&S::GetLastModifiedDate>(u"GetLastModifiedDate", 16),
      ks::DispMethod<&S::SetPropertyString>(u"SetPropertyString", 17),
      ks::DispMethod<&S::GetPropertyString>(u"GetPropertyString", 18),
      ks::DispMethod<&S::GetNumberOfPartInstance>(u"GetNumberOfPartInstance", 19),
      ks::DispMethod<&S::GetPartOfPInstance>(u"GetPartOfPInstance", 20),
      ks::DispMethod<&S::GetPartID>(u"GetPartID", 21),
      ks::DispMethod<&S::GetPartName>(u"GetPartName", 22),
      ks::DispMethod<&S::GetInternalIdFromGuid>(u"GetInternalIdFromGuid", 23),
      ks::DispMethod<&S::GetChildrenCount>(u"GetChildrenCount", 24),
      ks::DispMethod<&S::GetChildItem>(u"GetChildItem", 25),
      ks::DispMethod<&S::IsEmpty>(u"IsEmpty", 26),
      ks::DispMethod<&S::RotateX>(u"RotateX", 28),
      ks::DispMethod<&S::RotateY>(u"RotateY", 29),
      ks::DispMethod<&S::RotateZ>(u"RotateZ", 30),
      ks::DispMethod<&S::Translate>(u"Translate", 31),
      ks::DispMethod<&S::Scale>(u"Scale", 32),
      ks::DispMethod<&S::MirrorXY>(u"MirrorXY", 33),
      ks::DispMethod<&S::MirrorXZ>(u"MirrorXZ", 34),
      ks::DispMethod<&S::MirrorYZ>(u"MirrorYZ", 35),
      ks::DispMethod<&S::TranslateExplode>(u"TranslateExplode", 36),
      ks::DispMethod<&S::RotateExplode>(u"RotateExplode", 37),
      ks::DispMethod<&S::ApplyExplodeToNodeMatrix>(u"ApplyExplodeToNodeMatrix", 38),
      ks::DispMethod<&S::SetMirrorFlag>(u"SetMirrorFlag", 39),
      ks::DispMethod<&S::SwitchMirrorFlag>(u"SwitchMirrorFlag", 40),
      ks::DispMethod<&S::GetMirrorFlag>(u"GetMirrorFlag", 41),
  };
  static const ks::DispatchTable table(entries, u"ISceneGraph3");
  return table;
}
