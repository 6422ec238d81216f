// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardProfile.h"

#include "BookedMonthProfile.h"
#include "CardObjects.h"
#include "ProfileFields.h"
#include "ReportAnswer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A short answer holds at most 256 data bytes.
constexpr std::size_t MaxAnswerData = 256;
// READ BINARY offsets are 15 bits.
constexpr qsizetype MaxCertificate = 0x7FFF;

// Takes the encoded object, not the fields, because tags and length bytes count too. A version of
// 200 characters and a tax payer ID of 100 each pass their own limit, but with two bytes of
// overhead each they already make 304 and are refused.
void CheckFits(const Bytes& object, const std::string& field) {
    if (object.size() > MaxAnswerData) {
        RefuseField(field, "makes an answer of " + std::to_string(object.size()) +
                               " bytes, more than the 256 a card can send");
    }
}

// For values that become one item: AppendItem has a single length byte, hence 255. The limit
// counts the converted bytes, not the characters in the profile.
Bytes ItemValue(const QJsonValue& value, const std::string& field) {
    Bytes bytes = NumberField(value, field);
    if (bytes.size() > 255) {
        RefuseField(field, "is longer than 255 bytes");
    }
    return bytes;
}

CardStatus ParseStatus(const QJsonValue& value) {
    const QJsonObject object = ObjectField(value, "status");
    CheckMembers(object, "status",
                 {"lifeCycle", "version", "taxPayerId", "moduleNumber", "serialNumber",
                  "currencyCode", "countryCode", "lastMonth", "transactionSeq", "reportSeq"});
    // The same names as above except countryCode, which is optional. Checking them first gives a
    // clear "is missing" instead of a complaint about the value; a new required member belongs in
    // both lists.
    for (const char* name : {"lifeCycle", "version", "taxPayerId", "moduleNumber", "serialNumber",
                             "currencyCode", "lastMonth", "transactionSeq", "reportSeq"}) {
        if (!object.contains(name)) {
            RefuseField(std::string("status.") + name, "is missing");
        }
    }
    CardStatus status;
    status.lifeCycle = ByteField(object["lifeCycle"], "status.lifeCycle");
    status.version = TextField(object["version"], "status.version", 255);
    status.taxPayerId = TextField(object["taxPayerId"], "status.taxPayerId", 255);
    status.moduleNumber = ItemValue(object["moduleNumber"], "status.moduleNumber");
    status.serialNumber = HexField(object["serialNumber"], "status.serialNumber");
    // HexField is used directly here, so the limit that ItemValue applies to the other items is
    // repeated.
    if (status.serialNumber.size() > 255) {
        RefuseField("status.serialNumber", "is longer than 255 bytes");
    }
    status.currencyCode = ItemValue(object["currencyCode"], "status.currencyCode");
    if (object.contains("countryCode")) {
        status.countryCode = ItemValue(object["countryCode"], "status.countryCode");
    }
    status.lastMonth = MonthField(object["lastMonth"], "status.lastMonth");
    status.transactionSeq = ItemValue(object["transactionSeq"], "status.transactionSeq");
    status.reportSeq = ItemValue(object["reportSeq"], "status.reportSeq");
    // Encodes the whole status as a trial, since fields that are each short enough can still be
    // too long together.
    CheckFits(StatusObject(status), "status");
    return status;
}

Bytes ParseCertificate(const QJsonValue& value, const std::string& baseDir) {
    const QJsonObject object = ObjectField(value, "certificate");
    CheckMembers(object, "certificate", {"file", "base64"});
    // Equal answers mean both members are present or both are absent; either way the source is not
    // clear.
    if (object.contains("file") == object.contains("base64")) {
        RefuseField("certificate", "must hold either \"file\" or \"base64\"");
    }
    QByteArray bytes;
    if (object.contains("file")) {
        if (!object["file"].isString()) {
            RefuseField("certificate.file", "must be a file name");
        }
        // A relative name is taken from baseDir; an absolute one is used as it stands.
        const QString path =
            QDir(QString::fromStdString(baseDir)).filePath(object["file"].toString());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            RefuseField("certificate.file", path.toStdString() + " cannot be read (" +
                                                file.errorString().toStdString() + ")");
        }
        bytes = file.readAll();
    } else {
        // Without the abort option Qt skips invalid characters and decodes the rest, so a typing
        // error would yield a different certificate instead of a refusal.
        const auto decoded = QByteArray::fromBase64Encoding(
            object["base64"].toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The type must be tested as well: toString gives an empty text for a number or a missing
        // value, and empty text decodes without error.
        if (!object["base64"].isString() || !decoded) {
            RefuseField("certificate.base64", "is not Base64 text");
        }
        bytes = *decoded;
    }
    // An empty file or empty Base64 text gets this far and is refused here.
    if (bytes.isEmpty() || bytes.size() > MaxCertificate) {
        RefuseField("certificate",
                    "must hold 1 to 32767 bytes, not " + std::to_string(bytes.size()));
    }
    return Bytes(bytes.begin(), bytes.end());
}

