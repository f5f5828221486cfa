/*
 * Appends two entries to the object map, each tying a class id to its ClassFactory entry point and
 * to a function that updates its registration from a constexpr description.
 */
#include "app/src/automation/automation_classes.h"

#include "app/kestrane_ids.h"
#include "app/src/automation/ks_application.h"
#include "app/src/automation/ks_components.h"
#include "app/src/exe/class_registration.h"
#include "platform/com/classfactory.h"

namespace kestrane {
namespace {

constexpr ServedClass kApplicationClass{&CLSID_KSApplication, kApplicationProgId,
                                        kApplicationVersionIndependentProgId, u"Application Object", true};
constexpr ServedClass kComponentsClass{&CLSID_KSComponents, kComponentsProgId, kComponentsVersionIndependentProgId,
                                       u"Components Object", true};

// An object map entry's function gets just the add flag and the path, so each class needs its own
// wrapper to supply its description.
HRESULT RegisterApplication(bool add, ks::wstring_view path) { return UpdateServedClass(kApplicationClass, add, path); }
HRESULT RegisterComponents(bool add, ks::wstring_view path) { return UpdateServedClass(kComponentsClass, add, path); }

}  // namespace

void AddAutomationClasses(std::vector<ObjectMapEntry>& map) {
  map.push_back({&CLSID_KSApplication, &ks::ClassFactory<KSApplication>::GetClassObject, &RegisterApplication});
  map.push_back({&CLSID_KSComponents, &ks::ClassFactory<KSComponents>::GetClassObject, &RegisterComponents});
}

}  // namespace kestrane
