// The batch converter as batch jobs run it: one `transmute` process per
// file in the program's positional form, against the build's registry,
// conversion host, controls and importers. Its result files are read as
// UTF-16 (iconv cross-checks one), its packages through Python's zipfile,
// their XML through xmllint, their thumbnails through identify, exported
// STL through admesh. The fault importer (".ksfault") crashes, hangs,
// grows, fails or calls a pure virtual function on request, each in a run
// of its own with a small timeout and limit.
//
// The 2D control does not save its documents yet (its saving members
// answer E_NOTIMPL): a 2D conversion that fails for that reason ends its
// case with a skip that names them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "convert/transmute/tests/fault_importer/fault_importer.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/com/apartment.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct RunOutcome {
  int exitCode = -1;  // -1 when the process died of a signal
  int signal = 0;
  std::string errors;  // what it wrote on stderr
};

// Runs the program with the positions given (entry 0 added).
RunOutcome RunProgram(const std::vector<std::string>& positions, const std::string& errorFile) {
  std::vector<std::string> args{KESTRANE_BIN_DIR "/transmute"};
  args.insert(args.end(), positions.begin(), positions.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (FILE* err = std::fopen(errorFile.c_str(), "w")) dup2(fileno(err), 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  RunOutcome outcome;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.errors = ks::testing::FileBytes(errorFile);
  return outcome;
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// The UTF-16 code units of a file, as UTF-8.
std::string Utf16File(const std::string& path) {
  const std::string bytes = ks::testing::FileBytes(path);
  std::u16string text(bytes.size() / 2, u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  return ks::ToUtf8(text);
}

class TransmuteRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir.File("temp")); }

  // Positions 1 to 17 around the input, the package and the result.
  RunOutcome Convert(const std::string& input, const std::string& package, const std::string& result,
                     std::vector<std::string> later = {}) {
    std::vector<std::string> positions{"", "", "", input, package, result};
    positions.insert(positions.end(), later.begin(), later.end());
    return RunProgram(positions, dir.File("stderr.txt"));
  }
  // Position 7 this case's temporary folder, then what follows it.
  std::vector<std::string> WithTemp(std::vector<std::string> more = {}) {
    std::vector<std::string> later{dir.File("temp")};
    later.insert(later.end(), more.begin(), more.end());
    return later;
  }
  std::string File(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
    return dir.File(name);
  }
  // The package's entries, one a line, sorted; "error" when it is no zip.
  std::string Entries(const std::string& package) {
    return Shell("python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                 "print('\\n'.join(sorted(i.filename.replace(chr(92), '/') for i in z.infolist())))\" '" +
                 package + "'");
  }
  // Unpacks the package and checks every XML file with xmllint.
  std::string UnpackAndLint(const std::string& package, const std::string& into) {
    Shell("python3 -c \"import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])\" '" + package +
          "' '" + into + "'");
    std::string lint;
    if (!fs::is_directory(into)) return "nothing unpacked";
    for (const auto& entry : fs::recursive_directory_iterator(into))
      if (entry.path().extension() == ".xml") lint += Shell("xmllint --noout '" + entry.path().string() + "'");
    return lint;
  }
  // "BMP <width>" for a BMP file (ImageMagick names the header version).
  static std::string Identify(const std::string& picture) {
    std::string answer = Shell("identify -format '%m %w' - < '" + picture + "'");
    if (answer.rfind("BMP", 0) == 0) answer = "BMP" + answer.substr(answer.find(' '));
    return answer;
  }
  static std::string QvmDump() { return KESTRANE_BIN_DIR "/qvm-dump"; }
  // A file of the sample importer's folder.
  static std::string Sample(const std::string& name) {
    return (fs::path(KESTRANE_TEST_DATA_DIR) / "../../../../examples/sample-importer" / name).lexically_normal().string();
  }

  ks::ComInit com_;
  ks::testing::ScratchFolder dir;
};

TEST_F(TransmuteRun, CommandLinesItRefuses) {
  const std::string result = dir.File("r.xml");
  RunOutcome six = RunProgram({"", "", "", "in.qvm", "out.3D"}, dir.File("stderr.txt"));
  EXPECT_EQ(six.exitCode, 1);
  EXPECT_NE(six.errors.find("usage"), std::string::npos) << six.errors;
  const RunOutcome longPath = Convert("/" + std::string(300, 'a'), dir.File("out.3D"), result);
  EXPECT_EQ(longPath.exitCode, 1);
  EXPECT_NE(longPath.errors.find("position 4"), std::string::npos) << longPath.errors;
  EXPECT_FALSE(fs::exists(result));
  EXPECT_FALSE(fs::exists(dir.File("out.3D")));
}

// ---- a misbehaving importer ----------------------------------------------

class TransmuteFaults : public TransmuteRun {
 protected:
  RunOutcome Fault(const std::string& what, const std::string& timeout = "30", const std::string& limit = "0") {
    const std::string input = File("part.ksfault", what + "\n");
    return Convert(input, dir.File("part.3D"), dir.File("part.result.xml"),
                   WithTemp({kClsid, "", timeout, limit}));
  }
  std::string Result() { return Utf16File(dir.File("part.result.xml")); }
  static constexpr char kClsid[] = "{773DB870-B7DA-4424-940C-36E8C71EC355}";
};

TEST_F(TransmuteFaults, EachFaultLeavesItsEntryAndTheNextRunConverts) {
  const std::string sentinel = File("temp/sentinel.txt", "kept");
  // A crash: the dying process writes its entry, then dies of the signal.
  RunOutcome crash = Fault("crash");
  EXPECT_EQ(crash.signal, SIGSEGV) << crash.exitCode;
  std::string result = Result();
  EXPECT_NE(result.find("Code=\"-1073086456\""), std::string::npos) << result;  // 0xC00A0008
  EXPECT_NE(result.find("The conversion process crashed"), std::string::npos) << result;
  EXPECT_NE(result.find("SIGSEGV"), std::string::npos) << result;

  // A hang: the timeout's entry, and the process ends at once.
  EXPECT_EQ(Fault("hang", "2").exitCode, 0);
  result = Result();
  EXPECT_NE(result.find("Code=\"-1073086458\""), std::string::npos) << result;  // 0xC00A0006
  EXPECT_NE(result.find("The Conversion process reached the maximum allowed time: 2 seconds"), std::string::npos)
      << result;

  // Growing past the limit: the monitor's entry.
  EXPECT_EQ(Fault("grow 300", "60", "300").exitCode, 0);
  result = Result();
  EXPECT_NE(result.find("Code=\"-1073086457\""), std::string::npos) << result;  // 0xC00A0007
  EXPECT_NE(result.find("The Conversion thread ended with error code : 3 "), std::string::npos) << result;

  // A pure virtual call ends the process with 5.
  EXPECT_EQ(Fault("purevirtual").exitCode, 5);

  // A failing import: the host's own reason.
  EXPECT_EQ(Fault("fail").exitCode, 0);
  result = Result();
  EXPECT_NE(result.find("Success=\"3\""), std::string::npos) << result;
  EXPECT_NE(result.find("Code=\"-1073086454\""), std::string::npos) << result;  // 0xC00A000A
  EXPECT_NE(result.find("The fault file says fail"), std::string::npos) << result;

  // In the same folders, a good file converts; only the run's own
  // folder went, the sentinel beside it stays.
  size_t before = 0, after = 0;
  for (const auto& e : fs::directory_iterator(dir.File("temp"))) before += e.is_directory();
  EXPECT_EQ(Fault("sleep 1").exitCode, 0);
  result = Result();
  EXPECT_NE(result.find("Success=\"1\""), std::string::npos) << result;
  EXPECT_EQ(result.find("KSERROR"), std::string::npos) << result;
  for (const auto& e : fs::directory_iterator(dir.File("temp"))) after += e.is_directory();
  EXPECT_EQ(after, before);
  EXPECT_EQ(ks::testing::FileBytes(sentinel), "kept");
  EXPECT_TRUE(fs::exists(dir.File("part.3D")));
}

// ---- what a run leaves in its temporary folder -------------------------------

// Every end of a run takes its private folder with it: a time limit, a
// memory limit and a crash, and SIGTERM, SIGINT and SIGHUP, which write the
// entry a crash writes. The temporary folder is as the batch found it.
class TransmuteCleanup : public TransmuteFaults {
 protected:
  // Runs the fault; with `signal`, sends it once the conversion has begun.
  RunOutcome FaultSignalled(const std::string& what, const std::string& timeout, const std::string& limit,
                            int signal) {
    if (signal == 0) return Fault(what, timeout, limit);
    const std::string input = File("part.ksfault", what + "\n");
    std::vector<std::string> args{KESTRANE_BIN_DIR "/transmute", "", "", "", input, dir.File("part.3D"),
                                  dir.File("part.result.xml"), dir.File("temp"), kClsid, "", timeout, limit};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      execv(argv[0], argv.data());
      _exit(127);
    }
    // The conversion has begun once the host has written into the run's folder.
    for (int i = 0; i < 600 && Leftovers().find("kestrane-") == std::string::npos; ++i) usleep(50000);
    usleep(500000);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    RunOutcome outcome;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
  }
  // What lies below the temporary folder, one path a line.
  std::string Leftovers() {
    std::string found;
    for (const auto& e : fs::recursive_directory_iterator(dir.File("temp")))
      found += fs::relative(e.path(), dir.File("temp")).string() + "\n";
    return found;
  }
};

