/*
 * Finds an export format by its exact verb and proposes a file name for it.
 */
#include "components/viewer3d/src/handover/export_formats.h"

#include "platform/base/shell_path.h"

namespace ksviewer {
namespace {

constexpr size_t kNameBuffer = 260;

}  // namespace

const ExportFormat* ExportFormatOf(ks::wstring_view verb) {
  for (const ExportFormat& format : kExportFormats)
    if (ks::WView(format.verb) == verb) return &format;
  return nullptr;
}

ks::wstring ProposedExportName(const ks::wstring& name, const WCHAR* extension) {
  // A name that already has an extension is kept, even a different one.
  if (*PathFindExtensionW(name.c_str())) return name;
  ks::wstring proposed = name + ks::wstring(ks::WView(extension));
  // The limit includes the terminator, so 259 characters still fit.
  return proposed.size() < kNameBuffer ? proposed : name;
}

}  // namespace ksviewer
