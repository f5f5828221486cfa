// The main program for scripts, add-ins and other programs: IKSApplication
// (the automation root, ProgID "KestranePro.Application"), IKSComponents
// (the components it hosts, "KestranePro.Components") and the events it
// raises to the sinks connected to _IKSApplicationEvents.
//
//   ks::ComPtr<IKSApplication> app;                 // CoCreateInstance(CLSID_KSApplication, ...)
//   VARIANT_BOOL opened = VARIANT_FALSE;
//   app->Open(ks::Bstr(u"/data/pump.3d").Get(), ks::Bstr(u"").Get(), &opened);
//   ks::ComPtr<IKSComponents> components;
//   app->get_Components(components.Put());
//   ks::ComPtr<IDispatch> home;
//   components->get_item(ks::Variant(u"home"), home.Put());   // by name, any case
//
// Both interfaces are dual; dispids as listed. A property's getter comes
// before its setter. Positions and sizes are pixels. Members that forward
// to the multi-document component answer their empty result (null, false)
// with S_OK when it or its member is missing, unless the comment says
// otherwise. Events reach each sink as IDispatch::Invoke(dispid,
// DISPATCH_METHOD), arguments last first: texts as VT_BSTR, item kinds and
// control ids as VT_I4, percentages as VT_I2, flags as VT_BOOL | VT_BYREF.
#pragma once

#include "app/iks_command_bars.h"
#include "app/iks_component.h"
#include "app/iks_reader_workspace.h"
#include "platform/com/dispatchtable.h"

// The kind of item an item event names.
enum KSProItemType : int {
  ksproUnknownItemType = 0,
  ksproOrbisPartType = 1,
  ksproOrbisMarkupType = 2,
  ksproOrbisReferenceFrameType = 3,
  ksproPloverDrawingType = 4,
  ksproPloverMarkupType = 5,
  ksproPloverLayerType = 6,
  ksproOrbisFrameType = 7,
  ksproOrbisViewportType = 8,
  ksproPloverPointType = 9,
};

// How IKSApplication::OpenEx opens a document.
enum KSOpenFlags : int {
  ksOpenFlagsNone = 0,
  ksOpenFlagsReadOnly = 1,
};

struct IKSComponents : IDispatch {
  // VT_DISPATCH VARIANTs, each component's automation object, in list order.
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;               // -4
  // A position from 1 (below 1 E_INVALIDARG, past the end E_FAIL) or a
  // name, any case (none: E_FAIL).
  virtual HRESULT STDMETHODCALLTYPE get_item(VARIANT index, IDispatch** component) = 0;    // 0
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                           // 1
  // Hosts an outside component in a tab of its own; its id (from 5000) in decimal.
  virtual HRESULT STDMETHODCALLTYPE Add(IKSComponent* component, BSTR* id) = 0;          // 100

 protected:
  ~IKSComponents() = default;
};
KS_DECLARE_IID(IKSComponents, "{27C44122-D39E-4734-9EF1-8EBCE46DFD66}");
inline constexpr IID IID_IKSComponents = ks::IidOf<IKSComponents>();

