// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The QOR card itself: answers each command APDU from its profile. No
// sockets here, so every answer can be checked in-process.

#include "CardProfile.h"
#include "CommandApdu.h"
#include "T0Answers.h"

class VirtualCard {
public:
    explicit VirtualCard(CardProfile profile);

    // Power on and reset: the card forgets its selection and what waited
    // for GET RESPONSE.
    void Reset();
    const Bytes& Atr() const { return profile_.atr; }
    // Response data followed by SW1 SW2; never empty.
    Bytes Answer(const Bytes& command);

private:
    enum class Selected { None, Certificate, KeyFile };

    Bytes AnswerCommand(const Bytes& command);
    Bytes AnswerApdu(const CommandApdu& apdu);
    Bytes AnswerSelect(const CommandApdu& apdu);
    Bytes AnswerGetData(const CommandApdu& apdu) const;
    Bytes AnswerReadBinary(const CommandApdu& apdu) const;
    Bytes AnswerReadRecord(const CommandApdu& apdu) const;
    Bytes AnswerReport(const CommandApdu& apdu) const;

    CardProfile profile_;
    Selected selected_ = Selected::None;
    int selectedKey_ = 0;
    T0Answers t0_;
};
