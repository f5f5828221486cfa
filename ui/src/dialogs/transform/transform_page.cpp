#include "ui/src/dialogs/transform/transform_page.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace transform_text {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// A fixed-point text of `decimals` decimals, at least `width` characters
// (blanks on the left), in the C locale.
ks::wstring Fixed(double value, int decimals, size_t width) {
  char buffer[400];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return u"0";
  ks::wstring text(buffer, written.ptr);
  if (text.size() < width) text.insert(0, width - text.size(), u' ');
  return text;
}

}  // namespace

// As "%lf" reads: blanks skipped, a sign, then the longest number (decimal,
// with an exponent, "inf" or "nan"); the rest of the text is left unread.
std::optional<double> ParseNumber(ks::wstring_view text) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::string ascii;
  for (; at < text.size() && ascii.size() < 512; ++at) {
    const char16_t c = text[at];
    if (c > 0x7F || IsBlank(c)) break;
    ascii += static_cast<char>(c);
  }
  bool negative = false;
  size_t start = 0;
  if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-')) {
    negative = ascii[0] == '-';
    start = 1;
  }
  if (start < ascii.size() && (ascii[start] == '+' || ascii[start] == '-')) return std::nullopt;
  double value = 0;
  const char* first = ascii.data() + start;
  const auto read = std::from_chars(first, ascii.data() + ascii.size(), value, std::chars_format::general);
  if (read.ec == std::errc::invalid_argument || read.ptr == first) return std::nullopt;
  // Out of range: "%lf" gives the infinity or zero that the text tends to.
  if (read.ec == std::errc::result_out_of_range)
    value = std::fabs(value) >= 1 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

ks::wstring FormatStep(double value) { return Fixed(value, 5, 4); }

ks::wstring FormatLogValue(double value) { return Fixed(value, 3, 4); }

}  // namespace transform_text

ks::wstring ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = control ? GetWindowTextLengthW(control) : 0;
  if (length <= 0) return {};
  ks::wstring text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

// A NaN never lies within the range, so the signalling ones (and the quiet
// ones "%lf" reads from "nan") are refused with the rest.
std::optional<double> ReadField(HWND page, int id, double low, double high, HWND warningOwner) {
  const std::optional<double> value = transform_text::ParseNumber(ControlText(page, id));
  if (value && *value >= low && *value <= high) return value;
  const VelResString warning(UiResourceModule(), 564);
  MessageBoxW(warningOwner, warning.Text(), nullptr, MB_ICONWARNING);
  SetFocus(GetDlgItem(page, id));
  return std::nullopt;
}

std::optional<LONG> SelectedFrameId(HWND combo) {
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected < 0) return std::nullopt;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
  if (data == CB_ERR) return std::nullopt;
  return static_cast<LONG>(data);
}

LRESULT FrameIndex(HWND combo, LONG frameId) {
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT index = 0; index < count; ++index)
    if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) == frameId) return index;
  return -1;
}

bool SelectFrameId(HWND combo, LONG frameId) {
  const LRESULT index = FrameIndex(combo, frameId);
  if (index < 0) return false;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  return true;
}

ks::ComPtr<IKS_ReferenceFrame> FrameById(IOrbis* control, std::optional<LONG> id) {
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (!id || !control) return frame;
  try {
    GetReferenceFrameById(control, *id, frame.Put());
  } catch (const VelComError&) {
    frame.Reset();
  }
  return frame;
}

}  // namespace ksui
