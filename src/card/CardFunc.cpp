// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFunc.h"

#include "card/CardAccess.h"
#include "card/CardMonitor.h"

namespace {
// Not owned, since nothing here deletes it: whoever installed the module has to uninstall it
// before destroying it, or the entries below would follow a dangling pointer.
CardAccess* installed = nullptr;
} // namespace

void InstallCardAccess(CardAccess* access) {
    installed = access;
}

CardAccess* InstalledCardAccess() {
    return installed;
}

std::int32_t CardCommand(const char* command, const char** response) {
    if (installed == nullptr) {
        // A null response is tolerated here; with a module installed it is passed on as it came.
        if (response != nullptr) {
            *response = "";
        }
        return -1;
    }
    return installed->CardCommand(command, response);
}

std::int32_t ShowMonitor(std::int32_t logging, std::int32_t visible) {
    // A module can be installed without a monitor; the request is then dropped.
    if (installed != nullptr && installed->Monitor() != nullptr) {
        installed->Monitor()->ShowMonitor(logging != 0, visible != 0);
    }
    return 0;
}

std::int32_t MonitorLog(const char* text, std::uint32_t colour) {
    if (installed != nullptr) {
        installed->AddColoredLine(text != nullptr ? text : "", colour);
    }
    return 0;
}

std::int32_t SetNotifyWindow(QObject* window) {
    if (installed != nullptr) {
        installed->SetNotifyWindow(window);
    }
    return 0;
}
