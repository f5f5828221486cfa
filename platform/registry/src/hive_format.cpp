/*
 * Turns a key tree into line-based text and back. Writing walks the tree depth first, each key
 * followed by its values and then its subkeys; reading takes one line at a time and attaches
 * values to the key named last. Names are escaped so that a space can separate fields and a
 * backslash can separate path parts. The closing "end" line lets the reader tell a whole file from
 * a cut one.
 */
#include "platform/registry/src/hive_format.h"

#include <cstdio>
#include <vector>

#include "platform/base/wstr.h"

namespace ks::registry {
namespace {

constexpr std::string_view kHeader = "kestrane-registry 1";
constexpr char kHex[] = "0123456789abcdef";

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// These characters carry meaning in a line: the space splits fields, the backslash splits paths,
// "%" starts an escape and a lone "@" is the unnamed value. All are below 0x80, so two hex digits
// suffice: a space becomes "%20".
bool NeedsEscape(char16_t c) { return c <= 0x20 || c == 0x7F || c == '%' || c == '@' || c == '\\'; }

// A name as a token without spaces, lossless for any UTF-16 text.
void AppendName(std::string& out, wstring_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (IsHigh(c) && i + 1 < name.size() && IsLow(name[i + 1])) {
      out += ToUtf8(name.substr(i, 2));
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      // A surrogate without its partner has no UTF-8 form, so 0xD800 is written as "%ud800". As
      // "u" is no hex digit, this cannot be mistaken for a two-digit escape.
      out += "%u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    } else {
      out += ToUtf8(name.substr(i, 1));
    }
  }
}

// The path arrives already escaped and is extended by one name per level, so "My App" under
// "Software" gives "key Software\My%20App". A parent's line must precede its children's, because
// Parser::Key creates missing parents on the way down.
void AppendKey(std::string& out, const KeyNode& key, const std::string& path) {
  out += "key ";
  out += path.empty() ? "\\" : path;
  out += '\n';
  for (const Value& v : key.values()) {
    out += "value ";
    if (v.name.empty())
      out += '@';
    else
      AppendName(out, v.name);
    out += ' ';
    out += std::to_string(v.type);
    out += ' ';
    // The dash keeps the record at four fields; without it the last field would be empty, which
    // ValueLine refuses.
    if (v.data.empty()) out += '-';
    for (BYTE b : v.data) {
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
    out += '\n';
  }
  for (const auto& sub : key.subkeys()) {
    std::string child = path;
    if (!child.empty()) child += '\\';
    AppendName(child, sub->name());
    AppendKey(out, *sub, child);
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Has no overflow check: the caller passes two or four digits, which fit.
bool ParseHexNumber(std::string_view s, uint32_t& out) {
  out = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return false;
    out = out * 16 + static_cast<uint32_t>(d);
  }
  return true;
}

// Decodes one UTF-8 sequence at s[i]; strict (no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& c) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) return false;
  // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the lead gives 2;
  // the next bytes make it 0x82, then 0x20AC.
  c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cont & 0xC0) != 0x80) return false;
    c = (c << 6) | (cont & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // The minimum for each length refuses overlong forms: C0 80 decodes to 0, below 0x80. The index
  // moves only on success.
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

bool ParseName(std::string_view s, wstring& out) {
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '%') {
      bool wide = i + 1 < s.size() && s[i + 1] == 'u';
      size_t digits = wide ? 4 : 2;
      size_t start = i + (wide ? 2 : 1);
      uint32_t code = 0;
      if (start + digits > s.size() || !ParseHexNumber(s.substr(start, digits), code)) return false;
      out += static_cast<char16_t>(code);
      i = start + digits;
      continue;
    }
    // A raw character that the writer would have escaped is refused, not taken literally.
    if (NeedsEscape(static_cast<unsigned char>(s[i]))) return false;
    char32_t c = 0;
    if (!DecodeUtf8(s, i, c)) return false;
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, giving the pair D83D DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return true;
}

// Adjacent spaces yield empty parts, so a doubled space changes the field count. Even an empty
// line yields one part, which lets Record read parts[0] unchecked.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      parts.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

class Parser {
 public:
  Parser(KeyNode& root, std::string& error) : root_(root), error_(error) {}

