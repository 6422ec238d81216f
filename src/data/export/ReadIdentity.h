// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What made an output: the read it shows (when, in which reader, the card's
// ATR and protocol, for an opened read file its name and digest) and the
// program that wrote it, as the JSON's "read" object, the CSV's sidecar and
// the text's header lines say it.

#include "card/ExchangeRecord.h"

#include <QDateTime>

#include <optional>
#include <string>

// The read file an output was opened from: its name as given (UTF-8) and the
// SHA-256 it holds.
struct ReadFileIdentity {
    std::string name;
    std::string sha256;
    bool operator==(const ReadFileIdentity&) const = default;
};

struct ReadIdentity {
    QDateTime readAt;   // whole seconds, with its UTC offset
    std::string reader; // UTF-8, as PC/SC names it
    Bytes atr;
    int protocol = 0;    // 1 T=0, 2 T=1
    std::string program; // the program writing the output: "vennik", "vennik-dump"
    std::string programVersion;
    std::optional<ReadFileIdentity> file; // for a read opened from a file
    bool operator==(const ReadIdentity&) const = default;
};

// The read of record (the card's connection, or a replay's) as program, of
// this version, writes it out: readAt is the read's own time, the card's
// connection for a card (ReadMoment) and the time the file keeps for a file.
ReadIdentity IdentityOfRead(const ExchangeRecord& record, const QDateTime& readAt,
                            std::string program, std::optional<ReadFileIdentity> file = {});

// ISO 8601 with seconds and the UTC offset: "2026-11-30T16:45:12+01:00", "Z" for UTC.
std::string ReadTimeText(const QDateTime& at);
// "T=0", "T=1", or "" for a protocol not known.
std::string ProtocolText(int protocol);

// The "read" object on one line, keys in this order: readAt, reader, atr,
// protocol (readAt and protocol null when not known: no card was connected),
// program, programVersion, and readFile ({"name", "sha256"}) for an opened
// file.
std::string ReadIdentityJson(const ReadIdentity& identity);

// The CSV's sidecar: a JSON object holding the "read" object alone.
std::string ReadSidecarJson(const ReadIdentity& identity);
