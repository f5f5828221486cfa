// IWorkspace: the document set of one `.3D` package while it is open. Its
// documents ("worksheets") are kept unpacked in a private working folder
// with their catalogue "ks_catalog.xml"; the host is called back (see
// iworkspace_host.h) to make one viewer per worksheet.
//
//   ks::ComPtr<IWorkspace> ws;            // CLSID_Workspace (atelier3d_ids.h)
//   VARIANT_BOOL ok;
//   ws->Open(ks::Bstr(u"/data/plan.3D"), WorkspaceOpenFlagSilentMode, &ok);
//   if (!ok) { ks::ComPtr<IKSError> e; ws->get_LastError(e.Put()); ... }
//   ks::ComPtr<IWorksheets> sheets;
//   ws->GetWorksheets(sheets.Put());
//   ws->ChangeFileName(ks::Bstr(u"/data/copy.3D"), &ok);
//   ws->Finalize(&ok);                    // the working folder packed again
//
// Every member but the plain accessors names itself as the current
// operation ("Atelier3D::Workspace::Open"), clears LastError, and answers
// S_OK with a false or null result when it fails, the failure recorded in
// ErrorState and LastError (Code, Title from the module's message table,
// Description the operation) and as the thread's error info. Only bad
// pointers give E_INVALIDARG. Without a component manager the steps that
// need one fail with 0xC00C0064.
//
// Dual; dispatch ids as listed. _IWorkspaceEvents is the outgoing
// dispinterface (IConnectionPointContainer).
#pragma once

#include "platform/base/types.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "results/iks_error.h"
#include "workspace/iworksheets.h"
#include "workspace/iworkspace_host.h"

// Bits of Open's and OpenStorage's dwFlags.
enum WorkspaceOpenFlags : uint32_t {
  WorkspaceOpenFlagNone = 0,
  WorkspaceOpenFlagLoadComponents = 1,   // also have the host make and load a viewer per worksheet
  WorkspaceOpenFlagImportActive = 2,     // one file or import goes into the host's active document
  WorkspaceOpenFlagAppendDocuments = 4,  // keep the working folder and file name, add to the set
  WorkspaceOpenFlagSilentMode = 8,       // never a message box; a question counts as refused
};

struct IWorkspace : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_FileName(BSTR* pVal) = 0;           // 1
  virtual HRESULT STDMETHODCALLTYPE get_Empty(VARIANT_BOOL* pVal) = 0;      // 2
  virtual HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) = 0; // 3
  virtual HRESULT STDMETHODCALLTYPE get_LastError(IKSError** pVal) = 0;     // 4
  // VERSION3D of the working folder's "properties.xml"; 1003 without one.
  virtual HRESULT STDMETHODCALLTYPE get_Version(LONG* pVal) = 0;            // 5
  // An empty working folder; the document set is kept.
  virtual HRESULT STDMETHODCALLTYPE New(VARIANT_BOOL* result) = 0;          // 101
  virtual HRESULT STDMETHODCALLTYPE Create(BSTR FileName, VARIANT_BOOL* result) = 0;  // 102
  // A package, or one file (metafile, image, web content, a file an importer reads).
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR FileName, ULONG dwFlags, VARIANT_BOOL* result) = 0;  // 103
  // Drops the worksheets and removes the working folder.
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                            // 104
  // Writes the package FileName from the working folder; a failure keeps
  // the package that was there.
  virtual HRESULT STDMETHODCALLTYPE Finalize(VARIANT_BOOL* result) = 0;     // 105
  virtual HRESULT STDMETHODCALLTYPE GetWorksheets(IWorksheets** pVal) = 0;  // 106
  virtual HRESULT STDMETHODCALLTYPE SetWorksheets(IWorksheets* source, VARIANT_BOOL* result) = 0;  // 107
  virtual HRESULT STDMETHODCALLTYPE GetWorksheet(BSTR Item, IWorksheet** pVal) = 0;  // 108
  // The working folder, ending in a separator.
  virtual HRESULT STDMETHODCALLTYPE GetWorkingFolder(BSTR* path, VARIANT_BOOL* result) = 0;  // 109
  // The name must end in ".3D" (any case).
  virtual HRESULT STDMETHODCALLTYPE ChangeFileName(BSTR newFilename, VARIANT_BOOL* result) = 0;  // 110
  // The owner of the message boxes (a window handle as an integer).
  virtual HRESULT STDMETHODCALLTYPE SetParentHwnd(LONG_PTR hwnd) = 0;       // 111
  virtual HRESULT STDMETHODCALLTYPE GetTempWorksheets(IWorksheets** pVal) = 0;  // 112
  virtual HRESULT STDMETHODCALLTYPE GetTemporaryFolder(BSTR* pVal) = 0;     // 113
  // The root of the next working folder; a path that does not exist means
  // the system temporary folder.
  virtual HRESULT STDMETHODCALLTYPE SetTemporaryFolder(BSTR newVal) = 0;    // 114
  virtual HRESULT STDMETHODCALLTYPE SetQuayCallbacks(IWorksheetComponentMgr* componentManager,
                                                     IWorkspaceImporterMgr* importerManager,
                                                     IWorkspaceProgress* progress) = 0;  // 115
  // The catalogue of a package held in a structured storage (stream
  // "ks_catalog.xml"); the documents' files must already be in the working folder.
  virtual HRESULT STDMETHODCALLTYPE OpenStorage(IStorage* dot3DStorage, ULONG dwFlags, VARIANT_BOOL* res) = 0;  // 200
  // Runs the named exporter (or the one for the output's extension) over
  // the 3D worksheets; true when the exporter took the file and every
  // scene export answered true. No error is recorded.
  virtual HRESULT STDMETHODCALLTYPE Export(BSTR exporterName, BSTR outputFileName, VARIANT_BOOL* result) = 0;  // 400

 protected:
  ~IWorkspace() = default;
};
KS_DECLARE_IID(IWorkspace, "{14D4489F-F25E-4535-9B3B-4EA35182303A}");
inline constexpr IID IID_IWorkspace = ks::IidOf<IWorkspace>();

