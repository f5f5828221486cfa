// The modules the registration tests register: built without a
// DllRegisterServer (ENROL32_TEST_REGISTERS unset), or with one that
// answers S_FALSE, a success that is not S_OK, so that only the
// registration program takes it as registered.
#define ENROL32_EXPORT extern "C" __attribute__((visibility("default")))

ENROL32_EXPORT int Enrol32TestModuleLoaded() { return 1; }

#if ENROL32_TEST_REGISTERS
ENROL32_EXPORT int DllRegisterServer() { return 1; }  // an HRESULT: S_FALSE
#endif
