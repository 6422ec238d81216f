#pragma once
// The standard library only.

#include <string>

std::string Text(const std::string& value);