TEST_F(TransmuteCleanup, EveryEndLeavesTheTemporaryFolderAsItFoundIt) {
  struct Case {
    const char* what;
    const char* timeout;
    const char* limit;
    int signal;     // sent once the conversion has begun
    int diedOf;     // the signal the run ends by, 0 for an exit
    const char* entry;
  };
  const Case cases[] = {
      {"hang", "2", "0", 0, 0, "The Conversion process reached the maximum allowed time: 2 seconds"},
      {"grow 300", "60", "300", 0, 0, "The Conversion thread ended with error code : 3 "},
      {"crash", "30", "0", 0, SIGSEGV, "SIGSEGV"},
      {"sleep 60", "120", "0", SIGTERM, SIGTERM, "SIGTERM"},
      {"sleep 60", "120", "0", SIGINT, SIGINT, "SIGINT"},
      {"sleep 60", "120", "0", SIGHUP, SIGHUP, "SIGHUP"},
  };
  for (const Case& c : cases) {
    const RunOutcome run = FaultSignalled(c.what, c.timeout, c.limit, c.signal);
    EXPECT_EQ(run.signal, c.diedOf) << c.what << " " << run.exitCode;
    if (!c.diedOf) EXPECT_EQ(run.exitCode, 0) << c.what;
    const std::string result = Result();
    EXPECT_NE(result.find(c.entry), std::string::npos) << c.what << ": " << result;
    if (c.signal) EXPECT_NE(result.find("The conversion process crashed"), std::string::npos) << result;
    EXPECT_EQ(Leftovers(), "") << c.what;
  }
}

