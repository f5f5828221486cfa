// KS_View (ProgID "PMI.KS_View"): a view of the PMI object model. It holds
// nothing but its reference count: annotations and planes name the view
// they belong to by its number (AssociatedView). The importer
// application's entity factory makes views for importers.
#pragma once

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"

namespace pmi {

class KS_View final : public ks::ComObject<KS_View, ks::Dual<IKS_View>> {};

}  // namespace pmi
