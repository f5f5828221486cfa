// The part menu's measurements: the extents as a "boundbox" markup of the
// first listed part, surface, volume and centre of mass as a
// "massproperties" markup of every listed part, under a wait message.
#include <memory>

#include "markups/iks_markup_bound_box.h"
#include "markups/iks_markup_mass_properties.h"
#include "platform/com/bstr.h"
#include "ui/src/items/part_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/ui/vel_wait_dialog.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

void CheckMeasureCall(HRESULT hr, const IID& iid) {
  if (FAILED(hr)) throw VelComError(hr, iid);
}

// The new markup of the type, as the interface asked for; null when the
// markup graph does not know the type or the markup has no such interface.
template <class Interface>
ks::ComPtr<Interface> CreateMarkupAs(IOrbis* viewer, const WCHAR* type) {
  ks::ComPtr<IUnknown> made;
  CheckMeasureCall(viewer->SceneCreateMarkup(ks::Bstr(type).Get(), made.Put()), ks::IidOf<IOrbis>());
  ks::ComPtr<Interface> markup;
  if (made) made->QueryInterface(ks::IidOf<Interface>(), markup.PutVoid());
  return markup;
}

// The wait message is shown at once: a mass computation over many parts
// may take a while and the message has no picture to wait for.
constexpr DWORD kMeasureWaitDelay = 0;

}  // namespace

void PartMenu::MeasureExtents() {
  if (parts_.empty()) return;
  ks::ComPtr<IKS_Node> node = NodeOf(parts_.front());
  if (!node) return;
  ks::ComPtr<IKS_MarkupBoundBox> box = CreateMarkupAs<IKS_MarkupBoundBox>(viewer_.Get(), u"boundbox");
  if (!box) return;
  CheckMeasureCall(box->SetNode(node.Get()), ks::IidOf<IKS_MarkupBoundBox>());
  CheckMeasureCall(viewer_->SceneInsertMarkup(box.Get()), ks::IidOf<IOrbis>());
}

void PartMenu::MeasureMass(LONG propertyType, UINT waitText) {
  if (parts_.empty()) return;
  ks::ComPtr<IKS_Node> first = NodeOf(parts_.front());
  if (!first) return;
  const VelResString text(UiResourceModule(), waitText);
  // Closed with this scope, whichever way the command ends.
  VelWaitDialog wait(OwnerWindowOf(context_), text.Text(), nullptr, nullptr, kMeasureWaitDelay);
  ks::ComPtr<IKS_MarkupMassProperties> mass =
      CreateMarkupAs<IKS_MarkupMassProperties>(viewer_.Get(), u"massproperties");
  if (!mass) return;
  const IID& iid = ks::IidOf<IKS_MarkupMassProperties>();
  CheckMeasureCall(mass->SetPType(propertyType), iid);
  if (parts_.size() == 1)
    CheckMeasureCall(mass->SetNode(first.Get()), iid);
  else
    ForEachNode([&](IKS_Node& node, const Part&) { CheckMeasureCall(mass->ComputeMultiNodeProperties(&node), iid); });
  CheckMeasureCall(viewer_->SceneInsertMarkup(mass.Get()), ks::IidOf<IOrbis>());
}

}  // namespace ksui
