// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-art: renders the program's drawing (src/app/look/ArtPainter.cpp) at the
// sizes the windows show it and writes the pixels as C++ source, so the
// viewer's start-up paints its pictures without decoding or scaling any.
//
//   vennik-art OUTPUT.cpp

#include "app/look/ArtPainter.h"

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {
void WritePixels(QTextStream& out, const char* name, const QImage& image) {
    out << "static const std::uint32_t " << name << "Data[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << ((x % 8 == 0) ? "\n    " : " ") << "0x" << Qt::hex << qSetFieldWidth(8)
                << qSetPadChar(QLatin1Char('0')) << row[x] << qSetFieldWidth(0) << Qt::dec << ",";
        }
    }
    out << "\n};\nconst ArtPixels " << name << "{" << image.width() << ", " << image.height()
        << ", " << name << "Data};\n\n";
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vennik-art OUTPUT.cpp\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "vennik-art: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Written by vennik-art from src/app/look/ArtPainter.cpp at build time.\n"
           "#include \"app/look/ProgramArtPixels.h\"\n\n";
    WritePixels(out, "PackedCardPicture", ShownCardPicture(PaintCardPicture()));
    WritePixels(out, "PackedProgramIcon", PaintProgramIcon().convertToFormat(ShownFormat));
    out.flush();
    return file.error() == QFileDevice::NoError ? 0 : 1;
}
