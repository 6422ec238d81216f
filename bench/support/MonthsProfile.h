// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card profile for the virtual card with many booked months: the demo
// card with months booked from 01/2022 on, each holding the containers of
// one of the demo's five months in turn.

#include <filesystem>

// Writes the profile with months booked months to path; false when the demo
// card's profile cannot be read or path cannot be written.
bool WriteMonthsProfile(const std::filesystem::path& path, int months);
