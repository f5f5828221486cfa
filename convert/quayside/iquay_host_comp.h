// IQuayHostComp: the headless conversion host. It turns a CAD file into a
// `.3D` document through the workspace, with the suite's viewer controls
// working unseen in a hidden window of the calling thread.
//
//   ks::ComPtr<IQuayHostComp> host;                       // CLSID_QuayHostComp
//   VARIANT_BOOL ok = VARIANT_FALSE;
//   host->put_TempFolder(ks::Bstr(u"/tmp/work"));
//   host->Create(ks::Bstr(u"/out/part.3D"), &ok);          // or Open an existing one
//   host->ComputeRapidelInfo(&ok);                         // levels of detail on save
//   host->Export(ks::Bstr(u"STL"), ks::Bstr(u"/out/part.3D.STL"), &ok);
//   host->Import(ks::Bstr(u"/in/part.ksdemo"), &ok);       // imported, then the package written
//   if (!ok) { ks::ComPtr<IKSError> e; host->get_LastError(e.Put()); ... }
//
// Every member runs on the caller's thread, which must be a single-threaded
// apartment; one host serves one thread. Members answer success as the
// VARIANT_BOOL; a failure is kept in ErrorState and LastError (Code, Title
// from the host's message table, Description the member's name,
// "Quayside::QuayHostComp::Import"). Unreadable text arguments and
// unwritable results give E_INVALIDARG; Import and Export before Open or
// Create give 0xC00D0067.
//
// Dual; dispatch ids as listed.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"
#include "results/iks_error.h"

struct IQuayHostComp : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_FileName(BSTR* pVal) = 0;             // 1
  virtual HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) = 0;   // 2
  virtual HRESULT STDMETHODCALLTYPE get_LastError(IKSError** pVal) = 0;       // 3
  virtual HRESULT STDMETHODCALLTYPE get_TempFolder(BSTR* pVal) = 0;           // 4
  // A folder that does not exist clears it.
  virtual HRESULT STDMETHODCALLTYPE put_TempFolder(BSTR newVal) = 0;          // 4
  virtual HRESULT STDMETHODCALLTYPE get_ImporterCLSID(BSTR* pVal) = 0;        // 5
  // Empty: the import manager chooses the importer of each file.
  virtual HRESULT STDMETHODCALLTYPE put_ImporterCLSID(BSTR newVal) = 0;       // 5
  // The working folder of the open document (empty when none).
  virtual HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR* pVal) = 0;        // 6
  virtual HRESULT STDMETHODCALLTYPE Start(BSTR clientClsid, BSTR text, VARIANT_BOOL* result) = 0;  // 101
  // An existing `.3D` document; its documents get viewers at once.
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR path, VARIANT_BOOL* result) = 0;    // 102
  // A new, empty `.3D` document at the path.
  virtual HRESULT STDMETHODCALLTYPE Create(BSTR path, VARIANT_BOOL* result) = 0;  // 103
  // Imports the file into the open document, then writes the package.
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR path, VARIANT_BOOL* result) = 0;  // 104
  // 3D documents made from now on get levels of detail when saved.
  virtual HRESULT STDMETHODCALLTYPE ComputeRapidelInfo(VARIANT_BOOL* result) = 0;  // 105
  // The package is written by Import: answers true.
  virtual HRESULT STDMETHODCALLTYPE Save(VARIANT_BOOL* result) = 0;           // 106
  // Closes the open document.
  virtual HRESULT STDMETHODCALLTYPE Abort() = 0;                              // 107
  // Documents made from now on carry a note with this text when saved.
  virtual HRESULT STDMETHODCALLTYPE AddMarkupToAllDocuments(BSTR text, VARIANT_BOOL* result) = 0;  // 108
  // Asks for an export, run once while the next package is written.
  virtual HRESULT STDMETHODCALLTYPE Export(BSTR exporterName, BSTR outputFileName, VARIANT_BOOL* result) = 0;  // 111

 protected:
  ~IQuayHostComp() = default;
};
KS_DECLARE_IID(IQuayHostComp, "{BAE77E3D-0FA4-4CBE-980D-06E728592A3A}");
inline constexpr IID IID_IQuayHostComp = ks::IidOf<IQuayHostComp>();

KS_DISPATCH_TABLE(IQuayHostComp, ks::DispPropGet<&IQuayHostComp::get_FileName>(u"FileName", 1),
                  ks::DispPropGet<&IQuayHostComp::get_ErrorState>(u"ErrorState", 2),
                  ks::DispPropGet<&IQuayHostComp::get_LastError>(u"LastError", 3),
                  ks::DispPropGet<&IQuayHostComp::get_TempFolder>(u"TempFolder", 4),
                  ks::DispPropPut<&IQuayHostComp::put_TempFolder>(u"TempFolder", 4),
                  ks::DispPropGet<&IQuayHostComp::get_ImporterCLSID>(u"ImporterCLSID", 5),
                  ks::DispPropPut<&IQuayHostComp::put_ImporterCLSID>(u"ImporterCLSID", 5),
                  ks::DispPropGet<&IQuayHostComp::get_WorkingFolder>(u"WorkingFolder", 6),
                  ks::DispMethod<&IQuayHostComp::Start>(u"Start", 101),
                  ks::DispMethod<&IQuayHostComp::Open>(u"Open", 102),
                  ks::DispMethod<&IQuayHostComp::Create>(u"Create", 103),
                  ks::DispMethod<&IQuayHostComp::Import>(u"Import", 104),
                  ks::DispMethod<&IQuayHostComp::ComputeRapidelInfo>(u"ComputeRapidelInfo", 105),
                  ks::DispMethod<&IQuayHostComp::Save>(u"Save", 106),
                  ks::DispMethod<&IQuayHostComp::Abort>(u"Abort", 107),
                  ks::DispMethod<&IQuayHostComp::AddMarkupToAllDocuments>(u"AddMarkupToAllDocuments", 108),
                  ks::DispMethod<&IQuayHostComp::Export>(u"Export", 111));
