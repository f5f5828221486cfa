// VantreStreamSource: record bytes from an IVantreStream, for a
// VantreRecordReader that reads one record out of a file the caller (the
// native importer) goes on reading after it.
//
//   VantreStreamSource source(stream);
//   VantreRecordReader in(source);
//   node.ReadRecord(in, version);
//   source.Finish();            // the stream now sits just after the record
//
// The source reads ahead in blocks that start small and double as reading
// goes on, so a short record costs one small read and a long one few large
// reads. Finish (or the destructor) moves the stream back over the bytes
// read ahead but not delivered, so the caller sees exactly what the reader
// consumed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/ivantre_stream.h"
#include "kernel/mesh/vantre_record_reader.h"

class VantreStreamSource : public VantreRecordSource {
 public:
  // The stream is not owned and must outlive the source.
  explicit VantreStreamSource(IVantreStream* stream);
  ~VantreStreamSource() override { Finish(); }
  VantreStreamSource(const VantreStreamSource&) = delete;
  VantreStreamSource& operator=(const VantreStreamSource&) = delete;

  size_t ReadSome(void* dst, size_t n) override;
  // What is ready plus what the stream says lies after its position, when
  // the stream tells (IVantreStreamLength).
  uint64_t BytesLeft() override;
  // Gives back the bytes read ahead; later reads start afresh.
  void Finish();

 private:
  static constexpr size_t kFirstBlock = 512;
  static constexpr size_t kLargestBlock = size_t{1} << 20;
  static constexpr size_t kDirectRead = size_t{64} << 10;

  size_t ReadStream(uint8_t* dst, size_t n);

  IVantreStream* stream_;
  IVantreStreamLength* length_ = nullptr;  // the same object's; not held
  std::vector<uint8_t> block_;
  size_t nextBlock_ = kFirstBlock;
};
