// The markup XML the conversion host adds to each document it saves: the
// 3D control's screen note ("note2d") and the 2D control's text markup
// ("TextMarkup"), each one ks:MARKUP element without line breaks. They are
// built through the DOM, so any text comes out escaped.
//
//   orbis->SceneCreateMarkupXML(ks::Bstr(quayside::QuayNoteMarkupXml(u"Checked <ok> & signed")), markup.Put());
#pragma once

#include "platform/base/wstr.h"

namespace quayside {

ks::wstring QuayNoteMarkupXml(ks::wstring_view text);
ks::wstring QuayTextMarkupXml(ks::wstring_view text);

}  // namespace quayside
