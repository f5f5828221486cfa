#include "ui/src/printing/print_dialog_rows.h"

#include <array>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/printing/print_numbers.h"

namespace ksui {

namespace {

struct ResolutionEntry {
  UINT text;
  int dotsPerInch;
};
constexpr std::array<ResolutionEntry, 9> kResolutions = {{
    {5140, 75}, {5141, 150}, {5142, 300}, {5555, 400}, {5556, 500}, {5143, 600}, {5557, 700}, {5558, 800},
    {5144, 1200}}};
constexpr UINT kLocationTexts[] = {178, 179};
constexpr UINT kJustificationTexts[] = {180, 181, 182};

int ListSelection(HWND dialog, int id) {
  return static_cast<int>(SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

}  // namespace

int DotsPerInchOf(int index) {
  return index >= 0 && index < static_cast<int>(kResolutions.size()) ? kResolutions[index].dotsPerInch : 75;
}

int ResolutionIndexOf(int dotsPerInch) {
  for (size_t i = 0; i < kResolutions.size(); ++i)
    if (kResolutions[i].dotsPerInch == dotsPerInch) return static_cast<int>(i);
  return 1;
}

void FillResolutionList(HWND list) {
  for (const ResolutionEntry& r : kResolutions) AddListText(list, r.text);
}

void FillCommentLists(HWND dialog, std::span<const CommentRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    for (UINT text : kLocationTexts) AddListText(GetDlgItem(dialog, kCommentRowControls[i].location), text);
    for (UINT text : kJustificationTexts) AddListText(GetDlgItem(dialog, kCommentRowControls[i].justification), text);
  }
}

void ApplyCommentRows(HWND dialog, std::span<const CommentRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const CommentRowControls& c = kCommentRowControls[i];
    CheckDlgButton(dialog, c.check, rows[i].shown ? BST_CHECKED : BST_UNCHECKED);
    SendMessageW(GetDlgItem(dialog, c.location), CB_SETCURSEL, rows[i].location, 0);
    SendMessageW(GetDlgItem(dialog, c.justification), CB_SETCURSEL, rows[i].justification, 0);
    EnableItem(dialog, c.check, true);
    for (int id : {c.location, c.justification, c.label1, c.label2}) EnableItem(dialog, id, rows[i].shown);
  }
}

void ReadCommentChecks(HWND dialog, std::span<CommentRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].shown = IsDlgButtonChecked(dialog, kCommentRowControls[i].check) == BST_CHECKED;
}

void ReadCommentLists(HWND dialog, std::span<CommentRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].location = ListSelection(dialog, kCommentRowControls[i].location);
    rows[i].justification = ListSelection(dialog, kCommentRowControls[i].justification);
  }
}

void EnableItem(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE); }

VARIANT_BOOL AsVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace ksui
