// The playback side of a Metafile: the bytes read, the records the
// enumeration hands out, and the player of an enumeration under way.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/emf_player.h"
#include "platform/gdi/handles.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

class MetafilePlayback {
 public:
  std::vector<uint8_t> bytes;
  ks::MetafileDoc doc;
  ks::EmfPlayer* player = nullptr;  // set during an enumeration
  ks::MetafileCounts counts;        // of the last playback
};

// Reads the playback's bytes from a file or memory.
Status ReadMetafileFile(const WCHAR* fileName, MetafilePlayback& playback);
Status ReadMetafileBytes(const void* bytes, size_t size, MetafilePlayback& playback);
Status ReadMetafileHandle(HENHMETAFILE metafile, BOOL deleteEmf, MetafilePlayback& playback);

}  // namespace Gdiplus
