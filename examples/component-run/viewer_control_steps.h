// component-run's steps on the control a document component hands out
// (its "GetControl" member) and on the clipboard, one line each:
//   control-call MEMBER -> VALUE     (--control-call MEMBER[:ARG,...])
//   control-get NAME -> VALUE        (--control-get NAME)
//   control-set NAME -> ok|error 0xXXXXXXXX   (--control-set NAME:VALUE)
//   clipboard FORMAT-NAME SIZE       (--clipboard: each format held, CF_... names for
//                                     the standard ones, the block's bytes; 0 for a
//                                     bitmap or metafile handle)
//   clipboard-put NAME SIZE          (--clipboard-put NAME:FILE: the file's bytes and a
//                                     16-bit zero under the registered format NAME)
// Arguments reach the control as numbers when they read as numbers, as
// true/false when they say so, else as texts.
//
//   component-run KestranePro.Viewer --perform 'Open:"/data/a.qvm"' --control-call ViewGetStart
#pragma once

#include <string>

#include "components/host/component_host.h"

namespace component_run {

std::string ControlCall(IKS_ComponentPrivate* component, const std::string& member, const std::string& arguments,
                        bool hasArguments);
std::string ControlGet(IKS_ComponentPrivate* component, const std::string& name);
std::string ControlSet(IKS_ComponentPrivate* component, const std::string& name, const std::string& value);
// The "clipboard" lines.
void PrintClipboard();
// False (with a line saying why) when the file cannot be read or the
// clipboard taken.
bool PutClipboardFile(const std::string& format, const std::string& file);

}  // namespace component_run
