// Registry entries of an ActiveX control, written after the server's own
// class keys (ks::ServerRegister) and removed before them.
//
//   const ks::ControlFileType kTypes[] = {
//       {.extension = u".QVM", .contentType = u"application/Gauge-QVM", .extensionKey = true},
//   };
//   const OLECHAR* const kFullPage[] = {u".QVM"};
//   const ks::ControlRegistration kControl{.clsid = CLSID_Gauge, .progId = u"Gauge.Gauge.1",
//       .versionIndependentProgId = u"Gauge.Gauge", .miscStatus = 131473,
//       .fullPageExtensions = kFullPage, .fileTypes = kTypes};
//   ks::RegisterControlKeys(kControl, ks::ComModule::Path());
//
// RegisterControlKeys writes, under HKEY_CLASSES_ROOT:
//   CLSID\{clsid}\Control, \Insertable                       marker keys (each unless turned off)
//   CLSID\{clsid}\ToolboxBitmap32   = "<module path>, <toolboxBitmap>"
//   CLSID\{clsid}\MiscStatus        = "0", sub-key "1" = miscStatus (decimal)
//   CLSID\{clsid}\EnableFullPage\<ext>, \EnableFullPane\<ext>  one marker key each
//   <progId>\Insertable                                        (when progId is given and Insertable is on)
//   <ext> = versionIndependentProgId, "Content Type" = type   (file types with extensionKey)
//   MIME\Database\Content Type\<type>  "Extension" = ext, "CLSID" = {clsid}
// UnregisterControlKeys removes the keys below the class key and the
// ProgID's "Insertable"; an extension key only while its default value
// names the control's version-independent ProgID, and a content type only
// while its "CLSID" names the control: another program's claim stays; the
// MIME folders above the content types go once they hold nothing.
// Errors are REGDB_E_WRITEREGDB (with the key on stderr).
#pragma once

#include <span>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks {

struct ControlFileType {
  const OLECHAR* extension = nullptr;    // ".QVM"
  const OLECHAR* contentType = nullptr;  // "application/Orbis3D-QVM"
  bool extensionKey = false;             // HKCR\<extension> names the control too
};

struct ControlRegistration {
  CLSID clsid{};
  const OLECHAR* progId = nullptr;                    // gets "Insertable"
  const OLECHAR* versionIndependentProgId = nullptr;  // what extension keys name
  int toolboxBitmap = 101;                            // resource id in ToolboxBitmap32
  DWORD miscStatus = 0;                               // OLEMISC_* bits of DVASPECT_CONTENT
  std::span<const OLECHAR* const> fullPageExtensions;  // EnableFullPage / EnableFullPane
  std::span<const ControlFileType> fileTypes;
  // The marker keys: "Control" (a control containers list as one) and
  // "Insertable" on the class key and the ProgID (an object their Insert
  // Object dialogs offer). Both by default.
  bool controlKey = true;
  bool insertableKey = true;
};

// modulePath: the server file (absolute).
KS_PLATFORM_API HRESULT RegisterControlKeys(const ControlRegistration& control, wstring_view modulePath);
KS_PLATFORM_API HRESULT UnregisterControlKeys(const ControlRegistration& control);

}  // namespace ks
