// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's read files: saving the read shown, opening one in
// place of the card, and going back to the card. The second source of
// TMainForm.
#include "app/certificate/CertificateMenu.h"
#include "app/compare/ComparisonWindow.h"
#include "app/desktop/FileDialog.h"
#include "app/look/ElidedLabel.h"
#include "app/main-window/KeptReadTexts.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/SaveFetchProgress.h"
#include "app/main-window/ShownReadFile.h"
#include "app/overview/MonthOverviewWindow.h"
#include "data/compare/ComparedRead.h"
#include "data/compare/ComparisonTexts.h"
#include "data/keep/ReadFileFormat.h"
#include "data/keep/ReadFileTexts.h"
#include "data/keep/SavedRead.h"
#include "data/read/QuietReadWindow.h"
#include "data/store/FileWriting.h"
#include "util/Windows1252.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {
// The first local file among the urls dropped; empty when there is none.
QString DroppedFile(const QMimeData* data) {
    // An empty result stands for no usable drop, and both drag handlers test for it.
    if (data == nullptr) {
        return {};
    }
    // Web links are passed over and further files ignored: a drop of one link and two files gives
    // the first of the two.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}
} // namespace

// The one place that decides between file and card. Code that must reach the card even while a
// file is shown uses session_ directly.
CardSession& TMainForm::ShownSession() {
    return file_ != nullptr ? file_->read->Session() : session_;
}

// Null means the card is shown. The window keeps ownership, so the pointer is good only as long as
// the window holds that file.
const ReplayedRead* TMainForm::ShownFile() const {
    return file_ != nullptr ? file_->read.get() : nullptr;
}

void TMainForm::Tell(const QString& shown) {
    errorPrompt_(shown.toStdString());
}

// Puts the path on the first line and the reason below it. The reason comes as Windows-1252 text
// and is converted to UTF-8 before it becomes a QString.
void TMainForm::TellRefused(const QString& path, const ReadFileRefusal& refusal) {
    Tell(QDir::toNativeSeparators(path) + QLatin1Char('\n') +
         QString::fromStdString(Utf8FromCp1252(RefusalText(refusal, session_.CurrentLanguage()))));
}

void TMainForm::TellMissingAnswer() {
    if (file_ == nullptr || file_->missingTold) {
        return;
    }
    if (const std::optional<ReadFileRefusal> missing = file_->read->Missing()) {
        // Set before the message goes out, so a call that arrives while it is still open returns
        // at once and the file is reported only once.
        file_->missingTold = true;
        TellRefused(file_->read->Path(), *missing);
    }
}

// Returns true only when the file is now shown. A busy card gives false without a message, a
// refused file gives false after one. The new file is built and replayed aside, and file_ changes
// only in Show, so a refusal leaves the present view as it was.
bool TMainForm::OpenReadFile(const QString& path) {
    if (CardBusy()) {
        return false;
    }
    const Language language = session_.CurrentLanguage();
    // Returns false itself, so each refusal below can tell the user and leave in one statement.
    const auto refuse = [this, &path](const ReadFileRefusal& refusal) {
        TellRefused(path, refusal);
        return false;
    };
    OpenedReadFile opened = ReadFileAt(path);
    if (!opened.read) {
        return refuse(opened.refusal.value_or(ReadFileRefusal{}));
    }
    auto file = std::make_unique<ShownReadFile>();
    file->read = std::make_unique<ReplayedRead>(std::move(*opened.read),
                                                QFileInfo(path).absoluteFilePath(), opened.digest);
    // The replay has a session of its own, which is given the interface language before Replay
    // runs.
    file->read->Session().SetLanguage(language);
    // With a card monitor present, the file gets one on the same surface, with logging on or off
    // as the card's has it.
    if (CardMonitor* monitor = session_.Card().Monitor()) {
        file->monitor = std::make_unique<CardMonitor>(monitor->Surface(), file->read->Access());
        file->monitor->Log().SetLogging(monitor->Log().Logging());
    }
    // Replayed unseen: nothing of a file refused reaches the screen.
    QuietReadWindow unseen;
    if (const std::optional<ReadFileRefusal> refusal = file->read->Replay(unseen)) {
        return refuse(*refusal);
    }
    Show(std::move(file));
    return true;
}

// The old file is set aside in retiredFile_ and not destroyed at once, because the certificate
// menu and the month overview still follow its session until FollowShown moves them on. It is
// freed when the next switch replaces it.
void TMainForm::Show(std::unique_ptr<ShownReadFile> file) {
    retiredFile_ = std::move(file_);
    file_ = std::move(file);
    // The mark WatchBesideFile may have set concerned the file shown before.
    keepFileOverCard_ = false;
    // The notices of the card do not belong over a file.
    HideCardNotices();
    // Comes before the refresh, so the menu and the overview already follow the new session when
    // the view is redrawn.
    FollowShown();
    RefreshCardView();
    // A hidden overview is not brought up by opening a file.
    if (monthOverview_ != nullptr && monthOverview_->isVisible()) {
        monthOverview_->Open();
    }
}

