// The registry settings section of a diagnostic report: a key's values and
// subkeys, recursively, as <regsettings>, <regkey> and <regval> elements.
//
//   VelRegDump dump(productKey, u"HKLM\\Software\\Orvane");
//   int n = dump.Write(buffer, capacity);   // cut at the capacity, terminated
//
// Values whose names say they hold a secret (password, passwd, pwd, secret,
// token, key material) are left out of the report.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

class VelReportText;

class VelRegDump {
 public:
  VelRegDump(HKEY key, const WCHAR* path);
  int Write(WCHAR* buffer, int capacity);

  // True for value names that must not reach a report.
  static bool IsSecretName(ks::wstring_view name);

 private:
  void DumpKey(HKEY key, VelReportText& text);
  void DumpValues(HKEY key, VelReportText& text);

  HKEY m_key;
  ks::wstring m_path;
};