struct IKSApplication : IDispatch {
  // Whether the main frame is shown; a write shows or hides it.
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;                          // 1
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;                           // 1
  // Null with S_OK without one.
  virtual HRESULT STDMETHODCALLTYPE get_Components(IKSComponents** components) = 0;                 // 2
  // "1347".
  virtual HRESULT STDMETHODCALLTYPE get_Build(BSTR* build) = 0;                                     // 3
  // "10".
  virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* version) = 0;                                 // 4
  // The frame's position and size; a write keeps the other three.
  virtual HRESULT STDMETHODCALLTYPE get_left(LONG* left) = 0;                                        // 5
  virtual HRESULT STDMETHODCALLTYPE put_left(LONG left) = 0;                                         // 5
  virtual HRESULT STDMETHODCALLTYPE get_top(LONG* top) = 0;                                          // 6
  virtual HRESULT STDMETHODCALLTYPE put_top(LONG top) = 0;                                           // 6
  virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* width) = 0;                                      // 7
  virtual HRESULT STDMETHODCALLTYPE put_Width(LONG width) = 0;                                       // 7
  virtual HRESULT STDMETHODCALLTYPE get_Height(LONG* height) = 0;                                    // 8
  virtual HRESULT STDMETHODCALLTYPE put_Height(LONG height) = 0;                                     // 8
  // A verb for the application or the first component that takes it; an
  // asynchronous one answers true at once.
  virtual HRESULT STDMETHODCALLTYPE DoCommand(BSTR command, BSTR parameters, VARIANT_BOOL async,
                                              VARIANT_BOOL* result) = 0;                            // 9
  // The verb "Stop"; E_FAIL with false when it did not run.
  virtual HRESULT STDMETHODCALLTYPE StopCommand(VARIANT_BOOL* result) = 0;                          // 10
  // An empty type takes the file's name as the document's title; a null one E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR fileName, BSTR fileType, VARIANT_BOOL* result) = 0;   // 11
  // Closes the frame; E_FAIL without one. The flag is not used.
  virtual HRESULT STDMETHODCALLTYPE Quit(VARIANT_BOOL saveChanges) = 0;                            // 12
  virtual HRESULT STDMETHODCALLTYPE DoCommand2(BSTR command, VARIANT parameter, VARIANT* result) = 0;  // 13
  // E_FAIL when no component is active.
  virtual HRESULT STDMETHODCALLTYPE get_ActiveComponent(IDispatch** component) = 0;                // 14
  virtual HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) = 0;             // 15
  virtual HRESULT STDMETHODCALLTYPE get_ActiveDocument(IKSReaderDocument** document) = 0;          // 16
  // The user interface's language id in decimal ("1033").
  virtual HRESULT STDMETHODCALLTYPE get_Language(BSTR* language) = 0;                              // 17
  // Null with S_OK without the bars.
  virtual HRESULT STDMETHODCALLTYPE get_CommandBars(IKSCommandBars** bars) = 0;                    // 18
  virtual HRESULT STDMETHODCALLTYPE MoveWindow(LONG left, LONG top) = 0;                           // 19
  virtual HRESULT STDMETHODCALLTYPE ResizeWindow(LONG width, LONG height) = 0;                     // 20
  virtual HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) = 0;                       // 21
  // E_FAIL with null when no document answers.
  virtual HRESULT STDMETHODCALLTYPE GetDocument(VARIANT document, IKSReaderDocument** found) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) = 0;      // 23
  virtual HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) = 0;                        // 24
  virtual HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) = 0;                        // 25
  virtual HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) = 0;                        // 26
  // E_NOTIMPL for every document.
  virtual HRESULT STDMETHODCALLTYPE PrintOutDocument(VARIANT document) = 0;                        // 27
  // An id from 101 that no control of the bars holds; E_FAIL past 30000.
  virtual HRESULT STDMETHODCALLTYPE GetUniqueCommandBarID(LONG* id) = 0;                           // 28
  // A document's viewer in another window; a zero window E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE HostDocumentViewer(VARIANT document, LONG parentWindow) = 0;   // 29
  virtual HRESULT STDMETHODCALLTYPE OpenEx(BSTR fileName, BSTR fileType, KSOpenFlags flags,
                                           VARIANT_BOOL* result) = 0;                              // 30

 protected:
  ~IKSApplication() = default;
};
KS_DECLARE_IID(IKSApplication, "{DF889D43-4405-48CC-AEBB-C5820B499B4A}");
inline constexpr IID IID_IKSApplication = ks::IidOf<IKSApplication>();

// The events' interface (a dispatch interface: sinks implement IDispatch).
inline constexpr IID DIID__IKSApplicationEvents = ks::GuidLiteral("{635B4418-628F-47F5-827B-AF2AA0AFF4DF}");

// The events' dispids in their order, with their arguments; WindowActivate
// and Quit are never raised.
enum KSApplicationEventDispid : DISPID {
  ksEventComponentBeforeActivate = 101,  // BSTR componentID
  ksEventComponentActivate = 102,        // BSTR componentID
  ksEventWorkspaceOpen = 104,
  ksEventWorkspaceBeforeClose = 105,  // VARIANT_BOOL* cancel
  ksEventWorkspaceClose = 106,
  ksEventWorkspaceBeforeSave = 107,  // VARIANT_BOOL* cancel
  ksEventWorkspaceSave = 108,
  ksEventWorkspaceImport = 109,
  ksEventDocumentAdd = 111,             // BSTR documentID
  ksEventDocumentRemove = 112,          // BSTR documentID
  ksEventDocumentActivate = 113,        // BSTR documentID
  ksEventDocumentDeactivate = 114,      // BSTR documentID
  ksEventDocumentRename = 115,          // BSTR documentID, BSTR newName
  ksEventDocumentReorder = 116,         // BSTR documentID
  ksEventDocumentReadProgress = 117,    // short percentComplete
  ksEventDocumentWriteProgress = 118,   // short percentComplete
  ksEventDocumentLoaded = 119,          // BSTR documentID
  ksEventDocumentNew = 120,             // BSTR documentID
  ksEventDocumentBeforeNavigate = 121,  // BSTR documentID, BSTR url, VARIANT_BOOL* cancel
  ksEventDocumentNavigate = 122,        // BSTR url
  ksEventMarkupComplete = 123,          // BSTR markupID
  ksEventMouseAction = 124,             // BSTR action, BSTR itemID
  ksEventRClickAction = 125,            // BSTR action, BSTR itemID
  ksEventItemAdd = 126,                 // KSProItemType ItemType, BSTR itemID
  ksEventItemDelete = 127,              // the same
  ksEventItemChange = 128,
  ksEventItemPick = 129,
  ksEventItemSelect = 130,
  ksEventItemActivate = 131,
  ksEventWindowActivate = 132,
  ksEventQuit = 133,
  ksEventCommandBarExecute = 134,         // long ctrlID
  ksEventCommandBarUpdate = 135,          // long ctrlID
  ksEventCommandBarBeforeExecute = 136,   // long ctrlID, VARIANT_BOOL* handled
  ksEventCommandBarBeforeUpdate = 137,    // long ctrlID, VARIANT_BOOL* enabled, VARIANT_BOOL* handled
};

