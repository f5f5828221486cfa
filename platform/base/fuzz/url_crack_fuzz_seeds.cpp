// Writes the seed corpus of the URL splitter's fuzz target into the folder
// given: the forms of name a document location meets, as UTF-16LE.
//
//   url_crack_fuzz_seeds <folder>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const char16_t* const kSeeds[] = {
      u"http://www.example.com/x/plan.3D",
      u"https://ann:s%40cret@files.example.org:8443/a%20b/Gr%C3%BC%C3%9Fe.xml?v=1#top",
      u"file:///home/u/My%20Plans/plan.xml",
      u"ftp://[::1]:21/pub/%E2%82%AC.png",
      u"mailto:someone@example.com",
      u"C:\\d\\photo.JPG",
      u"javascript:alert(1)",
  };
  int n = 0;
  for (const char16_t* seed : kSeeds) {
    const std::u16string text(seed);
    std::ofstream out(folder / ("seed" + std::to_string(n++)), std::ios::binary);
    for (char16_t c : text) out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
  }
  return 0;
}
