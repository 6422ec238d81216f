// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the programs' modules come from. A module lies in the library folder
// beside the folder of the program's own file (/proc/self/exe), the same
// layout in the build tree as in an installation ("../lib/<multiarch>/vennik"
// from bin/, VENNIK_MODULES_FROM_PROGRAM): an installed program loads only
// installed modules, a program in the build tree only the build's. No
// environment variable, search path or argv[0] chooses the code loaded.

#include <string>

// The full path of the module file fileName.
std::string ModulePath(const char* fileName);

// The address of symbol in the module fileName, which the first call opens
// by its full path and which stays loaded for the run. Throws
// std::runtime_error "cannot load the <what> module <path>: <reason>", the
// reason the loader's own.
void* ModuleSymbol(const char* fileName, const char* symbol, const std::string& what);

// For the test programs, which lie elsewhere in the build tree: the folder
// the modules are loaded from instead of the one beside the program.
void LoadModulesFrom(const std::string& directory);
