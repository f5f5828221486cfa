// The reader control KestraneProAx ("Kestrane3.KestraneProAx"): the whole
// viewer inside another program's window. IKSReader is its default
// interface and _IKSReaderEvents its events; IKSReaderOle and
// IKSReaderPlugin are what its partners implement (the OLE server's
// embedded object and an Office add-in's plug-in). The workspace and
// document interfaces it hands out are those of iks_reader_workspace.h.
//
//   ks::ComPtr<IKSReader> reader;                 // CoCreateInstance(CLSID_KestraneProAx, ...)
//   reader->put_src(ks::Bstr(u"/data/pump.3d").Get());
//   VARIANT_BOOL moved = VARIANT_FALSE;
//   reader->NextDocument(&moved);                 // forwarded to the hosted documents
//
// IKSReader is dual; dispids as listed. A property's getter comes before
// its setter unless the comment says otherwise. Members marked reserved
// answer S_OK and do nothing. Window handles travel as 32-bit integers.
#pragma once

#include "app/iks_reader_workspace.h"
#include "platform/base/types.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_object.h"
#include "platform/com/storage.h"

// The kind of item an item event names.
enum ItemType : int {
  ksUnknownItemType = 0,
  ksOrbisPartType = 1,
  ksOrbisMarkupType = 2,
  ksOrbisReferenceFrameType = 3,
  ksPloverDrawingType = 4,
  ksPloverMarkupType = 5,
  ksPloverLayerType = 6,
  ksOrbisFrameType = 7,
  ksOrbisViewportType = 8,
  ksPloverPointType = 9,
};

struct IKSReaderOle;

// The stock background colour's dispid.
inline constexpr DISPID kDispidBackColor = -501;

