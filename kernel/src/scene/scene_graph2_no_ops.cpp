// The ISceneGraph2 members kept for callers of older scenes. Doing nothing is
// what each of them is for: drawing, colours, shading, notes and visibility
// moved to ISceneGraph3 and the renderer, and a caller that still calls one
// must find its outputs exactly as it left them.
#include "kernel/src/scene/scene_graph3.h"

// Gives the id-based overloads of the scene object bodies that touch neither the scene nor their
// arguments and answer S_OK. The node or part id is not looked up, so an id that names nothing
// gets the same answer as a valid one. errCode counts as an output too and keeps the caller's
// value, so S_OK reports only that the call returned. The one exception is PickNote, which writes
// its picked flag.
HRESULT CSceneGraph3::Draw(int, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawExplode(int, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawSimple(int, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawLOD(int, float, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawLODExplode(int, float, int*) { return S_OK; }
HRESULT CSceneGraph3::EnableDrawBoundBox(int, VARIANT_BOOL, int*) { return S_OK; }
// The int parent id is what separates this overload from the ISceneGraph3 one, which takes a BSTR
// there. No file is opened and no node is created.
HRESULT CSceneGraph3::Import(BSTR, int, int*) { return S_OK; }
// The colour setters do not call SceneChanged, so the cached draw lists and the change count stay
// as they were.
HRESULT CSceneGraph3::SetExternalColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetInternalColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetBackgroundColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetBorderColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetEdgeColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::GetExternalColor(int, float*, float*, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetInternalColor(int, float*, float*, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetBackgroundColor(int, float*, float*, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetBorderColor(int, float*, float*, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetEdgeColor(int, float*, float*, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::SetTriMeshExternalColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetTriMeshInternalColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetTriMeshEdgeColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetTriMeshBorderColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetPointSetColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetShadeMode(int, int, int*) { return S_OK; }
HRESULT CSceneGraph3::SetOptionsShadeMode(int, int, int*) { return S_OK; }
HRESULT CSceneGraph3::SetSimpleShadeMode(int, int, int*) { return S_OK; }
HRESULT CSceneGraph3::GetShadeMode(int, int*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetOptionsShadeMode(int, int*, int*) { return S_OK; }
HRESULT CSceneGraph3::SetTransparency(int, float, int*) { return S_OK; }
// Nothing given to SetTransparency is stored for this getter: after a set of 0.5, a caller's float
// holding 0.25 still reads 0.25.
HRESULT CSceneGraph3::GetTransparency(int, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::IsDrawingEnable(int, LONG*, int*) { return S_OK; }
HRESULT CSceneGraph3::SetSelected(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::IsSelected(int, LONG*, int*) { return S_OK; }
// S_OK does not mean that a note was found; the id variable keeps whatever the caller put in it,
// here and in GetNextNoteID.
HRESULT CSceneGraph3::GetFirstNoteID(int, int*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetNextNoteID(int, int*, int*) { return S_OK; }
HRESULT CSceneGraph3::DeleteNote(int, int*) { return S_OK; }
// The string is neither copied nor freed, so it stays the caller's to release.
HRESULT CSceneGraph3::SetNoteMessage(int, BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::SetNoteText(int, BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::SetNoteURL(int, BSTR, int*) { return S_OK; }
// The point is not read, so its pointer may be null.
HRESULT CSceneGraph3::SetNoteArrowPosition(int, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::SetNoteTextPosition(int, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::SetNoteTextColor(int, float, float, float, int*) { return S_OK; }
HRESULT CSceneGraph3::SetNoteFont(int, BSTR, int, int*) { return S_OK; }
HRESULT CSceneGraph3::EnableNoteCrossSection(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::SwitchWireFrameVisibility(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::SwitchTriMeshVisibility(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::SwitchPointSetVisibility(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::GetNodeCrossSectionStatus(int, LONG*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetNodeWireFrameVisibility(int, LONG*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetNodeSurfaceVisibility(int, LONG*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetNodePointSetVisibility(int, LONG*, int*) { return S_OK; }
HRESULT CSceneGraph3::EnableTransparentXSection(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::SetVertexVisible(int, LONG, int*) { return S_OK; }
HRESULT CSceneGraph3::GetVertexVisibility(int, LONG*, int*) { return S_OK; }
// No string is allocated: a BSTR the caller set to null stays null, and there is nothing new to
// free.
HRESULT CSceneGraph3::GetPartName(int, BSTR*, int*) { return S_OK; }
// No reference is taken on the IUnknown, so the caller's count is unchanged.
HRESULT CSceneGraph3::ScanGraphicData(int, int, IUnknown*, int*) { return S_OK; }

// No note is ever hit: notes live in the markup layer now.
HRESULT CSceneGraph3::PickNote(float*, float*, double*, float, float, float, long* picked, int*, int*) {
  // The flag is cleared because a caller may test it to decide whether to use the note id; a stale
  // 1 would read as a hit. A null pointer is accepted.
  if (picked) *picked = 0;
  return S_OK;
}
