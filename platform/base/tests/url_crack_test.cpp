// InternetCrackUrlW: the parts of URLs, with their escapes decoded as
// Python's urllib.parse reads them.
#include "platform/base/url_crack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "testing/scratch_folder.h"

namespace {

struct Cracked {
  std::u16string scheme, host, user, password, path, extra;
  int port = -1;
  INTERNET_SCHEME number = INTERNET_SCHEME_DEFAULT;
};

bool Crack(const std::u16string& url, Cracked& out, DWORD flags = ICU_DECODE) {
  WCHAR scheme[256], host[256], user[256], password[256], path[2049], extra[256];
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.lpszScheme = scheme, c.dwSchemeLength = 256;
  c.lpszHostName = host, c.dwHostNameLength = 256;
  c.lpszUserName = user, c.dwUserNameLength = 256;
  c.lpszPassword = password, c.dwPasswordLength = 256;
  c.lpszUrlPath = path, c.dwUrlPathLength = 2049;
  c.lpszExtraInfo = extra, c.dwExtraInfoLength = 256;
  if (!InternetCrackUrlW(url.c_str(), 0, flags, &c)) return false;
  out = {scheme, host, user, password, path, extra, c.nPort, c.nScheme};
  return true;
}

// Python's reading of each URL: netloc parts, path and "?query#fragment",
// each unquoted as UTF-8; one line per URL, fields split by a tab.
std::vector<std::string> PythonParts(const std::vector<std::string>& urls) {
  ks::testing::ScratchFolder dir;
  const std::string script = dir.File("split.py");
  std::ofstream(script) << "import sys\n"
                           "from urllib.parse import urlsplit, unquote\n"
                           "for u in sys.argv[1:]:\n"
                           "    s = urlsplit(u)\n"
                           "    extra = ('?' + s.query if s.query or '?' in u else '') + ('#' + s.fragment if s.fragment else '')\n"
                           "    print('\\t'.join([s.scheme, unquote(s.hostname or ''), unquote(s.username or ''),\n"
                           "                     unquote(s.password or ''), unquote(s.path), unquote(extra),\n"
                           "                     str(s.port or '')]))\n";
  std::string command = "python3 '" + script + "'";
  for (const std::string& u : urls) command += " '" + u + "'";
  std::vector<std::string> lines;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, p)) {
      std::string line = buffer;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    pclose(p);
  }
  return lines;
}

TEST(UrlCrack, DecodedPartsMatchPythonsUrllib) {
  const std::vector<std::string> urls = {
      "http://www.example.com/x/plan.3D",
      "https://ann:s%40cret@files.example.org:8443/a%20b/Gr%C3%BC%C3%9Fe.xml?v=1&w=%2F#top",
      "file:///home/u/My%20Plans/plan.xml",
      "ftp://host/pub/%E2%82%AC%F0%9F%98%80.png",
      "http://h/a+b%zz/%4",
  };
  const std::vector<std::string> python = PythonParts(urls);
  ASSERT_EQ(python.size(), urls.size()) << "python3 did not answer";
  for (size_t i = 0; i < urls.size(); ++i) {
    Cracked c;
    ASSERT_TRUE(Crack(ks::ToUtf16(urls[i]), c)) << urls[i];
    const std::string port = c.port == 80 || c.port == 443 || c.port == 21 || c.port == 0 ? "" : std::to_string(c.port);
    const std::string mine = ks::ToUtf8(c.scheme) + "\t" + ks::ToUtf8(c.host) + "\t" + ks::ToUtf8(c.user) + "\t" +
                             ks::ToUtf8(c.password) + "\t" + ks::ToUtf8(c.path) + "\t" + ks::ToUtf8(c.extra) + "\t" +
                             port;
    EXPECT_EQ(mine, python[i]) << urls[i];
  }
}

TEST(UrlCrack, SchemesPortsAndRawParts) {
  Cracked c;
  ASSERT_TRUE(Crack(u"HTTPS://h/p", c));
  EXPECT_EQ(c.number, INTERNET_SCHEME_HTTPS);
  EXPECT_EQ(c.port, 443);
  ASSERT_TRUE(Crack(u"file:///C:/d/plan.xml", c));
  EXPECT_EQ(c.number, INTERNET_SCHEME_FILE);
  EXPECT_EQ(c.path, u"/C:/d/plan.xml");
  ASSERT_TRUE(Crack(u"mailto:someone@example.com", c));
  EXPECT_EQ(c.number, INTERNET_SCHEME_MAILTO);
  EXPECT_EQ(c.path, u"someone@example.com");
  ASSERT_TRUE(Crack(u"http://h/a%20b", c, 0));
  EXPECT_EQ(c.path, u"/a%20b");  // not decoded without the flag

  // A null pointer with a length points into the URL.
  const std::u16string url = u"http://host:81/p?q";
  URL_COMPONENTSW raw{};
  raw.dwStructSize = sizeof raw;
  raw.dwHostNameLength = 1;
  raw.dwUrlPathLength = 1;
  ASSERT_TRUE(InternetCrackUrlW(url.c_str(), 0, 0, &raw));
  EXPECT_EQ(std::u16string(raw.lpszHostName, raw.dwHostNameLength), u"host");
  EXPECT_EQ(std::u16string(raw.lpszUrlPath, raw.dwUrlPathLength), u"/p");
  EXPECT_EQ(raw.nPort, 81);
}

TEST(UrlCrack, FailuresSayWhy) {
  struct Row {
    const char16_t* url;
    DWORD flags;
    DWORD error;
  };
  const Row rows[] = {
      {u"C:\\d\\photo.JPG", ICU_DECODE, ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {u"plan.3D", ICU_DECODE, ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {u"/plan.3D", ICU_DECODE, ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {u"http://h:99999/", ICU_DECODE, ERROR_INTERNET_INVALID_URL},
      {u"http://h:8a/", ICU_DECODE, ERROR_INTERNET_INVALID_URL},
      {u"http://h/a%00b", ICU_DECODE, ERROR_INTERNET_INVALID_URL},
      {u"http://h/%C3", ICU_DECODE, ERROR_INTERNET_INVALID_URL},
      {u"http://h/", 0x80000000, ERROR_INVALID_PARAMETER},
  };
  for (const Row& r : rows) {
    Cracked c;
    SetLastError(0);
    EXPECT_FALSE(Crack(r.url, c, r.flags)) << ks::ToUtf8(r.url);
    EXPECT_EQ(GetLastError(), r.error) << ks::ToUtf8(r.url);
  }
  WCHAR small[4];
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.lpszUrlPath = small;
  c.dwUrlPathLength = 4;
  EXPECT_FALSE(InternetCrackUrlW(u"http://h/long", 0, 0, &c));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(c.dwUrlPathLength, 6u);
}

}  // namespace
