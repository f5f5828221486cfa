// The factories of the component list: each knows how to make one
// component's host side and what the component's id and name are.
// KS3_StdComponentFactory reads a registered component's subkey
// ("ProgID", "dll", "ID"); KS3_ExtComponentFactory holds a component a
// script added, with the id the application gave it.
#pragma once

#include "app/iks_component.h"
#include "app/src/components/ks3_base_component.h"
#include "platform/com/comptr.h"
#include "utility/vel_reg_key.h"

namespace kestrane {

class KS3_ComponentFactory {
 public:
  KS3_ComponentFactory() = default;
  KS3_ComponentFactory(const KS3_ComponentFactory&) = delete;
  KS3_ComponentFactory& operator=(const KS3_ComponentFactory&) = delete;
  virtual ~KS3_ComponentFactory() = default;

  // A new host side (owned by the caller), or null; may raise VelError.
  virtual KS3_BaseComponent* Create() = 0;
  virtual int GetID() = 0;
  virtual ks::wstring GetName() = 0;
};

class KS3_StdComponentFactory final : public KS3_ComponentFactory {
 public:
  // Reads the key at once; it is not kept.
  KS3_StdComponentFactory(KS3_App* app, KS3_ComponentTabWindow* tabWindow, const VelRegKey& key,
                          ks::wstring name);
  // A KS3_StdComponent with its component object made (VelError when it
  // cannot be).
  KS3_BaseComponent* Create() override;
  int GetID() override { return m_id; }
  ks::wstring GetName() override { return m_name; }
  const ks::wstring& GetProgId() const { return m_progId; }
  const ks::wstring& GetDll() const { return m_dll; }

  // The "ID" text as the registration writes it ("15"): its leading
  // digits (after blanks and a sign), 0 without any.
  static int ParseId(const WCHAR* text);

 private:
  KS3_App* m_app;
  KS3_ComponentTabWindow* m_tabWindow;
  ks::wstring m_name;
  ks::wstring m_progId;
  ks::wstring m_dll;
  int m_id = -1;
};

class KS3_ExtComponentFactory final : public KS3_ComponentFactory {
 public:
  KS3_ExtComponentFactory(KS3_App* app, KS3_ComponentTabWindow* tabWindow, int id, IKSComponent* component)
      : m_app(app), m_tabWindow(tabWindow), m_id(id), m_component(component) {}
  KS3_BaseComponent* Create() override;
  int GetID() override { return m_id; }
  // Empty: the name comes from the component itself.
  ks::wstring GetName() override { return {}; }

 private:
  KS3_App* m_app;
  KS3_ComponentTabWindow* m_tabWindow;
  int m_id;
  ks::ComPtr<IKSComponent> m_component;
};

}  // namespace kestrane