// The workspace's events (dispinterface), fired through IDispatch::Invoke
// with positional arguments: ReadFileProgress(short) 1, WriteFileProgress
// 2 (never fired), WorksheetAdded(uid) 3, WorksheetNew(uid) 4,
// WorksheetRemoved(uid) 5, WorksheetRenamed(uid, newName) 6,
// WorksheetMoved 7 (never fired). The first failing sink ends a firing.
struct _IWorkspaceEvents : IDispatch {};
KS_DECLARE_IID(_IWorkspaceEvents, "{97640565-17E3-49D1-AB54-7A3F15556428}");
inline constexpr IID DIID__IWorkspaceEvents = ks::IidOf<_IWorkspaceEvents>();

enum WorkspaceEventId : DISPID {
  kWorkspaceEventReadFileProgress = 1,
  kWorkspaceEventWriteFileProgress = 2,
  kWorkspaceEventWorksheetAdded = 3,
  kWorkspaceEventWorksheetNew = 4,
  kWorkspaceEventWorksheetRemoved = 5,
  kWorkspaceEventWorksheetRenamed = 6,
  kWorkspaceEventWorksheetMoved = 7,
};

KS_DISPATCH_TABLE(IWorkspace, ks::DispPropGet<&IWorkspace::get_FileName>(u"FileName", 1),
                  ks::DispPropGet<&IWorkspace::get_Empty>(u"Empty", 2),
                  ks::DispPropGet<&IWorkspace::get_ErrorState>(u"ErrorState", 3),
                  ks::DispPropGet<&IWorkspace::get_LastError>(u"LastError", 4),
                  ks::DispPropGet<&IWorkspace::get_Version>(u"Version", 5),
                  ks::DispMethod<&IWorkspace::New>(u"New", 101),
                  ks::DispMethod<&IWorkspace::Create>(u"Create", 102),
                  ks::DispMethod<&IWorkspace::Open>(u"Open", 103),
                  ks::DispMethod<&IWorkspace::Close>(u"Close", 104),
                  ks::DispMethod<&IWorkspace::Finalize>(u"Finalize", 105),
                  ks::DispMethod<&IWorkspace::GetWorksheets>(u"GetWorksheets", 106),
                  ks::DispMethod<&IWorkspace::SetWorksheets>(u"SetWorksheets", 107),
                  ks::DispMethod<&IWorkspace::GetWorksheet>(u"GetWorksheet", 108),
                  ks::DispMethod<&IWorkspace::GetWorkingFolder>(u"GetWorkingFolder", 109),
                  ks::DispMethod<&IWorkspace::ChangeFileName>(u"ChangeFileName", 110),
                  ks::DispMethod<&IWorkspace::SetParentHwnd>(u"SetParentHwnd", 111),
                  ks::DispMethod<&IWorkspace::GetTempWorksheets>(u"GetTempWorksheets", 112),
                  ks::DispMethod<&IWorkspace::GetTemporaryFolder>(u"GetTemporaryFolder", 113),
                  ks::DispMethod<&IWorkspace::SetTemporaryFolder>(u"SetTemporaryFolder", 114),
                  ks::DispMethod<&IWorkspace::SetQuayCallbacks>(u"SetQuayCallbacks", 115),
                  ks::DispMethod<&IWorkspace::OpenStorage>(u"OpenStorage", 200),
                  ks::DispMethod<&IWorkspace::Export>(u"Export", 400));

KS_DISPATCH_TABLE(IWorksheets, ks::DispPropGet<&IWorksheets::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
                  ks::DispPropGet<&IWorksheets::get_Item>(u"Item", DISPID_VALUE),
                  ks::DispPropGet<&IWorksheets::get_Count>(u"Count", 3),
                  ks::DispMethod<&IWorksheets::New>(u"New", 101),
                  ks::DispMethod<&IWorksheets::Add>(u"Add", 102),
                  ks::DispMethod<&IWorksheets::Remove>(u"Remove", 103),
                  ks::DispMethod<&IWorksheets::Clear>(u"Clear", 104),
                  ks::DispMethod<&IWorksheets::Find>(u"Find", 105),
                  ks::DispMethod<&IWorksheets::CopyFromWorkspace>(u"CopyFromWorkspace", 106),
                  ks::DispMethod<&IWorksheets::CopyFromWorksheets>(u"CopyFromWorksheets", 107),
                  ks::DispMethod<&IWorksheets::GetWorkspace>(u"GetWorkspace", 110),
                  ks::DispMethod<&IWorksheets::EnableEvents>(u"EnableEvents", 111));
