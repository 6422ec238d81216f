// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The connector double as a connected card with a certificate file and a key
// record: READ BINARY is answered from the file's bytes (at most blockLimit
// per answer, or exactly what Le asks for; 62 82 when the file cannot fill an
// exact Le, 6B 00 at or past its end), READ RECORD with the record,
// every other command with 90 00. Single commands, counted by what the
// connector recorded, can be refused or answered with raw bytes instead. It
// notes whether CardBusy was set while each command went out.

#include "ConnectorDouble.h"
#include "card/CardAccess.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CertificateFileCard {
public:
    std::string file;                        // the certificate file's bytes
    std::size_t blockLimit = 256;            // the most bytes the card sends for Le 00
    bool ignoreLe = false;                   // answers blockLimit bytes whatever Le asks for
    std::string record;                      // the key record's bytes
    std::set<std::size_t> refused;           // command numbers answered 6A 82
    std::map<std::size_t, Bytes> rawAnswers; // command number -> whole answer
    std::vector<bool> busyWhileSent;

    CertificateFileCard(ConnectorDouble& connector, const CardAccess& access);
    CertificateFileCard(const CertificateFileCard&) = delete;
    CertificateFileCard& operator=(const CertificateFileCard&) = delete;

private:
    Bytes Answer(const Bytes& command) const;

    const ConnectorDouble& connector_;
};

// A certificate file of size bytes whose header announces total bytes in all;
// the bytes after the header count up.
std::string CertificateFile(std::size_t total, std::size_t size);
