// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileFields.h"

#include "util/Windows1252.h"

#include <cmath>

// Checks single JSON values and turns them into the profile's types. Each reader returns a
// converted value or ends in RefuseField, which throws, so the dereferences after a refusal are
// reached only with a value present. The caller supplies the field path, which serves only the
// message. ByteField and NumberField build on HexField, while months and amounts leave their
// syntax to the parsers of CardValues.
void RefuseField(const std::string& field, const std::string& what) {
    throw ProfileError(field + ": " + what);
}

void CheckMembers(const QJsonObject& object, const std::string& path,
                  std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* name : known) {
            found = found || it.key() == QLatin1String(name);
        }
        if (!found) {
            // At the top level the path is empty and the bare name is reported; deeper down, "rat"
            // in "months[0].vat[0]" becomes "months[0].vat[0].rat".
            RefuseField(path.empty() ? it.key().toStdString() : path + "." + it.key().toStdString(),
                        "is not a field of this profile");
        }
    }
}

QJsonObject ObjectField(const QJsonValue& value, const std::string& field) {
    if (!value.isObject()) {
        RefuseField(field, "must be an object");
    }
    return value.toObject();
}

bool BoolField(const QJsonValue& value, const std::string& field) {
    if (!value.isBool()) {
        RefuseField(field, "must be true or false");
    }
    return value.toBool();
}

Bytes HexField(const QJsonValue& value, const std::string& field) {
    if (!value.isString()) {
        RefuseField(field, "must be a text of hex bytes");
    }
    // An empty text passes as zero bytes. A reader that needs a certain length checks it itself,
    // as ByteField does.
    const auto bytes = ParseHexBytes(value.toString().toStdString());
    if (!bytes) {
        RefuseField(field, "is not a run of two-digit hex bytes");
    }
    return *bytes;
}

std::uint8_t ByteField(const QJsonValue& value, const std::string& field) {
    const Bytes bytes = HexField(value, field);
    if (bytes.size() != 1) {
        RefuseField(field, "must be one byte, two hex digits");
    }
    return bytes.front();
}

std::string TextField(const QJsonValue& value, const std::string& field, std::size_t maxLength) {
    if (!value.isString()) {
        RefuseField(field, "must be a text");
    }
    // The length is measured after conversion, so an umlaut counts as one byte and not as its two
    // in UTF-8.
    const std::string text = Cp1252(value.toString().toStdString());
    if (text.size() > maxLength) {
        RefuseField(field, "is longer than " + std::to_string(maxLength) + " characters");
    }
    return text;
}

Bytes NumberField(const QJsonValue& value, const std::string& field) {
    if (value.isString()) {
        return HexField(value, field);
    }
    const double number = value.toDouble(-1.0);
    // The range is tested before the cast, because converting a double outside the target's range
    // is undefined. Doubles hold every 32-bit whole number exactly, so the floor test finds just
    // the fractions.
    if (!value.isDouble() || number < 0 || number > 4294967295.0 || std::floor(number) != number) {
        RefuseField(field, "must be a whole number 0 to 4294967295 or a text of hex bytes");
    }
    const auto n = static_cast<std::uint32_t>(number);
    // Always four bytes: 258 is 00 00 01 02. Another width needs the hex form.
    return {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
            static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
}

YearMonth MonthField(const QJsonValue& value, const std::string& field) {
    const auto month = ParseYearMonth(value.toString().toStdString());
    if (!value.isString() || !month) {
        RefuseField(field, "must be a month written YYYY-MM");
    }
    return *month;
}

Amount AmountField(const QJsonValue& value, const std::string& field) {
    // A JSON number gives an empty text here and is refused. Amounts must be texts because leading
    // zeros set the width sent.
    const auto amount = ParseAmount(value.toString().toStdString());
    if (!value.isString() || !amount) {
        RefuseField(field, "must be a text of 1 to " + std::to_string(MaxAmountDigits) +
                               " digits with an optional leading \"-\"");
    }
    return *amount;
}
