// The library's exports: the contract's functions under their plain names
// (src/stagehand.map exports these and nothing else).
#include "tools/stagehand/stagehand.h"

#include "tools/stagehand/src/stagehand_calls.h"

extern "C" {

int IsProcessRunning(const char* name) { return stagehand::IsProcessRunning(name); }
int IsProgInstalled(const char* progId) { return stagehand::IsProgInstalled(progId); }
int IsFileInUse(const char* path) { return stagehand::IsFileInUse(path); }
int IsCLSIDRegistered(const char* path) { return stagehand::IsCLSIDRegistered(path); }
int FindModuleInUse(const char* name, char* processName) { return stagehand::FindModuleInUse(name, processName); }
int GetRegisteredOrvaneAppCount() { return stagehand::GetRegisteredOrvaneAppCount(); }
const char* GetRegisteredOrvaneAppList() { return stagehand::GetRegisteredOrvaneAppList(); }

}  // extern "C"
