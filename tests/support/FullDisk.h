// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places where a write fails, for the tests of what a failed write leaves:
// a 16 KB tmpfs mounted in a temporary folder of its own and filled to its
// last byte, and device nodes and FIFOs made in a temporary folder (never
// the machine's own /dev/full). Mounting and making devices need root: when
// they cannot be had, SkipReason() says why in one line.

#include <QString>
#include <QTemporaryDir>

#include <string>

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when the disk is mounted.
    const QString& SkipReason() const { return skipReason_; }
    QString FilePath(const QString& name) const;
    // Writes a file of content while there is room: call before Fill().
    bool Put(const QString& name, const std::string& content) const;
    // Takes every free byte; true when none is left.
    bool Fill() const;

private:
    QTemporaryDir folder_;
    QString skipReason_;
    bool mounted_ = false;
};

// A character device (major, minor), a FIFO made at path: empty when made
// (and, for the device, when it opens), the reason otherwise.
QString MakeNode(const QString& path, unsigned major, unsigned minor);
QString MakeFifo(const QString& path);
// Whether path is a character device, a FIFO: still what it was made as.
bool IsCharacterDevice(const QString& path);
bool IsFifo(const QString& path);
// The bytes of the file at path, or "(unreadable)".
std::string FileBytes(const QString& path);
