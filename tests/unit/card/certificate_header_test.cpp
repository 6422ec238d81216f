// SPDX-License-Identifier: GPL-3.0-or-later
// CertificateSizeOf: the certificate size that the first bytes of the file
// give, and whether the read must reach it whole.

#include "card/CertificateHeader.h"
#include "util/HexText.h"

#include <gtest/gtest.h>

namespace {

// Turns hex text into header bytes, passes them to CertificateSizeOf and compares the optional
// result with the row, where nullopt stands for too few bytes to give a size.
struct HeaderCase {
    const char* name;
    const char* header;
    std::optional<CertificateSize> size;
};

// The size is the stated length plus the bytes in front of it: 04 37 is 1079, plus 4 gives 1083;
// 81 C8 is 200 + 3 = 203; 7F is 127 + 2 = 129. In the rows marked false, bytes 2 and 3 are taken
// as the length whatever comes before them: 01 00 is 256, plus 4 gives 260.
const HeaderCase headerCases[] = {
    {"nothing", "", std::nullopt},
    {"three bytes give no size", "30 82 04", std::nullopt},
    {"two length bytes: the demo certificate", "30 82 04 37", CertificateSize{1083, true}},
    {"two length bytes: over the old buffer", "30 82 0B B8 30", CertificateSize{3004, true}},
    {"two length bytes: the most they state", "30 82 FF FF", CertificateSize{65539, true}},
    {"one length byte", "30 81 C8 30", CertificateSize{203, true}},
    {"one length byte, the most it states", "30 81 FF 30", CertificateSize{258, true}},
    {"short form", "30 7F 02 01", CertificateSize{129, true}},
    {"three length bytes: bytes 2 and 3 as ever", "30 83 01 00 00", CertificateSize{260, false}},
    {"indefinite length: bytes 2 and 3 as ever", "30 80 01 00", CertificateSize{260, false}},
    {"a SET is no certificate", "31 82 0B B8", CertificateSize{3004, false}},
    {"a context tag is no certificate", "A0 82 0B B8", CertificateSize{3004, false}},
};

TEST(CertificateHeader, SizeOfTheFirstBytes) {
    for (const HeaderCase& c : headerCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CertificateSizeOf(HexTextToBytes(c.header)), c.size);
    }
}

} // namespace
