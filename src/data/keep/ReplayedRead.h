// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kept read read again: a card session of its own over a ReplayConnector,
// with the time of reading as its report clock, so the read, the month
// reports and every text come out of the same code as from the card. What
// the replay cannot answer ends it: the view is left cleared and the
// refusal names the command. An answer that does not decode or a status
// refused ends it too, the view cleared, as no complete read.

#include "card/CardAccess.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReplayConnector.h"
#include "data/read/CardSession.h"

#include <QString>

#include <optional>

class ReplayedRead {
public:
    // path: the file the read came from; digest: its SHA-256 as the file holds it.
    ReplayedRead(SavedRead read, QString path, QByteArray digest);
    ReplayedRead(const ReplayedRead&) = delete;
    ReplayedRead& operator=(const ReplayedRead&) = delete;

    const SavedRead& Read() const { return read_; }
    const QString& Path() const { return path_; }
    const QByteArray& Digest() const { return digest_; }
    CardAccess& Access() { return access_; }
    CardSession& Session() { return session_; }

    // The scan and the read, in window, in the read's language unless one
    // was set since. None when the read went through whole; otherwise why not.
    std::optional<ReadFileRefusal> Replay(CardReadWindow& window);
    // After a month report or anything else asked later: the command the
    // file held no answer to, if any.
    std::optional<ReadFileRefusal> Missing() const;

private:
    SavedRead read_;
    QString path_;
    QByteArray digest_;
    ReplayConnector* connector_;
    CardAccess access_;
    CardSession session_;
};
