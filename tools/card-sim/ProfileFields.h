// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readers of single profile fields. Each names the field in its ProfileError,
// as a path like "months[2].vat[0].rate".

#include "CardProfile.h"

#include <QJsonObject>
#include <QJsonValue>

[[noreturn]] void RefuseField(const std::string& field, const std::string& what);

// Refuses members the reader does not know, so a misspelt field is not
// silently left at its default.
void CheckMembers(const QJsonObject& object, const std::string& path,
                  std::initializer_list<const char*> known);

QJsonObject ObjectField(const QJsonValue& value, const std::string& field);
bool BoolField(const QJsonValue& value, const std::string& field);
Bytes HexField(const QJsonValue& value, const std::string& field);
// One byte written as two hex digits, "03".
std::uint8_t ByteField(const QJsonValue& value, const std::string& field);
// A JSON text in UTF-8, held as Windows-1252; at most maxLength bytes.
std::string TextField(const QJsonValue& value, const std::string& field, std::size_t maxLength);
// A whole number 0 to 4294967295 (four bytes) or hex bytes of any width.
Bytes NumberField(const QJsonValue& value, const std::string& field);
YearMonth MonthField(const QJsonValue& value, const std::string& field);
Amount AmountField(const QJsonValue& value, const std::string& field);
