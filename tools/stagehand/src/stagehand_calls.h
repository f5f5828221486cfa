// The library's seven functions inside it, as the contract (stagehand.h)
// describes them; src/exports.cpp exports them under their plain names.
#pragma once

namespace stagehand {

int IsProcessRunning(const char* name);
int IsProgInstalled(const char* progId);
int IsFileInUse(const char* path);
int IsCLSIDRegistered(const char* path);
int FindModuleInUse(const char* name, char* processName);
int GetRegisteredOrvaneAppCount();
const char* GetRegisteredOrvaneAppList();

// The most bytes the application list holds (its buffer is one more).
constexpr int kAppListCapacity = 4095;

}  // namespace stagehand
