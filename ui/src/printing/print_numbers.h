// The print-options dialogs' numbers and list texts: sizes and scales
// written with "%.2f" and read as "%f" reads them, in the C locale.
#pragma once

#include <optional>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

namespace ksui {

ks::wstring FormatTwoDecimals(double value);
// The field's number (its first 255 characters) when it reads as a
// positive finite number; none otherwise, so that the caller keeps the
// last good value.
std::optional<double> ReadPositiveNumber(HWND dialog, int field);
// Appends the UI resource module's string `id` to a combo box.
void AddListText(HWND list, UINT id);

}  // namespace ksui
