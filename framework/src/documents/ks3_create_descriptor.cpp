// KS3_BaseComponent::CreateDescriptor: an open verb's parameters made into
// the descriptor of a server document, a URL or a local file.
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/documents/ks3_view_local_obj_descriptor.h"
#include "framework/src/documents/ks3_view_net_obj_descriptor.h"
#include "framework/src/documents/ks3_view_url_obj_descriptor.h"
#include "framework/src/ks3_base_component.h"
#include "platform/base/lasterror.h"
#include "platform/base/shell_path.h"
#include "platform/base/url_canonical.h"

namespace {

constexpr ks::wstring_view kRemote = u"(REMOTE)";
constexpr ks::wstring_view kPasswordKey = u"&p_Pwd=";

// A file id as a decimal integer (leading blanks and a sign allowed, the
// digits up to the first other character; none gives 0), held to 32 bits.
LONG FileIdOf(const ks::wstring& text) {
  size_t at = text.find_first_not_of(u" \t");
  if (at == ks::wstring::npos) return 0;
  const bool negative = text[at] == u'-';
  if (text[at] == u'-' || text[at] == u'+') ++at;
  long long value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
    value = std::min(value * 10 + (text[at] - u'0'), 2147483648LL);
  return static_cast<LONG>(std::clamp(negative ? -value : value, -2147483648LL, 2147483647LL));
}

std::unique_ptr<KS3_ViewNetObjDescriptor> RemoteDocument(const std::vector<ks::wstring>& p, KS3_BaseComponent* owner) {
  if (p.size() < 7) return nullptr;
  for (size_t i = 1; i <= 6; ++i)
    if (p[i].empty()) return nullptr;
  auto document = std::make_unique<KS3_ViewNetObjDescriptor>(p[1].c_str(), owner);
  document->SetUrl(p[2].c_str());
  document->SetLogon(p[4].c_str(), p[5].c_str(), p[6].c_str());
  document->SetFileId(FileIdOf(p[3]));
  return document;
}

// The parts of a streaming link, cut by position: each key after the one
// before it; false when a key is missing or out of order.
struct LinkParts {
  ks::wstring server, user, password, fileId, name;
};

bool CutLink(const ks::wstring& link, LinkParts& parts) {
  static constexpr ks::wstring_view kKeys[] = {u"?p_Usr=", u"&p_Pwd=", u"&p_FileID=", u"&p_Options="};
  size_t at[4];
  size_t from = 0;
  for (size_t k = 0; k < 4; ++k) {
    at[k] = link.find(kKeys[k], from);
    if (at[k] == ks::wstring::npos) return false;
    from = at[k] + kKeys[k].size();
  }
  const size_t slash = link.size() > 8 ? link.find(u'/', 8) : ks::wstring::npos;
  parts.server = link.substr(0, slash == ks::wstring::npos ? at[0] : std::min(slash, at[0]));
  const auto between = [&](size_t k) {
    const size_t start = at[k] + kKeys[k].size();
    return link.substr(start, at[k + 1] - start);
  };
  parts.user = between(0);
  parts.password = between(1);
  parts.fileId = between(2);
  parts.name = link.substr(at[3] + kKeys[3].size());
  return true;
}

std::unique_ptr<KS3_ViewNetObjDescriptor> StreamingDocument(const ks::wstring& link, KS3_BaseComponent* owner) {
  WCHAR canonical[KS3_ViewObjDescriptor::kPathBufferLength] = {};
  DWORD length = KS3_ViewObjDescriptor::kPathBufferLength;
  LinkParts parts;
  const bool canonicalised = InternetCanonicalizeUrlW(link.c_str(), canonical, &length, ICU_BROWSER_MODE) != FALSE;
  const ks::wstring text = canonicalised ? ks::wstring(canonical, length) : link;
  const bool cut = CutLink(text, parts);
  auto document = std::make_unique<KS3_ViewNetObjDescriptor>(cut ? parts.name.c_str() : u"", owner);
  if (!cut) {
    // SetUrl says what is wrong with an address that cannot be made
    // canonical; a canonical one lacking its keys is said here.
    if (canonicalised) document->SetIncompleteLink(text);
    else document->SetUrl(link.c_str());
    return document;
  }
  document->SetUrl(text.c_str());
  document->SetLogon(parts.server.c_str(), parts.user.c_str(), parts.password.c_str());
  document->SetFileId(FileIdOf(parts.fileId));
  return document;
}

bool IsReadOnlyMark(const ks::wstring& text) { return ks::WCompareNoCase(text, u"ReadOnly") == 0; }

}  // namespace

KS3_ViewObjDescriptor* KS3_BaseComponent::CreateDescriptor(KS3_Task& task) {
  std::vector<ks::wstring> p;
  ks::wstring parameter;
  for (bool more = task.FirstParameter(parameter); more; more = task.NextParameter(parameter)) p.push_back(parameter);
  if (p.empty()) p.emplace_back();
  if (p[0] == kRemote) return RemoteDocument(p, this).release();
  if (p[0].find(kPasswordKey) != ks::wstring::npos) return StreamingDocument(p[0], this).release();
  const ks::wstring name = p.size() >= 2 ? p[1] : ks::wstring();
  std::unique_ptr<KS3_ViewObjDescriptor> document;
  if (PathIsURLW(p[0].c_str())) {
    auto url = std::make_unique<KS3_ViewUrlObjDescriptor>(name.c_str(), this);
    url->SetUrl(p[0].c_str());
    document = std::move(url);
  } else {
    const WCHAR* given = name.empty() ? PathFindFileNameW(p[0].c_str()) : name.c_str();
    auto local = std::make_unique<KS3_ViewLocalObjDescriptor>(given, this);
    local->SetPath(p[0].c_str());
    document = std::move(local);
  }
  if (p.size() >= 3 && IsReadOnlyMark(p[2])) document->SetReadOnly(true);
  return document.release();
}
