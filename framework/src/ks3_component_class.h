// How a component class is declared: a COM object that is a
// KS3_BaseComponent (the contract and the window) named D::kComponentName,
// with its automation interface I implemented from the sixth member on by
// the component and before that by KS3_AutoBaseComponent<I>. Further
// interfaces the component answers follow as `More`.
//
//   class Notes final : public KS3_ComponentClass<Notes, IKSSampleComponent> {
//    public:
//     static constexpr const WCHAR* kComponentName = u"Notes";   // its registration subkey too
//     HRESULT STDMETHODCALLTYPE NoteCount(LONG* count) override;  // I's own members
//     bool CanPerform(KS3_Task& task) override;                   // the component's hooks
//     ...
//   };
//   const ks::ServerClass kClasses[] = {{.getClassObject = ks::ClassFactory<Notes>::GetClassObject, ...}};
//
// QueryInterface answers IUnknown, IKS_ComponentPrivate, I, IDispatch and
// each of `More`.
#pragma once

#include "framework/src/ks3_auto_base_component.h"
#include "framework/src/ks3_base_component.h"
#include "platform/com/comobject.h"

template <class D>
class KS3_NamedBaseComponent : public KS3_BaseComponent {
 public:
  KS3_NamedBaseComponent() : KS3_BaseComponent(D::kComponentName) {}
};

template <class D, class I, class... More>
class KS3_ComponentClass : public ks::ComObject<D, KS3_NamedBaseComponent<D>, KS3_AutoBaseComponent<I>, More...> {
 public:
  // Calls come on the host's UI thread only.
  static constexpr bool kApartmentThreaded = true;

 protected:
  KS3_ComponentClass() { KS3_AutoBaseComponent<I>::BindComponent(this); }
};
