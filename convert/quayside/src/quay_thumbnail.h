// A document's thumbnail made from the full picture a viewer wrote: 120
// pixels wide, its height in proportion (whole-number division), saved
// with the BMP encoder found by its MIME type. The picture is removed.
//
//   if (QuayThumbnailFromPicture(folder + u"BirdEyeTemp.bmp", folder + u"plv_{...}.bmp")) ...
#pragma once

#include "platform/base/wstr.h"

namespace quayside {

inline constexpr unsigned kQuayThumbnailWidth = 120;

// False when no BMP encoder is installed or the picture cannot be read;
// the thumbnail's own save may fail without changing the answer.
bool QuayThumbnailFromPicture(const ks::wstring& picture, const ks::wstring& thumbnail);

}  // namespace quayside