KS_DISPATCH_TABLE(IKSComponents, ks::DispPropGet<&IKSComponents::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
                  ks::DispPropGet<&IKSComponents::get_item>(u"item", DISPID_VALUE),
                  ks::DispPropGet<&IKSComponents::get_Count>(u"Count", 1),
                  ks::DispMethod<&IKSComponents::Add>(u"Add", 100))
KS_DISPATCH_TABLE(IKSApplication, ks::DispPropGet<&IKSApplication::get_Visible>(u"Visible", 1),
                  ks::DispPropPut<&IKSApplication::put_Visible>(u"Visible", 1),
                  ks::DispPropGet<&IKSApplication::get_Components>(u"Components", 2),
                  ks::DispPropGet<&IKSApplication::get_Build>(u"Build", 3),
                  ks::DispPropGet<&IKSApplication::get_Version>(u"Version", 4),
                  ks::DispPropGet<&IKSApplication::get_left>(u"left", 5),
                  ks::DispPropPut<&IKSApplication::put_left>(u"left", 5),
                  ks::DispPropGet<&IKSApplication::get_top>(u"top", 6),
                  ks::DispPropPut<&IKSApplication::put_top>(u"top", 6),
                  ks::DispPropGet<&IKSApplication::get_Width>(u"Width", 7),
                  ks::DispPropPut<&IKSApplication::put_Width>(u"Width", 7),
                  ks::DispPropGet<&IKSApplication::get_Height>(u"Height", 8),
                  ks::DispPropPut<&IKSApplication::put_Height>(u"Height", 8),
                  ks::DispMethod<&IKSApplication::DoCommand>(u"DoCommand", 9),
                  ks::DispMethod<&IKSApplication::StopCommand>(u"StopCommand", 10),
                  ks::DispMethod<&IKSApplication::Open>(u"Open", 11),
                  ks::DispMethod<&IKSApplication::Quit>(u"Quit", 12),
                  ks::DispMethod<&IKSApplication::DoCommand2>(u"DoCommand2", 13),
                  ks::DispPropGet<&IKSApplication::get_ActiveComponent>(u"ActiveComponent", 14),
                  ks::DispPropGet<&IKSApplication::get_Workspace>(u"Workspace", 15),
                  ks::DispPropGet<&IKSApplication::get_ActiveDocument>(u"ActiveDocument", 16),
                  ks::DispPropGet<&IKSApplication::get_Language>(u"Language", 17),
                  ks::DispPropGet<&IKSApplication::get_CommandBars>(u"CommandBars", 18),
                  ks::DispMethod<&IKSApplication::MoveWindow>(u"MoveWindow", 19),
                  ks::DispMethod<&IKSApplication::ResizeWindow>(u"ResizeWindow", 20),
                  ks::DispMethod<&IKSApplication::FirstDocument>(u"FirstDocument", 21),
                  ks::DispMethod<&IKSApplication::GetDocument>(u"GetDocument", 22),
                  ks::DispMethod<&IKSApplication::GotoDocument>(u"GotoDocument", 23),
                  ks::DispMethod<&IKSApplication::LastDocument>(u"LastDocument", 24),
                  ks::DispMethod<&IKSApplication::NextDocument>(u"NextDocument", 25),
                  ks::DispMethod<&IKSApplication::PrevDocument>(u"PrevDocument", 26),
                  ks::DispMethod<&IKSApplication::PrintOutDocument>(u"PrintOutDocument", 27),
                  ks::DispMethod<&IKSApplication::GetUniqueCommandBarID>(u"GetUniqueCommandBarID", 28),
                  ks::DispMethod<&IKSApplication::HostDocumentViewer>(u"HostDocumentViewer", 29),
                  ks::DispMethod<&IKSApplication::OpenEx>(u"OpenEx", 30))
