#include "tools/enrol32/src/system_report.h"

#include <cstdarg>
#include <cstdio>

#include "platform/base/environment.h"
#include "platform/base/file.h"
#include "platform/base/system_folders.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/window.h"
#include "utility/vel_file_version.h"
#include "utility/vel_os_version.h"

namespace enrol32 {

const SystemFile kSystemFiles[19] = {
    {"msvcrt.dll", "Microsoft (R) C Runtime Library  ]\t(minimal: 06.00.8337  )"},
    {"oleaut32.dll", "Microsoft OLE 2.30  ------------ ]\t(minimal: 02.30.4265  )"},
    {"olepro32.dll", "Microsoft OLE Property Support   ]\t(minimal: 05.00.4265 )"},
    {"asycfilt.dll", "Microsoft OLE 2.30  ------------ ]\t(minimal: 02.30.4265  )"},
    {"mfc42.dll", "MFC 4.2 ------------------------ ]\t(minimal: 06.0.8267   )"},
    {"mfc42u.dll", "MFC 4.2 Unicode Version (for NT) ]\t(minimal: 06.0.8267   )"},
    {"regsvr32.exe", "-------------------------------- ]\t( none )"},
    {"regtlib.exe", "-------------------------------- ]\t( none )"},
    {"msvcp60.dll", "-------------------------------- ]\t(minimal: 06.00.8168.0  )"},
    {"msxml.dll", "XML OM for Win32                 ]\t(minimal: 05.00.2614.3500  )"},
    {"urlmon.dll", "OLE32 Extensions for Win32       ]\t(minimal: 05.00.2614.3500  )"},
    {"wininet.dll", "Internet Extensions for Win32    ]\t(minimal: 05.00.2614.3500  )"},
    {"msvbvm60.dll", "Visual Basic Run Time            ]\t(minimal: 06.00.89.64  )"},
    {"vb6.olb", "Visual Basic Run Time            ]\t( none )"},
    {"scrrun.dll", "Scripting Run Time               ]\t( minimal: 05.01.00.5010  )"},
    {"shdocvw.dll", "Explorer ActiveX                 ]\t( minimal: 05.00.50.4614  )"},
    {"tabctl32.ocx", "Tab Control OCX                  ]\t( minimal: 06.00.90.43 )"},
    {"mscomctl.ocx", "Visual Basic Controls            ]\t( minimal: 06.00.88.62 )"},
    {"mscomct2.ocx", "Visual Basic Controls 2          ]\t( minimal: 06.00.88.4 )"},
};

namespace {

// printf into a string, whatever the length.
std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string Narrow(const WCHAR* text) { return ks::ToUtf8(ks::WView(text)); }

std::string FolderText(DWORD (*get)(LPWSTR, UINT)) {
  WCHAR folder[MAX_PATH] = {};
  return get(folder, MAX_PATH) ? Narrow(folder) : std::string();
}

const char* ProcessorLine9x(DWORD type) {
  switch (type) {
    case 386: return "\tProcessor type  : 386\n";
    case 486: return "\tProcessor type  : 486\n";
    case 586: return "\tProcessor type  : Pentium\n";
    default: return "";
  }
}

const char* ProcessorLineNt(WORD level) {
  switch (level) {
    case 3: return "\tProcessor type   : 386\n";
    case 4: return "\tProcessor type   : 486\n";
    case 5: return "\tProcessor type   : Pentium\n";
    case 6: return "\tProcessor type   : x86 Family 6\n";
    default: return "";
  }
}

std::string OperatingSystem(const SystemFacts& f) {
  std::string text;
  if (f.version.dwPlatformId == kVelPlatformWin9x) {
    text += f.version.dwMinorVersion == 0 ? "\tOS               : Windows 95 \n" : "\tOS               : Windows 98 \n";
    text += ProcessorLine9x(f.system.dwProcessorType);
  } else if (f.version.dwPlatformId == kVelPlatformNt) {
    text += "\tOS               : Windows NT \n";
    text += ProcessorLineNt(f.system.wProcessorLevel);
  } else {
    text += "\tOS               : Unsupported \n";
  }
  text += Format("\tVersion          : %d.%d %s\n", static_cast<int>(f.version.dwMajorVersion),
                 static_cast<int>(f.version.dwMinorVersion), Narrow(f.version.szCSDVersion).c_str());
  text += Format("\tBuild            : %d\n\n", static_cast<int>(f.version.dwBuildNumber));
  return text;
}

long long Kb(SIZE_T bytes) { return static_cast<long long>(bytes / 1024); }

}  // namespace

std::string FileVersionLine(const std::string& path) {
  WORD major = 0, minor = 0, build = 0, revision = 0;
  if (!VelGetFileVersion(ks::ToUtf16(path).c_str(), major, minor, build, revision))
    return Format("\t%s \t File is not available  ", path.c_str());
  return Format("\t%s\t\t(Version: %02d.%02d.%02d.%02d )\t", path.c_str(), major, minor, build, revision);
}

SystemFacts GatherSystemFacts() {
  SystemFacts f;
  GetLocalTime(&f.time);
  WCHAR name[256] = {};
  DWORD size = 256;
  if (GetComputerNameW(name, &size)) f.computerName = Narrow(name);
  VelGetSystemInfo(f.system);
  VelGetVersionInfo(f.version);
  f.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  f.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  f.fullScreenClientWidth = GetSystemMetrics(SM_CXFULLSCREEN);
  f.fullScreenClientHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  f.maximizedWidth = GetSystemMetrics(SM_CXMAXIMIZED);
  f.maximizedHeight = GetSystemMetrics(SM_CYMAXIMIZED);
  f.slowMachine = GetSystemMetrics(SM_SLOWMACHINE) ? 1 : 0;
  // The display: the screen's size in the colour depth every DC of the
  // window layer draws in.
  f.displayDevice = "DISPLAY";
  HDC screen = CreateCompatibleDC(nullptr);
  f.bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
  DeleteDC(screen);
  f.displayWidth = f.screenWidth;
  f.displayHeight = f.screenHeight;
  WCHAR current[MAX_PATH] = {};
  if (GetCurrentDirectoryW(MAX_PATH, current)) f.currentFolder = Narrow(current);
  f.osFolder = FolderText(GetWindowsDirectoryW);
  f.systemFolder = FolderText(GetSystemDirectoryW);
  for (const SystemFile& file : kSystemFiles) f.systemFileLines.push_back(FileVersionLine(f.systemFolder + "/" + file.name));
  GlobalMemoryStatus(&f.memory);
  return f;
}

std::string FormatSystemReport(const SystemFacts& f) {
  const std::string dots = "\t" + std::string(60, '.') + "\n";
  std::string text = "\n\n\n" + dots + dots + dots + dots + "\n\n\n";
  text += "\t" + std::string(37, '=') + "\n";
  text += "\t     Enrol32 8.0 Execution Log\n";
  text += "\t     Orvane components registration\n";
  text += "\t     (C) Orvane. All rights reserved.\n";
  text += "\t       Version 8, 0, 0, 807\n";
  text += "\t" + std::string(38, '=') + "\n";
  text += Format("\n\tTime : %d:%d %d/%d/%d \n\n", f.time.wHour, f.time.wMinute, f.time.wMonth, f.time.wDay, f.time.wYear);
  text += Format("\tComputer Name       : %s\n", f.computerName.c_str());
  text += "\n\tOS/CPU Info\n\t-----------\n";
  if (f.system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL) text += "\tComputer CPU     : INTEL\n";
  text += Format("\tNumber of CPU    : %d\n", static_cast<int>(f.system.dwNumberOfProcessors));
  text += OperatingSystem(f);
  text += Format("\tFull Screen Resolution             %dx%d \n", f.screenWidth, f.screenHeight);
  text += Format("\tFull Screen Client Area resolution %dx%d \n", f.fullScreenClientWidth, f.fullScreenClientHeight);
  text += Format("\tFull Screen Window Dimension       %dx%d \n", f.maximizedWidth, f.maximizedHeight);
  text += Format("\tComputer classified as SLOW (1=YES)   %d \n", f.slowMachine);
  text += Format("\tDevice %s ( %d bits per pixel) %dx%d pixels\n\n", f.displayDevice.c_str(), f.bitsPerPixel,
                 f.displayWidth, f.displayHeight);
  text += Format("\n\tOrvane Directory : %s\n", f.currentFolder.c_str());
  text += Format("\tOS Directory     : %s\n", f.osFolder.c_str());
  text += Format("\tSystem Directory : %s\n", f.systemFolder.c_str());
  text += "\n\n\tSystem Files \n\t" + std::string(37, '=') + "\n";
  for (size_t i = 0; i < f.systemFileLines.size() && i < std::size(kSystemFiles); ++i)
    text += f.systemFileLines[i] + "\n\t[ " + kSystemFiles[i].label + "\n\n";
  text += "\n\tMemory Info\n\t-----------\n";
  text += Format("\tTotal     Physical Memory  : %lld Kb\n", Kb(f.memory.dwTotalPhys));
  text += Format("\tAvailable Physical Memory  : %lld Kb\n", Kb(f.memory.dwAvailPhys));
  text += Format("\tTotal     Virtual  Memory  : %lld Kb\n", Kb(f.memory.dwTotalVirtual));
  text += Format("\tAvailable Virtual  Memory  : %lld Kb\n", Kb(f.memory.dwAvailVirtual));
  text += "\t-----------\n\n\t" + std::string(37, '=') + "\n\n";
  return text;
}

}  // namespace enrol32
