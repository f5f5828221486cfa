// package3d: packs, extends, unpacks and lists `.3D` packages with the
// suite's package class (viewer3d/package/package_3d.h).
//
//   package3d pack FOLDER OUT.3D        the folder's tree into a new package
//   package3d append PKG FILE...        files added at the package's top
//   package3d unpack [--max-entry N] [--max-total N] [--max-entries N] IN.3D FOLDER
//                                       every entry into the folder (made
//                                       when missing), within the limits
//   package3d list IN.3D                size, DOS date and time, name
//
// A failure prints one line, "package3d: <reason>", on stderr and exits 1.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "viewer3d/package/package_3d.h"

namespace {

int Failure(const std::string& reason) {
  std::fprintf(stderr, "package3d: %s\n", reason.c_str());
  return 1;
}

int Failure(const Package3D& package, const std::string& what) {
  const std::string why = ks::ToUtf8(package.LastError());
  return Failure(why.empty() ? what : what + ": " + why);
}

int Usage() {
  return Failure(
      "usage: package3d pack FOLDER OUT.3D | append PKG FILE... | "
      "unpack [--max-entry N] [--max-total N] [--max-entries N] IN.3D FOLDER | list IN.3D");
}

bool ParseCount(const char* text, uint64_t& value) {
  if (!text || !*text || *text == '-') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0';
}

int Pack(const char* folder, const char* out) {
  Package3D package(ks::ToUtf16(out).c_str(), Package3D::kCreate);
  if (!package.IsOpen()) return Failure(package, std::string("cannot create ") + out);
  if (!package.AddFolder(ks::ToUtf16(folder).c_str())) return Failure(package, std::string("cannot pack ") + folder);
  package.Close();
  if (!package.LastError().empty()) return Failure(package, std::string("cannot write ") + out);
  return 0;
}

int Append(const char* path, const std::vector<const char*>& files) {
  Package3D package(ks::ToUtf16(path).c_str(), Package3D::kAppend);
  if (!package.IsOpen()) return Failure(package, std::string("cannot open ") + path);
  for (const char* file : files) {
    if (!package.AddFile(ks::ToUtf16(file).c_str())) return Failure(package, std::string("cannot add ") + file);
  }
  package.Close();
  if (!package.LastError().empty()) return Failure(package, std::string("cannot write ") + path);
  return 0;
}

int Unpack(int argc, char** argv) {
  Package3D::Limits limits;
  int i = 0;
  for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
    uint64_t* field = std::strcmp(argv[i], "--max-entry") == 0     ? &limits.maxEntryBytes
                      : std::strcmp(argv[i], "--max-total") == 0   ? &limits.maxTotalBytes
                      : std::strcmp(argv[i], "--max-entries") == 0 ? &limits.maxEntries
                                                                   : nullptr;
    if (!field) return Failure(std::string("unknown option ") + argv[i]);
    if (!ParseCount(argv[i + 1], *field))
      return Failure(std::string(argv[i]) + " wants a whole number, not '" + argv[i + 1] + "'");
  }
  if (argc - i != 2) return Usage();
  const char* in = argv[i];
  const char* folder = argv[i + 1];
  Package3D package(ks::ToUtf16(in).c_str(), Package3D::kRead);
  package.SetLimits(limits);
  if (!package.IsOpen()) return Failure(package, std::string("cannot read ") + in);
  if (mkdir(folder, 0777) != 0 && errno != EEXIST)
    return Failure(std::string("cannot create ") + folder + ": " + std::strerror(errno));
  if (!package.ExtractAll(ks::ToUtf16(folder).c_str())) return Failure(package, std::string("cannot unpack ") + in);
  return 0;
}

int List(const char* in) {
  Package3D package(ks::ToUtf16(in).c_str(), Package3D::kRead);
  std::vector<Package3D::EntryInfo> entries;
  if (!package.IsOpen() || !package.ListEntries(entries)) return Failure(package, std::string("cannot read ") + in);
  for (const Package3D::EntryInfo& e : entries) {
    std::printf("%12llu  %04d-%02d-%02d %02d:%02d:%02d  %s\n", static_cast<unsigned long long>(e.size),
                1980 + (e.dosDate >> 9), (e.dosDate >> 5) & 15, e.dosDate & 31, e.dosTime >> 11, (e.dosTime >> 5) & 63,
                (e.dosTime & 31) * 2, e.name.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
  if (command == "append" && argc >= 4) return Append(argv[2], std::vector<const char*>(argv + 3, argv + argc));
  if (command == "unpack") return Unpack(argc - 2, argv + 2);
  if (command == "list" && argc == 3) return List(argv[2]);
  return Usage();
}
