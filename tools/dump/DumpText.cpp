#include "DumpText.h"

#include "DumpOptions.h"
#include "data/Memo.h"
#include "util/Windows1252.h"

namespace {
int Depth(const CardDump& dump, int index) {
    int depth = 0;
    for (int parent = dump.nodes[static_cast<std::size_t>(index)].parent; parent != NoNode;
         parent = dump.nodes[static_cast<std::size_t>(parent)].parent) {
        ++depth;
    }
    return depth;
}

void AppendPanel(std::string& out, const std::string& indent, const std::string& panel) {
    Memo memo;
    memo.SetText(panel);
    for (const std::string& line : memo.Lines()) {
        out += indent + (line.empty() ? "|" : "| " + Utf8FromCp1252(line)) + "\n";
    }
}
} // namespace

std::string RenderDumpText(const CardDump& dump) {
    std::string out;
    out += "Reader: " + Utf8FromCp1252(dump.reader) + "\n";
    out += "Language: " + LanguageName(dump.language) + "\n";
    out += "Tax payer label: " + Utf8FromCp1252(dump.taxIdLabel) + "\n";
    out += std::string("Certificate menu: ") + (dump.certificateMenu ? "shown" : "hidden") + "\n";
    if (const std::optional<CertificateDetails>& certificate = dump.certificate) {
        out += "Certificate subject: " + certificate->subject.toStdString() + "\n";
        out += "Certificate issuer: " + certificate->issuer.toStdString() + "\n";
        out += "Certificate valid: " + certificate->notBefore.toStdString() + " to " +
               certificate->notAfter.toStdString() + "\n";
        out += "Certificate key: " + certificate->keyAlgorithm.toStdString() + " " +
               std::to_string(certificate->keyBits) + " bits\n";
        out += "Certificate SHA-256: " + certificate->sha256.toStdString() + "\n";
    }
    for (const DumpNode& node : dump.nodes) {
        const std::string indent(static_cast<std::size_t>(2 * Depth(dump, node.index)), ' ');
        out += "\n" + indent + Utf8FromCp1252(node.text) + "\n";
        if (node.panel) {
            AppendPanel(out, indent + "  ", *node.panel);
        }
    }
    return out;
}
