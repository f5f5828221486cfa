/*
 * Resolves a part through the control's scene lookup, turning a missing control or any failed call
 * into null.
 */
#include "ui/src/items/part_ref.h"

#include "platform/com/bstr.h"

namespace ksui {

ks::ComPtr<IKS_Node> NodeOf(IOrbis* viewer, const PartRef& part) {
  ks::ComPtr<IKS_Node> node;
  if (!viewer || FAILED(viewer->SceneGetKSNodeFromID(ks::Bstr(part.guid).Get(), part.element, node.Put())))
    return nullptr;
  return node;
}

}  // namespace ksui
