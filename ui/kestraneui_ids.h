// Identifiers of the UI library KestraneUI (libKestraneUI.so): its type
// library, the classes it registers and their ProgIDs ("Orvane.UI.<Name>.1"
// and "Orvane.UI.<Name>").
//
//   ks::ComPtr<IKsuiSettings> settings;
//   CoCreateInstance(CLSID_KsuiSettings, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiSettings>(),
//                    settings.PutVoid());
#pragma once

#include "platform/base/types.h"
#include "platform/com/guid.h"

inline constexpr GUID LIBID_KestraneUILib = ks::GuidLiteral("{D54D0C89-AE68-46F9-BAF9-FA28F6029762}");

// The process-wide settings object (iksui_settings.h).
inline constexpr CLSID CLSID_KsuiSettings = ks::GuidLiteral("{4E8E699D-96A3-4778-87E3-73C8C2824B6E}");
inline constexpr char16_t kKsuiSettingsProgId[] = u"Orvane.UI.Settings.1";
inline constexpr char16_t kKsuiSettingsVersionIndependentProgId[] = u"Orvane.UI.Settings";

// The context menu of the 3D view's empty background (iksui_menus.h).
inline constexpr CLSID CLSID_KsuiBackgroundMenu = ks::GuidLiteral("{B69362D4-1FA2-4497-87E8-A0BFF5E434E1}");
inline constexpr char16_t kKsuiBackgroundMenuProgId[] = u"Orvane.UI.3DBackgroundMenu.1";
inline constexpr char16_t kKsuiBackgroundMenuVersionIndependentProgId[] = u"Orvane.UI.3DBackgroundMenu";

// The context menu of the 3D view's ruler (iksui_menus.h).
inline constexpr CLSID CLSID_KsuiOxRulerMenu = ks::GuidLiteral("{C3F88954-9C4E-46F1-B65A-64944324555A}");
inline constexpr char16_t kKsuiOxRulerMenuProgId[] = u"Orvane.UI.RulerMenu.1";
inline constexpr char16_t kKsuiOxRulerMenuVersionIndependentProgId[] = u"Orvane.UI.RulerMenu";

// The 3D part item: a part of the 3D control and its menu (iksui_part_item.h).
inline constexpr CLSID CLSID_Ksui3DPartItem = ks::GuidLiteral("{49F5A2D5-94DF-403C-BCA1-E248ACA200BE}");
inline constexpr char16_t kKsui3DPartItemProgId[] = u"Orvane.UI.3DPartItem.1";
inline constexpr char16_t kKsui3DPartItemVersionIndependentProgId[] = u"Orvane.UI.3DPartItem";

// The 2D view's items and page menu (iksui_2d_items.h).
inline constexpr CLSID CLSID_Ksui2DMarkupItem = ks::GuidLiteral("{2035931A-2789-419A-A1CB-7B60CCE3A406}");
inline constexpr char16_t kKsui2DMarkupItemProgId[] = u"Orvane.UI.2DMarkupItem.1";
inline constexpr char16_t kKsui2DMarkupItemVersionIndependentProgId[] = u"Orvane.UI.2DMarkupItem";
inline constexpr CLSID CLSID_KsuiPlvDrawingItem = ks::GuidLiteral("{C952544A-66F0-4FDA-B9D0-9BE455D0CC5B}");
inline constexpr char16_t kKsuiPlvDrawingItemProgId[] = u"Orvane.UI.2DDrawingItem.1";
inline constexpr char16_t kKsuiPlvDrawingItemVersionIndependentProgId[] = u"Orvane.UI.2DDrawingItem";
inline constexpr CLSID CLSID_KsuiPageMenu = ks::GuidLiteral("{D4B877E8-6F09-4535-91F5-2D212EF5270B}");
inline constexpr char16_t kKsuiPageMenuProgId[] = u"Orvane.UI.2DPageMenu.1";
inline constexpr char16_t kKsuiPageMenuVersionIndependentProgId[] = u"Orvane.UI.2DPageMenu";

// The nodes of one of the library's trees (iksui_tree_nodes.h).
inline constexpr CLSID CLSID_KsuiTreeNodes = ks::GuidLiteral("{FA0EBA8C-7D69-42FD-90EB-7DE86CCE78E6}");
inline constexpr char16_t kKsuiTreeNodesProgId[] = u"Orvane.UI.TreeNodes.1";
inline constexpr char16_t kKsuiTreeNodesVersionIndependentProgId[] = u"Orvane.UI.TreeNodes";

