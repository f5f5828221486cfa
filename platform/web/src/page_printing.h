// Printing the shown page on the printer the layer's Print dialog gives:
// as the presenter draws it (WebKit on a display), scaled to the page
// width over as many sheets as it takes, else its text line by line.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/ui/window_types.h"
#include "platform/web/src/page.h"
#include "platform/web/src/page_presenter.h"

namespace ks::web {

// S_OK once printed; OLECMDERR_E_CANCELED when the dialog was cancelled,
// E_FAIL when the printer refused the job.
HRESULT PrintPage(HWND owner, const Page& page, PagePresenter* presenter);

}  // namespace ks::web
