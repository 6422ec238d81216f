/*
 * Holds one process-wide language code, which ByLanguage reads afresh on each call to pick a text.
 */
#include "util/LanguageCode.h"

namespace {
std::string& Current() {
    // Constructed on the first call, so it exists before any use.
    static std::string code;
    return code;
}
} // namespace

const std::string& LanguageCode() {
    return Current();
}

void SetLanguageCode(const std::string& code) {
    Current() = code;
}

const char* ByLanguage(const char* german, const char* french, const char* english) {
    if (Current() == "fr") {
        return french;
    }
    if (Current() == "uk") {
        return english;
    }
    return german;
}
