// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpJson.h"

#include "DumpOptions.h"
#include "card/ReaderName.h"
#include "data/export/JsonText.h"
#include "data/export/MonthReportsJson.h"

namespace {
// toStdString gives UTF-8, which is why the result goes to JsonUtf8String and not to JsonString.
std::string Utf8(const QString& text) {
    return JsonUtf8String(text.toStdString());
}

// Each value in the table is finished JSON: the texts are quoted and escaped by Utf8, while
// keyBits stays a bare number. A new member must follow the same rule, as the loop adds nothing
// around the value.
std::string CertificateJson(const CertificateDetails& details) {
    const std::pair<const char*, std::string> members[] = {
        {"subject", Utf8(details.subject)},
        {"issuer", Utf8(details.issuer)},
        {"serial", Utf8(details.serial)},
        {"notBefore", Utf8(details.notBefore)},
        {"notAfter", Utf8(details.notAfter)},
        {"keyAlgorithm", Utf8(details.keyAlgorithm)},
        {"keyBits", std::to_string(details.keyBits)},
        {"sha256", Utf8(details.sha256)},
    };
    // Piece by piece: g++ 12 at -O3 warns falsely on a literal joined to a
    // temporary string.
    std::string out = "{";
    for (const auto& [name, value] : members) {
        // A size of 1 means that only the opening brace is written, so the first member gets no
        // comma before it.
        out += out.size() == 1 ? "\n    \"" : ",\n    \"";
        out += name;
        out += "\": ";
        out += value;
    }
    out += "\n  }";
    return out;
}
} // namespace

// Builds the object by appending in the order the keys are to appear. Up to the certificate each
// member ends with its own comma, which is valid only because nodes is written unconditionally
// after them.
std::string RenderDumpJson(const CardDump& dump, const std::string& members) {
    std::string out = "{\n";
    out += "  \"read\": " + ReadIdentityJson(dump.read) + ",\n";
    out += "  \"reader\": " + JsonUtf8String(ReaderNameUtf8(dump.reader)) + ",\n";
    out += members;
    out += "  \"language\": " + JsonString(LanguageName(dump.language)) + ",\n";
    out += "  \"fields\": {";
    for (std::size_t i = 0; i < dump.fields.size(); ++i) {
        out += std::string(i == 0 ? "\n" : ",\n") + "    " + JsonString(dump.fields[i].name) +
               ": " + JsonString(dump.fields[i].value);
    }
    out += "\n  },\n";
    out += "  \"monthsSummary\": " + JsonString(dump.monthsSummary) + ",\n";
    out += "  \"taxIdLabel\": " + JsonString(dump.taxIdLabel) + ",\n";
    out +=
        std::string("  \"certificateMenu\": ") + (dump.certificateMenu ? "true" : "false") + ",\n";
    // At most one of the two keys appears; with neither details nor a reason both are left out.
    if (dump.certificate) {
        out += "  \"certificate\": " + CertificateJson(*dump.certificate) + ",\n";
    } else if (!dump.certificateMissing.empty()) {
        out += "  \"certificateMissing\": " + JsonUtf8String(dump.certificateMissing) + ",\n";
    }
    out += "  \"nodes\": [";
    for (std::size_t i = 0; i < dump.nodes.size(); ++i) {
        const DumpNode& node = dump.nodes[i];
        // The first node is led by a line break alone, the later ones by a comma too. A node whose
        // parent is NoNode gets null, so that a script does not take the marker for an index.
        out += std::string(i == 0 ? "\n" : ",\n") +
               "    {\"index\": " + std::to_string(node.index) +
               ", \"parent\": " + (node.parent == NoNode ? "null" : std::to_string(node.parent)) +
               ", \"text\": " + JsonString(node.text);
        if (node.panel) {
            out += ", \"panel\": " + JsonString(*node.panel);
        }
        out += "}";
    }
    out += dump.nodes.empty() ? "]" : "\n  ]";
    // The reports bring their comma in front, since nodes ends without one and may be the last
    // member.
    if (dump.reports) {
        out += ",\n  \"reports\": " + MonthReportsJson(*dump.reports, dump.card);
    }
    return out + "\n}\n";
}
