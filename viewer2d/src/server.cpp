// Plover's entry points and registration: the control Plover with its
// ProgIDs "Orvane.Plover(.1)", its type library and interfaces, and the
// module's application entry. The document classes join the table as they
// are built.
#include <string>

#include "platform/com/classfactory.h"
#include "platform/com/control_registration.h"
#include "platform/com/guid.h"
#include "platform/com/module.h"
#include "platform/com/registration.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "platform/registry/write_batch.h"
#include "viewer2d/iplover.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/plover.h"
#include "viewer2d/src/plv_context.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"
#include "viewer2d/src/drawables/plv_drawables.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/markups/plv_line_markup.h"
#include "viewer2d/src/markups/plv_measurement_markup.h"
#include "viewer2d/src/markups/plv_shape_markup.h"
#include "viewer2d/src/markups/plv_text_markup.h"
#include "viewer2d/src/drawings/plv_layers.h"
#include "viewer2d/src/pages/plv_doc_page.h"
#include "viewer2d/src/pages/plv_doc_pages.h"
#include "viewer2d/src/pages/plv_drawings.h"
#include "viewer2d/src/pages/plv_markups.h"
#include "viewer2d/src/printing/plover_print_options.h"

namespace {

constexpr char16_t kPloverModuleName[] = u"Plover";
// Recompose on resize, can't link inside, inside-out, activate when visible,
// set client site first.
constexpr DWORD kPloverMiscStatus = 131473;

const ks::TypeLibRegistration kPloverLib{LIBID_PloverLib, kPloverLibMajor, kPloverLibMinor, kPloverLibName};
const ks::InterfaceRegistration kPloverInterfaces[] = {
    {ks::IidOf<IPlover>(), u"IPlover"},
    {ks::IidOf<IPloverPrivate>(), u"IPloverPrivate", false},
    {ks::IidOf<_IPloverEvents>(), u"_IPloverEvents"},
};

struct PloverClass {
  HRESULT (*getClassObject)(REFIID, void**);
  ks::ClassRegistration registration;
  bool control;
};

const std::u16string& PloverAppIdText() {
  static const std::u16string text = ks::FormatGuid(APPID_Plover);
  return text;
}

// A class of the 2D document: created in-process by class id, apartment
// threaded, under the module's type library.
template <class T>
PloverClass DocumentClass(const CLSID& clsid, const char16_t* description, const char16_t* progId,
                          const char16_t* versionIndependentProgId) {
  return {ks::ClassFactory<T>::GetClassObject,
          {.clsid = clsid,
           .description = description,
           .progId = progId,
           .versionIndependentProgId = versionIndependentProgId,
           .threadingModel = u"Apartment",
           .typeLib = &LIBID_PloverLib,
           .version = u"1.0"},
          false};
}

const PloverClass* PloverClasses(size_t* count) {
  static const PloverClass classes[] = {
      {ks::ClassFactory<plover::CPlover>::GetClassObject,
       {.clsid = CLSID_Plover,
        .description = u"Plover Object",
        .progId = kPloverProgId,
        .versionIndependentProgId = kPloverVersionIndependentProgId,
        .threadingModel = u"Apartment",
        .typeLib = &LIBID_PloverLib,
        .version = u"1.0",
        .programmable = true,
        .appId = PloverAppIdText().c_str(),
        .progIdDescription = u"Plover Class"},
       true},
      DocumentClass<plover::PlvContext>(CLSID_PlvContext, u"PlvContext Class", kPlvContextProgId,
                                        kPlvContextVersionIndependentProgId),
      DocumentClass<plover::PlvBoundBox2D>(CLSID_PlvBoundBox2D, u"PlvBoundBox2D Class", kPlvBoundBox2DProgId,
                                           kPlvBoundBox2DVersionIndependentProgId),
      DocumentClass<plover::PlvRaster>(CLSID_PlvRaster, u"PlvRaster Class", kPlvRasterProgId,
                                       kPlvRasterVersionIndependentProgId),
      DocumentClass<plover::PlvMetafile>(CLSID_PlvMetafile, u"PlvMetafile Class", kPlvMetafileProgId,
                                         kPlvMetafileVersionIndependentProgId),
      DocumentClass<plover::PlvOrbisSnapshot>(CLSID_PlvOrbisSnapshot, u"PlvOrbisSnapshot Class",
                                              kPlvOrbisSnapshotProgId, kPlvOrbisSnapshotVersionIndependentProgId),
      DocumentClass<plover::PlvDrawables>(CLSID_PlvDrawables, u"PlvDrawables Class", kPlvDrawablesProgId,
                                          kPlvDrawablesVersionIndependentProgId),
      DocumentClass<plover::PlvLayer>(CLSID_PlvLayer, u"PlvLayer Class", kPlvLayerProgId,
                                      kPlvLayerVersionIndependentProgId),
      DocumentClass<plover::PlvLayers>(CLSID_PlvLayers, u"PlvLayers Class", kPlvLayersProgId,
                                       kPlvLayersVersionIndependentProgId),
      DocumentClass<plover::PlvDrawing>(CLSID_PlvDrawing, u"PlvDrawing Class", kPlvDrawingProgId,
                                        kPlvDrawingVersionIndependentProgId),
      DocumentClass<plover::PlvDrawings>(CLSID_PlvDrawings, u"PlvDrawings Class", kPlvDrawingsProgId,
                                         kPlvDrawingsVersionIndependentProgId),
      DocumentClass<plover::PlvMarkups>(CLSID_PlvMarkups, u"PlvMarkups Class", kPlvMarkupsProgId,
                                        kPlvMarkupsVersionIndependentProgId),
      DocumentClass<plover::PlvDocPage>(CLSID_PlvDocPage, u"PlvDocPage Class", kPlvDocPageProgId,
                                        kPlvDocPageVersionIndependentProgId),
      DocumentClass<plover::PlvDocPages>(CLSID_PlvDocPages, u"PlvDocPages Class", kPlvDocPagesProgId,
                                         kPlvDocPagesVersionIndependentProgId),
      DocumentClass<plover::PloverPrintOptions>(CLSID_PloverPrintOptions, u"PloverPrintOptions Object",
                                                kPloverPrintOptionsProgId,
                                                kPloverPrintOptionsVersionIndependentProgId),
      DocumentClass<plover::PlvLineMarkup>(CLSID_PlvLineMarkup, u"PlvLineMarkup Object", kPlvLineMarkupProgId,
                                           kPlvLineMarkupVersionIndependentProgId),
      DocumentClass<plover::PlvTextMarkup>(CLSID_PlvTextMarkup, u"PlvTextMarkup Object", kPlvTextMarkupProgId,
                                           kPlvTextMarkupVersionIndependentProgId),
      DocumentClass<plover::PlvShapeMarkup>(CLSID_PlvShapeMarkup, u"PlvShapeMarkup Object", kPlvShapeMarkupProgId,
                                            kPlvShapeMarkupVersionIndependentProgId),
      DocumentClass<plover::PlvMeasurementMarkup>(CLSID_PlvMeasurementMarkup, u"PlvMeasurementMarkup Object",
                                                  kPlvMeasurementMarkupProgId,
                                                  kPlvMeasurementMarkupVersionIndependentProgId),
  };
  *count = std::size(classes);
  return classes;
}

// The keys only a control has (the suite's helper also names the toolbox
// picture). The categories "safe for scripting" and "safe for initialising"
// are not claimed: the control writes files and starts programs when asked.
const ks::ControlRegistration& PloverControlKeys() {
  static const ks::ControlRegistration keys{.clsid = CLSID_Plover,
                                            .progId = kPloverProgId,
                                            .versionIndependentProgId = kPloverVersionIndependentProgId,
                                            .miscStatus = kPloverMiscStatus,
                                            .fullPageExtensions = {},
                                            .fileTypes = {}};
  return keys;
}

// Registration and unregistration each run in one registry write batch, so
// the hive is written once.
HRESULT UnregisterPlover() {
  ks::RegistryWriteBatch batch;
  HRESULT hr = S_OK;
  if (FAILED(ks::UnregisterControlKeys(PloverControlKeys()))) hr = SELFREG_E_CLASS;
  size_t count = 0;
  const PloverClass* classes = PloverClasses(&count);
  for (size_t i = 0; i < count; ++i)
    if (FAILED(ks::UnregisterClassKeys(classes[i].registration))) hr = SELFREG_E_CLASS;
  for (const std::u16string& key : {u"AppID\\" + PloverAppIdText(), std::u16string(u"AppID\\Plover.DLL")}) {
    const LSTATUS rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) hr = SELFREG_E_CLASS;
  }
  for (const ks::InterfaceRegistration& itf : kPloverInterfaces)
    if (FAILED(ks::UnregisterInterfaceKeys(itf, kPloverLib))) hr = SELFREG_E_TYPELIB;
  if (FAILED(ks::UnregisterTypeLibKeys(kPloverLib))) hr = SELFREG_E_TYPELIB;
  if (batch.Commit() != ERROR_SUCCESS) hr = SELFREG_E_CLASS;
  return hr;
}

