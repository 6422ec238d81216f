// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/export/ReadIdentity.h"

#include "card/ReaderName.h"
#include "data/export/JsonText.h"
#include "util/HexText.h"
#include "util/ProgramVersion.h"

#include <utility>

// Collects what is known of a read and of the program writing it into one ReadIdentity, and writes
// that value as JSON. IdentityOfRead takes reader, ATR and protocol from the exchange record; the
// time, the program and the optional file come from the caller. ReadIdentityJson builds the object
// on one line with the texts of ReadTimeText and ProtocolText, and ReadSidecarJson wraps that line
// in an outer object. The functions share no state beyond the ReadIdentity passed to them.
ReadIdentity IdentityOfRead(const ExchangeRecord& record, const QDateTime& readAt,
                            std::string program, std::optional<ReadFileIdentity> file) {
    ReadIdentity identity;
    identity.readAt = readAt;
    identity.reader = record.Reader();
    identity.atr = record.Atr();
    identity.protocol = record.Protocol();
    identity.program = std::move(program);
    identity.programVersion = VennikVersion;
    identity.file = std::move(file);
    return identity;
}

std::string ReadTimeText(const QDateTime& at) {
    // Fixed to its offset, so a local time says its offset too.
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

std::string ProtocolText(int protocol) {
    return protocol == 1 ? "T=0" : protocol == 2 ? "T=1" : "";
}

std::string ReadIdentityJson(const ReadIdentity& identity) {
    // Any code but 1 and 2 gives an empty text, which is written below as null, not as "".
    const std::string protocol = ProtocolText(identity.protocol);
    // Piece by piece: g++ 12 at -O3 warns falsely on a literal joined to a
    // temporary string.
    std::string out = "{\"readAt\": ";
    out += identity.readAt.isValid() ? JsonUtf8String(ReadTimeText(identity.readAt)) : "null";
    out += ", \"reader\": ";
    out += JsonUtf8String(ReaderNameUtf8(identity.reader));
    out += ", \"atr\": ";
    out += JsonUtf8String(BytesToHexText(std::string(identity.atr.begin(), identity.atr.end())));
    out += ", \"protocol\": ";
    out += protocol.empty() ? "null" : JsonUtf8String(protocol);
    out += ", \"program\": ";
    out += JsonUtf8String(identity.program);
    out += ", \"programVersion\": ";
    out += JsonUtf8String(identity.programVersion);
    // Without a file the readFile key is left out, not written as null.
    if (identity.file) {
        out += ", \"readFile\": {\"name\": ";
        out += JsonUtf8String(identity.file->name);
        out += ", \"sha256\": ";
        out += JsonUtf8String(identity.file->sha256);
        out += "}";
    }
    out += "}";
    return out;
}

std::string ReadSidecarJson(const ReadIdentity& identity) {
    std::string out = "{\n  \"read\": ";
    out += ReadIdentityJson(identity);
    out += "\n}\n";
    return out;
}