// The context menu of the 3D view's cross section (iksui_xsection_menu.h).
inline constexpr CLSID CLSID_KsuiXSectionMenu = ks::GuidLiteral("{F3474D64-6AD2-4730-907D-BC50786CA395}");
inline constexpr char16_t kKsuiXSectionMenuProgId[] = u"Orvane.UI.3DXSectionMenu.1";
inline constexpr char16_t kKsuiXSectionMenuVersionIndependentProgId[] = u"Orvane.UI.3DXSectionMenu";

// The 3D control's reference frames: one frame and all of them (iksui_ref_frame_items.h).
inline constexpr CLSID CLSID_Ksui3DRefFrameItem = ks::GuidLiteral("{8923A973-74CB-4C72-A817-8BC813350203}");
inline constexpr char16_t kKsui3DRefFrameItemProgId[] = u"Orvane.UI.3DReferenceFrameItem.1";
inline constexpr char16_t kKsui3DRefFrameItemVersionIndependentProgId[] = u"Orvane.UI.3DReferenceFrameItem";
inline constexpr CLSID CLSID_Ksui3DRefFrameItems = ks::GuidLiteral("{5C0F6F6B-1649-481F-9DC4-37443747743B}");
inline constexpr char16_t kKsui3DRefFrameItemsProgId[] = u"Orvane.UI.3DReferenceFrameItems.1";
inline constexpr char16_t kKsui3DRefFrameItemsVersionIndependentProgId[] = u"Orvane.UI.3DReferenceFrameItems";

// The item object of one 3D markup (iksui_markup_item.h).
inline constexpr CLSID CLSID_Ksui3DMarkupItem = ks::GuidLiteral("{AE4983B2-31DC-4835-A22A-90FD84FD3485}");
inline constexpr char16_t kKsui3DMarkupItemProgId[] = u"Orvane.UI.3DMarkupItem.1";
inline constexpr char16_t kKsui3DMarkupItemVersionIndependentProgId[] = u"Orvane.UI.3DMarkupItem";

// The 3D assembly tree, an ActiveX control (iksui_asm_tree.h).
inline constexpr CLSID CLSID_Ksui3DAsmTree = ks::GuidLiteral("{ACAEFD1E-A27C-43A9-AE6D-9F5FB963EC64}");
inline constexpr char16_t kKsui3DAsmTreeProgId[] = u"Orvane.UI.3DAssemblyTree.1";
inline constexpr char16_t kKsui3DAsmTreeVersionIndependentProgId[] = u"Orvane.UI.3DAssemblyTree";
// The 3D markup tree, an ActiveX control (iksui_markup_tree.h).
inline constexpr CLSID CLSID_Ksui3DMarkupTree = ks::GuidLiteral("{1C7EBF4F-78F7-4347-B57A-75F360A65DED}");
inline constexpr char16_t kKsui3DMarkupTreeProgId[] = u"Orvane.UI.3DMarkupTree.1";
inline constexpr char16_t kKsui3DMarkupTreeVersionIndependentProgId[] = u"Orvane.UI.3DMarkupTree";
// The drop-down pickers of the 2D viewer (iksui_pickers.h), windowed ActiveX controls.
inline constexpr CLSID CLSID_KsuiColorPicker = ks::GuidLiteral("{6EDD088D-8B48-4405-BD71-C8871002E8C5}");
inline constexpr char16_t kKsuiColorPickerProgId[] = u"Orvane.UI.ColorPicker.1";
inline constexpr char16_t kKsuiColorPickerVersionIndependentProgId[] = u"Orvane.UI.ColorPicker";
inline constexpr CLSID CLSID_KsuiLineWeightPicker = ks::GuidLiteral("{812A7FB4-2111-4840-A0CA-F30A81942E81}");
inline constexpr char16_t kKsuiLineWeightPickerProgId[] = u"Orvane.UI.LineWeightPicker.1";
inline constexpr char16_t kKsuiLineWeightPickerVersionIndependentProgId[] = u"Orvane.UI.LineWeightPicker";
inline constexpr CLSID CLSID_KsuiLineCapsPicker = ks::GuidLiteral("{6BA20BDE-AF5F-46F2-A24F-135FD919D295}");
inline constexpr char16_t kKsuiLineCapsPickerProgId[] = u"Orvane.UI.LineCapsPicker.1";
inline constexpr char16_t kKsuiLineCapsPickerVersionIndependentProgId[] = u"Orvane.UI.LineCapsPicker";

