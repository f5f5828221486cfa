// KestraneUI: the UI library's server (libKestraneUI.so): the settings
// object, the 3D view's background, ruler and cross-section menus, the 3D
// part item, the reference-frame items, the 3D markup item, the annotation
// and annotation-plane items, the 2D view's markup and drawing items and
// page menu, the tree nodes object, the 3D assembly, view and PMI trees and
// the 2D markup and drawing trees (ActiveX controls, with their control
// keys), the colour, line-weight and line-cap pickers, the print options
// and the print preview, registered with their ProgIDs
// "Orvane.UI.<Name>.1" and "Orvane.UI.<Name>".
#include "platform/com/classfactory.h"
#include "platform/com/control_registration.h"
#include "platform/com/server.h"
#include "ui/iksui_2d_items.h"
#include "ui/iksui_2d_trees.h"
#include "ui/iksui_annotation_items.h"
#include "ui/iksui_annotation_tree.h"
#include "ui/iksui_asm_tree.h"
#include "ui/iksui_context.h"
#include "ui/iksui_markup_item.h"
#include "ui/iksui_markup_tree.h"
#include "ui/iksui_menus.h"
#include "ui/iksui_part_item.h"
#include "ui/iksui_ref_frame_items.h"
#include "ui/iksui_pickers.h"
#include "ui/iksui_printing.h"
#include "ui/iksui_settings.h"
#include "ui/iksui_tree_nodes.h"
#include "ui/iksui_view_tree.h"
#include "ui/iksui_xsection_menu.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/items/annotation_items.h"
#include "ui/src/items/markup3d_item.h"
#include "ui/src/items/part_item.h"
#include "ui/src/items/ref_frame_items.h"
#include "ui/src/items2d/drawing_item.h"
#include "ui/src/items2d/markup2d_item.h"
#include "ui/src/items2d/page_menu.h"
#include "ui/src/menus/background_menu.h"
#include "ui/src/menus/ruler_menu.h"
#include "ui/src/menus/xsection_menu.h"
#include "ui/src/pickers/color_picker.h"
#include "ui/src/pickers/line_pickers.h"
#include "ui/src/printing/print_options.h"
#include "ui/src/printing/print_preview.h"
#include "ui/src/settings/settings_class_factory.h"
#include "ui/src/trees/annotation_tree.h"
#include "ui/src/trees/asm_tree.h"
#include "ui/src/trees/markup_tree_3d.h"
#include "ui/src/trees/drawing_tree_2d.h"
#include "ui/src/trees/markup_tree_2d.h"
#include "ui/src/trees/tree_nodes.h"
#include "ui/src/trees/view_tree.h"

