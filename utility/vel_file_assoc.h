// File-type associations of the suite's installed applications.
//
//   VelFileAssoc assoc;
//   assoc.RegisterExtension(u"Kestrane Professional", u".3D", false);
//   int who = assoc.QueryAssociation(u"Kestrane Professional", u".3D");  // 0 none, 1 us, 2 other
//
// On a current system the handler is the "Application" value of the user's
// Explorer FileExts\<extension> key and the application's ".3D" value names
// it; on an old system it is the default value of HKCR\<extension> and the
// application's "Class" value. The installed-applications values read are
// under HKLM\Software\Orvane\InstallApps\<application>.
//
// After a write the association-changed hook runs (the place where a
// desktop would be told; nothing by default).
#pragma once

#include "platform/base/types.h"
#include "utility/vel_reg_key.h"

class VelFileAssoc {
 public:
  static constexpr const WCHAR* kFileExtsPath = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
  static constexpr const WCHAR* kMissing = u"xxx";

  VelFileAssoc();
  virtual ~VelFileAssoc() = default;

  bool IsValid() const { return valid_; }

  // 0 nothing known, 1 this application, 2 something else.
  int QueryAssociation(const WCHAR* application, const WCHAR* extension);
  int GetAssociation(const WCHAR* application, const WCHAR* extension) {
    return QueryAssociation(application, extension);
  }
  // Makes the application the handler; `handler` (may be null) replaces the
  // application's own value.
  bool SetAssociation(const WCHAR* application, const WCHAR* extension, const WCHAR* handler);
  // Takes the extension unless the installation gave it to another
  // application (then only with `force`); records the user's choice.
  bool RegisterExtension(const WCHAR* application, const WCHAR* extension, bool force);

  // Replaces the hook run after an association was written; null: none.
  static void SetChangedHook(void (*hook)());

 protected:
  // The association rule of the running system; tests may pretend another.
  virtual bool IsOldSystem() const;

 private:
  void ReadApplicationValue(const WCHAR* application, const WCHAR* name, WCHAR* buffer, DWORD length);

  bool valid_ = false;
  VelRegKey machine_;
  VelRegKey user_;
};
