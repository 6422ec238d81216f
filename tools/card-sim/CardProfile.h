// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card profile: everything the virtual card answers from, read from a JSON
// file. Texts are held as the card holds them, Windows-1252 bytes; numbers as
// the big-endian bytes the card sends, in any width.

#include "AnswerOverride.h"
#include "CardValues.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A profile that cannot be used; the message names the field and the fault.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CardStatus {
    std::uint8_t lifeCycle = 0;
    std::string version;
    std::string taxPayerId;
    Bytes moduleNumber;
    Bytes serialNumber;
    Bytes currencyCode;
    // None: the status object carries no country item at all.
    std::optional<Bytes> countryCode;
    YearMonth lastMonth;
    Bytes transactionSeq;
    Bytes reportSeq;
};

struct VatContainer {
    int number = 1; // 1 to 6
    Amount turnover;
    std::optional<Amount> negativeTurnover;
    std::string rate; // an even number of digits, "1900"
    bool overflow = false;
    bool rateChange = false;
};

struct SpecialContainer {
    Amount turnover;
    Bytes transactions;
    bool overflow = false; // sent after the training container only
};

struct BookedMonth {
    YearMonth month;
    std::uint8_t state = 0;
    std::string taxPayerId;
    Bytes moduleNumber;
    Bytes lastDailyClosing;
    std::optional<Bytes> firstSeq;
    std::optional<Bytes> lastSeq;
    std::optional<Bytes> lastTransaction;
    std::vector<VatContainer> vat;
    std::optional<SpecialContainer> agency;
    std::optional<SpecialContainer> deliveryNote;
    std::optional<SpecialContainer> training;
};

struct KeyRecord {
    Bytes part1;
    Bytes part2;
};

struct CardProfile {
    // False for a foreign card: it refuses the selection of the QOR application.
    bool application = true;
    // Offers T=0 and T=1; pcscd chooses T=1.
    Bytes atr{0x3B, 0x80, 0x80, 0x01, 0x01};
    // Answers as a T=0 card: data behind 61 xx, a wrong Le told by 6C xx.
    bool speaksT0 = false;
    // Each absent object is answered with "data not found".
    std::optional<CardStatus> status;
    std::optional<std::uint8_t> hashLength;
    std::vector<Bytes> cryptoAlgorithms;
    // The base of the month distances; the earliest booked month by default.
    std::optional<YearMonth> firstBookedMonth;
    // In the card's order.
    std::vector<BookedMonth> months;
    Bytes certificate;
    // By key number, 0 to 25.
    std::map<int, KeyRecord> keys;
    std::vector<AnswerOverride> overrides;
};

// Offers T=0 only, so pcscd connects with T=0.
inline const Bytes T0Atr{0x3B, 0x80, 0x00};

// The card speaks T=0 and its ATR offers only T=0: what --t0 makes of any
// profile.
void SpeakT0(CardProfile& profile);

// Reads a profile from JSON text; files it names are found relative to baseDir.
CardProfile ParseCardProfile(const std::string& json, const std::string& baseDir);

// Reads the profile file; a file that cannot be read is a ProfileError too.
CardProfile LoadCardProfile(const std::string& path);
