// The formats the view is exported in, one row per export verb and member:
// the extension the dialog's proposed name gets, the dialog's title text,
// its one filter (written as the dialog shows it, the trailing "*." of the
// last three included), the default extension and the member's error text.
//
//   const ksviewer::ExportFormat& bmp = ksviewer::kExportFormats[ksviewer::kExportBmp];
//   ks::wstring name = ksviewer::ProposedExportName(u"plan", bmp.extension);   // "plan.BMP"
#pragma once

#include <cstddef>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ksviewer {

struct ExportFormat {
  const WCHAR* verb;
  const WCHAR* extension;
  UINT title;
  const WCHAR* filter;
  const WCHAR* defaultExtension;
  UINT errorText;
  // The cross-section profile (the control's SceneSaveXSectionEMF), not the view.
  bool section;
};

enum : size_t { kExportBmp, kExportJpg, kExportU3d, kExportEmf, kExportSection };

inline constexpr ExportFormat kExportFormats[] = {
    {u"ExportBMP", u".BMP", 16, u"*.BMP", u"BMP", 1079, false},
    {u"ExportJPG", u".JPG", 17, u"*.JPG;*.JPEG", u"JPG", 1080, false},
    {u"ExportU3D", u".U3D", 116, u"*.U3D;*.", u"U3D", 1082, false},
    {u"ExportEMF", u".EMF", 117, u"*.EMF;*.", u"EMF", 1083, false},
    {u"ExportSectionEMF", u".EMF", 117, u"*.EMF;*.", u"EMF", 1084, true},
};

// The row of an export verb, or null.
const ExportFormat* ExportFormatOf(ks::wstring_view verb);

// The name the export dialog proposes: `name` with `extension` added when
// its last part has none; unchanged when it has one or the result would
// not fit the dialog's 260-character buffer.
ks::wstring ProposedExportName(const ks::wstring& name, const WCHAR* extension);

}  // namespace ksviewer
