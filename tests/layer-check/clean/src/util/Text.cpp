/*
 * Appends an apostrophe and an include directive, held as raw-string text.
 */
#include "util/Text.h"

std::string Text(const std::string& value) {
    return value + '\'' + R"(#include "app/Window.h")";
}