  bool Run(std::string_view text) {
    size_t pos = 0;
    bool ended = false;
    while (pos < text.size()) {
      size_t nl = text.find('\n', pos);
      // Even the last line needs its newline, so a file cut in the middle of "end" is refused.
      if (nl == std::string_view::npos) return Fail("line not ended (file truncated?)");
      std::string_view line = text.substr(pos, nl - pos);
      pos = nl + 1;
      ++line_;
      if (ended) return Fail("data after \"end\"");
      if (line_ == 1) {
        if (line != kHeader) return Fail("not a registry hive (bad first line)");
        continue;
      }
      if (line == "end") {
        ended = true;
        continue;
      }
      if (!Record(line)) return false;
    }
    if (line_ == 0) return Fail("empty file");
    if (!ended) return Fail("no \"end\" line (file truncated?)");
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    error_ = "line " + std::to_string(line_) + ": " + why;
    return false;
  }

  bool Record(std::string_view line) {
    auto parts = SplitSpaces(line);
    if (parts[0] == "key" && parts.size() == 2) return Key(parts[1]);
    if (parts[0] == "value" && parts.size() == 4) return ValueLine(parts[1], parts[2], parts[3]);
    return Fail("unknown record");
  }

  bool Key(std::string_view path) {
    if (path == "\\") {
      // The root record is accepted only before any other key, while key_ is still null.
      if (!seen_root_ && key_ == nullptr) {
        seen_root_ = true;
        key_ = &root_;
        return true;
      }
      return Fail("duplicate root key");
    }
    KeyNode* node = &root_;
    bool created = false;
    size_t start = 0;
    while (true) {
      size_t sep = path.find('\\', start);
      std::string_view part = path.substr(start, sep == std::string_view::npos ? sep : sep - start);
      wstring name;
      // An empty part means a leading, trailing or doubled backslash.
      if (part.empty() || !ParseName(part, name)) return Fail("bad key name");
      node = node->AddSubkey(name, &created);
      if (sep == std::string_view::npos) break;
      start = sep + 1;
    }
    // Only the last part's result counts here, since parents may well exist already.
    if (!created) return Fail("duplicate key");
    key_ = node;
    return true;
  }

  bool ValueLine(std::string_view name_text, std::string_view type_text, std::string_view data_text) {
    if (key_ == nullptr) return Fail("value before any key");
    wstring name;
    // The bare "@" leaves the name empty; a value really named "@" arrives as "%40".
    if (name_text != "@" && (name_text.empty() || !ParseName(name_text, name))) return Fail("bad value name");
    if (key_->FindValue(name)) return Fail("duplicate value");
    DWORD type = 0;
    if (!ParseDecimal(type_text, type)) return Fail("bad value type");
    std::vector<BYTE> data;
    if (data_text != "-") {
      if (data_text.empty() || data_text.size() % 2 != 0) return Fail("bad value data");
      data.reserve(data_text.size() / 2);
      for (size_t i = 0; i < data_text.size(); i += 2) {
        int hi = HexDigit(data_text[i]), lo = HexDigit(data_text[i + 1]);
        if (hi < 0 || lo < 0) return Fail("bad value data");
        data.push_back(static_cast<BYTE>(hi * 16 + lo));
      }
    }
    key_->SetValue(name, type, std::move(data));
    return true;
  }

  static bool ParseDecimal(std::string_view s, DWORD& out) {
    // Ten digits cannot overflow the 64-bit sum, so the range check below is exact: 4294967295
    // passes and 4294967296 fails.
    if (s.empty() || s.size() > 10) return false;
    uint64_t v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > 0xFFFFFFFFu) return false;
    out = static_cast<DWORD>(v);
    return true;
  }

  KeyNode& root_;
  std::string& error_;
  // The key that value lines go to; null until the first key line.
  KeyNode* key_ = nullptr;
  bool seen_root_ = false;
  int line_ = 0;
};

}  // namespace

std::string WriteHive(const KeyNode& root) {
  std::string out(kHeader);
  out += '\n';
  AppendKey(out, root, "");
  out += "end\n";
  return out;
}

// Fills the root as it reads and does not clear it first. After a failure the keys read so far
// remain, so the caller has to discard them, as HiveFile::Load does.
bool ReadHive(std::string_view text, KeyNode& root, std::string& error) {
  return Parser(root, error).Run(text);
}

}  // namespace ks::registry
