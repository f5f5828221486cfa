// The callbacks a workspace's host hands over with
// IWorkspace::SetQuayCallbacks: the component manager makes and drives one
// viewer component per worksheet, the importer manager finds the importer
// of a CAD file, the progress object shows what an importer reports. All
// derive from IUnknown; a UID is a worksheet's UniqueID text.
//
// What the workspace calls, in order:
// - opening a package with WorkspaceOpenFlagLoadComponents, per worksheet:
//   CreateComponent(type, uid), OpenDocument(uid, name, path), then for a
//   package watermark GetComponent(uid); after the first only
//   ActivateComponent(uid, "");
// - opening one file: CreateComponent and OpenDocument (or, into the
//   active document, GetActiveComponentUID, GetComponent, ImportDocument);
// - importing: GetImporter(path), then from inside the import SetLine and
//   UpdateProgress (UpdateProgressPct when the object answers
//   IWorkspaceProgress2), and per finished document CreateComponent,
//   UpdateComponent and, when the flags ask, ActivateComponent;
// - writing a package: SaveDocument(uid) once per worksheet when the
//   component manager answers IWorksheetComponentMgr2 (the host then writes
//   the document and its thumbnail "plv_<UID>.bmp"); without it the
//   workspace renders thumbnails through GetComponent.
// Callbacks come on the thread that called the workspace; they may call
// back into it.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "workspace/iworksheet.h"

struct IWorksheetComponentMgr : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType WorksheetType, BSTR compUID,
                                                    IDispatch** ppDispatch) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetComponent(BSTR compUID, IDispatch** ppv) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* compUID) = 0;
  // Not called by the workspace.
  virtual HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR compName, BSTR* compUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportDocument(BSTR compUID, BSTR bstrFilePath) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR compUID) = 0;
  // Not called by the workspace.
  virtual HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue,
                                                  VARIANT_BOOL* res) = 0;

 protected:
  ~IWorksheetComponentMgr() = default;
};
KS_DECLARE_IID(IWorksheetComponentMgr, "{FB5B0B14-84A8-462D-A4E2-E2D14576F6C7}");
inline constexpr IID IID_IWorksheetComponentMgr = ks::IidOf<IWorksheetComponentMgr>();

// Asked of the component manager by QueryInterface.
struct IWorksheetComponentMgr2 : IUnknown {
  // The host writes that document's file into the working folder.
  virtual HRESULT STDMETHODCALLTYPE SaveDocument(BSTR compUID) = 0;

 protected:
  ~IWorksheetComponentMgr2() = default;
};
KS_DECLARE_IID(IWorksheetComponentMgr2, "{6151C6D8-843C-4367-ABAD-84ABC6C39307}");
inline constexpr IID IID_IWorksheetComponentMgr2 = ks::IidOf<IWorksheetComponentMgr2>();

struct IWorkspaceImporterMgr : IUnknown {
  // The importer of the file: an IKS_Importer is driven by the workspace;
  // anything else (or null) leaves the import to the 3D viewer.
  virtual HRESULT STDMETHODCALLTYPE GetImporter(BSTR FileName, IUnknown** ppunkImporter) = 0;

 protected:
  ~IWorkspaceImporterMgr() = default;
};
KS_DECLARE_IID(IWorkspaceImporterMgr, "{B1229FCF-B468-4A2A-820E-8226752EF553}");
inline constexpr IID IID_IWorkspaceImporterMgr = ks::IidOf<IWorkspaceImporterMgr>();

struct IWorkspaceProgress : IUnknown {
  // Not called by the workspace.
  virtual HRESULT STDMETHODCALLTYPE SetTitle(BSTR bstrTitle) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLine(ULONG dwLineNum, BSTR bstrString, VARIANT_BOOL fCompactPath) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateProgress(ULONG dwCompleted, ULONG dwTotal) = 0;

 protected:
  ~IWorkspaceProgress() = default;
};
KS_DECLARE_IID(IWorkspaceProgress, "{7072F1F0-2091-4C92-9882-11451CC56C48}");
inline constexpr IID IID_IWorkspaceProgress = ks::IidOf<IWorkspaceProgress>();

struct IWorkspaceProgress2 : IWorkspaceProgress {
  virtual HRESULT STDMETHODCALLTYPE UpdateProgressPct(float percentCompleted) = 0;

 protected:
  ~IWorkspaceProgress2() = default;
};
KS_DECLARE_IID(IWorkspaceProgress2, "{7072F1F0-2091-4C92-9882-11451CC56C49}");
inline constexpr IID IID_IWorkspaceProgress2 = ks::IidOf<IWorkspaceProgress2>();