// The way back from Show: once file_ is empty, ShownSession gives the card's session again. The
// file is retired, not destroyed, for the same reason as there.
void TMainForm::ShowCardView() {
    if (file_ == nullptr) {
        return;
    }
    retiredFile_ = std::move(file_);
    FollowShown();
    RefreshCardView();
}

// Must be called after each change of file_, as it passes on whatever ShownSession returns at that
// moment. Either window may not have been created yet.
void TMainForm::FollowShown() {
    CardSession& shown = ShownSession();
    if (certificateMenu_ != nullptr) {
        certificateMenu_->Follow(shown);
    }
    if (monthOverview_ != nullptr) {
        // Stays at its defaults when the card is shown, and is filled with path, digest and time
        // of reading for a file.
        MonthOverviewWindow::ReadFileSource source;
        if (file_ != nullptr) {
            source = {QDir::toNativeSeparators(file_->read->Path()),
                      QString::fromLatin1(file_->read->Digest()), file_->read->Read().readAt};
        }
        monthOverview_->Follow(shown, source);
    }
}

// Makes the title and the two overlapping labels agree with file_: one label is hidden whenever
// the other is shown.
void TMainForm::RenderReadSource() {
    ElidedLabel& label = *controls_.savedReadLabel;
    if (file_ == nullptr) {
        setWindowTitle(QStringLiteral("Vennik"));
        label.hide();
        label.SetFullText(QString());
        controls_.taxIdLabel->show();
        return;
    }
    // For a file at /tmp/may.dat the title reads "Vennik — may.dat".
    setWindowTitle(QStringLiteral("Vennik — ") + QFileInfo(file_->read->Path()).fileName());
    label.SetFullText(SavedReadCaption(file_->read->Read(), session_.CurrentLanguage()));
    controls_.taxIdLabel->hide();
    label.show();
}

// Starts the card's own session while a file may be on show. Only a result of 0 sets
// keepFileOverCard_; another value clears it, and so does an exception, which leaves found at -1.
void TMainForm::WatchBesideFile() {
    std::int32_t found = -1;
    try {
        found = session_.Start();
    } catch (...) {
        // No card to tell of: the file stays, and the watch is what it is.
    }
    keepFileOverCard_ = found == 0;
}

// Gives the read that a save or a comparison works on. An empty result means the user has already
// been told why, so callers can simply return. For a card this may first fetch months, which takes
// time and can be cancelled.
std::optional<SavedRead> TMainForm::ReadToSave() {
    const KeptReadTexts texts = KeptReadTextsIn(session_.CurrentLanguage());
    // A file's read is the read it kept, with its own time of reading.
    if (file_ != nullptr) {
        return file_->read->Read();
    }
    // A card read only in part is not saved, nor one that is busy with another task.
    if (!cardReadWhole_ || CardBusy()) {
        Tell(texts.nothingRead);
        return std::nullopt;
    }
    const CardAccess& card = session_.Card();
    MonthFetch fetch;
    {
        SaveFetchProgress progress(session_, this);
        // Raised only while the fetch runs. The catch block lowers it too before passing the
        // exception on, or the window would go on believing that a save is fetching.
        savingFetch_ = true;
        try {
            // The filter is true for a month whose report the record does not hold yet.
            fetch = FetchBookedMonths(session_, progress, [&card](const std::string& label) {
                return !RecordHoldsMonthReport(card.Record(), label);
            });
        } catch (...) {
            savingFetch_ = false;
            throw;
        }
        savingFetch_ = false;
        // Asked before the completeness check, so that a pulled card gets its own message and is
        // not reported as cancelled.
        if (progress.CardGone()) {
            Tell(texts.cardGone);
            return std::nullopt;
        }
    }
    if (!fetch.complete) {
        // The most specific cause wins: a service failure with its text, then a missing answer,
        // and cancelling as what remains.
        Tell(!fetch.serviceFailure.empty()
                 ? texts.serviceGone.arg(QString::fromStdString(fetch.serviceFailure))
             : fetch.unanswered ? texts.noAnswer
                                : texts.cancelled);
        return std::nullopt;
    }
    // The record is read only now, after the fetch has ended as complete.
    return KeptRead(card.Record(), session_.CurrentLanguage(), "vennik");
}

QFileDialog& TMainForm::ReadSaveDialog() {
    if (readSaveDialog_.isNull()) {
        readSaveDialog_ = NewFileDialog(this, QFileDialog::AcceptSave, QStringLiteral("vennik"));
    }
    return *readSaveDialog_;
}

