// What both print-options dialogs share: the resolution list 2008 (nine
// entries, the index kept, dots per inch given to the control) and the
// comment rows, each a check box, a location list (header, footer), a
// justification list (left, centre, right) and two labels, enabled with
// the check box.
//
//   FillResolutionList(GetDlgItem(dialog, kResolutionList));
//   FillCommentLists(dialog, rows);
//   ApplyCommentRows(dialog, rows);   // checks, selections, enabling
#pragma once

#include <span>

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace ksui {

inline constexpr int kPrintTypeVector = 6050;
inline constexpr int kPrintTypeRaster = 2001;
inline constexpr int kResolutionList = 2008;
inline constexpr int kResolutionLabel = 2002;

// Index to dots per inch (75 outside 0..8) and back (150's index 1 for a
// value not in the table).
int DotsPerInchOf(int index);
int ResolutionIndexOf(int dotsPerInch);
void FillResolutionList(HWND list);

struct CommentRow {
  bool shown = true;
  int location = 0;
  int justification = 0;
};

struct CommentRowControls {
  int check, location, justification, label1, label2;
};
inline constexpr CommentRowControls kCommentRowControls[5] = {
    {2009, 2011, 2013, 2010, 2012}, {2014, 2016, 2018, 2015, 2017}, {2019, 2021, 2023, 2020, 2022},
    {2024, 2026, 2028, 2025, 2027}, {2029, 2031, 2033, 2030, 2032}};

// Strings 178, 179 into each location list and 180 to 182 into each
// justification list.
void FillCommentLists(HWND dialog, std::span<const CommentRow> rows);
// Check boxes and selections from the rows; the check boxes always
// enabled, the lists and labels only for a shown row.
void ApplyCommentRows(HWND dialog, std::span<const CommentRow> rows);
// The rows' shown flags from their check boxes.
void ReadCommentChecks(HWND dialog, std::span<CommentRow> rows);
// The rows' location and justification from their lists.
void ReadCommentLists(HWND dialog, std::span<CommentRow> rows);

void EnableItem(HWND dialog, int id, bool enable);
// VARIANT_TRUE for true, VARIANT_FALSE for false.
VARIANT_BOOL AsVariantBool(bool value);

}  // namespace ksui
