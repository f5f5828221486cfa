/*
 * Takes apart the texts that name linked documents: a bracketed name with what follows it, the two
 * sides of an at sign, and an options value. It also tells by its extension whether a path is a
 * document. The functions share no state, and the three parsers refuse over-long input before
 * searching it.
 */
#include "components/viewer3d/src/documents/document_link.h"

namespace ksviewer {

bool ParseDocumentLink(ks::wstring_view link, ks::wstring& name, ks::wstring& rest) {
  // Both outputs are emptied first, so a refused link leaves no old text in them.
  name.clear();
  rest.clear();
  if (link.size() > kLinkLength) return false;
  const size_t open = link.find(u'[');
  if (open == ks::wstring_view::npos) return false;
  size_t from = open + 1;
  // A quoted name may itself contain a closing bracket, so the search for the end starts after the
  // second quote. ["a]b"]x gives the name "a]b" with its quotes kept, and the rest x. Text before
  // the opening bracket is dropped.
  if (from < link.size() && link[from] == u'"') {
    const size_t quote = link.find(u'"', from + 1);
    if (quote == ks::wstring_view::npos) return false;
    from = quote + 1;
  }
  const size_t close = link.find(u']', from);
  if (close == ks::wstring_view::npos) return false;
  name = ks::wstring(link.substr(open + 1, close - open - 1));
  rest = ks::wstring(link.substr(close + 1));
  return true;
}

bool SplitAtSign(ks::wstring_view text, ks::wstring& before, ks::wstring& after) {
  if (text.size() > kServerTextLength) return false;
  const size_t at = text.find(u'@');
  // Splits at the first at sign, so a@b@c gives a and b@c. An ampersand after that sign refuses
  // the text; one before it does not. On false the outputs keep their old values.
  if (at == ks::wstring_view::npos || text.find(u'&', at + 1) != ks::wstring_view::npos) return false;
  before = ks::wstring(text.substr(0, at));
  after = ks::wstring(text.substr(at + 1));
  return true;
}

ks::wstring ServerPart(ks::wstring_view text) {
  ks::wstring before, after;
  return SplitAtSign(text, before, after) ? after : ks::wstring();
}

bool OptionsValue(ks::wstring_view text, ks::wstring& value) {
  if (text.size() > kServerTextLength) return false;
  const size_t options = text.find(u"p_Options");
  if (options == ks::wstring_view::npos) return false;
  const size_t equals = text.find(u'=', options);
  if (equals == ks::wstring_view::npos) return false;
  // Takes everything after the first equals sign that follows the key, later parameters included:
  // p_Options=x&y=2 gives x&y=2.
  value = ks::wstring(text.substr(equals + 1));
  return true;
}

bool IsDocumentExtension(ks::wstring_view path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t slash = path.find_last_of(u"\\/");
  // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
  if (dot == ks::wstring_view::npos || (slash != ks::wstring_view::npos && slash > dot)) return false;
  ks::wstring extension(path.substr(dot));
  for (char16_t& c : extension)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (const char16_t* known : {u".xml", u".chm", u".htm", u".html", u".doc", u".xls", u".pdf", u".ppt"})
    if (extension == known) return true;
  return false;
}

}  // namespace ksviewer
