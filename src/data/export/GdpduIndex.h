// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The index auditors' analysis software imports a CSV by: an index.xml in
// the form the GDPdU/GoBD standard fixes, naming its document type
// gdpdu-01-08-2002.dtd as that software expects (the type's file is the
// standard's, not ours, and is not shipped). One data set, one
// medium, one table: the month reports' CSV with its real separator ",",
// decimal symbol ".", UTF-8, CRLF, double quotes, its header row skipped,
// and one column entry per CSV column with its type and precision.

#include <QDate>

#include <cstddef>
#include <optional>
#include <string>

struct IndexedCsv {
    std::string medium;      // the medium's name: which card's data it holds
    std::string url;         // the CSV's name, relative to index.xml
    std::string name;        // the table's name
    std::string description; // what the table is, and what made it
    // The first and last day of the months the CSV holds; none without a month.
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::size_t headerBytes = 0; // the header row with its CRLF, skipped on import
    int amountDecimals = 2;      // the digits after the amounts' decimal dot
};

// index.xml (UTF-8) for csv.
std::string RenderGdpduIndex(const IndexedCsv& csv);
