// The SharePoint link's scripting interfaces.
//
// IKSSharePointOnyxExtensions sends one local file into a document library
// (UploadToSharePoint) or to the publishing server (UploadToPublisher),
// blocking, and tells its progress through IKSSharePointOnyxEvents:
//
//   ks::ComPtr<IKSSharePointOnyxExtensions> x;   // "Orvane.KSSharePointOnyxExtensions"
//   x->put_SharePointServer(ks::Bstr(u"sps:8080/sites/eng/"));   // stored "sps:8080/sites/eng"
//   VARIANT_BOOL ok{};
//   x->UploadToSharePoint(file, site, library, name, &ok);
//
// The site (IKSSharePointSite) finds, for a document's page address, its
// site, library and document; the multi-document component makes it, calls
// IKSSharePointSitePrivate::Init with the address and SetWorkspace with its
// workspace, then checks the document out and in, and writes the viewer's
// content back, through GetCurrentDocument (IKSSharePointDoc). The site
// tells what its documents did through _IKSSharePointSiteEvents.
//
// Failures never show as HRESULTs: a VARIANT_FALSE result, an error event
// and a text for GetLastError. All dual; dispids as listed.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

// What the library's and document's setters answer while no site is set.
#ifndef E_PENDING
#define E_PENDING static_cast<HRESULT>(0x8000000AL)
#endif

// The status of IKSSharePointOnyxEvents::UploadProgress.
enum ProgressStatus : int {
  StatusAuthenticate = 0,
  StatusUploadInit = 1,
  StatusUploadProgress = 2,
  StatusUploadFinish = 3,
  StatusUpdateSPS = 4,
  StatusPublishFile = 5,
  StatusErrorPublishServer = 6,
  StatusErrorInit = 7,
  StatusErrorData = 8,
  StatusErrorPublish = 9,
  StatusErrorUserCanceled = 10,
  StatusErrorDeleteFile = 11,
};

// Who holds a document (IKSSharePointDoc::CheckOutStatus).
enum CheckOutStatus : int {
  CheckOutNone = 1,
  CheckOutSelf = 2,
  CheckOutOther = 3,
};

struct IKSSharePointOnyxExtensions : IDispatch {
  // Both leave the output as it is.
  virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* pVal) = 0;                        // 1
  virtual HRESULT STDMETHODCALLTYPE get_Build(LONG* pVal) = 0;                          // 2
  // The server as stored (without a trailing "/"); its address gets
  // "http://" when it names no scheme.
  virtual HRESULT STDMETHODCALLTYPE get_SharePointServer(BSTR* pVal) = 0;               // 3
  virtual HRESULT STDMETHODCALLTYPE put_SharePointServer(BSTR newVal) = 0;              // 3
  // A server name sent with the publishing messages, never an address.
  virtual HRESULT STDMETHODCALLTYPE get_PublisherServer(BSTR* pVal) = 0;                // 4
  virtual HRESULT STDMETHODCALLTYPE put_PublisherServer(BSTR newVal) = 0;               // 4
  // VARIANT_FALSE, no request.
  virtual HRESULT STDMETHODCALLTYPE InitDocLibraryForPublishing(BSTR spSitepath, BSTR spDocLibrary,
                                                                VARIANT_BOOL* result) = 0;  // 101
  virtual HRESULT STDMETHODCALLTYPE UploadToSharePoint(BSTR localFilepath, BSTR spSitepath, BSTR spDocLibrary,
                                                       BSTR spDocName, VARIANT_BOOL* result) = 0;  // 102
  virtual HRESULT STDMETHODCALLTYPE UploadToPublisher(BSTR localFilepath, BSTR spSitepath, BSTR spDocLibrary,
                                                      BSTR spDocName, VARIANT_BOOL* result) = 0;  // 103
  // A null identifier.
  virtual HRESULT STDMETHODCALLTYPE CreateAssembly(BSTR* assemblyID) = 0;               // 104
  // VARIANT_FALSE, no request.
  virtual HRESULT STDMETHODCALLTYPE PublishAssemblyToSharePoint(BSTR assemblyID, BSTR spSitepath,
                                                                BSTR spDocLibrary, VARIANT_BOOL* result) = 0;  // 105
  virtual HRESULT STDMETHODCALLTYPE UploadFileToAssembly(BSTR localFilepath, BSTR assemblyID,
                                                         VARIANT_BOOL* result) = 0;  // 106
  // Ends the running upload at its next check (an event sink may call it):
  // StatusErrorUserCanceled, VARIANT_FALSE.
  virtual HRESULT STDMETHODCALLTYPE CancelUpload() = 0;                                 // 107

 protected:
  ~IKSSharePointOnyxExtensions() = default;
};
KS_DECLARE_IID(IKSSharePointOnyxExtensions, "{EF675C79-EF69-4F8D-812D-31A86CFCE97D}");
inline constexpr IID IID_IKSSharePointOnyxExtensions = ks::IidOf<IKSSharePointOnyxExtensions>();

