// The registry tests' fixture: the shared fresh registry root, and small
// helpers to read and write values in one line.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"
#include "testing/fresh_registry.h"

using RegistryTest = ks::testing::FreshRegistry;
