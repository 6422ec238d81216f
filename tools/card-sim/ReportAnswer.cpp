// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportAnswer.h"

#include "CardObjects.h"

#include <algorithm>

namespace {

// Folds a range of booked months into one and writes a month as the tagged items of the report.
// CombineMonths picks the months in range, sorts them by date and folds each later one into a copy
// of the earliest, using AddVat and AddSpecial for the containers. ReportObject then turns a
// month, combined or single, into bytes, building each container's content first and wrapping it
// in the container's tag. The sort must come before the folding, because "latest wins" fields are
// simply overwritten in turn.
void AddSpecial(std::optional<SpecialContainer>& sum, const std::optional<SpecialContainer>& add) {
    if (!add) {
        return;
    }
    if (!sum) {
        sum = add;
        return;
    }
    sum->turnover = AddAmounts(sum->turnover, add->turnover);
    sum->transactions = AddNumbers(sum->transactions, add->transactions);
    sum->overflow = sum->overflow || add->overflow;
}

// Containers are matched by number, and an unknown one goes to the end: months with containers 1,
// 3 and then 2, 1 give the order 1, 3, 2.
void AddVat(std::vector<VatContainer>& sums, const VatContainer& add) {
    const auto same = std::find_if(sums.begin(), sums.end(),
                                   [&](const VatContainer& v) { return v.number == add.number; });
    if (same == sums.end()) {
        sums.push_back(add);
        return;
    }
    same->turnover = AddAmounts(same->turnover, add.turnover);
    // The negative turnover stays absent until some month brings one, so ReportObject leaves the
    // item out instead of writing a zero.
    if (add.negativeTurnover) {
        same->negativeTurnover = same->negativeTurnover
                                     ? AddAmounts(*same->negativeTurnover, *add.negativeTurnover)
                                     : *add.negativeTurnover;
    }
    // Overwritten, not compared: the caller passes months in ascending order, so the rate of the
    // latest one remains.
    same->rate = add.rate;
    same->overflow = same->overflow || add.overflow;
    same->rateChange = same->rateChange || add.rateChange;
}

void AppendSpecial(Bytes& out, std::uint8_t containerTag, const SpecialContainer& container) {
    Bytes content;
    AppendItem(content, tag::Turnover, container.turnover.Bcd());
    AppendItem(content, tag::Transactions, container.transactions);
    AppendItem(out, containerTag, content);
}

} // namespace

std::optional<BookedMonth> CombineMonths(const std::vector<BookedMonth>& months, YearMonth first,
                                         YearMonth last) {
    const int from = std::min(first.Index(), last.Index());
    const int to = std::max(first.Index(), last.Index());
    // Pointers into months spare a copy of each month while sorting; they hold because months is
    // not changed here.
    std::vector<const BookedMonth*> inRange;
    for (const BookedMonth& m : months) {
        if (m.month.Index() >= from && m.month.Index() <= to) {
            inRange.push_back(&m);
        }
    }
    if (inRange.empty()) {
        return std::nullopt;
    }
    // Stable, so entries for the same month keep their order in the profile and the later entry
    // counts as the newer one.
    std::stable_sort(inRange.begin(), inRange.end(),
                     [](const BookedMonth* a, const BookedMonth* b) {
                         return a->month.Index() < b->month.Index();
                     });
    // The earliest month is the starting value, so the loop begins at 1; a single month in range
    // is returned unchanged.
    BookedMonth sum = *inRange.front();
    for (std::size_t i = 1; i < inRange.size(); ++i) {
        const BookedMonth& m = *inRange[i];
        sum.month = m.month;
        sum.state = m.state;
        sum.taxPayerId = m.taxPayerId;
        sum.moduleNumber = m.moduleNumber;
        sum.lastDailyClosing = m.lastDailyClosing;
        // Filled only while still empty, which keeps the earliest number even when the first
        // months have none.
        if (!sum.firstSeq) {
            sum.firstSeq = m.firstSeq;
        }
        if (m.lastSeq) {
            sum.lastSeq = m.lastSeq;
        }
        if (m.lastTransaction) {
            sum.lastTransaction = m.lastTransaction;
        }
        for (const VatContainer& vat : m.vat) {
            AddVat(sum.vat, vat);
        }
        AddSpecial(sum.agency, m.agency);
        AddSpecial(sum.deliveryNote, m.deliveryNote);
        AddSpecial(sum.training, m.training);
    }
    return sum;
}

Bytes ReportObject(const BookedMonth& month) {
    Bytes out;
    AppendItem(out, tag::LifeCycle, {month.state});
    AppendItem(out, tag::TaxPayerId, Bytes(month.taxPayerId.begin(), month.taxPayerId.end()));
    AppendItem(out, tag::ModuleNumber, month.moduleNumber);
    AppendItem(out, tag::LastDailyClosing, month.lastDailyClosing);
    if (month.firstSeq) {
        AppendItem(out, tag::FirstSeq, *month.firstSeq);
    }
    if (month.lastSeq) {
        AppendItem(out, tag::LastSeq, *month.lastSeq);
    }
    if (month.lastTransaction) {
        AppendItem(out, tag::LastTransaction, *month.lastTransaction);
    }
    for (const VatContainer& vat : month.vat) {
        Bytes content;
        AppendItem(content, tag::Turnover, vat.turnover.Bcd());
        if (vat.negativeTurnover) {
            AppendItem(content, tag::NegativeTurnover, vat.negativeTurnover->Bcd());
        }
        AppendItem(content, tag::VatRate, *DigitsBcd(vat.rate));
        if (vat.overflow) {
            AppendItem(content, tag::Overflow, {});
        }
        if (vat.rateChange) {
            AppendItem(content, tag::RateChange, {});
        }
        // The container number is part of the tag: number 1 gives VatContainer1 itself, number 3
        // the tag two above it.
        AppendItem(out, static_cast<std::uint8_t>(tag::VatContainer1 + vat.number - 1), content);
    }
    if (month.agency) {
        AppendSpecial(out, tag::Agency, *month.agency);
    }
    if (month.deliveryNote) {
        AppendSpecial(out, tag::DeliveryNote, *month.deliveryNote);
    }
    if (month.training) {
        AppendSpecial(out, tag::Training, *month.training);
        // The training overflow flag follows the container as an item of its own at the top level,
        // unlike the VAT flags, which lie inside their container.
        if (month.training->overflow) {
            AppendItem(out, tag::Overflow, {});
        }
    }
    return out;
}
