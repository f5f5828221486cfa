// The help opener of every component: a help file and a topic in the form
// the suite's help calls take ("<Kernel>\<language>\Kestrane Professional
// Help.chm", "/html/UI_Viewer.htm"). There is no help viewer here: the
// help file's name without ".chm" is the folder of its pages, and the
// topic's page in it is opened in the web browser (ks::FindBrowserProgram)
// with the page's path as its one argument, no shell.
//
//   VelShowHelp(VelProductHelpFile(language).c_str(), u"/html/UI_Viewer.htm");
//
// A page that is missing (or is a folder) opens nothing and answers
// ERROR_FILE_NOT_FOUND; no browser answers ERROR_FILE_NOT_FOUND too. The
// browser is started and not waited for.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

// "<product root>\Kernel\<language id>\Kestrane Professional Help.chm".
ks::wstring VelProductHelpFile(LANGID language);

// The page of `topic` in the folder of `helpFile` ('/' in the topic becomes '\').
ks::wstring VelHelpTopicPage(ks::wstring_view helpFile, ks::wstring_view topic);

// ERROR_SUCCESS when the browser was started on the topic's page.
DWORD VelShowHelp(const WCHAR* helpFile, const WCHAR* topic);
