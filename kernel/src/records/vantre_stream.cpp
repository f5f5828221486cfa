/*
 * Reads bytes from a file handle or a storage stream through a read-ahead buffer. ReadStream
 * empties the buffer first and refills it through ReadSource, so the source usually stands ahead
 * of the caller by the unread bytes. Move and GetBytesLeft correct for that distance, and whatever
 * repositions the source must also drop the buffer. The end of the data shows in the byte count,
 * not in the result of ReadStream.
 */
#include "kernel/src/records/vantre_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/base/file.h"
#include "platform/base/handle.h"

VantreStream::~VantreStream() { Close(); }

ks::ComPtr<VantreStream> VantreStream::OpenFile(ks::wstring_view path) {
  const ks::wstring name(path);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  ks::ComPtr<VantreStream> stream = ks::MakeComObject<VantreStream>();
  if (!stream) {
    // No stream owns the handle yet, so it has to be closed here; once file_ is set, Close does
    // it.
    CloseHandle(file);
    return nullptr;
  }
  stream->file_ = file;
  return stream;
}

ks::ComPtr<VantreStream> VantreStream::OverStream(IStream* source) {
  if (!source) return nullptr;
  ks::ComPtr<VantreStream> stream = ks::MakeComObject<VantreStream>();
  // Reading starts wherever the source stands now; it is not rewound.
  if (stream) stream->stream_ = source;
  return stream;
}

HRESULT VantreStream::ReadStream(unsigned char* streamBuffer, ULONG bytesToRead, ULONG* bytesRead) {
  size_t done = 0;
  // A null buffer reads nothing and moves nothing; the count comes back as 0.
  if (streamBuffer) {
    const size_t fromBuffer = std::min<size_t>(bytesToRead, Buffered());
    if (fromBuffer) std::memcpy(streamBuffer, buffer_.get() + bufferPos_, fromBuffer);
    bufferPos_ += fromBuffer;
    done = fromBuffer;
    const size_t rest = bytesToRead - done;
    if (rest >= kBufferSize) {
      // Large reads bypass the buffer; what it held no longer lies just
      // behind the position, so a later move back must not land in it.
      DropBuffer();
      done += ReadSource(streamBuffer + done, rest);
    } else if (rest > 0) {
      // The buffer is used up at this point and may be overwritten. If nextFill_ is 512 and 100
      // bytes are missing, 512 are fetched, 100 handed out and 412 kept; the next fill doubles, up
      // to kBufferSize.
      const size_t fill = std::max(rest, nextFill_);
      if (bufferSize_ < fill) {
        buffer_ = std::make_unique_for_overwrite<uint8_t[]>(fill);
        bufferSize_ = fill;
      }
      nextFill_ = std::min(2 * nextFill_, kBufferSize);
      bufferPos_ = 0;
      bufferEnd_ = ReadSource(buffer_.get(), fill);
      // Near the end the source may deliver less than was asked for, so the copy is limited to
      // what arrived.
      const size_t n = std::min(rest, bufferEnd_);
      std::memcpy(streamBuffer + done, buffer_.get(), n);
      bufferPos_ = n;
      done += n;
    }
  }
  if (bytesRead) *bytesRead = static_cast<ULONG>(done);
  return S_OK;
}

HRESULT VantreStream::Close() {
  if (stream_) {
    stream_ = nullptr;
  } else if (file_) {
    CloseHandle(file_);
  }
  // Cleared so that a second Close, such as the destructor's after an explicit call, does not
  // close the handle again.
  file_ = nullptr;
  DropBuffer();
  return S_OK;
}

HRESULT VantreStream::SetStreamPointer(int64_t distanceToMove, Vantre_StreamFlag method) {
  return Move(distanceToMove, method);
}

HRESULT VantreStream::SetStreamPointerByCode(int64_t distanceToMove, int method) {
  return Move(distanceToMove, method);
}

