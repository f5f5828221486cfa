// OX_COMWrapper: the base of the 3D control's wrappers around other
// components (the scene link, the import manager link). The wrapper creates
// its components, hands out the main interface and drops them again; the
// created flag tells the control whether the component could be made.
#pragma once

#include "platform/com/unknown.h"

class OX_COMWrapper {
 public:
  OX_COMWrapper() = default;
  OX_COMWrapper(const OX_COMWrapper&) = delete;
  OX_COMWrapper& operator=(const OX_COMWrapper&) = delete;
  virtual ~OX_COMWrapper();
  // Drops the wrapped components.
  virtual void ReleaseObjects() = 0;
  // Creates them; sets the created flag on success.
  virtual void CreateObjects() = 0;
  // The main interface pointer, no reference added.
  virtual IUnknown* GetInterface() = 0;

  bool IsCreated() const { return m_created; }

 protected:
  bool m_created = false;
};
