// QVMParser: the Quillon importer class. It answers the legacy importer
// interfaces and reads native QVM/QWD files and storage streams into the
// host's scene graph through QVMReader.
//
// A host prepares it (SetPointTolerance, GetVersion, SetPtr2SG, SetQuietMode)
// and then calls Import or ImportFromStorage; both do nothing before
// SetPtr2SG. They return S_OK and report in errCode (QVMReader::ErrorCode);
// on a non-zero errCode the calling thread's error object (GetErrorInfo)
// describes what failed and where.
#pragma once

#include "import/ipanoptic_import.h"
#include "import/quillon/src/qvm_reader.h"
#include "platform/com/comobject.h"
#include "platform/com/errorinfo.h"

class QVMParser : public ks::ComObject<QVMParser, IPanopticImport, IPanopticExtImport, IPanopticStorageImport,
                                       ks::SupportErrorInfo<IPanopticImport, IPanopticStorageImport>> {
 public:
  static constexpr int kVersion = 6;
  static constexpr int kImporterId = 25;
  // Longest stream name passed on; longer ones are cut.
  static constexpr size_t kMaxStreamName = 260;

  // IPanopticImport
  HRESULT STDMETHODCALLTYPE Import(BSTR fileName, int* rootNode, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPointTolerance(float ptol, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPrecisionFactor(float factor, int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetVersion(int* version, int* errCode) override;
  HRESULT STDMETHODCALLTYPE Setup(int* errCode) override;
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* desc, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetQuietMode(LONG status, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetLogDir(BSTR logDir, int* errCode) override;
  HRESULT STDMETHODCALLTYPE SetPtr2SG(IUnknown* pSG, int* errCode) override;
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR fileName, int* errCode) override;

  // IPanopticExtImport
  HRESULT STDMETHODCALLTYPE GetBuildNumber(int* build) override;
  HRESULT STDMETHODCALLTYPE GetID(int* impID) override;

  // IPanopticStorageImport
  HRESULT STDMETHODCALLTYPE ImportFromStorage(IStorage* storage, BSTR streamName, int fatherNode, int* rootNode,
                                              int* errCode) override;

  LONG quietStatus() const { return quietStatus_; }

 private:
  // The shared body of Import and ImportFromStorage.
  HRESULT Read(IStorage* storage, const ks::wstring& name, int fatherNode, int* rootNode, int* errCode);

  QVMReader reader_;
  LONG quietStatus_ = 0;
};
