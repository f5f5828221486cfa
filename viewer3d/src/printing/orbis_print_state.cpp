/*
 * Reads print settings from text such as "mode=vector;scale=2;BW=true". ApplyPrintOptionString
 * splits off one item at a time and ApplyItem changes only the setting it names, so settings the
 * text leaves out keep their values, as does the mode when its value is unknown.
 */
#include "viewer3d/src/printing/orbis_print_state.h"

#include <cstdlib>
#include <string>

#include "platform/com/comobject.h"
#include "viewer3d/src/printing/orbis_print_options.h"

namespace orbis3d {
namespace {

constexpr size_t kMaxPart = 255;

void ApplyItem(std::u16string_view key, std::u16string_view value, PrintHostSettings& settings) {
  if (key == u"mode") {
    if (value == u"automatic") settings.mode = PrintMode::kAutomatic;
    else if (value == u"raster") settings.mode = PrintMode::kRaster;
    else if (value == u"vector") settings.mode = PrintMode::kVector;
  } else if (key == u"scale") {
    // Text that doesn't start with a number gives 0.
    settings.scale = static_cast<float>(std::strtod(ks::ToUtf8(value).c_str(), nullptr));
  } else if (key == u"BW") {
    settings.blackAndWhite = value == u"true";
  }
}

}  // namespace

OrbisPrintState::OrbisPrintState() : options(ks::MakeComObject<OrbisPrintOptions>().Get()) {}

void ApplyPrintOptionString(std::u16string_view text, PrintHostSettings& settings) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t separator = text.find_first_of(u":=", at);
    // A rest without a separator ends the reading; items already applied stay.
    if (separator == std::u16string_view::npos) return;
    size_t end = text.find(u';', separator + 1);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view key = text.substr(at, separator - at).substr(0, kMaxPart);
    const std::u16string_view value = text.substr(separator + 1, end - separator - 1).substr(0, kMaxPart);
    ApplyItem(key, value, settings);
    at = end + 1;
  }
}

}  // namespace orbis3d
