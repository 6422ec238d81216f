// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Alle Karten speichern…": every QOR card in every
// reader to a folder, a read file each. The third source of TMainForm.
#include "app/desktop/ScreenPlacement.h"
#include "app/look/ShownText.h"
#include "app/main-window/KeptReadTexts.h"
#include "app/main-window/MainForm.h"
#include "app/main-window/SaveAllCardsWindow.h"
#include "card/CardMonitor.h"
#include "card/ReaderName.h"
#include "data/keep/CardsKept.h"
#include "data/keep/ReadFileFormat.h"
#include "data/store/FileWriting.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

namespace {
// Saves the QOR cards in the connected readers to one folder and reports on each reader in its own
// line of a progress window. SaveAllCardsClick asks for the folder, saves the card on show through
// the session already open, and hands the remaining readers to KeepCardsIn, whose results come
// back by index. SaveInto writes one file and KeptLine words a result that has none; both return
// the text for a line. The flag savingAllCards_ keeps a second run from starting during the first.
QString KeptLine(const KeptCard& card, const SaveAllCardsTexts& texts) {
    switch (card.result) {
    case KeptCardResult::Kept:
        // A kept card gets its line from SaveInto, which knows the path.
        return {};
    case KeptCardResult::NoCard:
        return texts.noCard;
    case KeptCardResult::NoQorCard:
        return texts.noQorCard;
    case KeptCardResult::InUse:
        return texts.inUse;
    case KeptCardResult::Failed:
        // A failed read is worded by its cause in the second switch.
        break;
    }
    switch (card.failure) {
    case KeptCardFailure::StatusUnreadable:
        return texts.statusUnreadable;
    case KeptCardFailure::Conversion:
        return texts.notRead.arg(ShownText(card.conversion));
    // A failure that names no cause is worded like a missing answer.
    case KeptCardFailure::None:
    case KeptCardFailure::NoAnswer:
        break;
    }
    return texts.noAnswer;
}

// A read file into folder, never over one there: the line that says so.
QString SaveInto(const QString& folder, const std::string& serial, const SavedRead& read,
                 const SaveAllCardsTexts& texts) {
    const QString path = QDir(folder).filePath(SuggestedReadFileName(serial, read));
    const QString shown = QDir::toNativeSeparators(path);
    // exists() follows links and is false for a link whose target is gone, so the second test is
    // needed to count such a link as taken.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        return texts.exists.arg(shown);
    }
    try {
        WriteWholeFile(path, ReadFileBytes(read).toStdString());
    } catch (const FileWriteError& error) {
        // A failed write becomes a line of text and not an exception, so the run goes on with the
        // next card.
        return texts.notWritten.arg(shown, error.Reason());
    }
    return texts.saved.arg(shown);
}
} // namespace

void TMainForm::SaveAllCardsClick() {
    // The flag matters as well as the disabled menu entry below: the dialogs and the fetch can let
    // other events in while this method is still running.
    if (savingAllCards_ || CardBusy()) {
        return;
    }
    const Language language = session_.CurrentLanguage();
    const SaveAllCardsTexts texts = SaveAllCardsTextsIn(language);
    if (allCardsDialog_.isNull()) {
        allCardsDialog_ = new QFileDialog(this);
        allCardsDialog_->setFileMode(QFileDialog::Directory);
        allCardsDialog_->setOption(QFileDialog::ShowDirsOnly);
        allCardsDialog_->setOption(QFileDialog::DontUseNativeDialog);
        FitDialogOnShow(allCardsDialog_);
    }
    QFileDialog& dialog = *allCardsDialog_;
    dialog.setWindowTitle(texts.title);
    if (!readFileFolder_.isEmpty()) {
        dialog.setDirectory(readFileFolder_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString folder = dialog.selectedFiles().constFirst();
    // The selection is itself a folder, so it is remembered as it is, unlike the file dialogs,
    // which keep the folder around the file.
    readFileFolder_ = folder;
    savingAllCards_ = true;
    controls_.alleKartenSpeichern1->setEnabled(false);
    // Its destructor lowers the flag and enables the menu entry on each way out from here on, an
    // exception included.
    const struct Done {
        TMainForm* window;
        ~Done() {
            window->savingAllCards_ = false;
            window->controls_.alleKartenSpeichern1->setEnabled(true);
        }
    } done{this};

    CardConnector& connector = session_.Card().Connector();
    const std::vector<std::string> readers = connector.CurrentReaders();
    // Stays empty when a file is shown or the card was not read whole. No named reader then
    // matches it, and all of them go to KeepCardsIn.
    const std::string shownReader =
        file_ == nullptr && cardReadWhole_ ? connector.SelectedReader() : std::string();
    if (saveAllCards_ == nullptr) {
        saveAllCards_ = new SaveAllCardsWindow(this);
    }
    // The lines follow the order of readers, so a reader's index is also its line number.
    saveAllCards_->Begin(readers, texts.reading, texts);
    saveAllCards_->show();

    std::vector<std::string> others;
    std::vector<std::size_t> otherLines;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        if (readers[i] == shownReader) {
            // Another handle on this card would come between the shown
            // session's commands, and a reset would look like its removal.
            const std::optional<SavedRead> read = ReadToSave();
            // ReadToSave has already told the reason for an empty result, so the line says only
            // that nothing was saved.
            saveAllCards_->SetLine(i,
                                   read ? SaveInto(folder, View().Data().SerialNumber, *read, texts)
                                        : texts.notSaved);
        } else {
            others.push_back(readers[i]);
            otherLines.push_back(i);
        }
    }
    // Each batch line reaches the monitor on this thread, behind its reader.
    const KeptCardLines lines = [this](const std::string& reader, const std::string& text,
                                       LineColour colour) {
        const std::string line = ReaderNameCp1252(reader) + ": " + text;
        // The call is queued and runs later, so line and colour are captured by value. With the
        // window as context object, Qt drops calls still waiting when the window is destroyed.
        QMetaObject::invokeMethod(
            this,
            [this, line, colour] {
                // Looked up when the line is delivered, not when it is queued, as there may be no
                // monitor by then.
                if (CardMonitor* monitor = session_.Card().Monitor()) {
                    if (colour) {
                        monitor->Log().AddColoredLine(line, *colour);
                    } else {
                        monitor->Log().AddLine(line);
                    }
                }
            },
            Qt::QueuedConnection);
    };
    // The callback uses locals of this method by reference, so it may run only while KeepCardsIn
    // has not returned. It reads card.read only for a kept card; for the other results KeptLine
    // supplies the text.
    KeepCardsIn(others, language, "vennik", lines, [&](std::size_t k, const KeptCard& card) {
        saveAllCards_->SetLine(otherLines[k],
                               card.result == KeptCardResult::Kept
                                   ? SaveInto(folder, card.serialNumber, *card.read, texts)
                                   : KeptLine(card, texts));
    });
}
