#include "util/ConversionError.h"

ConversionError::ConversionError(const std::string& message) : std::runtime_error(message) {}
