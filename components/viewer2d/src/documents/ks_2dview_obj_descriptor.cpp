/*
 * Keeps the source text handed in, with a null pointer stored as empty text.
 */
#include "components/viewer2d/src/documents/ks_2dview_obj_descriptor.h"

namespace ks2dviewer {

KS_2DViewObjDescriptor::KS_2DViewObjDescriptor(const WCHAR* source) : m_source(source ? source : u"") {}

}  // namespace ks2dviewer
