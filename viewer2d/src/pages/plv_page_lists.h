// The ordered lists of the 2D document, each viewed by its collection:
// the control's pages, a page's drawings and a page's markups. First is
// backmost (drawn first); Item counts from 1 and answers E_FAIL past the
// last item.
#pragma once

#include <optional>

#include "platform/com/collection.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"

namespace plover {

inline constexpr ks::ItemIndex kPlvDocumentItem{.first = 1, .addRef = true, .pastLast = E_FAIL};
using PlvPageList = ks::ElementList<IPlvDocPage, kPlvDocumentItem>;
using PlvDrawingList = ks::ElementList<IPlvDrawing, kPlvDocumentItem>;
using PlvMarkupList = ks::ElementList<IPlvMarkup, kPlvDocumentItem>;

// The 1-based index a collection's Remove takes; nothing when the VARIANT
// does not convert to a 32-bit integer.
std::optional<LONG> PlvIndexOf(const VARIANT& index);

}  // namespace plover
