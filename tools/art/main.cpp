// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-art: renders the program's drawing (src/app/look/ArtPainter.cpp) at the
// sizes the windows show it, the main window's gradient and its panel's
// rounded outline, and writes them as C++ source, so the viewer's start-up
// paints its pictures without decoding or scaling any and draws neither the
// gradient nor the outline.
//
//   vennik-art OUTPUT.cpp

#include "app/look/ArtPainter.h"
#include "app/look/GradientFill.h"
#include "app/look/RoundRectRegion.h"

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void WritePixelList(QTextStream& out, const QRgb* pixels, int count) {
    for (int x = 0; x < count; ++x) {
        out << ((x % 8 == 0) ? "\n    " : " ") << "0x" << Qt::hex << qSetFieldWidth(8)
            << qSetPadChar(QLatin1Char('0')) << pixels[x] << qSetFieldWidth(0) << Qt::dec << ",";
    }
}

void WritePixels(QTextStream& out, const char* name, const QImage& image) {
    out << "static const std::uint32_t " << name << "Data[] = {";
    for (int y = 0; y < image.height(); ++y) {
        WritePixelList(out, reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width());
    }
    out << "\n};\nconst ArtPixels " << name << "{" << image.width() << ", " << image.height()
        << ", " << name << "Data};\n\n";
}

// Each distinct row once, and for every row the index of its own.
void WriteRows(QTextStream& out, const char* name, const QImage& image) {
    std::vector<const QRgb*> distinct;
    std::vector<int> rowOf;
    const auto same = [&image](const QRgb* a, const QRgb* b) {
        return std::equal(a, a + image.width(), b);
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto found = std::find_if(distinct.begin(), distinct.end(),
                                        [&](const QRgb* known) { return same(known, row); });
        rowOf.push_back(static_cast<int>(found - distinct.begin()));
        if (found == distinct.end()) {
            distinct.push_back(row);
        }
    }
    out << "static const std::uint16_t " << name << "RowOf[] = {";
    for (std::size_t y = 0; y < rowOf.size(); ++y) {
        out << ((y % 16 == 0) ? "\n    " : " ") << rowOf[y] << ",";
    }
    out << "\n};\nstatic const std::uint32_t " << name << "Rows[] = {";
    for (const QRgb* row : distinct) {
        WritePixelList(out, row, image.width());
    }
    out << "\n};\nconst PackedRows " << name << "{" << image.width() << ", " << image.height()
        << ", " << name << "RowOf, " << name << "Rows};\n\n";
}

void WriteRects(QTextStream& out, const char* name, const QRegion& region) {
    out << "static const QRect " << name << "Rects[] = {";
    for (const QRect& r : region) {
        out << "\n    QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height()
            << "),";
    }
    out << "\n};\nconst PackedRects " << name << "{" << region.rectCount() << ", " << name
        << "Rects};\n";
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
           "// The gradient from GradientFill.cpp, the outline from RoundRectRegion.cpp.\n"
           "#include \"app/look/ProgramArtPixels.h\"\n\n";
    WritePixels(out, "PackedCardPicture", ShownCardPicture(PaintCardPicture()));
    WritePixels(out, "PackedProgramIcon", PaintProgramIcon().convertToFormat(ShownFormat));
    WriteRows(out, "PackedClientGradient", PaintClientGradient().convertToFormat(ShownFormat));
    WriteRects(out, "PackedPanelOutline", DrawPanelOutline(PanelBox));
    out.flush();
    return file.error() == QFileDevice::NoError ? 0 : 1;
}