// ---- conversions ------------------------------------------------------------

// Each kind of document in a suite of its own, so they run side by side.
class TransmuteConvert3D : public TransmuteRun {};
class TransmuteConvert2D : public TransmuteRun {};

bool IsQvm(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".qvm";
}

TEST_F(TransmuteConvert3D, ANewPackageThenAnImportIntoItWithLevelsOfDetailAndAnExport) {
  if (!fs::exists(QvmDump())) GTEST_SKIP() << "qvm-dump is not built";
  const std::string package = dir.File("parts.3D"), result = dir.File("parts.result.xml");
  const std::string frame = Sample("frame.ksdemo");
  ASSERT_EQ(Convert(frame, package, result, WithTemp({"", "", "0", "0", "0"})).exitCode, 0);
  std::string outcome = Utf16File(result);
  ASSERT_NE(outcome.find("Success=\"1\""), std::string::npos) << outcome;
  EXPECT_EQ(Shell("iconv -f UTF-16LE -t UTF-8 '" + result + "'").rfind("<KSRESULT", 0), 0u);  // no mark before it

  // The sample exporter in a catalogue of this case's own.
  fs::copy(std::getenv("KESTRANE_COMMON_APPDATA"), dir.File("appdata"), fs::copy_options::recursive);
  const ks::testing::EnvironmentGuard appdata("KESTRANE_COMMON_APPDATA", dir.File("appdata").c_str());
  {
    ks::ComPtr<ISendoff> exporters;
    ASSERT_EQ(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, exporters.PutVoid()),
              S_OK);
    VARIANT_BOOL error = VARIANT_TRUE;
    ASSERT_EQ(exporters->AddExporter(1, ks::Bstr(u"STL"), ks::Bstr(u"{333CD14A-D628-4A3E-97CF-D80E4E546772}"),
                                     ks::Bstr(u".stl"), &error), S_OK);
  }
  const std::string grid = dir.File("grid.qvm");
  ASSERT_EQ(std::system(("'" + QvmDump() + "' --write-grid 40 '" + grid + "' > /dev/null").c_str()), 0);
  const RunOutcome run =
      Convert(grid, package, result, WithTemp({"", "", "0", "0", "1", "", "", "", "1", ";STL;"}));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  outcome = Utf16File(result);
  ASSERT_NE(outcome.find("Success=\"1\""), std::string::npos) << outcome;

  const std::string entries = Entries(package);
  EXPECT_NE(entries.find("ks_catalog.xml"), std::string::npos) << entries;
  EXPECT_NE(entries.find("BirdEye.bmp"), std::string::npos) << entries;
  EXPECT_EQ(entries.find("BirdEyeTemp.bmp"), std::string::npos) << entries;
  EXPECT_EQ(UnpackAndLint(package, dir.File("unpacked")), "");
  int thumbnails = 0;
  for (const auto& entry : fs::directory_iterator(dir.File("unpacked"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("plv_", 0) == 0 && entry.path().extension() == ".bmp") {
      ++thumbnails;
      EXPECT_EQ(Identify(entry.path().string()), "BMP 120") << name;
    }
  }
  EXPECT_EQ(thumbnails, 2);  // the frame's, kept, and the grid's
  EXPECT_EQ(Identify(dir.File("unpacked/BirdEye.bmp")), "BMP 120");
  const std::string catalog = ks::testing::FileBytes(dir.File("unpacked/ks_catalog.xml"));
  size_t documents = 0;
  for (size_t at = catalog.find("<ks:DOCUMENT"); at != std::string::npos; at = catalog.find("<ks:DOCUMENT", at + 1))
    ++documents;
  EXPECT_EQ(documents, 2u) << catalog;
  // The export ran once, next to the package.
  const std::string stl = package + ".STL";
  ASSERT_TRUE(fs::exists(stl));
  EXPECT_NE(Shell("admesh '" + stl + "'").find("Number of facets"), std::string::npos);
}

