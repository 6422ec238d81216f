// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/store/ModuleFiles.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::string& ChosenDirectory() {
    static std::string directory;
    return directory;
}

// The program's own file as the kernel knows it, whatever argv[0] says.
std::string ProgramFile() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            throw std::runtime_error(std::string("cannot find the program's own file: ") +
                                     std::strerror(errno));
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ModuleDirectory() {
    if (!ChosenDirectory().empty()) {
        return ChosenDirectory();
    }
    // The kernel's path has no symbolic links left, so ".." is taken by its letters.
    return (std::filesystem::path(ProgramFile()).parent_path() / VENNIK_MODULES_FROM_PROGRAM)
        .lexically_normal()
        .string();
}

// dlerror's text without the path in front, which the message names already.
std::string LoaderReason(const std::string& path) {
    const char* error = dlerror();
    std::string reason = error != nullptr ? error : "unknown reason";
    if (reason.starts_with(path + ": ")) {
        reason.erase(0, path.size() + 2);
    }
    return reason;
}
} // namespace

std::string ModulePath(const char* fileName) {
    const std::lock_guard guard(Lock());
    return (std::filesystem::path(ModuleDirectory()) / fileName).lexically_normal().string();
}

void* ModuleSymbol(const char* fileName, const char* symbol, const std::string& what) {
    const std::string path = ModulePath(fileName);
    const std::lock_guard guard(Lock());
    static std::map<std::string, void*> opened;
    void*& module = opened[path];
    if (module == nullptr) {
        // By its full path: the loader searches no folder for it.
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            throw std::runtime_error("cannot load the " + what + " module " + path + ": " +
                                     LoaderReason(path));
        }
    }
    dlerror();
    void* found = dlsym(module, symbol);
    if (found == nullptr) {
        throw std::runtime_error("cannot load the " + what + " module " + path + ": " +
                                 LoaderReason(path));
    }
    return found;
}

void LoadModulesFrom(const std::string& directory) {
    const std::lock_guard guard(Lock());
    ChosenDirectory() = directory;
}
