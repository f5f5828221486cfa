// The product registry of installed applications,
// "Software\Orvane\InstallApps\<application>" (its "LanguageID", its
// components and other values).
//
//   VelAppManagement apps;
//   if (apps.SelectApplication(u"Kestrane Professional", HKEY_LOCAL_MACHINE, KEY_READ)) {
//     LANGID id;  apps.GetLanguageId(id);
//     VelRegKey options(apps.ApplicationKey(), u"General Options", KEY_READ);
//   }
//
// An application must be listed under HKEY_LOCAL_MACHINE (exact,
// case-sensitive name) even when it is opened under HKEY_CURRENT_USER. When
// either root key cannot be opened the object is not valid and refuses
// every operation.
#pragma once

#include "platform/base/types.h"
#include "utility/vel_reg_key.h"

class VelAppManagement {
 public:
  static constexpr const WCHAR* kInstallAppsPath = u"Software\\Orvane\\InstallApps";
  static constexpr DWORD kMaxName = 255;
  static constexpr DWORD kMaxSelected = 260;

  // Opens HKLM\...\InstallApps for reading and HKCU\...\InstallApps with
  // full access (created when missing).
  VelAppManagement();
  virtual ~VelAppManagement() = default;

  bool IsValid() const { return valid_; }

  // Opens root\...\InstallApps\<name> with the access (created when missing
  // and the access allows); false when the name is not listed under HKLM.
  bool SelectApplication(const WCHAR* name, HKEY root, REGSAM access);
  bool OpenApplication(const WCHAR* name, HKEY root, REGSAM access) { return SelectApplication(name, root, access); }
  // False only when the object is not valid.
  bool CloseApplication();

  // The selected application's "LanguageID" as a decimal number; false when
  // nothing is selected or the value is missing or empty.
  bool GetLanguageId(LANGID& id);
  // A text value of the selected application (empty default); true when
  // not empty.
  bool QueryValue(const WCHAR* name, WCHAR* buffer, DWORD length);

  const WCHAR* SelectedName() const { return selected_; }
  // Parent for VelRegKey opens below the selected application.
  const VelRegKey& ApplicationKey() const { return application_; }
  VelRegKey& MachineKey() { return machine_; }
  VelRegKey& UserKey() { return user_; }

 private:
  bool valid_ = false;
  WCHAR selected_[kMaxSelected + 1] = {};
  VelRegKey machine_;
  VelRegKey user_;
  VelRegKey application_;
};