// Printing a view (iksui_printing.h): the print options and the print preview.
inline constexpr CLSID CLSID_KsuiPrintOptions = ks::GuidLiteral("{E4B9B505-BA90-4D5F-A6C9-8F6A7FFDD5ED}");
inline constexpr char16_t kKsuiPrintOptionsProgId[] = u"Orvane.UI.PrintOptions.1";
inline constexpr char16_t kKsuiPrintOptionsVersionIndependentProgId[] = u"Orvane.UI.PrintOptions";
inline constexpr CLSID CLSID_KsuiPrintPreview = ks::GuidLiteral("{81443E3D-6C33-4720-ADD6-92EB7D3A6082}");
inline constexpr char16_t kKsuiPrintPreviewProgId[] = u"Orvane.UI.PrintPreview.1";
inline constexpr char16_t kKsuiPrintPreviewVersionIndependentProgId[] = u"Orvane.UI.PrintPreview";

// The 2D trees, ActiveX controls (iksui_2d_trees.h).
inline constexpr CLSID CLSID_Ksui2DMarkupTree = ks::GuidLiteral("{A607BD4C-D67F-4832-B734-6504139F6597}");
inline constexpr char16_t kKsui2DMarkupTreeProgId[] = u"Orvane.UI.2DMarkupTree.1";
inline constexpr char16_t kKsui2DMarkupTreeVersionIndependentProgId[] = u"Orvane.UI.2DMarkupTree";
inline constexpr CLSID CLSID_Ksui2DDrawingTree = ks::GuidLiteral("{F1C51002-2B27-41B8-A433-94E07950B65F}");
inline constexpr char16_t kKsui2DDrawingTreeProgId[] = u"Orvane.UI.2DDrawingTree.1";
inline constexpr char16_t kKsui2DDrawingTreeVersionIndependentProgId[] = u"Orvane.UI.2DDrawingTree";

// The 3D view tree and the PMI tree, ActiveX controls (iksui_view_tree.h, iksui_annotation_tree.h).
inline constexpr CLSID CLSID_Ksui3DViewTree = ks::GuidLiteral("{F1D3B4AA-80BC-4317-88B1-CD36BCD62686}");
inline constexpr char16_t kKsui3DViewTreeProgId[] = u"Orvane.UI.PanopticTree.1";
inline constexpr char16_t kKsui3DViewTreeVersionIndependentProgId[] = u"Orvane.UI.PanopticTree";
inline constexpr CLSID CLSID_Ksui3DAnnotationTree = ks::GuidLiteral("{D7E19431-F591-46B9-B56C-19DD264098F6}");
inline constexpr char16_t kKsui3DAnnotationTreeProgId[] = u"Orvane.UI.3DAnnotationTree.1";
inline constexpr char16_t kKsui3DAnnotationTreeVersionIndependentProgId[] = u"Orvane.UI.3DAnnotationTree";

// The item objects of an annotation and an annotation plane (iksui_annotation_items.h).
inline constexpr CLSID CLSID_Ksui3DAnnotationItem = ks::GuidLiteral("{0E1D0C77-40C1-4A71-9606-D2A6D815990D}");
inline constexpr char16_t kKsui3DAnnotationItemProgId[] = u"Orvane.UI.3DAnnotationItem.1";
inline constexpr char16_t kKsui3DAnnotationItemVersionIndependentProgId[] = u"Orvane.UI.3DAnnotationItem";
inline constexpr CLSID CLSID_Ksui3DAnnotationPlaneItem = ks::GuidLiteral("{0E1D0C77-40C1-4A71-9606-D2A6D815990E}");
inline constexpr char16_t kKsui3DAnnotationPlaneItemProgId[] = u"Orvane.UI.3DAnnotationPlaneItem.1";
inline constexpr char16_t kKsui3DAnnotationPlaneItemVersionIndependentProgId[] = u"Orvane.UI.3DAnnotationPlaneItem";

// The library's language file, beside the library in <folder>/<language id>/.
inline constexpr char16_t kKestraneUIResourceFile[] = u"KestraneUIRes.dll";