// dispinterface: UploadProgress(ProgressStatus uploadStatus as VT_I4,
// short percentComplete as VT_I2), DISPID 1.
struct IKSSharePointOnyxEvents : IDispatch {
 protected:
  ~IKSSharePointOnyxEvents() = default;
};
KS_DECLARE_IID(IKSSharePointOnyxEvents, "{F872FA04-1375-4B64-8568-42F44D60BF96}");
inline constexpr IID DIID_IKSSharePointOnyxEvents = ks::IidOf<IKSSharePointOnyxEvents>();
inline constexpr DISPID kUploadProgressDispId = 1;

struct IKSSharePointSite : IDispatch {
  // The site's web address, as the Webs service named it.
  virtual HRESULT STDMETHODCALLTYPE get_ServerURL(BSTR* pVal) = 0;                      // 1
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* pVal) = 0;                           // 2
  // The site path with "\" for "/", its last element removed.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;                           // 3
  // Every failure's text since the site was made, appended.
  virtual HRESULT STDMETHODCALLTYPE GetLastError(BSTR* pVal) = 0;                       // 100
  virtual HRESULT STDMETHODCALLTYPE GetCurrentDocument(IDispatch** pVal) = 0;           // 110
  virtual HRESULT STDMETHODCALLTYPE GetCurrentLibrary(IDispatch** pVal) = 0;            // 111
  virtual HRESULT STDMETHODCALLTYPE SetCurrentDocument(BSTR documentName, VARIANT_BOOL* result) = 0;  // 120
  virtual HRESULT STDMETHODCALLTYPE SetCurrentLibrary(BSTR libraryName, VARIANT_BOOL* result) = 0;    // 121
  virtual HRESULT STDMETHODCALLTYPE get_Initialized(VARIANT_BOOL* pVal) = 0;            // 200

 protected:
  ~IKSSharePointSite() = default;
};
KS_DECLARE_IID(IKSSharePointSite, "{06514753-3D2D-4536-9B0D-CB1E81697A98}");
inline constexpr IID IID_IKSSharePointSite = ks::IidOf<IKSSharePointSite>();

struct IKSSharePointSitePrivate : IUnknown {
  // Finds the site, library and document of a page address.
  virtual HRESULT STDMETHODCALLTYPE Init(BSTR server_url, VARIANT_BOOL* result) = 0;
  // The workspace (IKSReaderWorkspace) whose package the document writes back.
  virtual HRESULT STDMETHODCALLTYPE SetWorkspace(IDispatch* reader) = 0;
  virtual HRESULT STDMETHODCALLTYPE Fire_OnCheckIn(VARIANT_BOOL res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Fire_OnCheckOut(VARIANT_BOOL res) = 0;
  virtual HRESULT STDMETHODCALLTYPE Fire_OnUpload(double percentValue) = 0;

 protected:
  ~IKSSharePointSitePrivate() = default;
};
KS_DECLARE_IID(IKSSharePointSitePrivate, "{778EBD11-12A0-4FC7-9F52-D1705001129B}");
inline constexpr IID IID_IKSSharePointSitePrivate = ks::IidOf<IKSSharePointSitePrivate>();

// dispinterface: OnCheckIn(VARIANT_BOOL res) 1, OnCheckOut(VARIANT_BOOL
// res) 2, OnUpload(double percentValue) 3.
struct _IKSSharePointSiteEvents : IDispatch {
 protected:
  ~_IKSSharePointSiteEvents() = default;
};
KS_DECLARE_IID(_IKSSharePointSiteEvents, "{954ED899-848F-4CE5-BF34-E39EADEF342F}");
inline constexpr IID DIID__IKSSharePointSiteEvents = ks::IidOf<_IKSSharePointSiteEvents>();
inline constexpr DISPID kOnCheckInDispId = 1;
inline constexpr DISPID kOnCheckOutDispId = 2;
inline constexpr DISPID kOnUploadDispId = 3;

struct IKSSharePointDocumentLibrary : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;                            // 1
  // A new document object of this library (null when it cannot be set up).
  virtual HRESULT STDMETHODCALLTYPE GetDocument(BSTR documentName, IDispatch** document) = 0;  // 100
  virtual HRESULT STDMETHODCALLTYPE GetSite(IDispatch** site) = 0;                       // 101

