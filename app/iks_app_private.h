// The main program's callback interfaces, the calls a hosted component makes
// on its host. The host hands its main-frame object to every component as
// the `mainFrame` of IKS_ComponentPrivate::Initialize; a component asks it
// (QueryInterface) for these faces:
//
//   ks::ComPtr<IKS_AppPrivate> host;
//   if (SUCCEEDED(mainFrame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid()))) {
//     LONG active = -1;
//     host->GetActiveComponent(&active);
//   }
//
// Both derive from IUnknown and are called on the host's UI thread only.
// A component nested in another (a viewer inside the multi-document
// component) reaches the same object through its own main frame, which
// passes the query on.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IKS_AppPrivate : IUnknown {
  // The host performs the verb itself or gives it to the first component
  // (in id order) that takes it, which becomes the active one; *result is
  // VARIANT_TRUE when the verb was performed with success. `info` is not
  // read.
  virtual HRESULT STDMETHODCALLTYPE Perform(BSTR Verb, BSTR parameters, BSTR info, VARIANT_BOOL async,
                                            VARIANT_BOOL* result) = 0;
  // Refreshes the frame's title from the document component; the argument
  // is not read.
  virtual HRESULT STDMETHODCALLTYPE UpdateInterface(LONG fromComponentID) = 0;
  // VARIANT_TRUE: wait cursor and disabled frame; anything else ends it.
  virtual HRESULT STDMETHODCALLTYPE SetBusy(VARIANT_BOOL busyFlag) = 0;
  // Refreshes the title, then writes the start-page and option-page data again.
  virtual HRESULT STDMETHODCALLTYPE ResetConfigDocs() = 0;
  virtual HRESULT STDMETHODCALLTYPE InternetAvailable(VARIANT_BOOL* connected) = 0;
  // Writes the importer, exporter and plug-in option pages again.
  virtual HRESULT STDMETHODCALLTYPE UpdateConfiguration() = 0;
  // Selects the component's tab and makes it the active one; an unknown id
  // changes nothing.
  virtual HRESULT STDMETHODCALLTYPE SwitchActiveComponent(LONG componentID) = 0;
  // -1 when no component is active.
  virtual HRESULT STDMETHODCALLTYPE GetActiveComponent(LONG* componentID) = 0;
  // Puts (parameters, info), the document and its title, at the top of the
  // recent documents; info "(NoHistory)" keeps the list as it is.
  virtual HRESULT STDMETHODCALLTYPE UpdateHistory(BSTR Verb, BSTR parameters, BSTR info) = 0;
  // The active component's document name, a new BSTR; left as it was when
  // the component has none.
  virtual HRESULT STDMETHODCALLTYPE GetCurrentFilename(BSTR* fileName) = 0;
  // Turns an add-in's loading on (flag VARIANT_TRUE) or off; *res tells
  // whether the add-in exists.
  virtual HRESULT STDMETHODCALLTYPE ActivatePlugin(BSTR pluginID, VARIANT_BOOL flag, VARIANT_BOOL* res) = 0;
  // The component's automation object with one reference; null for an
  // unknown id.
  virtual HRESULT STDMETHODCALLTYPE GetComponentByID(LONG componentID, IDispatch** ppdispComponent) = 0;
  // Shows an add-in's set-up; *res tells whether it succeeded.
  virtual HRESULT STDMETHODCALLTYPE ConfigurePlugin(BSTR pluginID, VARIANT_BOOL* res) = 0;
  // The application id, the build number and the interface language;
  // E_INVALIDARG for a null pointer.
  virtual HRESULT STDMETHODCALLTYPE GetAppdetails(int* appId, int* buildNumber, int* LanguageID) = 0;
  // Tells the reader control's host window that the Office dialog must be
  // refreshed.
  virtual HRESULT STDMETHODCALLTYPE UpdateKestraneOfficeDialog() = 0;

 protected:
  ~IKS_AppPrivate() = default;
};
KS_DECLARE_IID(IKS_AppPrivate, "{FFE04A41-2681-4EE5-9B83-69B92DDEAE39}");
inline constexpr IID IID_IKS_AppPrivate = ks::IidOf<IKS_AppPrivate>();

// What happens to the documents of a component, passed on by the host as
// the events of the same names of its automation Application object. A
// cancel flag comes by reference: a script that sets it cancels the
// component's action. `item` is an item kind of the host's type library
// (0 unknown, 1 3D part, 2 3D markup, 3 reference frame, 4 2D drawing,
// 5 2D markup, 6 2D layer, 7 3D frame, 8 3D viewport, 9 2D point).
struct IKS_AppPrivateEvents : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WorkspaceOpen() = 0;
  virtual HRESULT STDMETHODCALLTYPE WorkspaceBeforeClose(VARIANT_BOOL* cancel) = 0;
  virtual HRESULT STDMETHODCALLTYPE WorkspaceClose() = 0;
  virtual HRESULT STDMETHODCALLTYPE WorkspaceBeforeSave(VARIANT_BOOL* cancel) = 0;
  virtual HRESULT STDMETHODCALLTYPE WorkspaceSave() = 0;
  virtual HRESULT STDMETHODCALLTYPE WorkspaceImport() = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentAdd(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentRemove(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentActivate(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentDeactivate(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentRename(BSTR documentID, BSTR newName) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentReorder(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentReadProgress(SHORT percentComplete) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentWriteProgress(SHORT percentComplete) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentLoaded(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentNew(BSTR documentID) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentBeforeNavigate(BSTR documentID, BSTR url, VARIANT_BOOL* cancel) = 0;
  virtual HRESULT STDMETHODCALLTYPE DocumentNavigate(BSTR url) = 0;
  virtual HRESULT STDMETHODCALLTYPE MarkupComplete(BSTR markupID) = 0;
  virtual HRESULT STDMETHODCALLTYPE MouseAction(BSTR action, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE RClickAction(BSTR action, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ItemAdd(int item, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ItemDelete(int item, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ItemChange(int item, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ItemPick(int item, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ItemSelect(int item, BSTR itemID) = 0;
  virtual HRESULT STDMETHODCALLTYPE ItemActivate(int item, BSTR itemID) = 0;

 protected:
  ~IKS_AppPrivateEvents() = default;
};
KS_DECLARE_IID(IKS_AppPrivateEvents, "{68B784F2-ADF0-4D78-A631-2676CE74F2C1}");
inline constexpr IID IID_IKS_AppPrivateEvents = ks::IidOf<IKS_AppPrivateEvents>();