struct IKSReader : IDispatch {
  // The stock background colour: the setter comes first.
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) = 0;                      // -501
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) = 0;                     // -501
  // The document source; a write opens it once the hosted application is ready.
  virtual HRESULT STDMETHODCALLTYPE get_src(BSTR* source) = 0;                                // 1000
  virtual HRESULT STDMETHODCALLTYPE put_src(BSTR source) = 0;                                 // 1000
  virtual HRESULT STDMETHODCALLTYPE get_ClientCLSID(BSTR* clsid) = 0;                         // 1001, reserved
  virtual HRESULT STDMETHODCALLTYPE put_ClientCLSID(BSTR clsid) = 0;                          // 1001, reserved
  virtual HRESULT STDMETHODCALLTYPE get_OEMCode(BSTR* code) = 0;                              // 1002, reserved
  virtual HRESULT STDMETHODCALLTYPE put_OEMCode(BSTR code) = 0;                               // 1002, reserved
  virtual HRESULT STDMETHODCALLTYPE get_ShowToolbars(VARIANT_BOOL* show) = 0;                 // 1003, reserved
  virtual HRESULT STDMETHODCALLTYPE put_ShowToolbars(VARIANT_BOOL show) = 0;                  // 1003, reserved
  virtual HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) = 0;        // 1004
  virtual HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* failed) = 0;                 // 1005, reserved
  virtual HRESULT STDMETHODCALLTYPE get_LastError(IDispatch** error) = 0;                     // 1006, reserved
  virtual HRESULT STDMETHODCALLTYPE get_ActiveDocument(IKSReaderDocument** document) = 0;     // 1007
  // Kept and persisted; the setter comes first.
  virtual HRESULT STDMETHODCALLTYPE put_StartupDocument(BSTR document) = 0;                   // 1009
  virtual HRESULT STDMETHODCALLTYPE get_StartupDocument(BSTR* document) = 0;                  // 1009
  virtual HRESULT STDMETHODCALLTYPE put_Style(BSTR style) = 0;                                // 1008, reserved
  virtual HRESULT STDMETHODCALLTYPE get_Style(BSTR* style) = 0;                               // 1008, reserved
  // The user interface's language; a write is reserved.
  virtual HRESULT STDMETHODCALLTYPE put_LanguageID(LONG language) = 0;                        // 1010
  virtual HRESULT STDMETHODCALLTYPE get_LanguageID(LONG* language) = 0;                       // 1010
  virtual HRESULT STDMETHODCALLTYPE Start(BSTR clientClsid, BSTR oemCode, VARIANT_BOOL* result) = 0;  // 100, reserved
  virtual HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) = 0;                  // 101
  virtual HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) = 0;                   // 102
  virtual HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) = 0;                   // 103
  virtual HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) = 0;                   // 104
  virtual HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) = 0;  // 106
  virtual HRESULT STDMETHODCALLTYPE GetDocument(VARIANT document, IKSReaderDocument** found) = 0;  // 105
  virtual HRESULT STDMETHODCALLTYPE PrintOut(VARIANT from, VARIANT to, VARIANT fast, VARIANT dpi,
                                             VARIANT_BOOL* result) = 0;                       // 107, reserved
  virtual HRESULT STDMETHODCALLTYPE Exec(BSTR command, ULONG options, VARIANT in, VARIANT* out) = 0;  // 108, reserved
  // The document in the system's browser.
  virtual HRESULT STDMETHODCALLTYPE NewWindow(ULONG options, VARIANT_BOOL* result) = 0;       // 109
  virtual HRESULT STDMETHODCALLTYPE RefreshViewer(ULONG delay) = 0;                           // 110, reserved
  virtual HRESULT STDMETHODCALLTYPE GetSharePointSite(IDispatch** site) = 0;                  // 111, reserved
  virtual HRESULT STDMETHODCALLTYPE OpenFileFromStorage(IStorage* storage, VARIANT_BOOL* result) = 0;  // 113
  // Kept and handed to the hosted application.
  virtual HRESULT STDMETHODCALLTYPE PutOfficeApplication(IDispatch* application) = 0;         // 115
  virtual HRESULT STDMETHODCALLTYPE OpenEmbedded(IUnknown* embedded, IOleClientSite* site, RECT* position) = 0;  // 116
  // The hosted application's title.
  virtual HRESULT STDMETHODCALLTYPE GetApplicationTitle(BSTR* title) = 0;                     // 117
  // Ends the hosted application.
  virtual HRESULT STDMETHODCALLTYPE QuitApplication() = 0;                                    // 118

 protected:
  ~IKSReader() = default;
};
KS_DECLARE_IID(IKSReader, "{B5805FAB-FDB6-425C-9076-260430E189F6}");
inline constexpr IID IID_IKSReader = ks::IidOf<IKSReader>();

// The events' interface (a dispatch interface: sinks implement IDispatch).
// The control raises ControlInitialized, ControlUnloaded, UpdateTitle and
// UpdateKestraneOfficeDlg; the others are declared for its partners.
inline constexpr IID DIID__IKSReaderEvents = ks::GuidLiteral("{B5805FAB-FDB6-425C-9076-260430E189E1}");

