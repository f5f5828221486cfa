// The first six members of every component's dual automation interface,
// the same in each: a component's interface derives from this one, adds its
// own members after them and gets its own IID, and its dispatch table lists
// KS_COMPONENT_AUTOMATION_MEMBERS first:
//
//   struct IKSNotesComponent : IKS_ComponentAutomation {
//     virtual HRESULT STDMETHODCALLTYPE NoteCount(LONG* count) = 0;   // dispid 100
//   };
//   KS_DECLARE_IID(IKSNotesComponent, "{...}");
//   KS_DISPATCH_TABLE(IKSNotesComponent, KS_COMPONENT_AUTOMATION_MEMBERS,
//                     ks::DispMethod<&IKSNotesComponent::NoteCount>(u"NoteCount", 100));
//
// KS3_AutoBaseComponent<I> (framework/src/ks3_auto_base_component.h)
// implements the six by forwarding to the component's IKS_ComponentPrivate
// and, for activation, to the host's IKS_AppPrivate. This interface has no
// IID of its own: it is never asked for by itself.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/variant.h"

struct IKS_ComponentAutomation : IDispatch {
  // Dispid 1: the component's name.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;
  // Dispid 2: its registered id, -1 without registration.
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* pVal) = 0;
  // Dispid 3: whether it is the host's active component.
  virtual HRESULT STDMETHODCALLTYPE get_ActiveWindow(VARIANT_BOOL* pVal) = 0;
  // Dispid 4: asks the host to make it the active component.
  virtual HRESULT STDMETHODCALLTYPE SetActive() = 0;
  // Dispid 5: runs a verb; E_FAIL when a synchronous verb was refused or failed.
  virtual HRESULT STDMETHODCALLTYPE DoCommand(BSTR Command, BSTR Parameters, VARIANT_BOOL async) = 0;
  // Dispid 6: runs a verb with a VARIANT argument and answers a VARIANT.
  virtual HRESULT STDMETHODCALLTYPE DoCommand2(BSTR Command, VARIANT parameter, VARIANT* Return) = 0;

 protected:
  ~IKS_ComponentAutomation() = default;
};

// The dispatch entries of the six members, for the head of a component
// interface's KS_DISPATCH_TABLE.
#define KS_COMPONENT_AUTOMATION_MEMBERS                                                   \
  ::ks::DispPropGet<&IKS_ComponentAutomation::get_Name>(u"Name", 1),                       \
      ::ks::DispPropGet<&IKS_ComponentAutomation::get_ID>(u"ID", 2),                       \
      ::ks::DispPropGet<&IKS_ComponentAutomation::get_ActiveWindow>(u"ActiveWindow", 3),   \
      ::ks::DispMethod<&IKS_ComponentAutomation::SetActive>(u"SetActive", 4),              \
      ::ks::DispMethod<&IKS_ComponentAutomation::DoCommand>(u"DoCommand", 5),              \
      ::ks::DispMethod<&IKS_ComponentAutomation::DoCommand2>(u"DoCommand2", 6)
