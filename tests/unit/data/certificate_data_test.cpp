// SPDX-License-Identifier: GPL-3.0-or-later
// The certificate and key readers of the read sequence: what they store in
// CardData and CertificateBytes after a read, a refusal and a failure.

#include "CertificateFileCard.h"
#include "card/CardMonitor.h"
#include "card/LogLines.h"
#include "data/certificate/CertificateData.h"
#include "util/Conversions.h"
#include "util/HexText.h"

#include <gtest/gtest.h>

namespace {

// Runs ReadCertificateData and ReadPublicKey against a card double that serves a file and a key
// record and can refuse chosen commands. The two differ on failure: the certificate reader still
// returns true and empties its texts, while the key reader returns false and leaves the stored key
// alone. Commands are named by their position from zero, so tests that run several cases clear the
// list of sent commands between them.
class CertificateDataTest : public testing::Test {
protected:
    CertificateDataTest() { monitor.Log().SetLogging(true); }

    // CardAccess takes ownership through the unique_ptr below, so nothing here deletes the
    // connector; the reference serves to inspect what was sent.
    ConnectorDouble& connector = *new ConnectorDouble;
    CardAccess access{std::unique_ptr<CardConnector>(&connector)};
    CertificateFileCard card{connector, access};
    LogLines lines;
    CardMonitor monitor{lines, access};
};

// Hex text takes three characters a byte, as each pair is followed by a space: 804 bytes give
// 2412. Base64 takes four characters for each started group of three bytes: 804 / 3 = 268 groups
// give 1072, and 1024 bytes need 342 groups, or 1368.
struct StoredCase {
    const char* name;
    std::size_t total;
    std::size_t fileSize;
    std::size_t stored;
    std::size_t hexLength;
    std::size_t base64Length;
};

// In the third case the stated size is smaller than the block the card sends; all 256 bytes are
// kept, not cut to 200.
const StoredCase storedCases[] = {
    {"804 bytes", 804, 804, 804, 2412, 1072},
    {"1024 bytes", 1024, 1024, 1024, 3072, 1368},
    {"header 200, card sends 256", 200, 256, 256, 768, 344},
    {"3004 bytes, whole", 3004, 3004, 3004, 9012, 4008},
};

TEST_F(CertificateDataTest, StoresTheThreeForms) {
    for (const StoredCase& c : storedCases) {
        SCOPED_TRACE(c.name);
        card.file = CertificateFile(c.total, c.fileSize);
        CardData data;
        std::string certificateBytes;

        EXPECT_TRUE(ReadCertificateData(access, data, certificateBytes));

        const std::string expected = card.file.substr(0, c.stored);
        EXPECT_EQ(certificateBytes, expected);
        EXPECT_EQ(data.CertificateHex.size(), c.hexLength);
        EXPECT_EQ(data.CertificateHex, BytesToHex(expected));
        EXPECT_EQ(data.CertificateHex.back(), ' ');
        // Twelve characters are the first four bytes, the two fixed ones and the two that follow
        // them.
        EXPECT_EQ(data.CertificateHex.substr(0, 12), "30 82 " + BytesToHex(expected.substr(2, 2)));
        EXPECT_EQ(data.CertificateBase64.size(), c.base64Length);
        EXPECT_EQ(data.CertificateBase64, Base64Encode(expected));
        EXPECT_EQ(data.CertificateBase64.find_first_of("\r\n"), std::string::npos);
    }
}

// The reader does not empty the byte string, so a caller that wants only the new certificate has
// to clear it beforehand.
TEST_F(CertificateDataTest, BytesAreAppendedAtTheEnd) {
    card.file = CertificateFile(804, 804);
    CardData data;
    std::string certificateBytes = "ab";
    ReadCertificateData(access, data, certificateBytes);
    EXPECT_EQ(certificateBytes, "ab" + card.file);
}

struct EmptyCase {
    const char* name;
    std::size_t total;
    std::size_t fileSize;
    bool busy;
    std::set<std::size_t> refused;
};

// Command 0 is the SELECT and command 1 the first READ BINARY, so refusing 2 fails the read after
// one block has arrived.
const EmptyCase emptyCases[] = {
    {"busy", 804, 804, true, {}},
    {"SELECT refused", 804, 804, false, {0}},
    {"READ BINARY refused after a block", 804, 804, false, {2}},
    {"the file ends before the size its header states", 3004, 2900, false, {}},
    {"the header states more than a read reaches", 65539, 4000, false, {}},
};

TEST_F(CertificateDataTest, NoCertificateStoresEmptyTexts) {
    for (const EmptyCase& c : emptyCases) {
        SCOPED_TRACE(c.name);
        card.file = CertificateFile(c.total, c.fileSize);
        card.refused = c.refused;
        connector.sent.clear();
        access.SetCardBusy(c.busy);
        CardData data;
        // Old values show the difference: the two texts must be overwritten with empty ones, while
        // the byte string must keep its content and gain nothing from a partial read.
        data.CertificateHex = "old";
        data.CertificateBase64 = "old";
        std::string certificateBytes = "kept";

        EXPECT_TRUE(ReadCertificateData(access, data, certificateBytes));

        EXPECT_EQ(data.CertificateHex, "");
        EXPECT_EQ(data.CertificateBase64, "");
        EXPECT_EQ(certificateBytes, "kept");
    }
}

struct PublicKeyCase {
    const char* name;
    std::string record;
    bool busy;
    std::set<std::size_t> refused;
    bool result;
    std::string publicKey; // starting from "" as the clearing leaves it
};

// Each part follows a two-byte length, low byte first, that is one more than its bytes: 03 00
// stands before AB CD, and 02 00 before EF. The short record ends before the second length, so no
// key is stored.
const PublicKeyCase publicKeyCases[] = {
    {"the example record", "00 00 03 00 AB CD 02 00 EF", false, {}, true, "ABCDEF"},
    {"longer parts", "01 02 04 00 11 22 33 03 00 44 55", false, {}, true, "1122334455"},
    {"READ RECORD refused", "00 00 03 00 AB CD 02 00 EF", false, {3}, false, ""},
    {"busy", "00 00 03 00 AB CD 02 00 EF", true, {}, false, ""},
    {"short record", "00 00 03 00 AB", false, {}, false, ""},
};

TEST_F(CertificateDataTest, PublicKeyIsBothPartsWithoutTheLineBreak) {
    for (const PublicKeyCase& c : publicKeyCases) {
        SCOPED_TRACE(c.name);
        card.record = HexTextToBytes(c.record);
        card.refused = c.refused;
        access.SetCardBusy(c.busy);
        CardData data;

        EXPECT_EQ(ReadPublicKey(access, data), c.result);

        EXPECT_EQ(data.PublicKey, c.publicKey);
        // A failed export may have sent fewer than three commands, so the third is looked at only
        // after success.
        if (c.result) {
            EXPECT_EQ(connector.sent[2], (Bytes{0x00, 0xA4, 0x00, 0x0C, 0x02, 0x20, 0xE1}))
                << "key 1 is exported";
        }
        // Keeps sent[2] the third command of the next case.
        connector.sent.clear();
    }
}

// A refusal at the first command leaves the earlier key in place, so clearing it for a new card is
// up to the caller.
TEST_F(CertificateDataTest, FailedExportKeepsThePublicKey) {
    card.refused = {0};
    CardData data;
    data.PublicKey = "EARLIER";
    EXPECT_FALSE(ReadPublicKey(access, data));
    EXPECT_EQ(data.PublicKey, "EARLIER");
}

} // namespace
