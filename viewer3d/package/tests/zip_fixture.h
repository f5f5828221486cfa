// Archives for the package tests, written with minizip directly so that
// they can hold what Package3D itself never writes (hostile names, sizes
// and CRCs that lie), and the oracles that read packages back: unzip -t,
// zipinfo and Python's zipfile.
#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace orbis3d::testing {

// One entry of a hand-made archive; by default its data deflated and its
// size and CRC true.
struct RawEntry {
  RawEntry(std::string n = {}, std::string d = {}, std::optional<uint64_t> size = {},
           std::optional<unsigned long> crc = {})
      : name(std::move(n)), data(std::move(d)), declaredSize(size), declaredCrc(crc) {}
  std::string name;
  std::string data;
  std::optional<uint64_t> declaredSize;
  std::optional<unsigned long> declaredCrc;
  bool stored = false;
};

inline std::string RawDeflate(const std::string& data) {
  z_stream s{};
  deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&s, data.size()) + 16, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Writes the entries into a new archive at `path`; false when minizip refused.
template <class Entries>
bool WriteRawZip(const std::string& path, const Entries& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const RawEntry& e : entries) {
    zip_fileinfo info{};
    info.dosDate = (0x5021ul << 16);  // 2020-01-01 00:00
    const std::string packed = e.stored ? e.data : RawDeflate(e.data);
    ok &= zipOpenNewFileInZip2_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  e.stored ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, 0) == ZIP_OK;
    if (!packed.empty()) ok &= zipWriteInFileInZip(zip, packed.data(), static_cast<unsigned>(packed.size())) == ZIP_OK;
    const unsigned long crc =
        e.declaredCrc ? *e.declaredCrc
                      : crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
    ok &= zipCloseFileInZipRaw64(zip, e.declaredSize ? *e.declaredSize : e.data.size(), crc) == ZIP_OK;
  }
  ok &= zipClose(zip, nullptr) == ZIP_OK;
  return ok;
}

// An archive of `count` empty stored entries named 0, 1, 2..., with the
// zip64 end records that more than 65,535 entries need (which minizip
// itself writes only for archives past 4 GiB).
inline std::string ManyEntriesZip(uint32_t count) {
  std::string local, central;
  auto put = [](std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (uint32_t i = 0; i < count; ++i) {
    const std::string name = std::to_string(i);
    const uint64_t offset = local.size();
    put(local, 0x04034b50, 4), put(local, 20, 2), put(local, 0, 2), put(local, 0, 2), put(local, 0, 2);
    put(local, 0x5021, 2), put(local, 0, 4), put(local, 0, 4), put(local, 0, 4), put(local, name.size(), 2);
    put(local, 0, 2), local += name;
    put(central, 0x02014b50, 4), put(central, 20, 2), put(central, 20, 2), put(central, 0, 2), put(central, 0, 2);
    put(central, 0, 2), put(central, 0x5021, 2), put(central, 0, 4), put(central, 0, 4), put(central, 0, 4);
    put(central, name.size(), 2), put(central, 0, 2), put(central, 0, 2), put(central, 0, 2), put(central, 0, 2);
    put(central, 0, 4), put(central, offset, 4), central += name;
  }
  std::string zip = local + central;
  const uint64_t end64 = zip.size();
  put(zip, 0x06064b50, 4), put(zip, 44, 8), put(zip, 45, 2), put(zip, 45, 2), put(zip, 0, 4), put(zip, 0, 4);
  put(zip, count, 8), put(zip, count, 8), put(zip, central.size(), 8), put(zip, local.size(), 8);
  put(zip, 0x07064b50, 4), put(zip, 0, 4), put(zip, end64, 8), put(zip, 1, 4);
  put(zip, 0x06054b50, 4), put(zip, 0, 2), put(zip, 0, 2), put(zip, 0xFFFF, 2), put(zip, 0xFFFF, 2);
  put(zip, central.size(), 4), put(zip, local.size(), 4), put(zip, 0, 2);
  return zip;
}

// An archive of one deflated entry whose headers give 0xFFFFFFFF for both
// sizes and the real ones in a zip64 field (as archivers write entries past
// 4 GiB), in the local header and in the central one; `declared` replaces
// the inflated size of both fields, `zip64Field` false leaves the field out.
inline std::string Zip64EntryZip(const std::string& name, const std::string& data,
                                 std::optional<uint64_t> declared = {}, bool zip64Field = true) {
  auto put = [](std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const std::string packed = RawDeflate(data);
  const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  std::string extra;
  if (zip64Field) put(extra, 1, 2), put(extra, 16, 2), put(extra, declared.value_or(data.size()), 8),
      put(extra, packed.size(), 8);
  std::string local;
  put(local, 0x04034b50, 4), put(local, 45, 2), put(local, 0, 2), put(local, 8, 2), put(local, 0, 2);
  put(local, 0x5021, 2), put(local, crc, 4), put(local, 0xFFFFFFFF, 4), put(local, 0xFFFFFFFF, 4);
  put(local, name.size(), 2), put(local, extra.size(), 2), local += name + extra + packed;
  std::string central;
  put(central, 0x02014b50, 4), put(central, 45, 2), put(central, 45, 2), put(central, 0, 2), put(central, 8, 2);
  put(central, 0, 2), put(central, 0x5021, 2), put(central, crc, 4), put(central, 0xFFFFFFFF, 4);
  put(central, 0xFFFFFFFF, 4), put(central, name.size(), 2), put(central, extra.size(), 2), put(central, 0, 2);
  put(central, 0, 2), put(central, 0, 2), put(central, 0, 4), put(central, 0, 4), central += name + extra;
  std::string zip = local + central;
  put(zip, 0x06054b50, 4), put(zip, 0, 2), put(zip, 0, 2), put(zip, 1, 2), put(zip, 1, 2);
  put(zip, central.size(), 4), put(zip, local.size(), 4), put(zip, 0, 2);
  return zip;
}

// Runs a shell command; its standard output, and its exit status in `status`.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char block[4096];
  size_t n;
  while ((n = fread(block, 1, sizeof block, pipe)) > 0) out.append(block, n);
  const int rc = pclose(pipe);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// What Python's zipfile reads of an archive: the comment, then one line per
// entry: name (UTF-8, as the bytes stand), flag bits, internal and external
// attributes, method, system, date_time, extra and comment lengths.
inline std::string PythonZipInfo(const std::string& path) {
  const std::string script =
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "print(z.comment.decode())\n"
      "for i in sorted(z.infolist(), key=lambda i: i.orig_filename):\n"
      "  n = i.orig_filename if i.flag_bits & 0x800 else i.orig_filename.encode('cp437').decode('utf-8')\n"
      "  print(n, i.flag_bits, i.internal_attr, i.external_attr, i.compress_type, i.create_system,\n"
      "        '%d-%02d-%02d %02d:%02d:%02d' % i.date_time, len(i.extra), len(i.comment))\n";
  const std::string file = path + ".py";
  std::ofstream(file) << script;
  std::string out = RunCommand("python3 '" + file + "' '" + path + "' 2>&1");
  std::remove(file.c_str());
  return out;
}

}  // namespace orbis3d::testing
