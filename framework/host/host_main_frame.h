// The main frame of a one-component host: the IKS_AppPrivate a component
// reaches through its `mainFrame`, answering what such a host can answer
// and recording every call, for tests, benchmarks and component-run.
//
//   auto frame = ks::MakeComObject<component_host::HostMainFrame>(&app);
//   frame->SetComponent(component.Get());            // Perform and activation go to it
//   frame->SetListener([](const std::string& call) { std::puts(call.c_str()); });
//   ... component->Initialize(..., frame->Identity(), nullptr) ...
//   EXPECT_EQ(frame->Calls(), (std::vector<std::string>{"UpdateInterface"}));
//
// Answered: Perform (the verb goes to the component when its CheckPerform
// takes it; the host keeps none of its own), UpdateInterface, SetBusy (the
// application's busy flag), SwitchActiveComponent (the component becomes
// the active one when the id is its own), GetActiveComponent (-1 until
// then) and GetAppdetails (1, 1347, the UI language). Every other member
// answers E_NOTIMPL: a one-component host has no tabs, add-ins, recent
// documents or option pages. Calls are recorded as their name and
// arguments ("SwitchActiveComponent 5", "Perform AddNote a,b async"),
// UpdateInterface without its argument, which hosts do not read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/iks_app_private.h"
#include "framework/iks_component_private.h"
#include "platform/com/comobject.h"
#include "utility/ui/vel_app.h"

namespace component_host {

class HostMainFrame final : public ks::ComObject<HostMainFrame, IKS_AppPrivate> {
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

 private:
  void Record(std::string call);

  VelApp* app_;
  IKS_ComponentPrivate* component_ = nullptr;
  LONG active_ = -1;
  std::vector<std::string> calls_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace component_host
