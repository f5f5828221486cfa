// Stagehand: the installer's process tests, a plain shared library
// (libStagehand.so) whose seven functions installer scripts load and call
// by name before they replace or remove files.
//
//   void* lib = dlopen("libStagehand.so", RTLD_NOW);
//   auto running = reinterpret_cast<int (*)(const char*)>(dlsym(lib, "IsProcessRunning"));
//   if (running("kestrane") == 1) ... ask the user to close it ...
//
// Texts are narrow, in UTF-8 as the system's file names are; results are
// 32-bit: 1 yes, 0 no, -1 a bad argument or a failed system call, -2 no
// process table (/proc) on this system. Processes are known
// by their executable's file name (/proc/<pid>/exe, else the process's
// command name), compared without regard to case. Nothing is kept between
// calls but the text the application list returns.
#pragma once

#if defined(__GNUC__)
#define STAGEHAND_API __attribute__((visibility("default")))
#else
#define STAGEHAND_API
#endif

extern "C" {

// 1 when a running process's executable is named `name` (case ignored),
// 0 when none is; -1 for a null or empty name; -2 without /proc.
STAGEHAND_API int IsProcessRunning(const char* name);

// 1 when the class of `progId` is registered and an object of it can be
// made (in-process server, handler or local server), 0 when the ProgID is
// unknown or the object cannot be made; -1 when COM cannot start on the
// calling thread or the ProgID is null or longer than 254 characters.
STAGEHAND_API int IsProgInstalled(const char* progId);

// 1 when another process holds `path` open or holds a lock on it, 0 when
// none does; -1 for a null or empty path, a missing file, one this process
// may not open for reading and writing, or no process table.
STAGEHAND_API int IsFileInUse(const char* path);

// 1 when the key HKEY_CLASSES_ROOT\<path> ("CLSID\{...}", the caller
// passes the whole path) opens for querying values, else 0.
STAGEHAND_API int IsCLSIDRegistered(const char* path);

// 1 when a process has the module `name` mapped, `processName` (at least
// 260 bytes) then receiving the executable name of the first such process;
// 0 when none has. A name without a folder that names no file in the
// current folder is looked for in the system library folders and on PATH.
// -1 for a null argument or a name longer than 259 bytes once resolved;
// -2 without /proc. Processes whose mappings cannot be read are passed over.
STAGEHAND_API int FindModuleInUse(const char* name, char* processName);

// The number of applications registered under
// HKEY_LOCAL_MACHINE\Software\Orvane\InstallApps (0 when the key is missing).
STAGEHAND_API int GetRegisteredOrvaneAppCount();

// Their names joined with ", ", in the registry's order: an empty text
// when there are none, null when the key is missing. The text stays valid
// until the next call; it holds at most 4095 bytes and ends at the
// last whole name that fits.
STAGEHAND_API const char* GetRegisteredOrvaneAppList();

}  // extern "C"
