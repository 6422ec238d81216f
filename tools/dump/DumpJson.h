#pragma once
// The JSON form of a card dump: one UTF-8 object with the keys in a fixed
// order (reader, language, fields, monthsSummary, taxIdLabel,
// certificateMenu, certificate when its details could be read, nodes, and
// reports when the months were read), so it is
// written here rather than by QJsonObject, which sorts its keys and keeps
// numbers as doubles.

#include "CardDump.h"

#include <string>

std::string RenderDumpJson(const CardDump& dump);

// text (Windows-1252) as a JSON string literal in UTF-8, quotes included;
// line breaks and tabs become \r, \n and \t, other control bytes \u00XX.
std::string JsonString(const std::string& text);
// The same for a text already in UTF-8.
std::string JsonUtf8String(const std::string& utf8);