enum KSReaderEventDispid : DISPID {
  ksReaderControlInitialized = 101,
  ksReaderControlUnloaded = 102,
  ksReaderError = 103,                     // long code, BSTR messageText
  ksReaderWarning = 104,                   // long code, BSTR messageText
  ksReaderMessage = 105,                   // long code, BSTR messageText
  ksReaderWorkspaceOpen = 106,
  ksReaderWorkspaceBeforeClose = 107,
  ksReaderDocumentActivate = 108,          // BSTR documentID
  ksReaderDocumentDeactivate = 109,        // BSTR documentID
  ksReaderDocumentAdd = 110,               // BSTR documentID
  ksReaderDocumentRemove = 111,            // BSTR documentID
  ksReaderDocumentRename = 112,            // BSTR documentID, BSTR newName
  ksReaderDocumentReorder = 113,           // BSTR documentID, long newIndex
  ksReaderDocumentReadProgress = 114,      // short percentComplete
  ksReaderDocumentWriteProgress = 115,     // short percentComplete
  ksReaderMarkupComplete = 116,            // BSTR markupID
  ksReaderMouseAction = 117,               // BSTR action, BSTR itemID
  ksReaderRClickAction = 118,              // BSTR action, BSTR itemID
  ksReaderDocumentBeforeNavigate = 119,    // BSTR documentID, BSTR url, VARIANT_BOOL* cancel
  ksReaderDocumentNavigate = 120,          // BSTR url
  ksReaderItemAdd = 121,                   // ItemType item, BSTR itemID
  ksReaderItemDelete = 122,                // the same
  ksReaderItemChange = 123,
  ksReaderDocumentControlInitialized = 124,  // BSTR documentID
  ksReaderDocumentLoaded = 125,            // BSTR documentID
  ksReaderItemPick = 126,                  // ItemType item, BSTR itemID
  ksReaderItemSelect = 127,
  ksReaderItemActivate = 128,
  ksReaderWorkspaceBeforeSave = 129,       // BSTR pathName, BSTR* newPathName
  ksReaderWorkspaceSave = 130,             // BSTR pathName
  ksReaderDocumentNew = 131,               // BSTR documentID
  ksReaderWorkspaceCheckedIn = 132,        // VARIANT_BOOL result
  ksReaderWorkspaceCheckedOut = 133,       // VARIANT_BOOL result
  ksReaderWorkspaceUploadProgress = 134,   // double percValue
  ksReaderWorkspaceCustomCheckin = 135,
  ksReaderUpdateTitle = 136,
  ksReaderUpdateKestraneOfficeDlg = 137,
};

// The OLE server's embedded object, which the control shows.
struct IKSReaderOle : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) = 0;           // 1004
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) = 0;                         // -501
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) = 0;                        // -501
  virtual HRESULT STDMETHODCALLTYPE EmbedFromFile(BSTR filePath, VARIANT_BOOL deleteOnClose,
                                                  VARIANT_BOOL* result) = 0;                      // 100
  virtual HRESULT STDMETHODCALLTYPE OpenedInWindow(LONG window) = 0;                             // 101
  virtual HRESULT STDMETHODCALLTYPE GetSizeHimetric(SIZE* size) = 0;                             // 102
  virtual HRESULT STDMETHODCALLTYPE SetSizeHimetric(SIZE* size) = 0;                             // 103
  virtual HRESULT STDMETHODCALLTYPE PutPreview(BSTR filePath, VARIANT_BOOL deleteOnClose,
                                               VARIANT_BOOL* result) = 0;                         // 104

 protected:
  ~IKSReaderOle() = default;
};
KS_DECLARE_IID(IKSReaderOle, "{95961CAB-1B0E-412E-973E-C5EE825CD0AD}");

// An Office add-in's plug-in, told of the embedded object and its verbs.
struct IKSReaderPlugin : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetEmbeddedObject(IKSReaderOle* readerOle, IOleClientSite* site) = 0;  // 100
  virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LONG_PTR parentWindow, RECT* position) = 0;           // 101

 protected:
  ~IKSReaderPlugin() = default;
};
KS_DECLARE_IID(IKSReaderPlugin, "{CCD9B075-1604-460B-AFA1-FAC1B89E09EC}");

