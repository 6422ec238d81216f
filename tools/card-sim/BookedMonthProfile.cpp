// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookedMonthProfile.h"

#include "ProfileFields.h"

#include <QJsonArray>

namespace {

// Reads one booked month from JSON, checking each level's member names before its values.
// ParseBookedMonth fills the month's own fields, borrowing some from the card status, and hands
// the VAT and special containers to their own parsers. The path grows on the way down, as in
// "months[2].vat[0].rate", so that a refusal names the exact field. Code after a check uses the
// value at once, so it relies on RefuseField not returning.
std::optional<Bytes> OptionalNumber(const QJsonObject& object, const char* name,
                                    const std::string& path) {
    if (!object.contains(name)) {
        return std::nullopt;
    }
    return NumberField(object[name], path + "." + name);
}

// Container number and rate must be present and valid. Negative turnover, overflow and rate change
// keep the defaults of VatContainer when the profile leaves them out.
VatContainer ParseVatContainer(const QJsonValue& value, const std::string& path) {
    const QJsonObject object = ObjectField(value, path);
    CheckMembers(object, path,
                 {"container", "turnover", "negativeTurnover", "rate", "overflow", "rateChange"});
    VatContainer vat;
    const double number = object["container"].toDouble(0);
    // A missing or non-numeric member fails isDouble. The range is tested before the cast, because
    // casting a double that does not fit an int is undefined; the cast then catches fractions, as
    // 2.5 becomes 2 and differs.
    if (!object["container"].isDouble() || number < 1 || number > 6 ||
        static_cast<int>(number) != number) {
        RefuseField(path + ".container", "must be a container number 1 to 6");
    }
    vat.number = static_cast<int>(number);
    vat.turnover = AmountField(object["turnover"], path + ".turnover");
    if (object.contains("negativeTurnover")) {
        vat.negativeTurnover = AmountField(object["negativeTurnover"], path + ".negativeTurnover");
    }
    const QJsonValue rate = object["rate"];
    // The rate stays a text, so leading zeros survive: "0700" keeps its four digits. DigitsBcd
    // serves only as the test here and its result is dropped.
    if (!rate.isString() || !DigitsBcd(rate.toString().toStdString())) {
        RefuseField(path + ".rate", "must be a text of an even number of digits, like \"1900\"");
    }
    vat.rate = rate.toString().toStdString();
    if (vat.rate.size() > 16) {
        RefuseField(path + ".rate", "has more than 16 digits");
    }
    if (object.contains("overflow")) {
        vat.overflow = BoolField(object["overflow"], path + ".overflow");
    }
    if (object.contains("rateChange")) {
        vat.rateChange = BoolField(object["rateChange"], path + ".rateChange");
    }
    return vat;
}

// An absent container gives none, which stays distinct from one with a turnover of zero.
// withOverflow adds "overflow" to the accepted member names.
std::optional<SpecialContainer> ParseSpecialContainer(const QJsonObject& month, const char* name,
                                                      const std::string& monthPath,
                                                      bool withOverflow) {
    if (!month.contains(name)) {
        return std::nullopt;
    }
    const std::string path = monthPath + "." + name;
    const QJsonObject object = ObjectField(month[name], path);
    if (withOverflow) {
        CheckMembers(object, path, {"turnover", "transactions", "overflow"});
    } else {
        CheckMembers(object, path, {"turnover", "transactions"});
    }
    SpecialContainer container;
    container.turnover = AmountField(object["turnover"], path + ".turnover");
    container.transactions = NumberField(object["transactions"], path + ".transactions");
    if (container.transactions.size() > MaxCountBytes) {
        RefuseField(path + ".transactions",
                    "has more than " + std::to_string(MaxCountBytes) + " bytes");
    }
    if (object.contains("overflow")) {
        container.overflow = BoolField(object["overflow"], path + ".overflow");
    }
    return container;
}

} // namespace

BookedMonth ParseBookedMonth(const QJsonValue& value, const std::string& path,
                             const std::optional<CardStatus>& status) {
    const QJsonObject object = ObjectField(value, path);
    CheckMembers(object, path,
                 {"month", "state", "taxPayerId", "moduleNumber", "lastDailyClosing", "firstSeq",
                  "lastSeq", "lastTransaction", "vat", "agency", "deliveryNote", "training"});
    // Must run before each use of status->, since reading an empty optional is undefined. It is
    // called only for a field the month lacks, so a profile without a status still works when its
    // months give all three fields themselves.
    const auto fromStatus = [&](const char* name) {
        if (!status) {
            RefuseField(path + "." + name, "is missing, and there is no status to take it from");
        }
    };
    BookedMonth month;
    month.month = MonthField(object["month"], path + ".month");
    if (object.contains("state")) {
        month.state = ByteField(object["state"], path + ".state");
    } else {
        fromStatus("state");
        month.state = status->lifeCycle;
    }
    if (object.contains("taxPayerId")) {
        month.taxPayerId = TextField(object["taxPayerId"], path + ".taxPayerId", 255);
    } else {
        fromStatus("taxPayerId");
        month.taxPayerId = status->taxPayerId;
    }
    if (object.contains("moduleNumber")) {
        month.moduleNumber = NumberField(object["moduleNumber"], path + ".moduleNumber");
    } else {
        fromStatus("moduleNumber");
        month.moduleNumber = status->moduleNumber;
    }
    // Unlike the three sequence fields below, which may be absent, this one is required and has no
    // fallback in the status.
    if (!object.contains("lastDailyClosing")) {
        RefuseField(path + ".lastDailyClosing", "is missing");
    }
    month.lastDailyClosing = NumberField(object["lastDailyClosing"], path + ".lastDailyClosing");
    month.firstSeq = OptionalNumber(object, "firstSeq", path);
    month.lastSeq = OptionalNumber(object, "lastSeq", path);
    month.lastTransaction = OptionalNumber(object, "lastTransaction", path);
    if (object.contains("vat")) {
        if (!object["vat"].isArray()) {
            RefuseField(path + ".vat", "must be a list of containers");
        }
        const QJsonArray vat = object["vat"].toArray();
        // List order is kept in month.vat, and the index in the path counts from 0. Without "vat"
        // the list stays empty.
        for (qsizetype i = 0; i < vat.size(); ++i) {
            month.vat.push_back(
                ParseVatContainer(vat[i], path + ".vat[" + std::to_string(i) + "]"));
        }
    }
    // Training alone may carry an overflow flag.
    month.agency = ParseSpecialContainer(object, "agency", path, false);
    month.deliveryNote = ParseSpecialContainer(object, "deliveryNote", path, false);
    month.training = ParseSpecialContainer(object, "training", path, true);
    return month;
}