// JSON member names are texts, so each key number is converted from its name: "7" becomes 7. Gaps
// are allowed, and the map holds just the numbers the profile gives.
std::map<int, KeyRecord> ParseKeys(const QJsonValue& value) {
    const QJsonObject object = ObjectField(value, "keys");
    std::map<int, KeyRecord> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string path = "keys." + it.key().toStdString();
        bool isNumber = false;
        const int number = it.key().toInt(&isNumber);
        if (!isNumber || number < 0 || number > 25) {
            RefuseField(path, "key numbers are 0 to 25");
        }
        const QJsonObject key = ObjectField(it.value(), path);
        CheckMembers(key, path, {"part1", "part2"});
        KeyRecord record{HexField(key["part1"], path + ".part1"),
                         HexField(key["part2"], path + ".part2")};
        for (const Bytes* part : {&record.part1, &record.part2}) {
            // KeyRecordBytes counts one extra byte in each length, and 254 + 1 is the most a byte
            // can hold. This has to come before the record is encoded below.
            if (part->size() > 254) {
                RefuseField(path, "a part has more than 254 bytes");
            }
        }
        // The record adds 6 bytes to its parts: two of template, and a length and a 00 for each
        // part. So both parts together can have at most 250 bytes.
        CheckFits(KeyRecordBytes(record), path);
        keys[number] = record;
    }
    return keys;
}

std::vector<AnswerOverride> ParseOverrides(const QJsonValue& value) {
    if (!value.isArray()) {
        RefuseField("overrides", "must be a list of {\"command\", \"answer\"}");
    }
    std::vector<AnswerOverride> overrides;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const std::string path = "overrides[" + std::to_string(i) + "]";
        const QJsonObject object = ObjectField(list[i], path);
        CheckMembers(object, path, {"command", "answer"});
        auto entry = ParseOverridePattern(object["command"].toString().toStdString());
        // isString is needed besides the parse result, because a missing or non-text command reads
        // as empty text, and that parses as a valid pattern with no bytes.
        if (!object["command"].isString() || !entry) {
            RefuseField(path + ".command",
                        "must be hex bytes, \"??\" for any byte, a final \"*\" for any rest");
        }
        entry->answer = HexField(object["answer"], path + ".answer");
        if (entry->answer.empty() || entry->answer.size() > 0xFFFF) {
            // vpcd ejects the card on an empty answer.
            RefuseField(path + ".answer", "must hold 1 to 65535 bytes");
        }
        overrides.push_back(*entry);
    }
    return overrides;
}

// Needs profile.status to be read already, as months borrow missing fields from it. Single months
// are checked first, then the report over all of them, then the distances to the first month,
// which depend on the complete list.
void ParseMonths(const QJsonObject& root, CardProfile& profile) {
    if (root.contains("firstBookedMonth")) {
        profile.firstBookedMonth = MonthField(root["firstBookedMonth"], "firstBookedMonth");
    }
    if (root.contains("months")) {
        if (!root["months"].isArray()) {
            RefuseField("months", "must be a list of booked months");
        }
        const QJsonArray list = root["months"].toArray();
        if (list.size() > 255) {
            RefuseField("months", "more than 255 booked months do not fit one answer");
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            const std::string path = "months[" + std::to_string(i) + "]";
            BookedMonth month = ParseBookedMonth(list[i], path, profile.status);
            // Compares with the months accepted so far, so the error names the later of two equal
            // entries.
            for (const BookedMonth& earlier : profile.months) {
                if (earlier.month == month.month) {
                    RefuseField(path + ".month", "is booked twice");
                }
            }
            CheckFits(ReportObject(month), path);
            profile.months.push_back(std::move(month));
        }
    }
    // The code below dereferences the combined report and reads front(), so it needs at least one
    // month. A firstBookedMonth given without months is kept.
    if (profile.months.empty()) {
        return;
    }
    // The widest report is the one over all months; the program asks for it.
    CheckFits(ReportObject(*CombineMonths(profile.months, YearMonth{0, 1}, YearMonth{9999, 12})),
              "months");
    // The list need not be sorted, so the earliest month is searched for. A value from the profile
    // takes precedence and may lie before every listed month.
    if (!profile.firstBookedMonth) {
        profile.firstBookedMonth = profile.months.front().month;
        for (const BookedMonth& m : profile.months) {
            if (m.month.Index() < profile.firstBookedMonth->Index()) {
                profile.firstBookedMonth = m.month;
            }
        }
    }
    for (std::size_t i = 0; i < profile.months.size(); ++i) {
        const int distance = profile.months[i].month.Index() - profile.firstBookedMonth->Index();
        // BookedMonthsObject stores the distance in one byte. From 2000-01, 2021-04 is 255 months
        // away and just fits, while 2021-05 is refused. A negative distance arises when the
        // profile's own firstBookedMonth is later than a listed month.
        if (distance < 0 || distance > 255) {
            RefuseField("months[" + std::to_string(i) + "].month",
                        "lies " + std::to_string(distance) +
                            " months from firstBookedMonth; 0 to 255 can be told");
        }
    }
}

} // namespace

