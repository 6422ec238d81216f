// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpText.h"

#include "DumpOptions.h"
#include "card/ReaderName.h"
#include "data/tree/Memo.h"
#include "util/ControlEscapes.h"
#include "util/Windows1252.h"

namespace {
// Counts the steps up to NoNode: a top node gives 0, and a node whose parent is a child of a top
// node gives 2. The parents must lead to NoNode, or the walk would not end.
int Depth(const CardDump& dump, int index) {
    int depth = 0;
    for (int parent = dump.nodes[static_cast<std::size_t>(index)].parent; parent != NoNode;
         parent = dump.nodes[static_cast<std::size_t>(parent)].parent) {
        ++depth;
    }
    return depth;
}

// A certificate's text kept on its line, whatever it holds.
std::string CertificateText(const QString& text) {
    return EscapeControls(text.toStdString());
}

// An empty line gets a bare "|" so that no space trails it. With an indent of two spaces, the
// lines "A", "" and "B" come out as "  | A", "  |" and "  | B".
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
    out += "Reader: " + EscapeControls(ReaderNameUtf8(dump.reader)) + "\n";
    if (const std::optional<ReadFileIdentity>& file = dump.read.file) {
        out += "Read file: " + EscapeControls(file->name) + ", SHA-256 " + file->sha256 + "\n";
    }
    out += "Read at: " + ReadTimeText(dump.read.readAt) + "\n";
    out += "Program: " + dump.read.program + " " + dump.read.programVersion + "\n";
    out += "Language: " + LanguageName(dump.language) + "\n";
    out += "Tax payer label: " + Utf8FromCp1252(dump.taxIdLabel) + "\n";
    out += std::string("Certificate menu: ") + (dump.certificateMenu ? "shown" : "hidden") + "\n";
    if (const std::optional<CertificateDetails>& certificate = dump.certificate) {
        out += "Certificate subject: " + CertificateText(certificate->subject) + "\n";
        out += "Certificate issuer: " + CertificateText(certificate->issuer) + "\n";
        out += "Certificate valid: " + CertificateText(certificate->notBefore) + " to " +
               CertificateText(certificate->notAfter) + "\n";
        out += "Certificate key: " + CertificateText(certificate->keyAlgorithm) + " " +
               std::to_string(certificate->keyBits) + " bits\n";
        out += "Certificate SHA-256: " + CertificateText(certificate->sha256) + "\n";
    } else if (!dump.certificateMissing.empty()) {
        out += "Certificate: " + EscapeControls(dump.certificateMissing) + "\n";
    }
    for (const DumpNode& node : dump.nodes) {
        const std::string indent(static_cast<std::size_t>(2 * Depth(dump, node.index)), ' ');
        // The card's texts are just converted to UTF-8 here. Their control characters are expected
        // to be escaped already, through the text form PrepareSession sets for this output.
        out += "\n" + indent + Utf8FromCp1252(node.text) + "\n";
        // A node without a panel, such as a month not fetched, keeps its heading alone. At depth 2
        // the heading is indented by 4 spaces and its panel by 6.
        if (node.panel) {
            AppendPanel(out, indent + "  ", *node.panel);
        }
    }
    return out;
}
