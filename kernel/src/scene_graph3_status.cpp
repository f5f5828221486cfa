// ISceneGraph3: captured and binary scene statuses.
#include "kernel/scene_graph3.h"

HRESULT CSceneGraph3::CaptureStatus(BSTR /*nodeID*/, int* /*StatusId*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ApplyStatus(int /*StatusId*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ApplyInterpolatedStatus(int /*InitialStatus*/, int /*FinalStatus*/, float /*t*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::DeleteStatus(int /*StatusId*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::SaveStatusOnFile(BSTR /*filename*/, int /*StatusId*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::LoadStatusFromFile(BSTR /*filename*/, int* /*StatusId*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::LoadStatusFromStorage(IStorage* /*storage*/, BSTR /*filename*/, int* /*StatusId*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::SaveStatusBinary(BSTR /*filename*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::LoadStatusBinary(BSTR /*filename*/, VARIANT_BOOL* /*result*/) { return E_NOTIMPL; }
