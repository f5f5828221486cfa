// The control's error reports: one row per message, with its code and its
// text, which every reader and writer takes from here. A text's %s and %d
// are filled in order from the arguments, which are plain text, never a
// format of their own.
//
//   const std::u16string text = plover::PlvFormatMessage(plover::PlvMessage::kDrawingTypeUnsupported, {u"DWG"});
//   banner.ReportError(plover::PlvMessageCode(plover::PlvMessage::kDrawingTypeUnsupported), text);
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace plover {

enum class PlvMessage {
  kXmlParserMissing,
  kXmlSyntax,             // line, reason
  kDocumentElementMissing,
  kPackageUncompress,
  kCatalogMissing,
  kNoCompatibleDocument,
  kCatalogElementMissing,
  kImageNotInStorage,     // image name
  kImageNotInPackage,     // folder, image name
  kDrawingTypeUnsupported,  // TYPE value
  kDrawingIdRequired,
  kDrawingSizeRequired,   // drawing ID
  kUnknownLoadError,
  kStorageXmlUnreadable,
  kUrlUnopenable,
  kDrawingUncreatable,
};

struct PlvMessageRow {
  PlvMessage id;
  HRESULT code;
  const char16_t* text;
};

// Every report's text is bounded to this many characters.
inline constexpr size_t kPlvMaxMessage = 4095;

const PlvMessageRow& PlvMessageOf(PlvMessage id);
inline HRESULT PlvMessageCode(PlvMessage id) { return PlvMessageOf(id).code; }
// The row's text with its %s and %d filled from `args` in order (a missing
// argument leaves an empty text), "%%" as "%", cut to kPlvMaxMessage.
std::u16string PlvFormatMessage(PlvMessage id, std::initializer_list<std::u16string_view> args = {});
// The same filling on any text (the banners' own line formats).
std::u16string PlvFillText(std::u16string_view format, std::initializer_list<std::u16string_view> args,
                           size_t limit);

}  // namespace plover
