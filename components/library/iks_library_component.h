// The automation interface of the Library component "KestranePro.Library"
// (IKSLibraryComponent, dual): the six members every component's interface
// begins with, then the Library's own, dispids 100 to 119. Scripts and
// other components reach the Library's verbs through them without the
// host's verb checks.
//
//   ks::ComPtr<IKSLibraryComponent> library;                    // QueryInterface of the component
//   library->LCopy(ks::Bstr(u"\"/data/a.3d\",/data/designs/"));   // the verb "LCopy", run now
//   library->LargeToolbars(VARIANT_FALSE);                       // the bar at 27 pixels
//
// A member with a verb runs its handler on the caller's call and answers
// S_OK when it returns; a handler's error comes back as E_FAIL with the
// component's last-error text set. Handlers not built yet answer E_NOTIMPL.
#pragma once

#include "framework/iks_component_automation.h"

struct IKSLibraryComponent : IKS_ComponentAutomation {
  virtual HRESULT STDMETHODCALLTYPE DisplayHelp() = 0;                     // 100
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                           // 101
  virtual HRESULT STDMETHODCALLTYPE AddNewServer() = 0;                    // 102
  // A message box over the component window with the Library's caption.
  virtual HRESULT STDMETHODCALLTYPE MessageBoxW(BSTR bstrMessage) = 0;     // 103
  virtual HRESULT STDMETHODCALLTYPE StartNewShare(BSTR bstrParams) = 0;    // 104
  virtual HRESULT STDMETHODCALLTYPE RPublish(BSTR bstrParams) = 0;         // 105
  virtual HRESULT STDMETHODCALLTYPE Share(BSTR bstrParams) = 0;            // 106
  virtual HRESULT STDMETHODCALLTYPE Upload(BSTR bstrParams) = 0;           // 107
  virtual HRESULT STDMETHODCALLTYPE Download(BSTR bstrParams) = 0;         // 108
  // bstrParams: the path, then "false" to delete without asking.
  virtual HRESULT STDMETHODCALLTYPE LDelete(BSTR bstrParams) = 0;          // 109
  virtual HRESULT STDMETHODCALLTYPE RDelete(BSTR bstrParams) = 0;          // 110
  // bstrParams: the source file, then the destination folder.
  virtual HRESULT STDMETHODCALLTYPE LMove(BSTR bstrParams) = 0;            // 111
  virtual HRESULT STDMETHODCALLTYPE RMove(BSTR bstrParams) = 0;            // 112
  // bstrParams: the source file, then the destination folder.
  virtual HRESULT STDMETHODCALLTYPE LCopy(BSTR bstrParams) = 0;            // 113
  virtual HRESULT STDMETHODCALLTYPE RCopy(BSTR bstrParams) = 0;            // 114
  virtual HRESULT STDMETHODCALLTYPE ClpCopy(BSTR bstrParams) = 0;          // 115
  virtual HRESULT STDMETHODCALLTYPE ClpPaste(BSTR bstrParams) = 0;         // 116
  virtual HRESULT STDMETHODCALLTYPE FolderShare(BSTR bstrParams) = 0;      // 117
  // Sharing with outside parties is not settled: E_NOTIMPL.
  virtual HRESULT STDMETHODCALLTYPE ExternalShare(BSTR bstrParams) = 0;    // 118
  virtual HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL bLarge) = 0;  // 119

 protected:
  ~IKSLibraryComponent() = default;
};
KS_DECLARE_IID(IKSLibraryComponent, "{ED27CC53-43D7-40D1-A18E-E5F003089168}");
inline constexpr IID IID_IKSLibraryComponent = ks::IidOf<IKSLibraryComponent>();

KS_DISPATCH_TABLE(IKSLibraryComponent, KS_COMPONENT_AUTOMATION_MEMBERS,
                  ks::DispMethod<&IKSLibraryComponent::DisplayHelp>(u"DisplayHelp", 100),
                  ks::DispMethod<&IKSLibraryComponent::Close>(u"Close", 101),
                  ks::DispMethod<&IKSLibraryComponent::AddNewServer>(u"AddNewServer", 102),
                  ks::DispMethod<&IKSLibraryComponent::MessageBoxW>(u"MessageBoxW", 103),
                  ks::DispMethod<&IKSLibraryComponent::StartNewShare>(u"StartNewShare", 104),
                  ks::DispMethod<&IKSLibraryComponent::RPublish>(u"RPublish", 105),
                  ks::DispMethod<&IKSLibraryComponent::Share>(u"Share", 106),
                  ks::DispMethod<&IKSLibraryComponent::Upload>(u"Upload", 107),
                  ks::DispMethod<&IKSLibraryComponent::Download>(u"Download", 108),
                  ks::DispMethod<&IKSLibraryComponent::LDelete>(u"LDelete", 109),
                  ks::DispMethod<&IKSLibraryComponent::RDelete>(u"RDelete", 110),
                  ks::DispMethod<&IKSLibraryComponent::LMove>(u"LMove", 111),
                  ks::DispMethod<&IKSLibraryComponent::RMove>(u"RMove", 112),
                  ks::DispMethod<&IKSLibraryComponent::LCopy>(u"LCopy", 113),
                  ks::DispMethod<&IKSLibraryComponent::RCopy>(u"RCopy", 114),
                  ks::DispMethod<&IKSLibraryComponent::ClpCopy>(u"ClpCopy", 115),
                  ks::DispMethod<&IKSLibraryComponent::ClpPaste>(u"ClpPaste", 116),
                  ks::DispMethod<&IKSLibraryComponent::FolderShare>(u"FolderShare", 117),
                  ks::DispMethod<&IKSLibraryComponent::ExternalShare>(u"ExternalShare", 118),
                  ks::DispMethod<&IKSLibraryComponent::LargeToolbars>(u"LargeToolbars", 119))