 protected:
  ~IKSSharePointDocumentLibrary() = default;
};
KS_DECLARE_IID(IKSSharePointDocumentLibrary, "{6D374D5E-AAB5-4A7A-93A9-EDA9577745F2}");
inline constexpr IID IID_IKSSharePointDocumentLibrary = ks::IidOf<IKSSharePointDocumentLibrary>();

// The setters answer E_PENDING while no site is set.
struct IKSSharePointDocumentLibraryPrivate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetSite(IDispatch* spSite) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWorkspace(IDispatch* reader) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR libName, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetID(BSTR libID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetID(BSTR* libID) = 0;

 protected:
  ~IKSSharePointDocumentLibraryPrivate() = default;
};
KS_DECLARE_IID(IKSSharePointDocumentLibraryPrivate, "{AEBE8A6D-1111-4EB4-A123-8483DA436765}");
inline constexpr IID IID_IKSSharePointDocumentLibraryPrivate = ks::IidOf<IKSSharePointDocumentLibraryPrivate>();

struct IKSSharePointDoc : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;                            // 1
  // The identifier of the library that holds the document.
  virtual HRESULT STDMETHODCALLTYPE get_DocumentLibrary(BSTR* pVal) = 0;                 // 2
  // CheckIn2(VARIANT_TRUE).
  virtual HRESULT STDMETHODCALLTYPE CheckIn(VARIANT_BOOL* result) = 0;                   // 103
  virtual HRESULT STDMETHODCALLTYPE CheckOut(VARIANT_BOOL* result) = 0;                  // 104
  // The last failure's text, then "No Error" until the next failure.
  virtual HRESULT STDMETHODCALLTYPE GetLastError(BSTR* pVal) = 0;                        // 105
  // Update2(VARIANT_TRUE).
  virtual HRESULT STDMETHODCALLTYPE Update(VARIANT_BOOL* result) = 0;                    // 106
  virtual HRESULT STDMETHODCALLTYPE IsCheckedOut(VARIANT_BOOL* result) = 0;              // 107
  virtual HRESULT STDMETHODCALLTYPE CheckOutUser(BSTR* pVal) = 0;                        // 108
  virtual HRESULT STDMETHODCALLTYPE get_CheckOutStatus(CheckOutStatus* pVal) = 0;        // 200
  // Writes the workspace's content back: saved to a temporary copy first
  // (VARIANT_TRUE) or its package as it stands on disk.
  virtual HRESULT STDMETHODCALLTYPE Update2(VARIANT_BOOL vbSave, VARIANT_BOOL* result) = 0;  // 201
  // Sends the package as it stands (VARIANT_TRUE), then checks it in.
  virtual HRESULT STDMETHODCALLTYPE CheckIn2(VARIANT_BOOL vbSave, VARIANT_BOOL* result) = 0;  // 300

 protected:
  ~IKSSharePointDoc() = default;
};
KS_DECLARE_IID(IKSSharePointDoc, "{CB403215-54C0-4886-BF68-8CBFB6B1B382}");
inline constexpr IID IID_IKSSharePointDoc = ks::IidOf<IKSSharePointDoc>();

struct IKSSharePointDocPrivate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetWorkspace(IDispatch* reader) = 0;
  // The library (IKSSharePointDocumentLibrary), whose site gives the server.
  virtual HRESULT STDMETHODCALLTYPE SetKSSPLibrary(IDispatch* spSite) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR docName, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetID(BSTR docLibID, VARIANT_BOOL* result) = 0;

 protected:
  ~IKSSharePointDocPrivate() = default;
};
KS_DECLARE_IID(IKSSharePointDocPrivate, "{49EB3C43-F6EF-4EFC-BC57-BADEEC18DB3B}");
inline constexpr IID IID_IKSSharePointDocPrivate = ks::IidOf<IKSSharePointDocPrivate>();

