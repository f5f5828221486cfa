#include "ui/src/printing/print_numbers.h"

#include <charconv>
#include <cmath>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "ui/src/dialogs/transform/transform_page.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {
constexpr int kFieldCharacters = 255;
}  // namespace

ks::wstring FormatTwoDecimals(double value) {
  char buffer[400];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (written.ec != std::errc()) return u"0.00";
  return ks::wstring(buffer, written.ptr);
}

std::optional<double> ReadPositiveNumber(HWND dialog, int field) {
  WCHAR text[kFieldCharacters + 1] = {};
  GetDlgItemTextW(dialog, field, text, kFieldCharacters + 1);
  const std::optional<double> number = transform_text::ParseNumber(text);
  if (!number || !std::isfinite(*number) || *number <= 0) return std::nullopt;
  return number;
}

void AddListText(HWND list, UINT id) {
  const VelResString text(UiResourceModule(), id);
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.Text()));
}

}  // namespace ksui
