// ISceneGraph3 members that describe a subtree as assembly XML text.
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;

HRESULT CSceneGraph3::AssemblyXml(BSTR nodeID, BSTR* xml, int* errCode, bool full) {
  if (!xml || !errCode) return E_INVALIDARG;
  *xml = nullptr;
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  if (!node) {
    *errCode = -1;
    return S_OK;
  }
  try {
    ks::wstring text;
    text.reserve((full ? node->XmlLength() : node->StructureXmlLength()) + 100);
    full ? node->WriteXml(text) : node->WriteStructureXml(text);
    *xml = vantre::NewBstr(text);
    *errCode = 1;
  } catch (const std::bad_alloc&) {
    *xml = SysAllocString(u"");
    *errCode = -1;
  }
  return S_OK;
}

HRESULT CSceneGraph3::GetAssemblyXML(BSTR nodeID, BSTR* XMLAssyStructure, int* errCode) {
  return Guarded([&] { return AssemblyXml(nodeID, XMLAssyStructure, errCode, true); });
}

HRESULT CSceneGraph3::GetAssemblyStructureXML(BSTR nodeID, BSTR* XMLAssyStructure, int* errCode) {
  return Guarded([&] { return AssemblyXml(nodeID, XMLAssyStructure, errCode, false); });
}
