// Plover's server: the control Plover with its ProgIDs "Orvane.Plover(.1)"
// and its own keys, the classes of its 2D document, its type library and
// interfaces, and the module's application entry (which only the control's
// class key names).
#include "platform/com/control_registration.h"
#include "platform/com/module.h"
#include "platform/com/server.h"
#include "viewer2d/iplover.h"
#include "viewer2d/plover_ids.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_context.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"
#include "viewer2d/src/drawables/plv_drawables.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/drawings/plv_layers.h"
#include "viewer2d/src/markups/plv_line_markup.h"
#include "viewer2d/src/markups/plv_measurement_markup.h"
#include "viewer2d/src/markups/plv_shape_markup.h"
#include "viewer2d/src/markups/plv_text_markup.h"
#include "viewer2d/src/pages/plv_doc_page.h"
#include "viewer2d/src/pages/plv_doc_pages.h"
#include "viewer2d/src/pages/plv_drawings.h"
#include "viewer2d/src/pages/plv_markups.h"
#include "viewer2d/src/printing/plover_print_options.h"

namespace {

// Recompose on resize, can't link inside, inside-out, activate when visible,
// set client site first.
constexpr DWORD kPloverMiscStatus = 131473;

// A class of the 2D document: created in-process by class id, apartment
// threaded, under the module's type library, outside its application entry.
template <class T>
constexpr ks::ServerClass DocumentClass(const CLSID& clsid, const char16_t* name,
                                        const char16_t* description = nullptr) {
  return {.getClassObject = ks::ClassFactory<T>::GetClassObject,
          .clsid = clsid,
          .name = name,
          .description = description,
          .version = u"1.0",
          .namesAppId = false};
}

const ks::ServerClass kPloverClasses[] = {
    {.getClassObject = ks::ClassFactory<plover::CPlover>::GetClassObject,
     .clsid = CLSID_Plover,
     .name = u"Plover",
     .description = u"Plover Object",
     .version = u"1.0",
     .progIdDescription = u"Plover Class",
     .progIdModule = u"Orvane"},
    DocumentClass<plover::PlvContext>(CLSID_PlvContext, u"PlvContext"),
    DocumentClass<plover::PlvBoundBox2D>(CLSID_PlvBoundBox2D, u"PlvBoundBox2D"),
    DocumentClass<plover::PlvRaster>(CLSID_PlvRaster, u"PlvRaster"),
    DocumentClass<plover::PlvMetafile>(CLSID_PlvMetafile, u"PlvMetafile"),
    DocumentClass<plover::PlvOrbisSnapshot>(CLSID_PlvOrbisSnapshot, u"PlvOrbisSnapshot"),
    DocumentClass<plover::PlvDrawables>(CLSID_PlvDrawables, u"PlvDrawables"),
    DocumentClass<plover::PlvLayer>(CLSID_PlvLayer, u"PlvLayer"),
    DocumentClass<plover::PlvLayers>(CLSID_PlvLayers, u"PlvLayers"),
    DocumentClass<plover::PlvDrawing>(CLSID_PlvDrawing, u"PlvDrawing"),
    DocumentClass<plover::PlvDrawings>(CLSID_PlvDrawings, u"PlvDrawings"),
    DocumentClass<plover::PlvMarkups>(CLSID_PlvMarkups, u"PlvMarkups"),
    DocumentClass<plover::PlvDocPage>(CLSID_PlvDocPage, u"PlvDocPage"),
    DocumentClass<plover::PlvDocPages>(CLSID_PlvDocPages, u"PlvDocPages"),
    // Its ProgIDs are its name alone: "PloverPrintOptions.1".
    {.getClassObject = ks::ClassFactory<plover::PloverPrintOptions>::GetClassObject,
     .clsid = CLSID_PloverPrintOptions,
     .name = u"PloverPrintOptions",
     .description = u"PloverPrintOptions Object",
     .version = u"1.0",
     .progIdModule = u"",
     .namesAppId = false},
    DocumentClass<plover::PlvLineMarkup>(CLSID_PlvLineMarkup, u"PlvLineMarkup", u"PlvLineMarkup Object"),
    DocumentClass<plover::PlvTextMarkup>(CLSID_PlvTextMarkup, u"PlvTextMarkup", u"PlvTextMarkup Object"),
    DocumentClass<plover::PlvShapeMarkup>(CLSID_PlvShapeMarkup, u"PlvShapeMarkup", u"PlvShapeMarkup Object"),
    DocumentClass<plover::PlvMeasurementMarkup>(CLSID_PlvMeasurementMarkup, u"PlvMeasurementMarkup",
                                                u"PlvMeasurementMarkup Object"),
};

const ks::TypeLibRegistration kPloverLib{LIBID_PloverLib, kPloverLibMajor, kPloverLibMinor, kPloverLibName};
const ks::InterfaceRegistration kPloverInterfaces[] = {
    {ks::IidOf<IPlover>(), u"IPlover"},
    {ks::IidOf<IPloverPrivate>(), u"IPloverPrivate", false},
    {ks::IidOf<_IPloverEvents>(), u"_IPloverEvents"},
};

// The keys only a control has (the suite's helper also names the toolbox
// picture), written once its class key stands and removed before it. The
// categories "safe for scripting" and "safe for initialising" are not
// claimed: the control writes files and starts programs when asked.
const ks::ControlRegistration kPloverControl{.clsid = CLSID_Plover,
                                             .progId = kPloverProgId,
                                             .versionIndependentProgId = kPloverVersionIndependentProgId,
                                             .miscStatus = kPloverMiscStatus,
                                             .fullPageExtensions = {},
                                             .fileTypes = {}};

HRESULT RegisterControl() { return ks::RegisterControlKeys(kPloverControl, ks::ComModule::Instance().PathW()); }
HRESULT UnregisterControl() { return ks::UnregisterControlKeys(kPloverControl); }

const ks::ServerDescription kPloverServer{.module = u"Plover",
                                          .classes = kPloverClasses,
                                          .typeLib = &kPloverLib,
                                          .interfaces = kPloverInterfaces,
                                          .appId = &APPID_Plover,
                                          .afterRegister = RegisterControl,
                                          .beforeUnregister = UnregisterControl};

}  // namespace

KS_COM_SERVER_EXPORTS(kPloverServer)
