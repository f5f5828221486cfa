// The font families installed on the machine, collected once from the
// screen and handed out in the ordinal order of their UTF-16 face names
// (upper case before lower case, "@" vertical families before letters).
// Raster families and families of the symbol character set are left out; a
// family reported twice keeps its first report.
//
//   KS_FontNameList fonts;
//   for (const KS_FontNameEntry* e = fonts.First(); e; e = fonts.Next()) combo.Add(e->m_faceName);
//
// After Next has answered null, callers start again with First.
#pragma once

#include <map>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

struct LOGFONTW;
struct TEXTMETRICW;

namespace ks2dviewer {

struct KS_FontNameEntry {
  ks::wstring m_faceName;
  // The enumeration's font type bits: 1 raster, 2 device, 4 TrueType.
  DWORD m_fontType = 0;
};

class KS_FontNameList {
 public:
  KS_FontNameList() = default;
  KS_FontNameList(const KS_FontNameList&) = delete;
  KS_FontNameList& operator=(const KS_FontNameList&) = delete;

  // Enumerates the screen's families on the first call; later calls do nothing.
  void Enumerate();
  // Adds the face unless one of that name is listed (which stays as it is).
  void Add(const WCHAR* faceName, DWORD fontType);
  // Enumerates, then the first entry; null when there are none.
  const KS_FontNameEntry* First();
  // The entry after the last one returned; null at the end.
  const KS_FontNameEntry* Next();

 private:
  static int EnumerateOne(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM list);

  bool m_enumerated = false;
  // std::u16string compares by code units: the ordinal order asked for.
  std::map<ks::wstring, KS_FontNameEntry> m_entries;
  std::map<ks::wstring, KS_FontNameEntry>::const_iterator m_position = m_entries.end();
};

}  // namespace ks2dviewer
