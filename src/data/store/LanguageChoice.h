// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-time choice of the interface language from the command line and
// the user's locale. Pure functions, so the viewer and vennik-dump share the
// rule and tests can feed any locale.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every argument followed by one blank; empty without arguments.
std::string JoinArguments(const std::vector<std::string>& arguments);

// "uk" when the joined arguments contain "en", else "fr" when they contain
// "fr", else by the locale code's first two characters: "fr" French, "de"
// German (the empty code), anything else English.
std::string ChooseLanguage(const std::string& joinedArguments, const std::string& localeCode);

// The locale code for the code of a thread-locale identifier, "C" when the
// identifier is not in the table.
std::string ThreadLocaleFallback(std::uint32_t localeId);

// language_country from the two ISO names when both are exactly two
// characters ("no" becomes "nb"); otherwise the thread-locale fallback, or
// "C" when there is no thread-locale identifier.
std::string LocaleCodeFrom(const std::string& language, const std::string& country,
                           std::optional<std::uint32_t> threadLocaleId);

// The user's locale as language_country or "C". POSIX: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, read as ll_CC[.encoding][@modifier].
std::string GetLocaleCode();