KS_DISPATCH_TABLE(
    IKSSharePointOnyxExtensions,
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_Version>(u"Version", 1),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_Version>(u"get_Version", 1),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_Build>(u"Build", 2),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_Build>(u"get_Build", 2),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_SharePointServer>(u"SharePointServer", 3),
    ks::DispPropPut<&IKSSharePointOnyxExtensions::put_SharePointServer>(u"SharePointServer", 3),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_SharePointServer>(u"get_SharePointServer", 3),
    ks::DispPropPut<&IKSSharePointOnyxExtensions::put_SharePointServer>(u"put_SharePointServer", 3),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_PublisherServer>(u"PublisherServer", 4),
    ks::DispPropPut<&IKSSharePointOnyxExtensions::put_PublisherServer>(u"PublisherServer", 4),
    ks::DispPropGet<&IKSSharePointOnyxExtensions::get_PublisherServer>(u"get_PublisherServer", 4),
    ks::DispPropPut<&IKSSharePointOnyxExtensions::put_PublisherServer>(u"put_PublisherServer", 4),
    ks::DispMethod<&IKSSharePointOnyxExtensions::InitDocLibraryForPublishing>(u"InitDocLibraryForPublishing", 101),
    ks::DispMethod<&IKSSharePointOnyxExtensions::UploadToSharePoint>(u"UploadToSharePoint", 102),
    ks::DispMethod<&IKSSharePointOnyxExtensions::UploadToPublisher>(u"UploadToPublisher", 103),
    ks::DispMethod<&IKSSharePointOnyxExtensions::CreateAssembly>(u"CreateAssembly", 104),
    ks::DispMethod<&IKSSharePointOnyxExtensions::PublishAssemblyToSharePoint>(u"PublishAssemblyToSharePoint", 105),
    ks::DispMethod<&IKSSharePointOnyxExtensions::UploadFileToAssembly>(u"UploadFileToAssembly", 106),
    ks::DispMethod<&IKSSharePointOnyxExtensions::CancelUpload>(u"CancelUpload", 107))

KS_DISPATCH_TABLE(IKSSharePointSite, ks::DispPropGet<&IKSSharePointSite::get_ServerURL>(u"ServerURL", 1),
                  ks::DispPropGet<&IKSSharePointSite::get_ServerURL>(u"get_ServerURL", 1),
                  ks::DispPropGet<&IKSSharePointSite::get_Path>(u"Path", 2),
                  ks::DispPropGet<&IKSSharePointSite::get_Path>(u"get_Path", 2),
                  ks::DispPropGet<&IKSSharePointSite::get_Name>(u"Name", 3),
                  ks::DispPropGet<&IKSSharePointSite::get_Name>(u"get_Name", 3),
                  ks::DispMethod<&IKSSharePointSite::GetLastError>(u"GetLastError", 100),
                  ks::DispMethod<&IKSSharePointSite::GetCurrentDocument>(u"GetCurrentDocument", 110),
                  ks::DispMethod<&IKSSharePointSite::GetCurrentLibrary>(u"GetCurrentLibrary", 111),
                  ks::DispMethod<&IKSSharePointSite::SetCurrentDocument>(u"SetCurrentDocument", 120),
                  ks::DispMethod<&IKSSharePointSite::SetCurrentLibrary>(u"SetCurrentLibrary", 121),
                  ks::DispPropGet<&IKSSharePointSite::get_Initialized>(u"Initialized", 200),
                  ks::DispPropGet<&IKSSharePointSite::get_Initialized>(u"get_Initialized", 200))

KS_DISPATCH_TABLE(IKSSharePointDocumentLibrary,
                  ks::DispPropGet<&IKSSharePointDocumentLibrary::get_Name>(u"Name", 1),
                  ks::DispPropGet<&IKSSharePointDocumentLibrary::get_Name>(u"get_Name", 1),
                  ks::DispMethod<&IKSSharePointDocumentLibrary::GetDocument>(u"GetDocument", 100),
                  ks::DispMethod<&IKSSharePointDocumentLibrary::GetSite>(u"GetSite", 101))

KS_DISPATCH_TABLE(IKSSharePointDoc, ks::DispPropGet<&IKSSharePointDoc::get_Name>(u"Name", 1),
                  ks::DispPropGet<&IKSSharePointDoc::get_Name>(u"get_Name", 1),
                  ks::DispPropGet<&IKSSharePointDoc::get_DocumentLibrary>(u"DocumentLibrary", 2),
                  ks::DispPropGet<&IKSSharePointDoc::get_DocumentLibrary>(u"get_DocumentLibrary", 2),
                  ks::DispMethod<&IKSSharePointDoc::CheckIn>(u"CheckIn", 103),
                  ks::DispMethod<&IKSSharePointDoc::CheckOut>(u"CheckOut", 104),
                  ks::DispMethod<&IKSSharePointDoc::GetLastError>(u"GetLastError", 105),
                  ks::DispMethod<&IKSSharePointDoc::Update>(u"Update", 106),
                  ks::DispMethod<&IKSSharePointDoc::IsCheckedOut>(u"IsCheckedOut", 107),
                  ks::DispMethod<&IKSSharePointDoc::CheckOutUser>(u"CheckOutUser", 108),
                  ks::DispPropGet<&IKSSharePointDoc::get_CheckOutStatus>(u"CheckOutStatus", 200),
                  ks::DispPropGet<&IKSSharePointDoc::get_CheckOutStatus>(u"get_CheckOutStatus", 200),
                  ks::DispMethod<&IKSSharePointDoc::Update2>(u"Update2", 201),
                  ks::DispMethod<&IKSSharePointDoc::CheckIn2>(u"CheckIn2", 300))
