// The ISceneGraph3 members kept for callers of older scenes. Doing nothing is
// what each of them is for: the work moved to other members (Draw2, DrawLOD2,
// WriteQWDM, the status files, the id-based projected area), and a caller
// that still calls one must find its outputs exactly as it left them.
#include "kernel/src/scene/scene_graph3.h"

HRESULT CSceneGraph3::GetProjectedSurfaceXY(BSTR, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::SetCamera(float*, float*, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::GetTransparency(BSTR, int, float*, int*) { return S_OK; }
HRESULT CSceneGraph3::Draw(BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawExplode(BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawSimple(BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawLOD(BSTR, float, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawLODExplode(BSTR, float, int*) { return S_OK; }
HRESULT CSceneGraph3::EnableDrawBoundBox(BSTR, VARIANT_BOOL, int*) { return S_OK; }
HRESULT CSceneGraph3::DrawClipPlane(VARIANT_BOOL, int*) { return S_OK; }
HRESULT CSceneGraph3::Save(BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::Load(BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::Import(BSTR, BSTR, int*) { return S_OK; }
HRESULT CSceneGraph3::SaveStatusXML(BSTR, int, VARIANT_BOOL*) { return S_OK; }
HRESULT CSceneGraph3::LoadStatusXML(BSTR, int*, VARIANT_BOOL*) { return S_OK; }
