/*
 * Chooses the words shown for an error of the 3D control. The code is looked up in a fixed table,
 * the text number found there is loaded from a language module, and the control's own text serves
 * whenever a step yields nothing.
 */
#include "components/viewer3d/src/events/control_error_texts.h"

#include "components/viewer3d/src/viewer_texts.h"
#include "utility/vel_resource_dll.h"

namespace ksviewer {

// The numbers cannot be computed from the codes: 0xC00403F2 has 1063 but the higher 0xC00403FC has
// 1062. No entry uses 0, which leaves it free to mean "not found".
const ControlErrorCode kControlErrorCodes[45] = {
    {0xC00401F4, 1028}, {0xC00401FE, 1029}, {0xC00401FF, 1030}, {0xC0040200, 1031}, {0xC0040201, 1032},
    {0xC0040208, 1033}, {0xC0040212, 1034}, {0xC004021C, 1035}, {0xC0040226, 1036}, {0xC0040230, 1037},
    {0xC004023A, 1038}, {0xC0040244, 1039}, {0xC004024E, 1040}, {0xC0040258, 1041}, {0xC0040262, 1042},
    {0xC004026C, 1043}, {0xC0040276, 1044}, {0xC0040280, 1045}, {0xC004028A, 1046}, {0xC0040294, 1047},
    {0xC004029E, 1048}, {0xC00402A8, 1049}, {0xC00402B2, 1050}, {0xC00402BC, 1051}, {0xC00402C6, 1052},
    {0xC00402D0, 1053}, {0xC00402DA, 1055}, {0xC00402E4, 1056}, {0xC00402EE, 1057}, {0xC00402F8, 1058},
    {0xC0040302, 1059}, {0xC004030C, 1060}, {0xC0040316, 1061}, {0xC00403F2, 1063}, {0xC00403FC, 1062},
    {0xC0040406, 1064}, {0xC0040410, 1065}, {0xC004044C, 1054}, {0xC00407DA, 1066}, {0xC00407E4, 1067},
    {0xC00407EE, 1068}, {0xC00407F8, 1069}, {0xC0040802, 1070}, {0xC004080C, 1071}, {0xC0040816, 1072},
};

UINT ControlErrorTextId(uint32_t code) {
  for (const ControlErrorCode& entry : kControlErrorCodes)
    if (entry.code == code) return entry.text;
  return 0;
}

ks::wstring ControlErrorText(uint32_t code, const ks::wstring& controlText, LANGID language, HMODULE module) {
  const UINT id = ControlErrorTextId(code);
  // English modules are never asked, so the control's wording stays as it is there.
  if (language == 1033 || id == 0 || !module) return controlText;
  ks::wstring own;
  VelLoadStringResource(module, id, own);
  // A text missing from the module leaves an empty string, and the user still sees the control's
  // message.
  return own.empty() ? controlText : own;
}

ks::wstring ControlErrorText(uint32_t code, const ks::wstring& controlText) {
  return ControlErrorText(code, controlText, ViewerLanguage(), ViewerResources());
}

}  // namespace ksviewer