HRESULT RegisterPlover() {
  const std::u16string path = ks::ComModule::Instance().PathW();
  if (path.empty()) return SELFREG_E_CLASS;
  ks::RegistryWriteBatch batch;
  HRESULT hr = S_OK;
  size_t count = 0;
  const PloverClass* classes = PloverClasses(&count);
  for (size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
    hr = ks::RegisterClassKeys(classes[i].registration, path);
    if (SUCCEEDED(hr) && classes[i].control) hr = ks::RegisterControlKeys(PloverControlKeys(), path);
  }
  if (SUCCEEDED(hr)) hr = ks::WriteClassesRootValue(u"AppID\\" + PloverAppIdText(), nullptr, kPloverModuleName);
  if (SUCCEEDED(hr)) hr = ks::WriteClassesRootValue(u"AppID\\Plover.DLL", u"AppID", PloverAppIdText());
  if (SUCCEEDED(hr)) hr = ks::RegisterTypeLibKeys(kPloverLib, path);
  for (const ks::InterfaceRegistration& itf : kPloverInterfaces) {
    if (FAILED(hr)) break;
    hr = ks::RegisterInterfaceKeys(itf, kPloverLib);
  }
  if (FAILED(hr)) UnregisterPlover();
  if (batch.Commit() != ERROR_SUCCESS && SUCCEEDED(hr)) hr = SELFREG_E_CLASS;
  return hr;
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  size_t count = 0;
  const PloverClass* classes = PloverClasses(&count);
  for (size_t i = 0; i < count; ++i)
    if (classes[i].registration.clsid == rclsid) return classes[i].getClassObject(riid, ppv);
  return CLASS_E_CLASSNOTAVAILABLE;
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() { return RegisterPlover(); }
KS_EXPORT HRESULT DllUnregisterServer() { return UnregisterPlover(); }
