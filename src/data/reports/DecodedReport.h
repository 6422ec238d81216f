// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report answer as values rather than display text, for those who do
// arithmetic with it. DecodeReport fills it in the same walk over the bytes
// that writes the panel text, and every value is the very text the panel
// shows after its label (Windows-1252), so the two cannot disagree:
//
// - amounts (turnover, negative turnover): BcdToSignedText, leading zeros
//   kept, "-" for a D sign nibble, no decimal separator; a nibble A to F
//   shows as one of ':' to '?', so not every amount is a number;
// - VAT rate: BcdToDigits, every nibble, at least four characters;
// - counters and transactions: decimal, within the signed 32-bit range.

#include "card/AnswerFault.h"
#include "util/ConversionError.h"

#include <optional>
#include <string>
#include <vector>

struct ReportContainer {
    // "1" to "6" for the VAT containers E1 to E6; "thirdParty" (E7, agency
    // business), "deliveryNotes" (E8), "training" (E9).
    std::string container;
    std::string turnover;
    std::optional<std::string> negativeTurnover; // a VAT container's D9 item
    std::optional<std::string> vatRate;          // VAT containers
    std::optional<std::string> transactions;     // E7 to E9
    std::optional<bool> overflow;                // VAT containers and training
    std::optional<bool> vatRateChanged;          // VAT containers
    bool operator==(const ReportContainer&) const = default;
};

struct DecodedReport {
    std::string state; // two upper-case hex digits
    std::string taxPayerId;
    std::string consecutiveNumber;
    std::string lastReport; // the last daily closing
    std::optional<std::string> firstSequence;
    std::optional<std::string> lastSequence;
    std::optional<std::string> lastTransaction;
    std::vector<ReportContainer> containers; // in the answer's order
    bool operator==(const DecodedReport&) const = default;
};

// One booked month's report as selecting its month node fetches it.
struct BookedMonthReport {
    std::string month;        // "MM/YYYY", from the node's label
    int distance = 0;         // in months from the first booked month
    std::string currencyCode; // the store's CurrencyCode: the amounts' currency
    // None when the card refused the report, did not answer, or answered
    // what does not decode.
    std::optional<DecodedReport> report;
    // The refusal's status word ("6A 88"); empty when the card answered
    // 90 00 or nothing at all.
    std::string statusWord;
    // How many times the card's month list names the month; it is asked once.
    int listed = 1;
    // An answer refused unread (too long, no status word), instead of a
    // status word.
    std::optional<AnswerFault> answerFault = std::nullopt;
    // A report the card answered with 90 00 that does not decode, and why.
    std::optional<ConversionFault> unreadable = std::nullopt;
    bool operator==(const BookedMonthReport&) const = default;
};

// The card that gave the reports, from its status, so that the rows of
// several cards in one file can be told apart.
struct ReportingCard {
    std::string serialNumber; // the store's SerialNumber
    std::string taxPayerId;   // the store's TaxPayerId
    bool operator==(const ReportingCard&) const = default;
};
