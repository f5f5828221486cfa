// The default selection language of a document: XPath 1.0 syntax in which
// an element name without a prefix matches the elements whose name is
// written so in the file, whatever default namespace they are in (the
// behaviour of the DOM's original pattern language, on which catalogue
// files with a default namespace rely). Prefixed names keep their XPath
// meaning.
//
// The query is rewritten before libxml2 compiles it: every unprefixed
// element name test X becomes *[name()='X'], which keeps the step's axis
// and every predicate after it. Tokens are told apart by the lexical rules
// of XPath 1.0 (section 3.7): a name after an operand is an operator name,
// a name before "(" a function or node type, before "::" an axis.
// Attribute and namespace steps are left alone. A text that does not lex
// is handed on unchanged, for libxml2 to refuse.
#pragma once

#include <string>
#include <string_view>

namespace ks::xml {

std::string MatchNamesAsWritten(std::string_view query);

}  // namespace ks::xml
