#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "platform/base/path.h"

namespace {

using namespace std::string_view_literals;

constexpr size_t kSniffBytes = 8192;

bool StartsWithBytes(std::string_view data, std::string_view prefix) { return data.substr(0, prefix.size()) == prefix; }

// Text when every byte is printable ASCII, a tab or line break, or part of
// valid UTF-8 (a cut last character allowed).
bool LooksLikeText(std::string_view data) {
  for (size_t i = 0; i < data.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c >= 0x20 && c < 0x7F) continue;
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f') continue;
    const size_t follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (follow == 0) return false;
    for (size_t k = 1; k <= follow; ++k) {
      if (i + k >= data.size()) return true;
      if ((static_cast<unsigned char>(data[i + k]) & 0xC0) != 0x80) return false;
    }
    i += follow;
  }
  return true;
}

const WCHAR* SniffedType(std::string_view data) {
  if (StartsWithBytes(data, "\x89PNG\r\n\x1A\n")) return u"image/png";
  if (StartsWithBytes(data, "\xFF\xD8\xFF")) return u"image/jpeg";
  if (StartsWithBytes(data, "GIF87a") || StartsWithBytes(data, "GIF89a")) return u"image/gif";
  if (StartsWithBytes(data, "II*\0"sv) || StartsWithBytes(data, "MM\0*"sv)) return u"image/tiff";
  if (StartsWithBytes(data, "%PDF-")) return u"application/pdf";
  if (StartsWithBytes(data, "PK\x03\x04")) return u"application/x-zip-compressed";
  if (data.size() >= 14 && StartsWithBytes(data, "BM")) return u"image/bmp";
  std::string_view text = data;
  if (StartsWithBytes(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\r' || text[0] == '\n'))
    text.remove_prefix(1);
  if (StartsWithBytes(text, "<?xml")) return u"text/xml";
  if (!data.empty() && LooksLikeText(data)) return u"text/plain";
  return u"application/octet-stream";
}

}  // namespace

bool KS3_EnterpriseClient::HasPackageExtension(const ks::wstring& name) {
  const size_t dot = name.find_last_of(u"./\\");
  return dot != ks::wstring::npos && name[dot] == u'.' && name.size() - dot == 3 && name[dot + 1] == u'3' &&
         (name[dot + 2] == u'D' || name[dot + 2] == u'd');
}

bool KS3_EnterpriseClient::GetMimeType(const WCHAR* file, ks::wstring& type, ks::wstring& why) {
  type.clear();
  const ks::wstring name = file ? file : u"";
  if (HasPackageExtension(name)) {
    type = u"application/Orbis3D-3D";
    return true;
  }
  std::string local;
  if (ks::ToLocalPath(name, local) != ERROR_SUCCESS) {
    why = u"The file \"" + name + u"\" cannot be read: it is no local path.";
    return false;
  }
  FILE* f = std::fopen(local.c_str(), "rb");
  if (!f) {
    why = u"The file \"" + name + u"\" cannot be opened: " + ks::ToUtf16(std::strerror(errno)) + u".";
    return false;
  }
  char buffer[kSniffBytes];
  const size_t got = std::fread(buffer, 1, sizeof buffer, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    why = u"The file \"" + name + u"\" cannot be read.";
    return false;
  }
  type = SniffedType(std::string_view(buffer, got));
  return true;
}
