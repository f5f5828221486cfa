/*
 * Rewrites a query in one pass over its tokens and copies everything it does not rewrite byte for
 * byte, white space included. Lex cuts the text into tokens that view into the query and keep
 * their offsets, so the query must outlive them. MatchNamesAsWritten then walks them from left to
 * right and notes in isOperator which ones turned out to be operators, because the reading of a
 * star or name depends on the token before it.
 */
#include "platform/xml/src/written_name_query.h"

#include <vector>

namespace ks::xml {
namespace {

enum class Kind { Literal, Number, Name, Star, Symbol, Variable };

// A Literal's text includes its quotes and a Variable's its "$"; the text's length together with
// begin tells where copying resumes after a replaced name.
struct Token {
  Kind kind;
  std::string_view text;
  size_t begin;  // offset in the query
};

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one token; whether its characters are
// legal in a name is not checked here.
bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t NcNameEnd(std::string_view q, size_t i) {
  while (i < q.size() && IsNameChar(static_cast<unsigned char>(q[i]))) ++i;
  return i;
}

// False when the text does not lex (an unterminated literal, a stray byte).
bool Lex(std::string_view q, std::vector<Token>& out) {
  size_t i = 0;
  while (i < q.size()) {
    const unsigned char c = static_cast<unsigned char>(q[i]);
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    const size_t begin = i;
    if (c == '"' || c == '\'') {
      const size_t close = q.find(static_cast<char>(c), i + 1);
      if (close == std::string_view::npos) return false;
      out.push_back({Kind::Literal, q.substr(begin, close + 1 - begin), begin});
      i = close + 1;
    } else if (IsDigit(c) || (c == '.' && i + 1 < q.size() && IsDigit(static_cast<unsigned char>(q[i + 1])))) {
      while (i < q.size() && (IsDigit(static_cast<unsigned char>(q[i])) || q[i] == '.')) ++i;
      out.push_back({Kind::Number, q.substr(begin, i - begin), begin});
    } else if (IsNameStart(c)) {
      i = NcNameEnd(q, i);
      // A QName or prefix:* ; "::" is an axis separator, not a prefix.
      if (i + 1 < q.size() && q[i] == ':' && q[i + 1] != ':') {
        // For "ks:*" and "ks:v" the token takes in the colon and what follows. Otherwise, as in
        // "a:1", the colon stays behind, and the next round fails on it because a lone ":" is no
        // symbol.
        if (q[i + 1] == '*') i += 2;
        else if (IsNameStart(static_cast<unsigned char>(q[i + 1]))) i = NcNameEnd(q, i + 1);
      }
      out.push_back({Kind::Name, q.substr(begin, i - begin), begin});
    } else if (c == '*') {
      out.push_back({Kind::Star, q.substr(begin, 1), begin});
      ++i;
    } else if (c == '$') {
      ++i;
      if (i >= q.size() || !IsNameStart(static_cast<unsigned char>(q[i]))) return false;
      i = NcNameEnd(q, i);
      if (i + 1 < q.size() && q[i] == ':' && q[i + 1] != ':') i = NcNameEnd(q, i + 1);
      out.push_back({Kind::Variable, q.substr(begin, i - begin), begin});
    } else {
      // Pairs are tried before single characters, so ".." is one token and not two; "!" lexes only
      // as part of "!=".
      static constexpr std::string_view kTwo[] = {"//", "::", "..", "!=", "<=", ">="};
      size_t length = 0;
      for (std::string_view two : kTwo)
        if (q.substr(i, 2) == two) length = 2;
      if (length == 0) {
        if (std::string_view("/()[].@,|+-=<>").find(static_cast<char>(c)) == std::string_view::npos) return false;
        length = 1;
      }
      out.push_back({Kind::Symbol, q.substr(begin, length), begin});
      i += length;
    }
  }
  return true;
}

bool IsOperatorName(std::string_view name) { return name == "and" || name == "or" || name == "mod" || name == "div"; }

// XPath 3.7: whether the token before position i makes '*' and names
// operators.
bool OperandBefore(const std::vector<Token>& tokens, size_t i, const std::vector<bool>& isOperator) {
  if (i == 0) return false;
  const Token& prev = tokens[i - 1];
  if (prev.kind == Kind::Symbol) {
    static constexpr std::string_view kOpening[] = {"@", "::", "(", "[", ",", "/", "//", "|", "+", "-",
                                                     "=", "!=", "<", "<=", ">", ">="};
    for (std::string_view s : kOpening)
      if (prev.text == s) return false;
    // What remains is ")", "]", "." and "..", which end an operand.
    return true;
  }
  // Reads the mark of the previous token, so that token must already have been classified.
  return !isOperator[i - 1];
}

bool NextIs(const std::vector<Token>& tokens, size_t i, std::string_view text) {
  return i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Symbol && tokens[i + 1].text == text;
}

// Whether the step that name test i belongs to selects attributes or
// namespaces rather than elements.
bool OnAttributeAxis(const std::vector<Token>& tokens, size_t i) {
  if (i == 0) return false;
  if (tokens[i - 1].kind == Kind::Symbol && tokens[i - 1].text == "@") return true;
  return i >= 2 && tokens[i - 1].text == "::" &&
         (tokens[i - 2].text == "attribute" || tokens[i - 2].text == "namespace");
}

}  // namespace

std::string MatchNamesAsWritten(std::string_view query) {
  std::vector<Token> tokens;
  if (!Lex(query, tokens)) return std::string(query);
  std::vector<bool> isOperator(tokens.size(), false);
  std::string out;
  // Each rewritten name adds 12 characters, so the extra room covers two of them before the string
  // may grow.
  out.reserve(query.size() + 32);
  size_t copied = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const bool afterOperand = OperandBefore(tokens, i, isOperator);
    if (t.kind == Kind::Star) {
      isOperator[i] = afterOperand;
      continue;
    }
    if (t.kind == Kind::Symbol) {
      static constexpr std::string_view kOperators[] = {"/", "//", "|", "+", "-", "=", "!=", "<", "<=", ">", ">="};
      for (std::string_view s : kOperators)
        if (t.text == s) isOperator[i] = true;
      continue;
    }
    if (t.kind != Kind::Name) continue;
    // In "div div div" the first is a name test, the second an operator as it follows an operand,
    // and the third a name test again as it follows an operator.
    if (afterOperand && IsOperatorName(t.text)) {
      isOperator[i] = true;
      continue;
    }
    if (NextIs(tokens, i, "(") || NextIs(tokens, i, "::")) continue;  // function, node type or axis
    if (t.text.find(':') != std::string_view::npos || OnAttributeAxis(tokens, i)) continue;
    out.append(query.substr(copied, t.begin - copied));
    out.append("*[name()='").append(t.text).append("']");
    copied = t.begin + t.text.size();
  }
  out.append(query.substr(copied));
  return out;
}

}  // namespace ks::xml
