// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read file (docs/READ-FILE.md): a SavedRead as JSON in UTF-8, bytes as
// hex text as the card monitor writes them, with a SHA-256 digest of the
// file's own bytes. A file is hostile input: opening checks it in a fixed
// order (size, JSON, format and version, digest, structure) and refuses it
// at the first check it fails, never handing out part of it.

#include "data/keep/SavedRead.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::int64_t MaxReadFileSize = 16 * 1024 * 1024;

// The check a file failed. Unreadable: the file itself could not be read;
// Replay: the read asked for a command the file holds no answer to;
// Incomplete: the file answered everything, but the read did not complete.
enum class ReadFileCheck { Unreadable, Size, Json, Format, Digest, Structure, Replay, Incomplete };

// What is wrong with a key of a file that passed its digest.
enum class StructureFault { Missing, WrongType, NotHex, BadValue };

struct ReadFileRefusal {
    ReadFileCheck check = ReadFileCheck::Unreadable;
    // Unreadable: the system's reason; Json: the parser's; Format: what the
    // file says instead; Structure: the key ("exchanges[3].answer");
    // Replay: the command as hex text.
    std::string detail;
    StructureFault fault = StructureFault::Missing;

    bool operator==(const ReadFileRefusal&) const = default;
};

struct OpenedReadFile {
    std::optional<SavedRead> read; // set when every check passed
    std::optional<ReadFileRefusal> refusal;
    QByteArray digest; // the SHA-256 the file holds, lower-case hex, once it checked
};

// The file's bytes for read; its digest is computed over them.
QByteArray ReadFileBytes(const SavedRead& read);
// Checks bytes as a read file.
OpenedReadFile ReadFileOf(const QByteArray& bytes);
// Reads the file at path (at most MaxReadFileSize) and checks it.
OpenedReadFile ReadFileAt(const QString& path);
