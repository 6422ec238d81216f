// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/ReplayedRead.h"

#include "util/AssertionFailure.h"
#include "util/ConversionError.h"
#include "util/HexText.h"

#include <memory>
#include <utility>

namespace {
// The caller's window, noting whether the read showed the communication
// error: the file's answer refused the card's status, so it holds no card.
class NoticingWindow : public CardReadWindow {
public:
    explicit NoticingWindow(CardReadWindow& window) : window_(window) {}

    void ShowProgress() override { window_.ShowProgress(); }
    void SetProgress(int position) override { window_.SetProgress(position); }
    void HideProgress() override { window_.HideProgress(); }
    void ProcessPendingEvents() override { window_.ProcessPendingEvents(); }
    void ShowCommunicationError() override {
        communicationError_ = true;
        window_.ShowCommunicationError();
    }
    void HideCardNotices() override { window_.HideCardNotices(); }
    void RefreshCardView() override { window_.RefreshCardView(); }
    bool ReadAbandoned() const override { return window_.ReadAbandoned(); }

    bool CommunicationError() const { return communicationError_; }

private:
    CardReadWindow& window_;
    bool communicationError_ = false;
};
} // namespace

ReplayedRead::ReplayedRead(SavedRead read, QString path, QByteArray digest)
    : read_(std::move(read)), path_(std::move(path)), digest_(std::move(digest)),
      connector_(new ReplayConnector(read_)), access_(std::unique_ptr<CardConnector>(connector_)),
      session_(access_, ClockOf(read_)) {
    session_.SetLanguage(read_.language);
}

std::optional<ReadFileRefusal> ReplayedRead::Replay(CardReadWindow& window) {
    bool complete = false;
    const QMetaObject::Connection finished = QObject::connect(
        &session_, &CardSession::ReadFinished, [&complete](bool whole) { complete = whole; });
    NoticingWindow noticing(window);
    bool undecodable = false;
    try {
        if (session_.Start() == 0) {
            session_.CardReady(noticing);
        }
    } catch (const ConversionError&) {
        undecodable = true;
    } catch (const AssertionFailure&) {
        undecodable = true;
    }
    QObject::disconnect(finished);
    if (undecodable || noticing.CommunicationError()) {
        // An answer that does not decode ends the read as it would a card's,
        // with what came before it still in the view: of a file, none of it
        // is shown.
        session_.View().ClearCardData();
        window.RefreshCardView();
    }
    if (const std::optional<ReadFileRefusal> missing = Missing()) {
        return missing;
    }
    if (!complete || noticing.CommunicationError()) {
        // Every command had its answer, but not the answers of a QOR card
        // that reads whole: a file edited by hand.
        return ReadFileRefusal{ReadFileCheck::Incomplete, {}};
    }
    return std::nullopt;
}

std::optional<ReadFileRefusal> ReplayedRead::Missing() const {
    const std::optional<Bytes>& missing = connector_->MissingCommand();
    if (!missing) {
        return std::nullopt;
    }
    return ReadFileRefusal{ReadFileCheck::Replay,
                           BytesToHexText(std::string(missing->begin(), missing->end()))};
}
