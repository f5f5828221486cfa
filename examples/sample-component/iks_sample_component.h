// The automation interface of the sample component "KestraneSample.Notes":
// the six members every component's interface begins with, then its own.
//
//   ks::ComPtr<IKSSampleComponent> notes;   // QueryInterface of the component
//   notes->DoCommand(ks::Bstr(u"AddNote"), ks::Bstr(u"first, second"), VARIANT_FALSE);
//   LONG count = 0;
//   notes->NoteCount(&count);               // 2
#pragma once

#include "framework/iks_component_automation.h"

struct IKSSampleComponent : IKS_ComponentAutomation {
  // Dispid 100: how many notes the component holds.
  virtual HRESULT STDMETHODCALLTYPE NoteCount(LONG* count) = 0;
  // Dispid 101: the note at a 0-based index; E_INVALIDARG past the last.
  virtual HRESULT STDMETHODCALLTYPE Note(LONG index, BSTR* text) = 0;

 protected:
  ~IKSSampleComponent() = default;
};
KS_DECLARE_IID(IKSSampleComponent, "{6C0F5B0E-3D47-4A7B-9E21-8B5D2F4A9C13}");
inline constexpr IID IID_IKSSampleComponent = ks::IidOf<IKSSampleComponent>();

// NoteCount is a method and, for scripts that read it so, a property too.
KS_DISPATCH_TABLE(IKSSampleComponent, KS_COMPONENT_AUTOMATION_MEMBERS,
                  ks::DispMethod<&IKSSampleComponent::NoteCount>(u"NoteCount", 100),
                  ks::DispPropGet<&IKSSampleComponent::NoteCount>(u"NoteCount", 100),
                  ks::DispMethod<&IKSSampleComponent::Note>(u"Note", 101))