// One dialog serves both opening and comparing, so each of them sets title and filter anew before
// showing it.
QFileDialog& TMainForm::ReadOpenDialog() {
    if (readOpenDialog_.isNull()) {
        readOpenDialog_ = NewFileDialog(this, QFileDialog::AcceptOpen, QStringLiteral("vennik"));
    }
    return *readOpenDialog_;
}

void TMainForm::SaveReadClick() {
    const std::optional<SavedRead> read = ReadToSave();
    if (!read) {
        return;
    }
    const KeptReadTexts texts = KeptReadTextsIn(session_.CurrentLanguage());
    QFileDialog& dialog = ReadSaveDialog();
    dialog.setWindowTitle(texts.saveTitle);
    dialog.setNameFilters({texts.filter});
    // Empty until a folder has been chosen once. Saving, opening, comparing and saving all cards
    // share this folder.
    if (!readFileFolder_.isEmpty()) {
        dialog.setDirectory(readFileFolder_);
    }
    // Follows setDirectory, so the suggested name applies to the folder just set.
    dialog.selectFile(SuggestedReadFileName(View().Data().SerialNumber, *read));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    // The read was taken before the dialog: a card pulled meanwhile does
    // not change what is written.
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before writing, so the next dialog starts here even if the write fails.
    readFileFolder_ = QFileInfo(path).absolutePath();
    try {
        WriteWholeFile(path, ReadFileBytes(*read).toStdString());
    } catch (const FileWriteError& error) {
        Tell(texts.writeFailed.arg(QDir::toNativeSeparators(path)) + QLatin1Char('\n') +
             error.Reason());
    }
}

void TMainForm::OpenReadFileClick() {
    if (CardBusy()) {
        return;
    }
    const KeptReadTexts texts = KeptReadTextsIn(session_.CurrentLanguage());
    QFileDialog& dialog = ReadOpenDialog();
    dialog.setWindowTitle(texts.openTitle);
    dialog.setNameFilters({texts.filter});
    if (!readFileFolder_.isEmpty()) {
        dialog.setDirectory(readFileFolder_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    readFileFolder_ = QFileInfo(path).absolutePath();
    // The result is not needed: a refusal has already been told. OpenReadFile checks for a busy
    // card again, since that can change while the dialog is open.
    OpenReadFile(path);
}

// Created on first use with the main window as parent, then reused for later comparisons.
ComparisonWindow* TMainForm::Comparison() {
    if (comparison_ == nullptr) {
        comparison_ = new ComparisonWindow(this);
    }
    return comparison_;
}

void TMainForm::CompareWithClick() {
    if (CardBusy()) {
        return;
    }
    // The read shown is taken first, as a save takes it: a card's months
    // are fetched before the dialog, and a card pulled meanwhile changes
    // nothing of it.
    const std::optional<SavedRead> shown = ReadToSave();
    if (!shown) {
        return;
    }
    // Path and digest are copied before the dialog runs, because file_ may change while it is open
    // and they must belong to the read taken above. For a card both are empty.
    const QString shownFile = file_ != nullptr ? file_->read->Path() : QString();
    const QByteArray shownDigest = file_ != nullptr ? file_->read->Digest() : QByteArray();
    const Language language = session_.CurrentLanguage();
    const ComparisonTexts texts = ComparisonTextsIn(language);
    QFileDialog& dialog = ReadOpenDialog();
    dialog.setWindowTitle(texts.chooseTitle);
    dialog.setNameFilters({KeptReadTextsIn(language).filter});
    if (!readFileFolder_.isEmpty()) {
        dialog.setDirectory(readFileFolder_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    readFileFolder_ = QFileInfo(path).absolutePath();
    ReadToCompare chosen = ComparedReadAt(path);
    if (!chosen.read) {
        TellRefused(path, chosen.refusal.value_or(ReadFileRefusal{}));
        return;
    }
    ReadToCompare current = ComparedReadOf(*shown, shownFile, shownDigest);
    if (!current.read) {
        TellRefused(shownFile, current.refusal.value_or(ReadFileRefusal{}));
        return;
    }
    // The file chosen is the older read unless it was read after the one shown.
    if (chosen.read->readAt > current.read->readAt) {
        // Show takes the older read first: with a shown read from March and a chosen one from May,
        // the shown one leads.
        Comparison()->Show(std::move(*current.read), std::move(*chosen.read), language);
    } else {
        // Equal times end up here too, so the chosen file then counts as the older.
        Comparison()->Show(std::move(*chosen.read), std::move(*current.read), language);
    }
}

// Leaving the event unaccepted makes Qt refuse the drag, so a drop is offered only when it carries
// a local file.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    Guarded([this, &path] { OpenReadFile(path); });
}
