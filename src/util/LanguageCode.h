#pragma once
// The interface language of the run: "fr" French, "uk" English, anything
// else German. Empty at start, set once by the language choice; the readers
// that build language-dependent texts consult it.

#include <string>

const std::string& LanguageCode();
void SetLanguageCode(const std::string& code);

// The three columns of every translated text, picked by LanguageCode in the
// one order the program uses everywhere: "fr" first, then "uk", else German.
const char* ByLanguage(const char* german, const char* french, const char* english);
