// ks-test-installer: the installer the importer download tests serve in
// place of an importer's setup program. It writes its arguments, one a
// line, into the file after "--record", waits the milliseconds after
// "--sleep", and exits with the code after "--exit" (0 without one).
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  int exitCode = 0;
  std::string record;
  long sleepMs = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--exit") exitCode = std::atoi(argv[i + 1]);
    if (option == "--record") record = argv[i + 1];
    if (option == "--sleep") sleepMs = std::atol(argv[i + 1]);
  }
  if (!record.empty()) {
    std::ofstream out(record);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
  return exitCode;
}
