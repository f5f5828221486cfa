// Export marker of the platform layer's shared libraries.
//
// The platform libraries are built with default visibility, but the marker
// keeps the exported surface explicit in headers and lets a deliverable
// built with hidden visibility see these symbols as imported.
#pragma once

#define KS_PLATFORM_API __attribute__((visibility("default")))

// Entry points of an in-process COM server (DllGetClassObject and friends).
#define KS_EXPORT extern "C" __attribute__((visibility("default")))
