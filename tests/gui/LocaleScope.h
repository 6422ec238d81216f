// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The locale variables the language choice reads, set for one test and put
// back after.

#include <QByteArray>
#include <QtGlobal>

#include <iterator>
#include <optional>
#include <vector>

// Saves the three locale variables and unsets them, sets LC_ALL alone when a locale is given, and
// puts each variable back on destruction, so a null locale leaves a test with none of the three
// set.
class LocaleScope {
public:
    explicit LocaleScope(const char* locale) {
        for (const char* name : Names) {
            // Unset and set to empty are kept apart: nullopt makes the destructor unset the
            // variable instead of setting it.
            saved_.push_back(qEnvironmentVariableIsSet(name)
                                 ? std::optional<QByteArray>(qgetenv(name))
                                 : std::nullopt);
            qunsetenv(name);
        }
        if (locale != nullptr) {
            qputenv("LC_ALL", locale);
        }
    }
    ~LocaleScope() {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            if (saved_[i]) {
                qputenv(Names[i], *saved_[i]);
            } else {
                qunsetenv(Names[i]);
            }
        }
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<QByteArray>> saved_;
};
