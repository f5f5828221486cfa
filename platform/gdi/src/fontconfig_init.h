// fontconfig's process-wide start, shared by the layer's font users: the
// first call starts it (and releases it at exit); false when it cannot start.
#pragma once

namespace ks::gdi {

bool InitFontconfig();

}  // namespace ks::gdi