HRESULT VantreStream::Move(int64_t distanceToMove, int method) {
  // A file moves from the current position for an unknown method, a
  // storage stream from the beginning.
  const bool fromCurrent =
      method == VantreStreamMoveCurrent ||
      (file_ && !stream_ && method != VantreStreamMoveBegin && method != VantreStreamMoveEnd);
  if (fromCurrent) {
    const int64_t ahead = static_cast<int64_t>(Buffered());
    const int64_t behind = static_cast<int64_t>(bufferPos_);
    // Moves inside the buffer need no seek. With 100 of 512 bytes consumed, distances from -100 to
    // 412 are served here.
    if (distanceToMove >= -behind && distanceToMove <= ahead) {
      bufferPos_ = static_cast<size_t>(static_cast<int64_t>(bufferPos_) + distanceToMove);
      return S_OK;
    }
    // The source sits `ahead` bytes past the caller's position.
    if (distanceToMove < std::numeric_limits<int64_t>::min() + ahead) return S_OK;
    // In the same state a move of 500 seeks the source by 500 - 412 = 88. If the seek fails the
    // buffer is kept, as it still matches the source's position.
    if (SeekSource(distanceToMove - ahead, VantreStreamMoveCurrent)) DropBuffer();
    return S_OK;
  }
  if (SeekSource(distanceToMove, method)) DropBuffer();
  return S_OK;
}

size_t VantreStream::ReadSource(uint8_t* dst, size_t n) {
  size_t done = 0;
  // One call may return fewer bytes than asked, so it repeats until n are read or a call yields
  // nothing. A failed call counts as nothing, which makes an error look like the end.
  while (done < n) {
    const ULONG want = static_cast<ULONG>(std::min<size_t>(n - done, std::numeric_limits<ULONG>::max()));
    ULONG got = 0;
    if (stream_) {
      if (FAILED(stream_->Read(dst + done, want, &got))) got = 0;
    } else if (file_) {
      DWORD fileGot = 0;
      if (!ReadFile(file_, dst + done, want, &fileGot, nullptr)) fileGot = 0;
      got = fileGot;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

HRESULT VantreStream::GetBytesLeft(uint64_t* bytesLeft) {
  if (!bytesLeft) return E_POINTER;
  *bytesLeft = 0;
  uint64_t length = 0, at = 0;
  if (stream_) {
    STATSTG stat{};
    if (FAILED(stream_->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream_->Seek(0, STREAM_SEEK_CUR, &at)))
      return E_FAIL;
    length = stat.cbSize;
  } else if (file_) {
    LARGE_INTEGER size{}, here{};
    if (!GetFileSizeEx(file_, &size) || !SetFilePointerEx(file_, LARGE_INTEGER{}, &here, FILE_CURRENT) ||
        size.QuadPart < 0 || here.QuadPart < 0)
      return E_FAIL;
    length = static_cast<uint64_t>(size.QuadPart);
    at = static_cast<uint64_t>(here.QuadPart);
  } else {
    return S_OK;  // closed: nothing left
  }
  // The source sits past the caller by what is buffered.
  const uint64_t ahead = Buffered();
  // Otherwise, for 1000 bytes with the source at 512 and 412 buffered, the result is 488 + 412 =
  // 900. A source position smaller than the buffered count cannot be right, and the subtraction
  // has no meaning then.
  if (at < ahead) return E_FAIL;
  *bytesLeft = (length > at ? length - at : 0) + ahead;
  return S_OK;
}

bool VantreStream::SeekSource(int64_t distance, int method) {
  if (stream_) {
    // An unknown method means the beginning here but the current position for a file below; Move
    // relies on the same split when it decides whether to correct for the buffer.
    const DWORD origin = method == VantreStreamMoveCurrent ? STREAM_SEEK_CUR
                         : method == VantreStreamMoveEnd   ? STREAM_SEEK_END
                                                           : STREAM_SEEK_SET;
    return SUCCEEDED(stream_->Seek(distance, origin, nullptr));
  }
  if (!file_) return false;
  const DWORD origin = method == VantreStreamMoveBegin ? FILE_BEGIN
                       : method == VantreStreamMoveEnd ? FILE_END
                                                       : FILE_CURRENT;
  LARGE_INTEGER move{};
  move.QuadPart = distance;
  return SetFilePointerEx(file_, move, nullptr, origin) != FALSE;
}

const ks::DispatchTable& KsDispatchTableOf(VantreStream*) {
  using S = VantreStream;
  // Scripts reach the int overload under the name SetStreamPointer; the table is static, so it is
  // built once, on the first call.
  static const ks::DispEntry entries[] = {
      ks::DispMethod<&S::Close>(u"Close", 2),
      ks::DispMethod<&S::SetStreamPointerByCode>(u"SetStreamPointer", 3),
  };
  static const ks::DispatchTable table(entries, u"IVantreStream");
  return table;
}
