// ISceneGraph3: writing native QVM files, read streams and the import protocol.
#include "kernel/scene_graph3.h"

HRESULT CSceneGraph3::WriteQWDM(BSTR /*filename*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::OpenVantreStream(BSTR /*filename*/, Vantre_StreamFlag /*flag*/, IVantreStream** /*stream*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::OpenVantreStreamFromStorage(IStorage* /*stg*/, BSTR /*filename*/, Vantre_StreamFlag /*flag*/, IVantreStream** /*stream*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::SetQVMImportVer(int /*ver*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ReadQWDAssyEntityInfo(BSTR /*entityId*/, unsigned char** /*memStream*/, BSTR* /*newNodeGuid*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ReadQWDAssyEntityInfo2(BSTR /*entityId*/, IVantreStream* /*stream*/, BSTR* /*newNodeGuid*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ImportTriNormals(unsigned char** /*dataStream*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ImportTriNormals2(IVantreStream* /*stream*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ImportQVMPartElements(BSTR /*partInstanceID*/, int /*partID*/, unsigned char** /*dataStream*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::ImportQVMPartElements2(BSTR /*partInstanceID*/, int /*partID*/, IVantreStream* /*stream*/, int* /*errCode*/) { return E_NOTIMPL; }
HRESULT CSceneGraph3::EndQVMImport() { return E_NOTIMPL; }
