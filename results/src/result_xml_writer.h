// The element forms of errors and results, built through their public
// interfaces so that items of other implementations in a list are written
// too:
//   KSERROR: Code, Type, then ModuleName and Title when set; the
//     Description as text.
//   KSRESULT, or KSSTORAGERESULT when the list holds a result: Success,
//     File (name part of ProcessedFileName), FilesProcessed, Succeeded,
//     ProcessTime, Date (UTC), UserName, PublishingHost, AvgModelSizeIn,
//     AvgModelSizeOut, StorageSize, TotalModelSizeIn, TotalModelSizeOut;
//     the items as children in list order.
// A nested result that is already being written higher up (a list given its
// own ancestor) is left out instead of recursing without end.
#pragma once

#include "results/iks_error.h"
#include "results/iks_result.h"
#include "results/src/xml_element.h"

namespace kserr {

XmlElement ErrorElement(IKSError* error);
XmlElement ResultElement(IKSResult* result);

// "C:\data\part.prt" and "/data/part.prt" give "part.prt".
ks::wstring_view FileNamePart(ks::wstring_view path);

}  // namespace kserr
