// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rig's two readers under another name: FRIENDLYNAME in pcscd's
// configuration changed and pcscd restarted on it, so they are listed as
// "NAME 00 00" and "NAME 00 01" (UTF-8, as pcsc-lite gives it). The
// configuration and pcscd are back at the end whatever the test's outcome,
// so the tests after it have their readers.

#include <QByteArray>
#include <QString>

class RenamedReaders {
public:
    explicit RenamedReaders(const QString& friendlyName);
    ~RenamedReaders();
    RenamedReaders(const RenamedReaders&) = delete;
    RenamedReaders& operator=(const RenamedReaders&) = delete;

    bool Renamed() const { return renamed_; }

private:
    bool Write(const QByteArray& text) const;

    QString conf_;
    QByteArray original_;
    bool renamed_ = false;
};
