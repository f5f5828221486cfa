#include "utility/ui/vel_show_help.h"

#include <string>

#include "platform/base/file.h"
#include "platform/base/launcher.h"
#include "platform/base/path.h"
#include "platform/registry/browser_program.h"
#include "utility/vel_special_folders.h"

ks::wstring VelProductHelpFile(LANGID language) {
  const ks::wstring kernel = u"Kernel\\" + ks::ToUtf16(std::to_string(language));
  return ks::wstring(ks::WView(VelGetRootPath(kernel.c_str()))) + u"\\Kestrane Professional Help.chm";
}

ks::wstring VelHelpTopicPage(ks::wstring_view helpFile, ks::wstring_view topic) {
  constexpr ks::wstring_view kExtension = u".chm";
  ks::wstring page(helpFile);
  if (page.size() >= kExtension.size() &&
      ks::WCompareNoCase(ks::wstring_view(page).substr(page.size() - kExtension.size()), kExtension) == 0)
    page.resize(page.size() - kExtension.size());
  if (!topic.empty() && !ks::IsPathSeparator(topic.front())) page.push_back(u'\\');
  for (WCHAR c : topic) page.push_back(c == u'/' ? u'\\' : c);
  return page;
}

DWORD VelShowHelp(const WCHAR* helpFile, const WCHAR* topic) {
  if (!helpFile || !*helpFile) return ERROR_FILE_NOT_FOUND;
  const ks::wstring page = VelHelpTopicPage(ks::WView(helpFile), topic ? ks::WView(topic) : ks::wstring_view());
  const DWORD attributes = GetFileAttributesW(page.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_FILE_NOT_FOUND;
  std::string local;
  if (const DWORD error = ks::ToLocalPath(page, local); error != ERROR_SUCCESS) return error;
  const ks::wstring browser = ks::FindBrowserProgram();
  if (browser.empty()) return ERROR_FILE_NOT_FOUND;
  return ks::StartProgram({browser, ks::FromLocalPath(local)});
}