// Reads the members in an order that matters: protocol before atr, and status before months. An
// absent member leaves the default of CardProfile. baseDir is used only to find a certificate
// file.
CardProfile ParseCardProfile(const std::string& json, const std::string& baseDir) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (doc.isNull()) {
        throw ProfileError("profile: not JSON (" + parseError.errorString().toStdString() +
                           " at offset " + std::to_string(parseError.offset) + ")");
    }
    if (!doc.isObject()) {
        throw ProfileError("profile: must be a JSON object");
    }
    const QJsonObject root = doc.object();
    CheckMembers(root, "",
                 {"comment", "application", "atr", "protocol", "status", "hashLength",
                  "cryptoAlgorithms", "firstBookedMonth", "months", "certificate", "keys",
                  "overrides"});
    CardProfile profile;
    if (root.contains("application")) {
        profile.application = BoolField(root["application"], "application");
    }
    if (root.contains("protocol")) {
        const QJsonValue protocol = root["protocol"];
        if (protocol != QJsonValue("T=0") && protocol != QJsonValue("T=1")) {
            RefuseField("protocol", "must be \"T=0\" or \"T=1\"");
        }
        // "T=1" changes nothing, so the profile's defaults stand for it.
        if (protocol == QJsonValue("T=0")) {
            SpeakT0(profile);
        }
    }
    // Comes after the protocol because SpeakT0 sets an ATR of its own; read in this order, an ATR
    // in the profile wins.
    if (root.contains("atr")) {
        profile.atr = HexField(root["atr"], "atr");
        if (profile.atr.size() < 2 || profile.atr.size() > 33) {
            RefuseField("atr", "must hold 2 to 33 bytes");
        }
    }
    if (root.contains("status")) {
        profile.status = ParseStatus(root["status"]);
    }
    if (root.contains("hashLength")) {
        const double length = root["hashLength"].toDouble(-1);
        // A missing or non-numeric length fails isDouble. The cast finds fractions: 20.5 becomes
        // 20, differs and is refused. The range test before it keeps the cast defined.
        if (!root["hashLength"].isDouble() || length < 0 || length > 255 ||
            static_cast<int>(length) != length) {
            RefuseField("hashLength", "must be a whole number 0 to 255");
        }
        profile.hashLength = static_cast<std::uint8_t>(length);
    }
    if (root.contains("cryptoAlgorithms")) {
        if (!root["cryptoAlgorithms"].isArray()) {
            RefuseField("cryptoAlgorithms", "must be a list of texts of hex bytes");
        }
        const QJsonArray list = root["cryptoAlgorithms"].toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            profile.cryptoAlgorithms.push_back(
                ItemValue(list[i], "cryptoAlgorithms[" + std::to_string(i) + "]"));
        }
        // Each value adds a tag and a length byte, so many short algorithms can exceed the limit
        // though each one passes.
        CheckFits(CryptoAlgorithmsObject(profile.cryptoAlgorithms), "cryptoAlgorithms");
    }
    // Called even without "months", since firstBookedMonth may stand alone.
    ParseMonths(root, profile);
    if (root.contains("certificate")) {
        profile.certificate = ParseCertificate(root["certificate"], baseDir);
    }
    if (root.contains("keys")) {
        profile.keys = ParseKeys(root["keys"]);
    }
    if (root.contains("overrides")) {
        profile.overrides = ParseOverrides(root["overrides"]);
    }
    return profile;
}

// Sets the flag and the ATR together so that the two agree. Any ATR already in the profile is
// overwritten, so a caller that wants its own must set it afterwards.
void SpeakT0(CardProfile& profile) {
    profile.speaksT0 = true;
    profile.atr = T0Atr;
}

// Passes on the profile's own directory as the base, so a relative certificate name works whatever
// the current directory is. An unreadable file throws ProfileError, as text that is not JSON does.
CardProfile LoadCardProfile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw ProfileError(path + ": cannot be read (" + file.errorString().toStdString() + ")");
    }
    return ParseCardProfile(file.readAll().toStdString(),
                            QFileInfo(file).absolutePath().toStdString());
}
