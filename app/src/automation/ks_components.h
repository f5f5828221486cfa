// KSComponents: the components the main program hosts, for scripts
// (IKSComponents, "KestranePro.Components"): the registered ones in the
// order the application made them, then the outside ones added through Add.
// The list is the application's own, read at each call. One a client makes
// through the class factory reads the process's running application, and
// answers E_FAIL while there is none.
//
//   ks::ComPtr<IDispatch> home;
//   components->get_item(ks::Variant(u"home"), home.Put());   // by name, any case
//   components->get_item(ks::Variant(int32_t{1}), home.Put()); // by position from 1
#pragma once

#include "app/iks_application.h"
#include "platform/com/comobject.h"

namespace kestrane {

class KS3_App;

class KSComponents final : public ks::ComObject<KSComponents, ks::Dual<IKSComponents>> {
 public:
  static constexpr bool kApartmentThreaded = true;

  void Bind(KS3_App* app) { m_app = app; }
  void Unbind() {
    m_app = nullptr;
    m_unbound = true;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override;
  HRESULT STDMETHODCALLTYPE get_item(VARIANT index, IDispatch** component) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
  HRESULT STDMETHODCALLTYPE Add(IKSComponent* component, BSTR* id) override;

 private:
  KS3_App* App() const;

  KS3_App* m_app = nullptr;
  bool m_unbound = false;
};

}  // namespace kestrane
