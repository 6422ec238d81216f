// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardObjects.h"

// Encodes the card's data as tag, length and value. The object builders start from an empty buffer
// and append their items in a fixed order through AppendItem, while KeyRecordBytes writes its own
// layout. A length is a single byte, so a value of 256 bytes would be announced as 0 and the items
// after it misread; callers must keep to the limit.
void AppendItem(Bytes& out, std::uint8_t itemTag, const Bytes& value) {
    out.push_back(itemTag);
    out.push_back(static_cast<std::uint8_t>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

Bytes StatusObject(const CardStatus& status) {
    Bytes out;
    AppendItem(out, tag::LifeCycle, {status.lifeCycle});
    AppendItem(out, tag::Version, Bytes(status.version.begin(), status.version.end()));
    AppendItem(out, tag::TaxPayerId, Bytes(status.taxPayerId.begin(), status.taxPayerId.end()));
    AppendItem(out, tag::ModuleNumber, status.moduleNumber);
    AppendItem(out, tag::SerialNumber, status.serialNumber);
    AppendItem(out, tag::CurrencyCode, status.currencyCode);
    if (status.countryCode) {
        AppendItem(out, tag::CountryCode, *status.countryCode);
    }
    AppendItem(out, tag::LastMonth, status.lastMonth.Bcd());
    AppendItem(out, tag::TransactionSeq, status.transactionSeq);
    AppendItem(out, tag::ReportSeq, status.reportSeq);
    return out;
}

Bytes BookedMonthsObject(const YearMonth& first, const std::vector<BookedMonth>& months) {
    Bytes distances;
    // The distance must be 0 to 255, or the cast changes it. With a first month of 2023-11,
    // 2024-03 is written as 4; the order is that of the list.
    for (const BookedMonth& m : months) {
        distances.push_back(static_cast<std::uint8_t>(m.month.Index() - first.Index()));
    }
    Bytes out;
    AppendItem(out, tag::FirstMonth, first.Bcd());
    AppendItem(out, tag::MonthDistances, distances);
    return out;
}

Bytes HashLengthObject(std::uint8_t hashLength) {
    Bytes out;
    AppendItem(out, tag::HashLength, {hashLength});
    return out;
}

Bytes CryptoAlgorithmsObject(const std::vector<Bytes>& algorithms) {
    Bytes out;
    for (const Bytes& value : algorithms) {
        AppendItem(out, tag::Algorithm, value);
    }
    return out;
}

Bytes KeyRecordBytes(const KeyRecord& key) {
    Bytes out{0x7F, 0x49};
    for (const Bytes* part : {&key.part1, &key.part2}) {
        // The length includes the 00 that follows: a part of 3 bytes becomes 04 00 and the 3
        // bytes. A part may therefore have at most 254 bytes.
        out.push_back(static_cast<std::uint8_t>(part->size() + 1));
        out.push_back(0x00);
        out.insert(out.end(), part->begin(), part->end());
    }
    return out;
}