namespace {

// One entry per creatable class, tying a CLSID to the factory that makes it and to the public name
// that completes its ProgIDs: PrintPreview gives "Orvane.UI.PrintPreview.1" and
// "Orvane.UI.PrintPreview". The names do not always follow the classes: Ksui3DViewTree is
// registered as PanopticTree and KsuiPlvDrawingItem as 2DDrawingItem. Clients that create objects
// by ProgID depend on these strings, so renaming a C++ class must not change them. The settings
// entry uses its own SettingsClassFactory where the others use the ks::ClassFactory template. A
// new class needs its entry here, its interfaces in kInterfaces and, for an ActiveX control, a row
// in kControls.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ksui::SettingsClassFactory::GetClassObject,
     .clsid = CLSID_KsuiSettings,
     .name = u"Settings",
     .description = u"KsuiSettings Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiBackgroundMenu>::GetClassObject,
     .clsid = CLSID_KsuiBackgroundMenu,
     .name = u"3DBackgroundMenu",
     .description = u"KsuiBackgroundMenu Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiOxRulerMenu>::GetClassObject,
     .clsid = CLSID_KsuiOxRulerMenu,
     .name = u"RulerMenu",
     .description = u"KsuiOxRulerMenu Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DPartItem>::GetClassObject,
     .clsid = CLSID_Ksui3DPartItem,
     .name = u"3DPartItem",
     .description = u"Ksui3DPartItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui2DMarkupItem>::GetClassObject,
     .clsid = CLSID_Ksui2DMarkupItem,
     .name = u"2DMarkupItem",
     .description = u"Ksui2DMarkupItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiPlvDrawingItem>::GetClassObject,
     .clsid = CLSID_KsuiPlvDrawingItem,
     .name = u"2DDrawingItem",
     .description = u"KsuiPlvDrawingItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiPageMenu>::GetClassObject,
     .clsid = CLSID_KsuiPageMenu,
     .name = u"2DPageMenu",
     .description = u"KsuiPageMenu Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiTreeNodes>::GetClassObject,
     .clsid = CLSID_KsuiTreeNodes,
     .name = u"TreeNodes",
     .description = u"KsuiTreeNodes Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiXSectionMenu>::GetClassObject,
     .clsid = CLSID_KsuiXSectionMenu,
     .name = u"3DXSectionMenu",
     .description = u"KsuiXSectionMenu Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DRefFrameItem>::GetClassObject,
     .clsid = CLSID_Ksui3DRefFrameItem,
     .name = u"3DReferenceFrameItem",
     .description = u"Ksui3DRefFrameItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DRefFrameItems>::GetClassObject,
     .clsid = CLSID_Ksui3DRefFrameItems,
     .name = u"3DReferenceFrameItems",
     .description = u"Ksui3DRefFrameItems Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DMarkupItem>::GetClassObject,
     .clsid = CLSID_Ksui3DMarkupItem,
     .name = u"3DMarkupItem",
     .description = u"Ksui3DMarkupItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DAsmTree>::GetClassObject,
     .clsid = CLSID_Ksui3DAsmTree,
     .name = u"3DAssemblyTree",
     .description = u"Kestrane UI 3D Assembly Tree Control"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DMarkupTree>::GetClassObject,
     .clsid = CLSID_Ksui3DMarkupTree,
     .name = u"3DMarkupTree",
     .description = u"Kestrane UI 3D Markups Tree Control"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui2DMarkupTree>::GetClassObject,
     .clsid = CLSID_Ksui2DMarkupTree,
     .name = u"2DMarkupTree",
     .description = u"Kestrane UI 2D Markups Tree Control"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui2DDrawingTree>::GetClassObject,
     .clsid = CLSID_Ksui2DDrawingTree,
     .name = u"2DDrawingTree",
     .description = u"Kestrane UI 2D Drawings Tree Control"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DViewTree>::GetClassObject,
     .clsid = CLSID_Ksui3DViewTree,
     .name = u"PanopticTree",
     .description = u"Kestrane UI 3D Views Tree Control"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DAnnotationTree>::GetClassObject,
     .clsid = CLSID_Ksui3DAnnotationTree,
     .name = u"3DAnnotationTree",
     .description = u"Kestrane UI 3D Product Manufacturing Information Tree Control"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DAnnotationItem>::GetClassObject,
     .clsid = CLSID_Ksui3DAnnotationItem,
     .name = u"3DAnnotationItem",
     .description = u"Ksui3DAnnotationItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::Ksui3DAnnotationPlaneItem>::GetClassObject,
     .clsid = CLSID_Ksui3DAnnotationPlaneItem,
     .name = u"3DAnnotationPlaneItem",
     .description = u"Ksui3DAnnotationPlaneItem Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiColorPicker>::GetClassObject,
     .clsid = CLSID_KsuiColorPicker,
     .name = u"ColorPicker",
     .description = u"KsuiColorPicker Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiLineWeightPicker>::GetClassObject,
     .clsid = CLSID_KsuiLineWeightPicker,
     .name = u"LineWeightPicker",
     .description = u"KsuiLineWeightPicker Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiLineCapsPicker>::GetClassObject,
     .clsid = CLSID_KsuiLineCapsPicker,
     .name = u"LineCapsPicker",
     .description = u"KsuiLineCapsPicker Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiPrintOptions>::GetClassObject,
     .clsid = CLSID_KsuiPrintOptions,
     .name = u"PrintOptions",
     .description = u"KsuiPrintOptions Object"},
    {.getClassObject = ks::ClassFactory<ksui::KsuiPrintPreview>::GetClassObject,
     .clsid = CLSID_KsuiPrintPreview,
     .name = u"PrintPreview",
     .description = u"KsuiPrintPreview Object"},
};
// Identifies the type library by LIBID and version. The version stands here twice, as the numbers
// 1 and 0 and inside the description text, so a change to one has to be made in the other. kServer
// keeps the address of this object, which is why it has static storage and is defined before it.
const ks::TypeLibRegistration kLib{LIBID_KestraneUILib, 1, 0, u"KestraneUI 1.0 Type Library"};
// Pairs each interface id with its readable name. The list goes by interface, not by class: most
// object interfaces are followed by their event interface, whose name starts with an underscore,
// while IKSUIContext, IKsuiTreeNodes and IKsuiCommonControl stand alone. Names are spelled as the
// interfaces are, so the reference-frame rows say ReferenceFrame where the classes say RefFrame.
// COM uses an interface's registration to find the marshalling support for calls that cross
// apartments or processes, so an interface left out here may work in a direct call and yet fail
// across such a border.
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKsuiSettings>(), u"IKsuiSettings"},
    {ks::IidOf<_IKsuiSettingsEvents>(), u"_IKsuiSettingsEvents"},
    {ks::IidOf<IKSUIContext>(), u"IKSUIContext"},
    {ks::IidOf<IKsuiBackgroundMenu>(), u"IKsuiBackgroundMenu"},
    {ks::IidOf<_IKsuiBackgroundMenuEvents>(), u"_IKsuiBackgroundMenuEvents"},
    {ks::IidOf<IKsuiRulerMenu>(), u"IKsuiRulerMenu"},
    {ks::IidOf<_IKsuiRulerMenuEvents>(), u"_IKsuiRulerMenuEvents"},
    {ks::IidOf<IKsui3DPartItem>(), u"IKsui3DPartItem"},
    {ks::IidOf<_IKsui3DPartItemEvents>(), u"_IKsui3DPartItemEvents"},
    {ks::IidOf<IKsui2DMarkupItem>(), u"IKsui2DMarkupItem"},
    {ks::IidOf<_IKsui2DMarkupItemEvents>(), u"_IKsui2DMarkupItemEvents"},
    {ks::IidOf<IKsui2DDrawingItem>(), u"IKsui2DDrawingItem"},
    {ks::IidOf<_IKsui2DDrawingItemEvents>(), u"_IKsui2DDrawingItemEvents"},
    {ks::IidOf<IKsuiPageMenu>(), u"IKsuiPageMenu"},
    {ks::IidOf<_IKsuiPageMenuEvents>(), u"_IKsuiPageMenuEvents"},
    {ks::IidOf<IKsuiTreeNodes>(), u"IKsuiTreeNodes"},
    {ks::IidOf<IKsuiXSectionMenu>(), u"IKsuiXSectionMenu"},
    {ks::IidOf<_IKsuiXSectionMenuEvents>(), u"_IKsuiXSectionMenuEvents"},
    {ks::IidOf<IKsui3DReferenceFrameItem>(), u"IKsui3DReferenceFrameItem"},
    {ks::IidOf<_IKsui3DReferenceFrameItemEvents>(), u"_IKsui3DReferenceFrameItemEvents"},
    {ks::IidOf<IKsui3DReferenceFrameItems>(), u"IKsui3DReferenceFrameItems"},
    {ks::IidOf<_IKsui3DReferenceFrameItemsEvents>(), u"_IKsui3DReferenceFrameItemsEvents"},
    {ks::IidOf<IKsui3DMarkupItem>(), u"IKsui3DMarkupItem"},
    {ks::IidOf<_IKsui3DMarkupItemEvents>(), u"_IKsui3DMarkupItemEvents"},
    {ks::IidOf<IKsui3DAsmTree>(), u"IKsui3DAsmTree"},
    {ks::IidOf<_IKsui3DAsmTreeEvents>(), u"_IKsui3DAsmTreeEvents"},
    {ks::IidOf<IKsui3DMarkupTree>(), u"IKsui3DMarkupTree"},
    {ks::IidOf<_IKsui3DMarkupTreeEvents>(), u"_IKsui3DMarkupTreeEvents"},
    {ks::IidOf<IKsuiCommonControl>(), u"IKsuiCommonControl"},
    {ks::IidOf<IKsui2DMarkupTree>(), u"IKsui2DMarkupTree"},
    {ks::IidOf<_IKsui2DMarkupTreeEvents>(), u"_IKsui2DMarkupTreeEvents"},
    {ks::IidOf<IKsui2DDrawingTree>(), u"IKsui2DDrawingTree"},
    {ks::IidOf<_IKsui2DDrawingTreeEvents>(), u"_IKsui2DDrawingTreeEvents"},
    {ks::IidOf<IKsui3DViewTree>(), u"IKsui3DViewTree"},
    {ks::IidOf<_IKsui3DViewTreeEvents>(), u"_IKsui3DViewTreeEvents"},
    {ks::IidOf<IKsui3DAnnotationTree>(), u"IKsui3DAnnotationTree"},
    {ks::IidOf<_IKsui3DAnnotationTreeEvents>(), u"_IKsui3DAnnotationTreeEvents"},
    {ks::IidOf<IKsui3DAnnotationItem>(), u"IKsui3DAnnotationItem"},
    {ks::IidOf<_IKsui3DAnnotationItemEvents>(), u"_IKsui3DAnnotationItemEvents"},
    {ks::IidOf<IKsui3DAnnotationPlaneItem>(), u"IKsui3DAnnotationPlaneItem"},
    {ks::IidOf<_IKsui3DAnnotationPlaneItemEvents>(), u"_IKsui3DAnnotationPlaneItemEvents"},
    {ks::IidOf<IKsuiColorPicker>(), u"IKsuiColorPicker"},
    {ks::IidOf<_IKsuiColorPickerEvents>(), u"_IKsuiColorPickerEvents"},
    {ks::IidOf<IKsuiLineWeightPicker>(), u"IKsuiLineWeightPicker"},
    {ks::IidOf<_IKsuiLineWeightPickerEvents>(), u"_IKsuiLineWeightPickerEvents"},
    {ks::IidOf<IKsuiLineCapsPicker>(), u"IKsuiLineCapsPicker"},
    {ks::IidOf<_IKsuiLineCapsPickerEvents>(), u"_IKsuiLineCapsPickerEvents"},
    {ks::IidOf<IKsuiPrintOptions>(), u"IKsuiPrintOptions"},
    {ks::IidOf<_IKsuiPrintOptionsEvents>(), u"_IKsuiPrintOptionsEvents"},
    {ks::IidOf<IKsuiPrintPreview>(), u"IKsuiPrintPreview"},
    {ks::IidOf<_IKsuiPrintPreviewEvents>(), u"_IKsuiPrintPreviewEvents"},
};

