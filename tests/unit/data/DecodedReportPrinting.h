// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoded reports in GoogleTest's failure messages, item by item rather
// than as bytes.

#include "data/reports/DecodedReport.h"

#include <optional>
#include <ostream>
#include <string>

namespace printing {
// An empty optional prints nothing at all, so a missing value can be told from one that is present
// and zero.
template <typename T>
void Item(std::ostream& out, const char* name, const std::optional<T>& value) {
    if (value) {
        out << ' ' << name << '=' << *value;
    }
}
} // namespace printing

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads stand beside the printed
// types and not inside namespace printing with their helper.
inline void PrintTo(const ReportContainer& c, std::ostream* out) {
    *out << "{" << c.container << " turnover=\"" << c.turnover << '"';
    printing::Item(*out, "negative", c.negativeTurnover);
    printing::Item(*out, "rate", c.vatRate);
    printing::Item(*out, "transactions", c.transactions);
    printing::Item(*out, "overflow", c.overflow);
    printing::Item(*out, "changed", c.vatRateChanged);
    *out << "}";
}

inline void PrintTo(const DecodedReport& r, std::ostream* out) {
    *out << "{state=" << r.state << " taxPayer=\"" << r.taxPayerId
         << "\" number=" << r.consecutiveNumber << " lastReport=" << r.lastReport;
    printing::Item(*out, "first", r.firstSequence);
    printing::Item(*out, "last", r.lastSequence);
    printing::Item(*out, "transaction", r.lastTransaction);
    for (const ReportContainer& c : r.containers) {
        *out << ' ';
        // Calls the overload above directly, since a container is printed through PrintTo and not
        // through a stream operator.
        PrintTo(c, out);
    }
    *out << "}";
}

inline void PrintTo(const BookedMonthReport& m, std::ostream* out) {
    *out << "{" << m.month << " +" << m.distance << " currency=" << m.currencyCode;
    // A month may come without a report; the status word is still printed, in quotes, so that an
    // empty one can be seen.
    if (m.report) {
        *out << ' ';
        PrintTo(*m.report, out);
    }
    *out << " statusWord=\"" << m.statusWord << "\"}";
}
