// The help of the main program: the help file "<Kernel>\<language>\Kestrane
// Professional Help.chm" stands here for the folder of its pages, "Kestrane
// Professional Help" beside it, and a topic is the page of that folder
// shown in the web browser by the suite's help opener (utility/ui/vel_show_help.h).
//
//   ShowHelpTopic(app, kHelpWelcomeTopic);
//
// A topic whose page is missing shows nothing.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace kestrane {

class KS3_App;

inline constexpr WCHAR kHelpWelcomeTopic[] = u"/html/Welcome.htm";
inline constexpr WCHAR kHelpKestraneNetTopic[] = u"/html/Options_KestraneNet.htm";

// True when the page was handed to the opener.
bool ShowHelpTopic(const KS3_App& app, const WCHAR* topic);

}  // namespace kestrane
