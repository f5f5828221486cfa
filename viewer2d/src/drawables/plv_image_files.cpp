// The drawables' image files: the working folder, exclusive working
// copies, name pieces for the messages, and storage streams.
#include "viewer2d/src/drawables/plv_image_files.h"

#include <vector>

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/tempfile.h"
#include "platform/com/comptr.h"
#include "platform/gdiplus/image_encoders.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/workfolder/vel_workspace_folder.h"

namespace plover {

namespace {

// Tries this many system names before giving up on a working copy.
constexpr int kPlvWorkingCopyTries = 100;

// Index of the first character of the file name, 0 without a separator. For "a/b\c.png" it is 4,
// so the part before it keeps its final separator and can be joined directly to a name.
size_t PlvLastSeparator(std::u16string_view path) {
  const size_t at = path.find_last_of(u"/\\");
  return at == std::u16string_view::npos ? 0 : at + 1;
}

}  // namespace

std::u16string PlvImageFolder() {
  std::u16string folder = ProcessWorkingFolder();
  // Anything shorter than a drive root such as "C:/" is not taken as a folder; the system's
  // temporary folder replaces it.
  if (folder.size() < 3) {
    WCHAR buffer[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH, buffer);
    // When the buffer is too small GetTempPathW returns the needed length, hence the upper test.
    folder = (n > 0 && n < MAX_PATH) ? std::u16string(buffer, n) : std::u16string();
  }
  // Callers append names directly, so a non-empty result ends in a separator.
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder.push_back(u'/');
  return folder;
}

std::u16string PlvMakeScratchFile(std::u16string_view suffix) {
  const std::u16string folder = PlvImageFolder();
  if (folder.empty()) return {};
  for (int attempt = 0; attempt < kPlvWorkingCopyTries; ++attempt) {
    WCHAR reserved[MAX_PATH] = {};
    // With 0 as its number the system picks a free name and creates that file. A failure here ends
    // the attempts at once; only a failed creation of the suffixed name is tried again.
    if (!GetTempFileNameW(folder.c_str(), u"ks_", 0, reserved)) return {};
    // The suffix follows the whole reserved name: "ks_1A2B.tmp" with ".png" gives
    // "ks_1A2B.tmp.png".
    std::u16string name(reserved);
    name.append(suffix);
    // The system's empty file only reserved the stem; the name with the
    // suffix is made exclusively, so a file already there is never shared.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Removed only after the suffixed file was tried, so the stem stays taken until then.
    DeleteFileW(reserved);
    if (file != INVALID_HANDLE_VALUE) {
      // The file was opened without sharing; it must be closed before a caller can write to it by
      // name.
      CloseHandle(file);
      return name;
    }
  }
  return {};
}

// The copy keeps the source's extension. CopyFileW is told to overwrite, because
// PlvMakeScratchFile has already created the target as an empty file.
std::u16string PlvMakeWorkingCopy(std::u16string_view source) {
  std::u16string copy = PlvMakeScratchFile(PlvExtensionOf(source));
  if (copy.empty()) return {};
  // A picture of a package is found whatever the case of its entry name.
  const size_t split = PlvLastSeparator(source);
  const std::u16string folder(source.substr(0, split));
  // Without a match in the folder the name is used as given.
  const std::u16string from =
      folder + VelWorkspaceFolder::FindIn(folder, source.substr(split)).value_or(std::u16string(source.substr(split)));
  // A failed copy is not reported here: the decoder refuses the empty file.
  CopyFileW(from.c_str(), copy.c_str(), FALSE);
  return copy;
}

// The dot is included and sought only in the file name: "a.b/pic" has no extension, "pic.tar.gz"
// has ".gz".
std::u16string PlvExtensionOf(std::u16string_view path) {
  const std::u16string_view name = path.substr(PlvLastSeparator(path));
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(dot));
}

// Cuts at the last dot only, so "a/pic.tar.gz" gives "pic.tar".
std::u16string PlvStemOf(std::u16string_view path) {
  const std::u16string_view name = path.substr(PlvLastSeparator(path));
  const size_t dot = name.rfind(u'.');
  return std::u16string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

bool PlvReadStream(IStorage* storage, std::u16string_view name, std::string* bytes) {
  if (!storage || !bytes) return false;
  const std::u16string text(name);
  ks::ComPtr<IStream> stream;
  // Compound file streams can be opened only with exclusive sharing, so a stream already open
  // elsewhere makes this fail. *bytes is then untouched, whereas a failed read leaves the part
  // read so far.
  if (FAILED(storage->OpenStream(text.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put())) ||
      !stream)
    return false;
  bytes->clear();
  char chunk[65536];
  for (;;) {
    ULONG got = 0;
    const HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
    if (FAILED(hr)) return false;
    bytes->append(chunk, got);
    // A short read marks the end. A stream of exactly 65536 bytes takes a second read, which gets
    // 0 bytes and ends the loop.
    if (got < sizeof chunk) return true;
  }
}

int PlvGetEncoderClsid(std::u16string_view mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0) return -1;
  // size is in bytes and exceeds count structures, because the strings they point to lie in the
  // same buffer. It must therefore live until the MIME types are compared.
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && std::u16string_view(codecs[i].MimeType) == mime) {
      *clsid = codecs[i].Clsid;
      // Index 0 is a valid result, so callers test for a negative value; *clsid is written only on
      // a match.
      return static_cast<int>(i);
    }
  }
  return -1;
}

Gdiplus::Status PlvSaveJpeg(Gdiplus::Bitmap& bitmap, const std::u16string& path) {
  CLSID jpeg{};
  if (PlvGetEncoderClsid(u"image/jpeg", &jpeg) < 0) return Gdiplus::UnknownImageFormat;
  // On the encoder's scale of 0 to 100. The parameters hold the address of this variable, so it
  // must outlive Save.
  LONG quality = 90;
  Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
  return bitmap.Save(path.c_str(), &jpeg, &params);
}

void PlvDeleteFile(const std::u16string& path) {
  if (!path.empty()) DeleteFileW(path.c_str());
}

}  // namespace plover
