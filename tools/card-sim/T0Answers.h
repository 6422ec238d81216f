// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's answers as a T=0 card gives them: data waits behind 61 xx until
// GET RESPONSE fetches it, in pieces when GET RESPONSE asks for less, and a
// GET DATA or READ BINARY whose Le is not the length the card has is told
// that length with 6C xx.

#include "HexBytes.h"

#include <functional>

class T0Answers {
public:
    // The card's own answer to a command, data and status word.
    using CardAnswer = std::function<Bytes(const Bytes& command)>;

    // The answer to command, with card answering everything but GET RESPONSE.
    Bytes Answer(const Bytes& command, const CardAnswer& card);
    // Data not fetched is gone, as after any other command.
    void Forget();

private:
    Bytes GetResponse(const Bytes& command);

    Bytes waiting_;
    Bytes statusWord_;
};
