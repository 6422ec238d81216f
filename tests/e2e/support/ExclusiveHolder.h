// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another program on the rig holding the card in a reader alone
// (SCARD_SHARE_EXCLUSIVE), as a browser's smart-card module or scdaemon may,
// until LetGo or its end.

#include <winscard.h>

class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const char* reader);
    ~ExclusiveHolder();
    ExclusiveHolder(const ExclusiveHolder&) = delete;
    ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

    bool Holding() const { return holding_; }
    void LetGo();

private:
    SCARDCONTEXT context_ = 0;
    bool hasContext_ = false;
    SCARDHANDLE card_ = 0;
    bool holding_ = false;
};
