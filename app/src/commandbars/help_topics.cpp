#include "app/src/commandbars/help_topics.h"

#include "app/src/shell/ks3_app.h"
#include "platform/base/file.h"
#include "platform/base/shell_execute.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace kestrane {

ks::wstring HelpTopicPath(ks::wstring_view helpFile, ks::wstring_view topic) {
  constexpr ks::wstring_view kExtension = u".chm";
  ks::wstring folder(helpFile);
  if (folder.size() >= kExtension.size() && folder.compare(folder.size() - kExtension.size(), kExtension.size(),
                                                           kExtension) == 0)
    folder.resize(folder.size() - kExtension.size());
  ks::wstring page = folder;
  for (WCHAR c : topic) page.push_back(c == u'/' ? u'\\' : c);
  return page;
}

bool ShowHelpTopic(const KS3_App& app, const WCHAR* topic) {
  if (app.HelpFile().empty()) return false;
  const ks::wstring page = HelpTopicPath(app.HelpFile(), topic);
  const DWORD attributes = GetFileAttributesW(page.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return reinterpret_cast<INT_PTR>(ShellExecuteW(GetDesktopWindow(), u"open", page.c_str(), nullptr, nullptr,
                                                 SW_SHOWNORMAL)) > 32;
}

}  // namespace kestrane
