// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another program on the rig with a transaction on the card in a reader
// (shared connection, SCardBeginTransaction), until LetGo or its end: while
// it holds it, no other connection's commands reach the card.

#include <winscard.h>

class TransactionHolder {
public:
    explicit TransactionHolder(const char* reader);
    ~TransactionHolder();
    TransactionHolder(const TransactionHolder&) = delete;
    TransactionHolder& operator=(const TransactionHolder&) = delete;

    bool Holding() const { return holding_; }
    void LetGo();

private:
    SCARDCONTEXT context_ = 0;
    bool hasContext_ = false;
    SCARDHANDLE card_ = 0;
    bool connected_ = false;
    bool holding_ = false;
};
