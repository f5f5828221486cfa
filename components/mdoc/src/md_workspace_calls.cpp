/*
 * Null-tolerant reads of a workspace: the pointers passed in may be null, and a step that fails
 * gives a null pointer or empty text instead of an error.
 */
#include "components/mdoc/src/md_workspace_calls.h"

#include "platform/base/shell_path.h"
#include "platform/com/bstr.h"

namespace mdoc {

ks::ComPtr<IWorksheets> WorksheetsOf(IWorkspace* workspace) {
  ks::ComPtr<IWorksheets> worksheets;
  if (workspace) workspace->GetWorksheets(worksheets.Put());
  return worksheets;
}

ks::ComPtr<IWorksheet> WorksheetAt(IWorksheets* worksheets, LONG index) {
  ks::ComPtr<IDispatch> item;
  ks::ComPtr<IWorksheet> worksheet;
  // The collection hands out IDispatch, so IWorksheet has to be asked for. An item without it
  // reads like a position past the end.
  if (worksheets && SUCCEEDED(worksheets->get_Item(index, item.Put())) && item)
    item->QueryInterface(ks::IidOf<IWorksheet>(), worksheet.PutVoid());
  return worksheet;
}

ks::wstring WorksheetName(IWorksheet* worksheet) {
  ks::Bstr name;
  if (worksheet) worksheet->get_Name(name.Out());
  return TextOf(name.Get());
}

ks::wstring TextOf(BSTR text) { return text ? ks::wstring(ks::BstrView(text)) : ks::wstring(); }

ks::wstring FileNameOf(const WCHAR* path) { return ks::wstring(ks::WView(PathFindFileNameW(path ? path : u""))); }

}  // namespace mdoc
