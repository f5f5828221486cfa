/*
 * Gives annotations and annotation planes the same two commands, built from templates that work on
 * either interface. The constructors register each command as an action lambda plus, for
 * show/hide, a state lambda that captions the entry. CreateAnnotationMenu picks the class by type
 * code; its five classes behave alike, as they only inherit the AnnotationCommands constructor.
 * The lambdas capture `this`, so they read the members when a command runs, not when it is
 * registered.
 */
#include "ui/src/items/annotation_menu.h"

#include "ui/src/helpers/item_texts.h"
#include "ui/src/helpers/ui_texts.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

// Only VARIANT_TRUE (-1) counts as shown. The caption names what a click will do: a visible item
// gets text 87, and ToggleVisible, which makes the same test, then writes VARIANT_FALSE.
template <class Pmi>
CommandState ShowHideState(Pmi* pmi, const ks::wstring& noun) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(pmi->get_Visible(&visible), ks::IidOf<Pmi>());
  return CommandState(kCommandDefault, 0, UiTextWith(visible == VARIANT_TRUE ? 87 : 86, noun).c_str());
}

// Reads the flag again when the command runs, so it inverts the present state even if that changed
// after the caption was made.
template <class Pmi>
void ToggleVisible(Pmi* pmi) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(pmi->get_Visible(&visible), ks::IidOf<Pmi>());
  VelCheck(pmi->put_Visible(visible == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<Pmi>());
}

// The results of the three view calls are not read: a view the viewer does
// not know changes nothing there.
template <class Pmi>
void LookAt(IOrbis* viewer, Pmi* pmi) {
  // All four values are read before the first viewer call, so a failing getter throws while the
  // view is still unchanged.
  LONG view = 0;
  _KS_PointStruct position{}, normal{}, up{};
  VelCheck(pmi->get_AssociatedView(&view), ks::IidOf<Pmi>());
  VelCheck(pmi->get_TransformedPosition(&position), ks::IidOf<Pmi>());
  VelCheck(pmi->get_TransformedNormal(&normal), ks::IidOf<Pmi>());
  VelCheck(pmi->get_TransformedUpVector(&up), ks::IidOf<Pmi>());
  LONG result = 0;
  VelCheck(viewer->ViewSetVuvDir(view, up.x, up.y, up.z, &result), ks::IidOf<IOrbis>());
  VelCheck(viewer->ViewSetPlaneMode(view, normal.x, normal.y, normal.z, position.x, position.y, position.z, &result),
           ks::IidOf<IOrbis>());
  // Applied last, once the view has both its up vector and its plane.
  VelCheck(viewer->ViewApply(view, 0, &result), ks::IidOf<IOrbis>());
}

}  // namespace

AnnotationMenu::AnnotationMenu(const MenuContext* context, IOrbis* viewer, IKS_Annotation* annotation)
    : context_(context ? *context : MenuContext{}), viewer_(viewer), annotation_(annotation),
      kindName_(UiText(kKindName)) {}

AnnotationMenu::~AnnotationMenu() = default;

AnnotationCommands::AnnotationCommands(const MenuContext* context, IOrbis* viewer, IKS_Annotation* annotation)
    : AnnotationMenu(context, viewer, annotation), CommandMap(u"ANNOTATION") {
  Register(kPmiShowHide,
           [this] {
             ToggleVisible(annotation_.Get());
             context_.modified = true;
           },
           [this] { return ShowHideState(annotation_.Get(), kindName_); });
  Register(kPmiLookAt, [this] { LookAt(viewer_.Get(), annotation_.Get()); }, nullptr);
}

// The window goes unused, since TrackPopup takes no owner.
int AnnotationCommands::TrackPopupMenu(HWND) { return TrackPopup(); }

std::unique_ptr<AnnotationMenu> CreateAnnotationMenu(const MenuContext* context, IOrbis* viewer,
                                                     IKS_Annotation* annotation) {
  switch (GetPmiTypeCode(annotation)) {
    case 0:
      return std::make_unique<DatumAnnotationMenu>(context, viewer, annotation);
    case 1:
      return std::make_unique<ToleranceAnnotationMenu>(context, viewer, annotation);
    case 2:
      return std::make_unique<DimensionAnnotationMenu>(context, viewer, annotation);
    case 3:
      return std::make_unique<NoteAnnotationMenu>(context, viewer, annotation);
    case 4:
      return std::make_unique<SurfaceFinishAnnotationMenu>(context, viewer, annotation);
    // The caller has to test for null; SetAnnotation turns it into E_FAIL.
    default:
      return nullptr;
  }
}

AnnotationPlaneCommands::AnnotationPlaneCommands(const MenuContext* context, IOrbis* viewer,
                                                 IKS_AnnotationPlane* plane)
    : CommandMap(u"ANNOTATIONPLANE"), context_(context ? *context : MenuContext{}), viewer_(viewer), plane_(plane),
      label_(UiText(kPlaneLabel)) {
  Register(kPmiShowHide, [this] { ToggleVisible(plane_.Get()); },
           [this] { return ShowHideState(plane_.Get(), label_); });
  Register(kPmiLookAt, [this] { LookAt(viewer_.Get(), plane_.Get()); }, nullptr);
}

}  // namespace ksui
