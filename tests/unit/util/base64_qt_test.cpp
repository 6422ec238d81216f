// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Conversions.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Qt's encoder is the independent reference; only the test links it.
TEST(Base64Encode, AgreesWithQtOnEveryLengthUpTo3000) {
    std::mt19937 random(2736);
    // The distribution runs over int because the standard does not allow character types for it.
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t count = 0; count <= 3000; ++count) {
        std::string bytes(count, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(byte(random));
        }
        const QByteArray reference =
            QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
        // The extra '#' is outside the Base64 alphabet. If it survives right after the text,
        // nothing was written past the end, not even a terminating zero, and Base64Length was
        // large enough for this count.
        std::string buffer(Base64Length(count) + 1, '#');
        const std::size_t written = Base64Encode(bytes, buffer.data());
        ASSERT_EQ(written, static_cast<std::size_t>(reference.size())) << count << " bytes";
        ASSERT_EQ(buffer.substr(0, written), reference.toStdString()) << count << " bytes";
        ASSERT_EQ(buffer[written], '#') << count << " bytes";
    }
}

} // namespace
