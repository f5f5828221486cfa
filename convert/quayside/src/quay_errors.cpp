/*
 * Supplies the texts for failures from two fixed lists, one keyed by result code and one by string
 * number. QuayCodeText chooses between the first list and the system's messages, and an entry not
 * found gives an empty text, not an error.
 */
#include "convert/quayside/src/quay_errors.h"

#include "utility/vel_system_error.h"

namespace quayside {
namespace quay_errors_detail {

struct QuayMessage {
  uint32_t code;
  const char16_t* text;
};

constexpr QuayMessage kQuayMessages[] = {
    {0xC00D000A, u"Failed to create obtain the working folder."},
    {0xC00D0064, u"The Quayside Component is not initialized."},
    {0xC00D0065, u"Failed to read or write the file."},
    {0xC00D0067, u"There is no workspace open."},
    {0xC00D0068, u"Failed to save file."},
    {0xC00D0069, u"The file could not be found."},
    {0xC00D006A, u"Failed to create the workspace."},
    {0xC00D006B, u"Failed to create the workspace."},
};

const char16_t* QuayStringTemplate(int id) {
  switch (id) {
    case 101: return u"Failed to create Component %1";
    case 102: return u"Component does not support required dispatch interface %1";
    case 103: return u"ActiveX container window creation failed.";
    case 104: return u"ActiveX initialization failed.";
    case 105: return u"ActiveX initialization failed: Cannot get IPlover interface.";
    case 106: return u"ActiveX initialization failed: Cannot get IOrbis interface.";
    default: return u"";
  }
}

}  // namespace quay_errors_detail

ks::wstring QuayMessageText(HRESULT hr) {
  // The table holds unsigned codes and HRESULT is signed, hence the cast. A facility-13 code
  // without an entry, such as 0xC00D0066, gives an empty text.
  for (const auto& m : quay_errors_detail::kQuayMessages)
    if (m.code == static_cast<uint32_t>(hr)) return ks::wstring(m.text) + u"\r\n";
  return {};
}

ks::wstring QuayCodeText(HRESULT hr) {
  // 0xC00D0067 shifted and masked leaves 13, so it is looked up here and never passed to the
  // system, even when the table lacks it.
  if (IsQuayFacility(hr)) return QuayMessageText(hr);
  return VelFormatSystemError(static_cast<DWORD>(hr));
}

ks::wstring QuayString(int id, ks::wstring_view insert) {
  ks::wstring text(quay_errors_detail::QuayStringTemplate(id));
  // Replaces the first "%1" only: string 101 with "X" gives "Failed to create Component X".
  const size_t at = text.find(u"%1");
  if (at != ks::wstring::npos) text.replace(at, 2, insert);
  return text;
}

}  // namespace quayside
