#include "utility/ui/vel_reg_dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "utility/ui/src/vel_report_text.h"

namespace {

constexpr int kMaxLine = 254;
constexpr DWORD kMaxName = 260;
constexpr size_t kHexBytes = 16;

ks::wstring ValueName(const WCHAR* name) {
  const ks::wstring clean = VelSanitizeReportText(ks::WView(name));
  return clean.empty() ? ks::wstring(u"default") : clean;
}

ks::wstring FirstString(const BYTE* data, DWORD size) {
  const auto* text = reinterpret_cast<const WCHAR*>(data);
  ks::wstring_view view(text, size / sizeof(WCHAR));
  return ks::wstring(view.substr(0, view.find(u'\0')));
}

}  // namespace

VelRegDump::VelRegDump(HKEY key, const WCHAR* path) : m_key(key), m_path(ks::WView(path)) {}

bool VelRegDump::IsSecretName(ks::wstring_view name) {
  const ks::wstring lower = ks::WToLower(name);
  for (ks::wstring_view word : {u"password", u"passwd", u"pwd", u"secret", u"token", u"credential", u"privatekey"})
    if (lower.find(word) != ks::wstring::npos) return true;
  return false;
}

int VelRegDump::Write(WCHAR* buffer, int capacity) {
  VelReportText text(buffer, capacity);
  text.Append(u"\n<regsettings keypath=\"");
  text.Append(VelSanitizeReportText(m_path));
  text.Append(u"\">\n");
  DumpKey(m_key, text);
  text.Append(u"</regsettings>\n");
  return text.Length();
}

void VelRegDump::DumpValues(HKEY key, VelReportText& text) {
  DWORD longest = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                   nullptr);
  std::vector<BYTE> data(std::max<DWORD>(longest + 1, 256) + sizeof(WCHAR), 0);
  for (DWORD index = 0; !text.Full(); ++index) {
    WCHAR name[kMaxName + 1] = {};
    DWORD nameLength = kMaxName + 1, type = 0;
    DWORD size = static_cast<DWORD>(data.size() - sizeof(WCHAR));
    std::fill(data.begin(), data.end(), 0);
    if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
    if (IsSecretName(ks::WView(name))) continue;
    const ks::wstring valueName = ValueName(name);
    ks::wstring line = u"<regval name=\"" + valueName + u"\" type=\"";
    switch (type) {
      case REG_SZ:
      case REG_EXPAND_SZ:
      case REG_MULTI_SZ: {
        constexpr ks::wstring_view kClose = u"</regval>";
        line += u"str\">";
        const size_t room = kMaxLine > static_cast<int>(line.size() + kClose.size())
                                ? kMaxLine - line.size() - kClose.size()
                                : 0;
        line += VelSanitizeReportText(FirstString(data.data(), size)).substr(0, room);
        line += kClose;
        break;
      }
      case REG_DWORD: {
        DWORD value = 0;
        std::copy_n(data.data(), std::min<DWORD>(size, sizeof value), reinterpret_cast<BYTE*>(&value));
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", value);
        line += u"dword\">" + ks::ToUtf16(hex) + u"</regval>";
        break;
      }
      case REG_BINARY: {
        std::string bytes;
        for (size_t i = 0; i < std::min<size_t>(size, kHexBytes); ++i) {
          char hex[4];
          std::snprintf(hex, sizeof hex, i ? ",%02x" : "%02x", data[i]);
          bytes += hex;
        }
        if (size > kHexBytes) bytes += "...";
        line += u"hex\" bytelen=\"" + ks::ToUtf16(std::to_string(size)) + u"\">" + ks::ToUtf16(bytes) + u"</regval>";
        break;
      }
      default:
        line += u"unknown\"></regval>";
    }
    text.Append(line + u"\n");
  }
}

void VelRegDump::DumpKey(HKEY key, VelReportText& text) {
  DumpValues(key, text);
  for (DWORD index = 0; !text.Full(); ++index) {
    WCHAR name[kMaxName + 1] = {};
    DWORD length = kMaxName + 1;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY child = nullptr;
    // Read access is enough to list; the report never writes.
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) break;
    text.Append(u"<regkey name=\"" + VelSanitizeReportText(ks::WView(name)) + u"\">\n");
    DumpKey(child, text);
    text.Append(u"</regkey>\n\n");
    RegCloseKey(child);
  }
}