// Late binding reaches every member but those that take a rectangle or a
// size, which no script can pass: OpenEmbedded, GetSizeHimetric,
// SetSizeHimetric and DoVerb are called through the interfaces only.
KS_DISPATCH_TABLE(IKSReader, ks::DispPropPut<&IKSReader::put_BackColor>(u"BackColor", kDispidBackColor),
                  ks::DispPropGet<&IKSReader::get_BackColor>(u"BackColor", kDispidBackColor),
                  ks::DispPropGet<&IKSReader::get_src>(u"src", 1000),
                  ks::DispPropPut<&IKSReader::put_src>(u"src", 1000),
                  ks::DispPropGet<&IKSReader::get_ClientCLSID>(u"ClientCLSID", 1001),
                  ks::DispPropPut<&IKSReader::put_ClientCLSID>(u"ClientCLSID", 1001),
                  ks::DispPropGet<&IKSReader::get_OEMCode>(u"OEMCode", 1002),
                  ks::DispPropPut<&IKSReader::put_OEMCode>(u"OEMCode", 1002),
                  ks::DispPropGet<&IKSReader::get_ShowToolbars>(u"ShowToolbars", 1003),
                  ks::DispPropPut<&IKSReader::put_ShowToolbars>(u"ShowToolbars", 1003),
                  ks::DispPropGet<&IKSReader::get_Workspace>(u"Workspace", 1004),
                  ks::DispPropGet<&IKSReader::get_ErrorState>(u"ErrorState", 1005),
                  ks::DispPropGet<&IKSReader::get_LastError>(u"LastError", 1006),
                  ks::DispPropGet<&IKSReader::get_ActiveDocument>(u"ActiveDocument", 1007),
                  ks::DispPropPut<&IKSReader::put_StartupDocument>(u"StartupDocument", 1009),
                  ks::DispPropGet<&IKSReader::get_StartupDocument>(u"StartupDocument", 1009),
                  ks::DispPropPut<&IKSReader::put_Style>(u"Style", 1008),
                  ks::DispPropGet<&IKSReader::get_Style>(u"Style", 1008),
                  ks::DispPropPut<&IKSReader::put_LanguageID>(u"LanguageID", 1010),
                  ks::DispPropGet<&IKSReader::get_LanguageID>(u"LanguageID", 1010),
                  ks::DispMethod<&IKSReader::Start>(u"Start", 100),
                  ks::DispMethod<&IKSReader::FirstDocument>(u"FirstDocument", 101),
                  ks::DispMethod<&IKSReader::LastDocument>(u"LastDocument", 102),
                  ks::DispMethod<&IKSReader::NextDocument>(u"NextDocument", 103),
                  ks::DispMethod<&IKSReader::PrevDocument>(u"PrevDocument", 104),
                  ks::DispMethod<&IKSReader::GotoDocument>(u"GotoDocument", 106),
                  ks::DispMethod<&IKSReader::GetDocument>(u"GetDocument", 105),
                  ks::DispMethod<&IKSReader::PrintOut>(u"PrintOut", 107, 1),
                  ks::DispMethod<&IKSReader::Exec>(u"Exec", 108),
                  ks::DispMethod<&IKSReader::NewWindow>(u"NewWindow", 109),
                  ks::DispMethod<&IKSReader::RefreshViewer>(u"RefreshViewer", 110),
                  ks::DispMethod<&IKSReader::GetSharePointSite>(u"GetSharePointSite", 111),
                  ks::DispMethod<&IKSReader::OpenFileFromStorage>(u"OpenFileFromStorage", 113),
                  ks::DispMethod<&IKSReader::PutOfficeApplication>(u"PutOfficeApplication", 115),
                  ks::DispMethod<&IKSReader::GetApplicationTitle>(u"GetApplicationTitle", 117),
                  ks::DispMethod<&IKSReader::QuitApplication>(u"QuitApplication", 118))
KS_DISPATCH_TABLE(IKSReaderOle, ks::DispPropGet<&IKSReaderOle::get_Workspace>(u"Workspace", 1004),
                  ks::DispPropPut<&IKSReaderOle::put_BackColor>(u"BackColor", kDispidBackColor),
                  ks::DispPropGet<&IKSReaderOle::get_BackColor>(u"BackColor", kDispidBackColor),
                  ks::DispMethod<&IKSReaderOle::EmbedFromFile>(u"EmbedFromFile", 100),
                  ks::DispMethod<&IKSReaderOle::OpenedInWindow>(u"OpenedInWindow", 101),
                  ks::DispMethod<&IKSReaderOle::PutPreview>(u"PutPreview", 104))
KS_DISPATCH_TABLE(IKSReaderPlugin, ks::DispMethod<&IKSReaderPlugin::SetEmbeddedObject>(u"SetEmbeddedObject", 100))
