// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// app/compare: the window of two reads compared.
//
// "Datei → Vergleichen mit…" shows its comparison here: the two reads named
// with their files, digests, times of reading and readers, the summary, and
// a table of the findings, one a row, severe ones first, each row's
// severity on a colour of its own that stays readable under a dark desktop
// palette. "Als PDF speichern…" writes the comparison as a record through
// the record module, as the month overview writes its audit record.

#include "data/compare/ReadComparison.h"
#include "data/record/AuditRecord.h"
#include "util/Language.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class QFileDialog;
class QLabel;
class QPushButton;
class QTableWidget;

class ComparisonWindow : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonWindow(QWidget* parent);

    // Shows older compared with newer, in language, over the main window.
    void Show(ComparedRead older, ComparedRead newer, Language language);

    const std::vector<Finding>& Findings() const { return findings_; }
    // The comparison as the record the PDF holds.
    AuditRecord Record() const;
    // The record as a PDF file at path, written whole; throws FileWriteError,
    // and std::runtime_error when the record module cannot be loaded.
    void SavePdfTo(const QString& path) const;

    QLabel* OlderLabel() const { return olderLabel_; }
    QLabel* NewerLabel() const { return newerLabel_; }
    QLabel* Summary() const { return summary_; }
    QTableWidget* Table() const { return table_; }
    QPushButton* SavePdfButton() const { return savePdf_; }
    QPushButton* CloseButton() const { return close_; }
    // Built on first use, and kept so it opens in the folder last used.
    QFileDialog& PdfDialog();

private:
    void SavePdf();

    QLabel* olderLabel_;
    QLabel* newerLabel_;
    QLabel* summary_;
    QTableWidget* table_;
    QPushButton* savePdf_;
    QPushButton* close_;
    QPointer<QFileDialog> pdfDialog_;
    ComparedRead older_;
    ComparedRead newer_;
    std::vector<Finding> findings_;
    Language language_ = Language::German;
};

// The background of a finding's severity cell; its text is the fixed text
// colour, black, so the pair reads the same under any palette.
QColor SeverityBackground(const Finding& finding);
