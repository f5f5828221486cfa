#include "components/common/shortcut_bar_resource_file.h"

#include "components/common/late_bound.h"
#include "platform/registry/registry.h"
#include "platform/ui/kit/ishortcut_bar.h"
#include "utility/vel_app_management.h"

namespace kscommon {

namespace {

constexpr DISPID kResourceFileProperty = 100;

struct LanguageFile {
  LANGID language;
  const WCHAR* file;
};
constexpr LanguageFile kFiles[] = {
    {1028, u"SuitePro.ResourceZhTw.dll"}, {1029, u"SuitePro.ResourceCs.dll"}, {1031, u"SuitePro.ResourceDe.dll"},
    {1036, u"SuitePro.ResourceFr.dll"},   {1040, u"SuitePro.ResourceIt.dll"}, {1041, u"SuitePro.ResourceJa.dll"},
    {1042, u"SuitePro.ResourceKo.dll"},   {2052, u"SuitePro.ResourceZhCn.dll"},
};

}  // namespace

const WCHAR* ShortcutBarResourceFileOf(LANGID language) {
  for (const LanguageFile& f : kFiles)
    if (f.language == language) return f.file;
  return nullptr;
}

void SetShortcutBarResourceFile(IDispatch* settings) {
  VelAppManagement apps;
  LANGID language = 0;
  if (!apps.SelectApplication(u"Kestrane Professional", HKEY_LOCAL_MACHINE, KEY_READ) || !apps.GetLanguageId(language))
    return;
  if (const WCHAR* file = ShortcutBarResourceFileOf(language))
    PutProperty(settings, kResourceFileProperty, ks::Variant(file), ks::IidOf<IShortcutBarGlobalSettings>());
}

}  // namespace kscommon
