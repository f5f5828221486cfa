/*
 * Registers the reader control under two class ids and enters it in the program's object map. The
 * map entry leads to UpdateReaderRegistration, which runs UpdateOne once for each id, and to the
 * class factory for KestraneProAx. The ids share their ProgIDs, so the order of the two runs
 * decides which id those name.
 */
#include "app/src/reader/reader_class.h"

#include "app/kestrane_ids.h"
#include "app/src/exe/class_registration.h"
#include "app/src/reader/kestrane_pro_ax.h"
#include "platform/com/classfactory.h"
#include "platform/com/control_registration.h"
#include "platform/registry/registry.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kFriendlyName = u"KestraneProAx Object";
constexpr const WCHAR* kCurrentVersion = u"Kestrane3.KestraneAx.1";
// These are the published Windows component category ids. Containers look for exactly these values
// under a class's "Implemented Categories" key.
constexpr GUID kSafeForScripting = ks::GuidLiteral("{7DD95801-9882-11CF-9FA9-00AA006C42C4}");
constexpr GUID kSafeForInitializing = ks::GuidLiteral("{7DD95802-9882-11CF-9FA9-00AA006C42C4}");

constexpr const OLECHAR* kFullPage[] = {u".3D"};
constexpr ks::ControlFileType kTypes[] = {{.extension = u".3D", .contentType = u"application/Orbis3D-3D"}};

// Only the first id carries the ProgID and the .3D file type; the second gets a null ProgID and no
// file types. The remaining values are the same for both.
ks::ControlRegistration ControlKeys(const CLSID& clsid, bool first) {
  ks::ControlRegistration keys{.clsid = clsid,
                               .progId = first ? kReaderProgId : nullptr,
                               .versionIndependentProgId = kReaderVersionIndependentProgId,
                               .toolboxBitmap = 111,
                               .miscStatus = KestraneProAx::kMiscStatus,
                               .fullPageExtensions = kFullPage,
                               .fileTypes = {}};
  if (first) keys.fileTypes = kTypes;
  return keys;
}

HRESULT UpdateOne(const CLSID& clsid, bool first, bool add, ks::wstring_view programPath) {
  const ks::ControlRegistration keys = ControlKeys(clsid, first);
  const ServedClass served{&clsid, kReaderProgId, kReaderVersionIndependentProgId, kFriendlyName, true};
  if (!add) {
    ks::UnregisterControlKeys(keys);
    // For the first id the shared ProgIDs go too, so this removal is left to UpdateServedClass,
    // the counterpart of the call that adds them.
    if (first) return UpdateServedClass(served, false, programPath);
    // The ProgIDs name the first class id: only the second's own key goes.
    const LONG gone = RegDeleteTreeW(HKEY_CLASSES_ROOT, (u"CLSID\\" + ClassGuidText(clsid)).c_str());
    // A key that is already gone counts as success, so removing the registration twice does not
    // fail here.
    return gone == ERROR_SUCCESS || gone == ERROR_FILE_NOT_FOUND ? S_OK : REGDB_E_WRITEREGDB;
  }
  HRESULT hr = UpdateServedClass(served, true, programPath);
  if (FAILED(hr)) return hr;
  const ks::wstring key = u"CLSID\\" + ClassGuidText(clsid);
  // The chain stops at the first value that cannot be written, and the control keys are then not
  // attempted.
  const bool done = SetClassesRootValue(kReaderVersionIndependentProgId + ks::wstring(u"\\CurVer"), nullptr, kCurrentVersion) &&
                    SetClassesRootValue(key + u"\\Version", nullptr, u"1.0") &&
                    SetClassesRootValue(key + u"\\Implemented Categories\\" + ClassGuidText(kSafeForScripting), nullptr, u"") &&
                    SetClassesRootValue(key + u"\\Implemented Categories\\" + ClassGuidText(kSafeForInitializing), nullptr, u"") &&
                    SetClassesRootValue(key + u"\\Verb\\0", nullptr, u"&Edit,0,2") &&
                    SetClassesRootValue(key + u"\\Verb\\2", nullptr, u"O&ptions...,0,2");
  if (!done) return REGDB_E_WRITEREGDB;
  return ks::RegisterControlKeys(keys, programPath);
}

HRESULT ReaderClassObject(REFIID riid, void** ppv) { return ks::ClassFactory<KestraneProAx>::GetClassObject(riid, ppv); }

}  // namespace

HRESULT UpdateReaderRegistration(bool add, ks::wstring_view programPath) {
  // The second class key repeats the first; the ProgIDs name the first.
  if (add) {
    // The second id goes first so that the first id's run writes the shared ProgIDs last. If the
    // second fails, the first is not tried and the failure is returned.
    HRESULT hr = UpdateOne(CLSID_KestraneProAxSecond, false, true, programPath);
    return SUCCEEDED(hr) ? UpdateOne(CLSID_KestraneProAx, true, true, programPath) : hr;
  }
  UpdateOne(CLSID_KestraneProAxSecond, false, false, programPath);
  return UpdateOne(CLSID_KestraneProAx, true, false, programPath);
}

void AddReaderClass(std::vector<ObjectMapEntry>& map) {
  // One entry is enough for registration, since its update function handles both ids; an entry for
  // the second with the same function would repeat the work.
  map.push_back({&CLSID_KestraneProAx, &ReaderClassObject, &UpdateReaderRegistration});
}

}  // namespace kestrane
