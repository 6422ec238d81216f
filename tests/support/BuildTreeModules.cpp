// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the test programs, benchmarks and fuzz targets, which do not
// lie where the programs do: before main, the modules are taken from the
// build tree's module folder.

#include "data/store/ModuleFiles.h"

namespace {
[[maybe_unused]] const bool buildTreeModules = (LoadModulesFrom(VENNIK_BUILD_MODULE_DIR), true);
} // namespace