// The trees are ActiveX controls: their control keys follow the class keys.
const ks::ControlRegistration kControls[] = {
    {.clsid = CLSID_Ksui3DAsmTree,
     .progId = kKsui3DAsmTreeProgId,
     .versionIndependentProgId = kKsui3DAsmTreeVersionIndependentProgId,
     .miscStatus = ksui::Ksui3DAsmTree::kMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {}},
    {.clsid = CLSID_Ksui3DMarkupTree,
     .progId = kKsui3DMarkupTreeProgId,
     .versionIndependentProgId = kKsui3DMarkupTreeVersionIndependentProgId,
     .miscStatus = ksui::Ksui3DMarkupTree::kMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {}},
    {.clsid = CLSID_Ksui2DMarkupTree,
     .progId = kKsui2DMarkupTreeProgId,
     .versionIndependentProgId = kKsui2DMarkupTreeVersionIndependentProgId,
     .miscStatus = ksui::Ksui2DMarkupTree::kMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {}},
    {.clsid = CLSID_Ksui2DDrawingTree,
     .progId = kKsui2DDrawingTreeProgId,
     .versionIndependentProgId = kKsui2DDrawingTreeVersionIndependentProgId,
     .miscStatus = ksui::Ksui2DDrawingTree::kMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {}},
    {.clsid = CLSID_Ksui3DViewTree,
     .progId = kKsui3DViewTreeProgId,
     .versionIndependentProgId = kKsui3DViewTreeVersionIndependentProgId,
     .miscStatus = ksui::Ksui3DViewTree::kMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {}},
    {.clsid = CLSID_Ksui3DAnnotationTree,
     .progId = kKsui3DAnnotationTreeProgId,
     .versionIndependentProgId = kKsui3DAnnotationTreeVersionIndependentProgId,
     .miscStatus = ksui::Ksui3DAnnotationTree::kMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {}},
};
// Gathers the tables above into the one description the server works from, so it has to follow
// them: objects in one source file are initialised in the order of their definition. The two names
// serve different ends: module is the library's own name, while progIdModule is the prefix that
// the class names are added to. No AppID is given. Each row in kControls repeats a CLSID from
// kClasses and adds only what a control needs; its ProgID constants have to agree with the name
// given there, as with PanopticTree for the view tree. The designated initialisers must keep the
// order of the struct's members.
const ks::ServerDescription kServer{.module = u"KestraneUI",
                                    .classes = kClasses,
                                    .typeLib = &kLib,
                                    .interfaces = kInterfaces,
                                    .appId = nullptr,
                                    .progIdModule = u"Orvane.UI",
                                    .controls = kControls};

}  // namespace

// Hands the description to the library's COM entry points. It stands outside the unnamed namespace
// because names declared in there have internal linkage and could not be exported, while kServer
// itself remains visible to the rest of this source file. One use per library is right, since a
// second one would define the same entry points again. A class or interface becomes known to the
// server through the tables, so additions are made there and this line stays as it is.
KS_COM_SERVER_EXPORTS(kServer)
