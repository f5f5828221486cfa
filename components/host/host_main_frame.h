// The main frame of a one-component host: the IKS_AppPrivate a component
// reaches through its `mainFrame`, and the workspace's component manager
// (IWorksheetComponentMgr) a document component asks for its neighbours
// and its settings, answering what such a host can answer and recording
// every call, for tests, benchmarks and component-run.
//
//   auto frame = ks::MakeComObject<component_host::HostMainFrame>(&app);
//   frame->SetComponent(component.Get());            // Perform and activation go to it
//   frame->SetListener([](const std::string& call) { std::puts(call.c_str()); });
//   frame->AddDocument(u"{uid-2}", u"Bracket");      // a neighbour the component may link to
//   frame->SetComponentUID(u"{uid-1}");              // the hosted component's own document
//   ... component->Initialize(..., frame->Identity(), nullptr) ...
//   EXPECT_EQ(frame->Calls(), (std::vector<std::string>{"UpdateInterface 20"}));
//
// IKS_AppPrivate answers Perform (the verb goes to the component when its
// CheckPerform takes it; the host keeps none of its own), UpdateInterface,
// SetBusy (the application's busy flag), SwitchActiveComponent (the
// component becomes the active one when the id is its own),
// GetActiveComponent (-1 until then), UpdateHistory (recorded only),
// GetCurrentFilename (the name set with SetCurrentFilename, empty until
// then) and GetAppdetails (1, 1347, the UI language). Its other members
// answer E_NOTIMPL: a one-component host has no tabs, add-ins or option
// pages.
//
// IWorksheetComponentMgr answers GetComponentUIDfromName (the documents
// added, the component's own among them; empty for another name),
// ActivateComponent (true for a known UID, which becomes the active one;
// the component's own is also activated through WindowActivate),
// GetActiveComponentUID, GetComponent (the component's IDispatch for its
// own UID, E_INVALIDARG for another) and GetDocSetting and SetDocSetting
// (texts kept in memory by UID and name; GetDocSetting answers the default
// and false for one never set). CreateComponent, OpenDocument,
// ImportDocument and UpdateComponent answer E_NOTIMPL: this host makes no
// documents.
//
// Calls are recorded as their name and arguments ("UpdateInterface 20",
// "SwitchActiveComponent 5", "Perform AddNote a,b async",
// "SetDocSetting {uid} SplitbarPos 300").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/iks_app_private.h"
#include "framework/iks_component_private.h"
#include "platform/com/comobject.h"
#include "utility/ui/vel_app.h"
#include "workspace/iworkspace_host.h"

namespace component_host {

class HostMainFrame final : public ks::ComObject<HostMainFrame, IKS_AppPrivate, IWorksheetComponentMgr> {
 public:
  static constexpr int kAppId = 1;
  static constexpr int kBuildNumber = 1347;

  explicit HostMainFrame(VelApp* app) : app_(app) {}

  // Not counted: the host holds the component and outlives these calls.
  void SetComponent(IKS_ComponentPrivate* component) { component_ = component; }
  // Told each recorded call as it comes.
  void SetListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  LONG ActiveComponent() const { return active_; }
  // The hosted component's own document UID (a document of the host too).
  void SetComponentUID(const ks::wstring& uid) { ownUid_ = uid; documents_[uid] = uid; }
  // A document of the workspace by UID and display name.
  void AddDocument(const ks::wstring& uid, const ks::wstring& name) { documents_[uid] = name; }
  void SetCurrentFilename(const ks::wstring& name) { currentFilename_ = name; }
  // A stored document setting; empty when never set.
  ks::wstring DocSetting(const ks::wstring& uid, const ks::wstring& name) const;
  void PutDocSetting(const ks::wstring& uid, const ks::wstring& name, const ks::wstring& value) {
    settings_[{uid, name}] = value;
  }

  HRESULT STDMETHODCALLTYPE Perform(BSTR Verb, BSTR parameters, BSTR info, VARIANT_BOOL async,
                                    VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE UpdateInterface(LONG fromComponentID) override;
  HRESULT STDMETHODCALLTYPE SetBusy(VARIANT_BOOL busyFlag) override;
  HRESULT STDMETHODCALLTYPE ResetConfigDocs() override;
  HRESULT STDMETHODCALLTYPE InternetAvailable(VARIANT_BOOL* connected) override;
  HRESULT STDMETHODCALLTYPE UpdateConfiguration() override;
  HRESULT STDMETHODCALLTYPE SwitchActiveComponent(LONG componentID) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponent(LONG* componentID) override;
  HRESULT STDMETHODCALLTYPE UpdateHistory(BSTR Verb, BSTR parameters, BSTR info) override;
  HRESULT STDMETHODCALLTYPE GetCurrentFilename(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE ActivatePlugin(BSTR pluginID, VARIANT_BOOL flag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetComponentByID(LONG componentID, IDispatch** ppdispComponent) override;
  HRESULT STDMETHODCALLTYPE ConfigurePlugin(BSTR pluginID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetAppdetails(int* appId, int* buildNumber, int* LanguageID) override;
  HRESULT STDMETHODCALLTYPE UpdateKestraneOfficeDialog() override;

  // IWorksheetComponentMgr.
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType WorksheetType, BSTR compUID,
                                            IDispatch** ppDispatch) override;
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR compUID, IDispatch** ppv) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR compName, BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR compUID, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR compUID) override;
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue,
                                          VARIANT_BOOL* res) override;

 private:
  void Record(std::string call);

  VelApp* app_;
  IKS_ComponentPrivate* component_ = nullptr;
  LONG active_ = -1;
  std::vector<std::string> calls_;
  std::function<void(const std::string&)> listener_;
  ks::wstring ownUid_;
  ks::wstring activeUid_;
  ks::wstring currentFilename_;
  std::map<ks::wstring, ks::wstring> documents_;  // UID -> name
  std::map<std::pair<ks::wstring, ks::wstring>, ks::wstring> settings_;
};

}  // namespace component_host
