// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card-access module: the one connector, the card channel, the reader
// scan, ResponseBuffer, CardBusy and NotifyWindow. One instance lives for the
// whole run, created on the UI thread before any window and installed for
// the C-style entries of CardFunc.h. The reader scan is defined in
// CardAccessScan.cpp.

#include "card/AnswerFault.h"
#include "card/CardConnector.h"
#include "card/ExchangeRecord.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CardMonitor;

class CardAccess {
public:
    static constexpr const char* SelectQorCommand = "00 A4 04 00 08 D2 76 00 01 48 51 4F 52";
    // Ends the monitor's command line of a command the channel sent itself:
    // a GET RESPONSE, or a command sent again with the length the card named.
    static constexpr const char* OwnCommandMark = " (auto)";

    explicit CardAccess(std::unique_ptr<CardConnector> connector);
    ~CardAccess();
    CardAccess(const CardAccess&) = delete;
    CardAccess& operator=(const CardAccess&) = delete;

    CardConnector& Connector() { return *connector_; }
    const CardConnector& Connector() const { return *connector_; }

    // The monitor that logs and receives the card events; nullptr detaches it
    // (and the connector's events from it), after which lines are dropped.
    void SetMonitor(CardMonitor* monitor);
    CardMonitor* Monitor() const { return monitor_; }

    bool CardBusy() const { return cardBusy_; }
    void SetCardBusy(bool busy) { cardBusy_ = busy; }
    const std::string& ResponseBuffer() const { return responseBuffer_; }
    // The status word of the latest answer as APDU text ("6A 88"), empty when
    // the latest command got no answer of two bytes or more. The channel
    // hands out only success or failure; this says why a command failed.
    const std::string& LastStatusWord() const { return lastStatusWord_; }
    // The latest answer when the channel refused it unread (too long, or no
    // status word); none otherwise.
    const std::optional<AnswerFault>& LastAnswerFault() const { return lastAnswerFault_; }
    // How many commands got no answer at all (card pulled, reader gone, a
    // transmission error) since the module started; a GET RESPONSE or a
    // command sent again that got none counts too. A read that saw this
    // grow did not get the card's data whole, whatever its commands returned.
    std::uint64_t UnansweredCommands() const { return unansweredCommands_; }
    // Replaces ResponseBuffer; the pointer is valid until the next replacement.
    const char* ReplaceResponseBuffer(const std::string& text);

    // Held weakly: a receiver that is gone is no receiver.
    QObject* NotifyWindow() const { return notifyWindow_.data(); }
    void SetNotifyWindow(QObject* window) { notifyWindow_ = window; }

    // The card channel. TransmitLogged returns the whole answer as APDU
    // text: a card's 61 xx and 6C xx are answered inside it (GET RESPONSE,
    // the command again with Le = xx), each exchange logged, so the answer
    // is whole as from a T=1 card. It is empty when the connector returned
    // nothing, or an answer the channel refuses (LastAnswerFault), for the
    // command or for one of these. TransmitChecked and the entries above it succeed exactly on
    // 90 00 and strip the status word.
    std::string TransmitLogged(const std::string& command, std::uint32_t resultColour);
    bool TransmitChecked(const std::string& command, std::string& response);
    std::int32_t CardCommand(const char* command, const char** response);
    bool ExchangeApdu(const std::string& command, std::string& response);

    // The reader scan. It tries the preferred reader first, when the system
    // lists it.
    void SetPreferredReader(std::string reader) { preferredReader_ = std::move(reader); }
    bool SelectApplication();
    std::int32_t ResetReaders();
    std::int32_t StartCard();
    // The scan of this one reader, made the preferred one: a card elsewhere
    // is not read instead. -1 also when the system no longer lists it.
    std::int32_t StartCardIn(const std::string& reader);
    // The first reader whose card the last scan found held by another
    // program; empty when there was none.
    const std::string& CardInUseReader() const { return cardInUseReader_; }
    // The monitor's and the dialog's words for such a card (Windows-1252).
    // Whether the last scan found a card (held by another program or not) in
    // any reader it tried.
    bool ScanFoundCard() const { return scanFoundCard_; }
    static constexpr const char* CardInUseText = "Karte wird von einem anderen Programm benutzt";

    // What a reader holds as the watch sees it now. A QOR card is one a
    // scan found there (its SELECT of the application succeeded) since the
    // card went in; telling it from another takes a command, which this
    // never sends.
    enum class Holding { NoCard, Card, QorCard, Held };
    struct ReaderHolding {
        std::string reader;
        Holding holding = Holding::NoCard;
    };
    std::vector<ReaderHolding> ReaderHoldings() const;

    // Every exchange with the card the last scan connected, from its SELECT
    // on, each answer as the card gave it.
    const ExchangeRecord& Record() const { return record_; }

    void AddLine(const std::string& text);
    void AddColoredLine(const std::string& text, std::uint32_t colour);

private:
    // One command and its answer, logged with the command shown as given;
    // none when it got no answer or one the channel refuses.
    std::optional<Bytes> Exchange(const Bytes& command, const std::string& shownCommand,
                                  std::uint32_t resultColour, bool own = false);
    // A command the channel sends itself, logged with OwnCommandMark.
    std::optional<Bytes> OwnExchange(const Bytes& command, std::uint32_t resultColour);
    std::int32_t Scan(bool preferredOnly);
    // preferredOnly: the preferred reader alone.
    std::int32_t ScanReaders(bool preferredOnly);
    // Notes whether the reader's card, as it sits there now, holds the QOR
    // application.
    void RememberQor(const std::string& reader, bool found);
    std::vector<int> ScanOrder(bool preferredOnly) const;
    void ConnectCardEvents();

    std::unique_ptr<CardConnector> connector_;
    CardMonitor* monitor_ = nullptr;
    bool cardBusy_ = false;
    std::string responseBuffer_;
    std::string lastStatusWord_;
    std::optional<AnswerFault> lastAnswerFault_;
    std::string preferredReader_;
    // The readers a scan found the QOR application in, each with the
    // insertion of the card it found it on.
    std::map<std::string, std::uint64_t> qorFound_;
    std::string cardInUseReader_;
    bool scanFoundCard_ = false;
    std::uint64_t unansweredCommands_ = 0;
    ExchangeRecord record_;
    QPointer<QObject> notifyWindow_;
};
