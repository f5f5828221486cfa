// The link's reading of a local file in chunks: opened for reading, its
// size taken (32 bits, as the service counts), each chunk one read of at
// most 8191 bytes into a cleared 8192-byte buffer. The file stays open
// until Close, the next Open or the reader's end.
//
//   kssplink::ChunkReader file;
//   if (file.Open(path)) while (!(chunk = file.Next()).empty()) send(chunk, file.Percent());
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kssplink {

inline constexpr size_t kChunkBytes = 8191;

class ChunkReader {
 public:
  ChunkReader() = default;
  ~ChunkReader() { Close(); }
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // Opens `path` (a local UTF-8 path); false when it cannot be read.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  uint32_t Size() const { return size_; }
  uint32_t BytesRead() const { return read_; }
  // The next chunk; empty at the end, after a failed read (Failed) or when
  // no file is open.
  std::span<const uint8_t> Next();
  bool Failed() const { return failed_; }
  // Bytes read so far times 100 over the size, truncated (0 for an empty file).
  int Percent() const { return PercentOf(read_); }
  // The same for `bytes` of the file, in floating point.
  double Share(size_t bytes) const { return size_ ? static_cast<double>(bytes) * 100.0 / size_ : 0.0; }

 private:
  int PercentOf(uint32_t bytes) const { return static_cast<int>(Share(bytes)); }

  int fd_ = -1;
  uint32_t size_ = 0;
  uint32_t read_ = 0;
  bool failed_ = false;
  std::array<uint8_t, kChunkBytes + 1> buffer_{};
};

}  // namespace kssplink
