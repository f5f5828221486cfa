/*
 * Adds three command-bar classes to an object map, each entry joining a class id, the function
 * that hands out the class object and a register function. The register functions differ only in
 * the ServedClass they bind, because a map entry holds a plain function pointer, called with just
 * the add flag and the path.
 */
#include "app/src/commandbars/command_bar_classes.h"

#include "app/kestrane_ids.h"
#include "app/src/commandbars/ks_command_bar.h"
#include "app/src/commandbars/ks_command_bar_control.h"
#include "app/src/commandbars/ks_command_bar_controls.h"
#include "app/src/exe/class_registration.h"
#include "platform/com/classfactory.h"

namespace kestrane {
namespace {

// The versioned ProgID comes before the version-independent one in these records.
constexpr ServedClass kCommandBarClass{&CLSID_KSCommandBar, kCommandBarProgId, kCommandBarVersionIndependentProgId,
                                      u"KSCommandBar Object"};
constexpr ServedClass kCommandBarButtonClass{&CLSID_KSCommandBarButton, kCommandBarButtonProgId,
                                            kCommandBarButtonVersionIndependentProgId, u"KSCommandBarButton Object"};
constexpr ServedClass kCommandBarPopupClass{&CLSID_KSCommandBarPopup, kCommandBarPopupProgId,
                                           kCommandBarPopupVersionIndependentProgId, u"KSCommandBarPopup Object"};

HRESULT RegisterCommandBar(bool add, ks::wstring_view path) { return UpdateServedClass(kCommandBarClass, add, path); }
HRESULT RegisterCommandBarButton(bool add, ks::wstring_view path) {
  return UpdateServedClass(kCommandBarButtonClass, add, path);
}
HRESULT RegisterCommandBarPopup(bool add, ks::wstring_view path) {
  return UpdateServedClass(kCommandBarPopupClass, add, path);
}

}  // namespace

// Entries are appended, so what the map already holds stays, and a second call would add the three
// again.
void AddCommandBarClasses(std::vector<ObjectMapEntry>& map) {
  map.push_back({&CLSID_KSCommandBar, &ks::ClassFactory<KSCommandBar>::GetClassObject, &RegisterCommandBar});
  map.push_back(
      {&CLSID_KSCommandBarButton, &ks::ClassFactory<KSCommandBarButton>::GetClassObject, &RegisterCommandBarButton});
  map.push_back(
      {&CLSID_KSCommandBarPopup, &ks::ClassFactory<KSCommandBarPopup>::GetClassObject, &RegisterCommandBarPopup});
}

}  // namespace kestrane
