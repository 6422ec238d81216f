#include "DumpJson.h"

#include "DumpOptions.h"
#include "MonthReportsJson.h"
#include "util/Windows1252.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : Utf8FromCp1252(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string RenderDumpJson(const CardDump& dump) {
    std::string out = "{\n";
    out += "  \"reader\": " + JsonString(dump.reader) + ",\n";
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
    out += "  \"nodes\": [";
    for (std::size_t i = 0; i < dump.nodes.size(); ++i) {
        const DumpNode& node = dump.nodes[i];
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
    if (dump.reports) {
        out += ",\n  \"reports\": " + MonthReportsJson(*dump.reports);
    }
    return out + "\n}\n";
}
