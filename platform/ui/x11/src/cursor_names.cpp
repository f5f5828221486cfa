/*
 * Maps a cursor handle to an X cursor name, and that name to a cursor font shape. The handle is
 * tried as a standard cursor first, then by the resource number of its picture, and ends as the
 * plain arrow. The name strings join the two steps, so a name added to either number table also
 * needs a row in kShapes; otherwise its shape falls back to the arrow.
 */
#include "platform/ui/x11/src/cursor_names.h"

#include <cstring>

#include "platform/ui/cursor_icon.h"

#include <X11/cursorfont.h>

namespace ks::ui::x11 {
namespace {

struct Named {
  WORD resource;
  const char* name;
};

constexpr Named kStandard[] = {{32512, "left_ptr"},          {32513, "xterm"},
                               {32514, "watch"},             {32515, "crosshair"},
                               {32644, "sb_h_double_arrow"}, {32645, "sb_v_double_arrow"},
                               {32646, "fleur"},             {32649, "hand2"}};

constexpr Named kRoles[] = {{212, "left_ptr"},  {213, "fleur"},  {214, "sizing"},
                            {215, "crosshair"}, {216, "pencil"}, {217, "hand2"}};

struct Shape {
  const char* name;
  unsigned shape;
};

constexpr Shape kShapes[] = {{"left_ptr", XC_left_ptr},
                             {"xterm", XC_xterm},
                             {"watch", XC_watch},
                             {"crosshair", XC_crosshair},
                             {"sb_h_double_arrow", XC_sb_h_double_arrow},
                             {"sb_v_double_arrow", XC_sb_v_double_arrow},
                             {"fleur", XC_fleur},
                             {"hand2", XC_hand2},
                             {"sizing", XC_sizing},
                             {"pencil", XC_pencil}};

const char* Lookup(const Named* table, size_t count, WORD resource) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].resource == resource) return table[i].name;
  // Null means no row matched, which lets XCursorNameOf go on to its next source.
  return nullptr;
}

}  // namespace

const char* XCursorNameOf(HCURSOR cursor) {
  if (!cursor) return nullptr;
  // Zero counts as not standard. For 32649 the name is "hand2", later XC_hand2; a standard number
  // without a row falls through to the picture.
  if (const WORD standard = StandardResourceId(cursor))
    if (const char* name = Lookup(kStandard, std::size(kStandard), standard)) return name;
  if (const CursorPicture* picture = CursorPictureOf(cursor))
    if (const char* name = Lookup(kRoles, std::size(kRoles), picture->resourceId)) return name;
  return "left_ptr";
}

// The name goes straight to strcmp, so it must not be null: callers handle the null XCursorNameOf
// gives for no cursor first.
unsigned XCursorShapeOf(const char* name) {
  for (const Shape& shape : kShapes)
    if (std::strcmp(shape.name, name) == 0) return shape.shape;
  return XC_left_ptr;
}

}  // namespace ks::ui::x11
