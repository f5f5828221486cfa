// kestrane_product_root <folder>: names <folder> as the product's install
// root in the registry (the default value of HKLM "SOFTWARE\Orvane"), as
// the product's installer does; the build runs it on its own tree.
// Exit status 0 when written, 1 on bad usage, 2 when the write failed.
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrane_product_root <folder>\n");
    return 1;
  }
  char resolved[PATH_MAX];
  const std::string folder = realpath(argv[1], resolved) ? std::string(resolved) : std::string(argv[1]);
  const ks::wstring text = ks::ToUtf16(folder);
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
  }
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "kestrane_product_root: cannot write the root %s: error %ld\n", folder.c_str(),
                 static_cast<long>(status));
    return 2;
  }
  return 0;
}
