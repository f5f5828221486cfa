// KestraneOleDll ("Orvane.WorkSpace"): the object Word and Excel documents
// embed, the one Office's Insert Object dialog offers as "Kestrane
// Embedded Object". It is the shared object as it stands (kso_ole_object.h).
#pragma once

#include "office/kestraneproole/kestraneproole_ids.h"
#include "office/kestraneproole/src/kso_ole_object.h"

namespace proole {

class KestraneOleDll final : public KSOleObject {
 public:
  KestraneOleDll() : KSOleObject(CLSID_KestraneOleDll) {}
};

}  // namespace proole
