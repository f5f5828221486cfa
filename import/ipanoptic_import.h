// The interfaces of a first-generation importer: an in-process object that
// writes a model straight into the host's scene graph.
//
//   IPanopticImport        the importer: settings, probe and file import
//   IPanopticImport2       a parented import (the model goes under a given node)
//   IPanopticExtImport     its build number and importer kind
//   IPanopticStorageImport import of one stream of a structured storage
//
// Every member returns an HRESULT and reports its own outcome in errCode.
// Import and ImportFromStorage: 0 imported, any other value is the
// importer's error number. CheckFile: the caller presets 1 and accepts the
// file only when it is still 1. The other members set 1 when they did their
// work and may leave it untouched otherwise.
//
//   ks::ComPtr<IPanopticImport> imp;   // created by CLSID
//   int err = 0, root = 0, version = 0;
//   imp->GetVersion(&version, &err);
//   if (version > 5) imp->SetPtr2SG(sceneGraph, &err);
//   imp->Import(ks::Bstr(u"/data/model.qvm"), &root, &err);   // err 0: imported
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"

struct IPanopticImport : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR fileName, int* rootNode, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPointTolerance(float ptol, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrecisionFactor(float factor, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVersion(int* version, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Setup(int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* desc, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetQuietMode(LONG status, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLogDir(BSTR logDir, int* errCode) = 0;
  // pSG: the host's scene graph; the importer keeps the interface it needs.
  virtual HRESULT STDMETHODCALLTYPE SetPtr2SG(IUnknown* pSG, int* errCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckFile(BSTR fileName, int* errCode) = 0;

 protected:
  ~IPanopticImport() = default;
};
KS_DECLARE_IID(IPanopticImport, "{1C16A7BF-2906-11D2-8D30-10BA1D000000}");
inline constexpr IID IID_IPanopticImport = ks::IidOf<IPanopticImport>();

// Declared with the one member hosts call (its first slot); no importer of
// the suite implements it, hosts recognise it by IID.
struct IPanopticImport2 : IUnknown {
  // parentNode: the internal id of the node the model goes under.
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR fileName, int parentNode, int* rootNode, int* errCode) = 0;

 protected:
  ~IPanopticImport2() = default;
};
KS_DECLARE_IID(IPanopticImport2, "{7E1041E8-88BA-4075-BAD8-6BFA7CB6BFCD}");
inline constexpr IID IID_IPanopticImport2 = ks::IidOf<IPanopticImport2>();

struct IPanopticExtImport : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetBuildNumber(int* build) = 0;
  // The number that names the importer kind across the suite.
  virtual HRESULT STDMETHODCALLTYPE GetID(int* impID) = 0;

 protected:
  ~IPanopticExtImport() = default;
};
KS_DECLARE_IID(IPanopticExtImport, "{0063931F-9E6B-4851-BBA2-AE7F43522073}");
inline constexpr IID IID_IPanopticExtImport = ks::IidOf<IPanopticExtImport>();

struct IPanopticStorageImport : IUnknown {
  // fatherNode: the internal id of the node to import under (-1: a new
  // assembly named after the stream, 0: the scene root).
  virtual HRESULT STDMETHODCALLTYPE ImportFromStorage(IStorage* storage, BSTR streamName, int fatherNode, int* rootNode,
                                                      int* errCode) = 0;

 protected:
  ~IPanopticStorageImport() = default;
};
KS_DECLARE_IID(IPanopticStorageImport, "{A764928A-0D29-4B97-8D54-AFE3BECD20AA}");
inline constexpr IID IID_IPanopticStorageImport = ks::IidOf<IPanopticStorageImport>();
