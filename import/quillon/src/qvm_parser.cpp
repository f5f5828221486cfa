/*
 * Adapts the COM importer interfaces to one QVMReader. SetPtr2SG gives the reader its scene graph,
 * and both import calls then pass through Read, which runs the whole read before it returns. The
 * tolerance, precision, setup and log folder calls accept their arguments and change nothing.
 */
#include "import/quillon/src/qvm_parser.h"

HRESULT QVMParser::Import(BSTR fileName, int* rootNode, int* errCode) {
  // The null storage makes the reader open fileName as a file, and father 0 puts the model
  // directly under the scene root.
  return Read(nullptr, ks::wstring(ks::BstrView(fileName)), 0, rootNode, errCode);
}

HRESULT QVMParser::SetPointTolerance(float, int*) { return S_OK; }

HRESULT QVMParser::SetPrecisionFactor(float, int*) { return S_OK; }

HRESULT QVMParser::GetVersion(int* version, int* errCode) {
  if (!version || !errCode) return E_POINTER;
  *version = kVersion;
  *errCode = 1;
  return S_OK;
}

HRESULT QVMParser::Setup(int*) { return S_OK; }

HRESULT QVMParser::GetDescription(BSTR* desc, int* errCode) {
  if (!desc || !errCode) return E_POINTER;
  *desc = SysAllocString(u"QVM Files");
  *errCode = 1;
  return *desc ? S_OK : E_OUTOFMEMORY;
}

HRESULT QVMParser::SetQuietMode(LONG status, int* errCode) {
  if (!errCode) return E_POINTER;
  quietStatus_ = status;
  *errCode = 1;
  return S_OK;
}

HRESULT QVMParser::SetLogDir(BSTR, int*) { return S_OK; }

HRESULT QVMParser::SetPtr2SG(IUnknown* pSG, int*) {
  if (!pSG) return E_POINTER;
  ks::ComPtr<ISceneGraph3> sceneGraph;
  // A scene without ISceneGraph3 returns the query's error and leaves any earlier scene graph in
  // the reader.
  const HRESULT hr = pSG->QueryInterface(IID_ISceneGraph3, sceneGraph.PutVoid());
  if (SUCCEEDED(hr)) reader_.SetSceneGraph(std::move(sceneGraph));
  return hr;
}

// Every file is accepted here; the reader rejects what is not QVM or QWD.
HRESULT QVMParser::CheckFile(BSTR, int* errCode) {
  if (!errCode) return E_POINTER;
  *errCode = 1;
  return S_OK;
}

// The module carries no version resource on this platform.
HRESULT QVMParser::GetBuildNumber(int* build) {
  if (!build) return E_POINTER;
  *build = 0;
  return S_OK;
}

HRESULT QVMParser::GetID(int* impID) {
  if (!impID) return E_POINTER;
  *impID = kImporterId;
  return S_OK;
}

HRESULT QVMParser::ImportFromStorage(IStorage* storage, BSTR streamName, int fatherNode, int* rootNode, int* errCode) {
  return Read(storage, ks::wstring(ks::BstrView(streamName).substr(0, kMaxStreamName)), fatherNode, rootNode,
              errCode);
}

HRESULT QVMParser::Read(IStorage* storage, const ks::wstring& name, int fatherNode, int* rootNode, int* errCode) {
  if (!rootNode || !errCode) return E_POINTER;
  // On this path rootNode and errCode keep whatever the caller put in them.
  if (!reader_.hasSceneGraph()) return S_OK;
  reader_.ReadStream(storage, name.c_str(), fatherNode, rootNode, errCode);
  // A failed read also ends here, so the HRESULT does not tell it from a good one.
  return S_OK;
}
