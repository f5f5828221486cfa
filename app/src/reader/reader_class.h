// The reader control's class in the object map and its registry keys.
//
//   AddReaderClass(module.ObjectMap());
//
// Registration writes, under both class ids ({E3B7C805-...} and
// {DA822A23-...}), the served class's keys (class_registration.h: ProgIDs
// "Kestrane3.KestraneProAx.1" and "Kestrane3.KestraneProAx", whose CurVer
// names "Kestrane3.KestraneAx.1" as the control has always registered it;
// "Programmable"; LocalServer32 and the in-process server), then
// "Version" "1.0", "Control", "Insertable", "ToolboxBitmap32" "<program>,
// 111", "MiscStatus" "0" with "1" = "131473", the two safe categories of
// "Implemented Categories", "EnableFullPage" and "EnableFullPane" with
// ".3D", the verbs "0" "&Edit,0,2" and "2" "O&ptions...,0,2", and the MIME
// type "application/Orbis3D-3D" (".3D", the first class id). Removal keeps
// another program's claim on the MIME type.
#pragma once

#include <vector>

#include "app/src/exe/kestrane_pro_module.h"

namespace kestrane {

void AddReaderClass(std::vector<ObjectMapEntry>& map);
HRESULT UpdateReaderRegistration(bool add, ks::wstring_view programPath);

}  // namespace kestrane
