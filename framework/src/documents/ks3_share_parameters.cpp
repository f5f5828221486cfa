#include "framework/src/documents/ks3_share_parameters.h"

#include <string>

#include "framework/src/documents/ks3_view_local_obj_descriptor.h"
#include "framework/src/documents/ks3_view_net_obj_descriptor.h"

namespace {

constexpr size_t kMaxShareText = 4095;

ks::wstring_view ShareNameInPath(ks::wstring_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == ks::wstring_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool AppendShareField(ks::wstring* text, ks::wstring_view field) {
  if (field.find(u'"') != ks::wstring_view::npos) return false;
  *text += u',';
  if (field.find(u',') == ks::wstring_view::npos) {
    *text += field;
  } else {
    *text += u'"';
    *text += field;
    *text += u'"';
  }
  return true;
}

ShareText MakeShareParameters(KS3_ViewObjDescriptor* document, ks::wstring* text) {
  text->clear();
  bool carried = true;
  if (auto* remote = dynamic_cast<KS3_ViewNetObjDescriptor*>(document)) {
    *text = u"(REMOTE)," + ks::ToUtf16(std::to_string(remote->GetFileId()));
    for (ks::wstring_view field : {ks::WView(remote->GetName()), ks::wstring_view(remote->GetServer()),
                                   ks::wstring_view(remote->GetUser()), ks::wstring_view(remote->GetPassword())})
      carried = carried && AppendShareField(text, field);
  } else if (auto* local = dynamic_cast<KS3_ViewLocalObjDescriptor*>(document)) {
    const ks::wstring_view path = ks::WView(local->GetSource());
    *text = u"(LOCAL)";
    carried = AppendShareField(text, ShareNameInPath(path)) && AppendShareField(text, path);
  } else {
    return ShareText::kNotShared;
  }
  // A text cut to fit would name another document (or another password).
  if (!carried || text->size() > kMaxShareText) {
    text->assign(text->size(), u'\0');
    text->clear();
    return ShareText::kRefused;
  }
  return ShareText::kMade;
}