// An SDK importer's document packs its geometry under its worksheet's
// document name, with that name as the geometry's ID.
TEST_F(TransmuteConvert3D, AnSdkDocumentsGeometryTakesItsWorksheetsName) {
  const std::string package = dir.File("frame.3D"), result = dir.File("frame.result.xml");
  ASSERT_EQ(Convert(Sample("frame.ksdemo"), package, result, WithTemp()).exitCode, 0);
  ASSERT_NE(Utf16File(result).find("Success=\"1\""), std::string::npos) << Utf16File(result);
  EXPECT_EQ(UnpackAndLint(package, dir.File("unpacked")), "");
  std::string document, geometry;
  for (const auto& entry : fs::directory_iterator(dir.File("unpacked"))) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name.front(), '.') << "a hidden file: " << name;
    if (name.rfind("plv_", 0) == 0 && entry.path().extension() == ".xml") document = entry.path().stem().string();
    if (IsQvm(entry.path())) geometry = entry.path().stem().string();
  }
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(geometry, document);
  const std::string scene = ks::testing::FileBytes(dir.File("unpacked/" + document + ".xml"));
  EXPECT_NE(scene.find("ID=\"" + document + "\">" + document + ".QVM</ks:GEOMETRY>"), std::string::npos) << scene;
}

// The saved QVM holds the levels of detail the decimator made, unless
// position 12 is "0".
TEST_F(TransmuteConvert3D, LevelsOfDetailGoIntoTheSavedQvmUnless12IsZero) {
  if (!fs::exists(QvmDump())) GTEST_SKIP() << "qvm-dump is not built";
  const std::string grid = dir.File("grid.qvm");
  ASSERT_EQ(std::system(("'" + QvmDump() + "' --write-grid 30 '" + grid + "' > /dev/null").c_str()), 0);
  uintmax_t saved[2] = {0, 0};
  for (int fast = 0; fast < 2; ++fast) {
    const std::string package = dir.File("grid" + std::to_string(fast) + ".3D"), result = package + ".xml";
    ASSERT_EQ(Convert(grid, package, result, WithTemp({"", "", "0", "0", std::to_string(fast)})).exitCode, 0);
    ASSERT_NE(Utf16File(result).find("Success=\"1\""), std::string::npos) << Utf16File(result);
    const std::string unpacked = dir.File("unpacked" + std::to_string(fast));
    EXPECT_EQ(UnpackAndLint(package, unpacked), "");
    for (const auto& entry : fs::directory_iterator(unpacked))
      if (IsQvm(entry.path())) saved[fast] += fs::file_size(entry.path());
  }
  EXPECT_GT(saved[0], 0u);
  EXPECT_GT(saved[1], saved[0]) << "the levels of detail add their meshes";
}

