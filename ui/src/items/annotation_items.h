// Ksui3DAnnotationItem ("Orvane.UI.3DAnnotationItem") and
// Ksui3DAnnotationPlaneItem ("Orvane.UI.3DAnnotationPlaneItem"): the item
// objects of a picked annotation and annotation plane of the 3D view
// (iksui_annotation_items.h). Binding makes the menu of the annotation's
// type or the plane's menu (annotation_menu.h), dropping the previous one
// first; TrackPopupMenu shows it and redraws the view after a handled
// command; ExecuteCommand runs one id without a redraw.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/iksui_annotation_items.h"
#include "ui/src/helpers/item_object_base.h"
#include "ui/src/items/annotation_menu.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DAnnotationItem final
    : public ItemObjectBase<Ksui3DAnnotationItem, IKsui3DAnnotationItem, _IKsui3DAnnotationItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetAnnotation(IUnknown* orbis, IUnknown* annotation) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  AnnotationMenu* Menu() const { return menu_.get(); }

 private:
  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<AnnotationMenu> menu_;
  MenuContext context_;
};

class Ksui3DAnnotationPlaneItem final
    : public ItemObjectBase<Ksui3DAnnotationPlaneItem, IKsui3DAnnotationPlaneItem, _IKsui3DAnnotationPlaneItemEvents> {
 public:
  HRESULT STDMETHODCALLTYPE SetAnnotationPlane(IUnknown* orbis, IUnknown* plane) override;
  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override;

  AnnotationPlaneCommands* Commands() const { return commands_.get(); }

 private:
  ks::ComPtr<IOrbis> control_;
  std::unique_ptr<AnnotationPlaneCommands> commands_;
  MenuContext context_;
};

}  // namespace ksui