// 2D documents: a drawing an importer builds, a metafile, a picture.
TEST_F(TransmuteConvert2D, DrawingsMetafilesAndPictures) {
  if (!fs::exists(QvmDump())) GTEST_SKIP() << "qvm-dump is not built";
  const std::string emf = dir.File("section.emf"), png = dir.File("photo.png");
  ASSERT_EQ(std::system(("'" + QvmDump() + "' --section 0,0,0.5,0,0,1 --section-emf '" + emf + "' > /dev/null").c_str()),
            0);
  {
    Gdiplus::Bitmap picture(64, 48);
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::string buffer(size, '\0');
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
      if (ks::WView(codecs[i].MimeType) == u"image/png") picture.Save(ks::ToUtf16(png).c_str(), &codecs[i].Clsid);
  }
  const std::string sheet = Sample("sheet.ksdemo");
  for (const std::string& input : {sheet, emf, png}) {
    const std::string name = fs::path(input).filename().string();
    const std::string package = dir.File(name + ".3D"), result = dir.File(name + ".result.xml");
    ASSERT_EQ(Convert(input, package, result, WithTemp()).exitCode, 0) << name;
    const std::string outcome = Utf16File(result);
    EXPECT_NE(outcome.find("Success=\"1\""), std::string::npos) << name << ": " << outcome;
    EXPECT_EQ(UnpackAndLint(package, dir.File(name + ".unpacked")), "") << name;
    EXPECT_NE(Entries(package).find("BirdEye.bmp"), std::string::npos) << name;
  }
}

TEST_F(TransmuteRun, DependencyModeWritesTheListAndNoResult) {
  File("parts.ksdemo", "ksdemo 1\nuses frame.ksdemo\nuses bolts.ksdemo\npart P\n  box 1 1 1\ninstance P P 0 0 0\n");
  const std::string xml = dir.File("parts.dependencies.xml"), result = dir.File("parts.result.xml");
  ASSERT_EQ(Convert(dir.File("parts.ksdemo"), xml, result, {"", "", "", "", "", "", "", "", "", "0"}).exitCode, 0);
  EXPECT_FALSE(fs::exists(result));
  const std::string text = Shell("iconv -f UTF-16LE -t UTF-8 '" + xml + "'");
  EXPECT_NE(text.find("frame.ksdemo"), std::string::npos) << text;
  EXPECT_NE(text.find("bolts.ksdemo"), std::string::npos) << text;
  EXPECT_EQ(Shell("iconv -f UTF-16LE -t UTF-8 '" + xml + "' | xmllint --noout -"), "");
  // A file without dependents writes nothing.
  File("lone.ksdemo", "ksdemo 1\npart P\n  box 1 1 1\ninstance P P 0 0 0\n");
  ASSERT_EQ(Convert(dir.File("lone.ksdemo"), dir.File("lone.xml"), result, {"", "", "", "", "", "", "", "", "", "yes"})
                .exitCode,
            0);
  EXPECT_FALSE(fs::exists(dir.File("lone.xml")));
}

}  // namespace
