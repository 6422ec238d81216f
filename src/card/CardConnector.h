// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the card channel, the reader scan and the card events rely on from a
// PC/SC reader component. TPCSCConnector is the real one; unit tests of the
// logic above it may use a double. Everything here runs on the UI thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class CardConnector {
public:
    // The sender is the connector when it fires an event itself.
    using CardEvent = std::function<void(CardConnector* sender)>;

    static constexpr std::size_t MaxApduLength = 260;

    virtual ~CardConnector() = default;

    // Names of the readers found by the last ListReaders, in PC/SC order.
    virtual const std::vector<std::string>& ReaderList() const = 0;
    virtual int NumReaders() const = 0;
    virtual int UseReaderNum() const = 0;
    // The name of the selected reader; empty when none is selected.
    std::string SelectedReader() const {
        const int index = UseReaderNum();
        const std::vector<std::string>& readers = ReaderList();
        return index >= 0 && static_cast<std::size_t>(index) < readers.size()
                   ? readers[static_cast<std::size_t>(index)]
                   : std::string();
    }
    // Selects ReaderList()[index], ending the connection of the reader
    // selected before (also when the index is the same); any other index
    // selects none.
    virtual void SetUseReaderNum(int index) = 0;
    // ATR of the connected card; empty when no card is connected.
    virtual const Bytes& AttrCardATR() const = 0;
    // 1 for T=0, 2 for T=1, 0 when not connected.
    virtual int AttrProtocol() const = 0;

    virtual void SetOnCardInserted(CardEvent handler) = 0;
    virtual void SetOnCardRemoved(CardEvent handler) = 0;

    virtual bool ListReaders() = 0;
    // When the last ListReaders, or a transmit since, could not reach the
    // PC/SC service: the call that failed and its error,
    // "SCardEstablishContext: SCARD_E_NO_SERVICE". Empty when the service
    // answered, and for a connector without one.
    virtual std::string ServiceFailure() const { return {}; }
    // Starts watching every reader, and the reader list, unless the watch
    // runs already; it keeps running through scans and selections until
    // StopWatch. False when no watch can run.
    virtual bool StartWatch() = 0;
    virtual void StopWatch() = 0;
    virtual bool ConnectCard() = 0;
    // Whether the last ConnectCard failed because another program holds the
    // card alone.
    virtual bool CardInUse() const { return false; }
    // The reader the event being announced concerns; empty when not told.
    virtual std::string EventReader() const { return {}; }
    // The readers the watch sees now, which may differ from the last
    // ListReaders while readers come and go.
    virtual std::vector<std::string> CurrentReaders() const { return ReaderList(); }
    // What the watch sees in a reader now. insertion names the card in it:
    // it changes with every card event in the reader (and with a restart of
    // the service), so a card pulled and put back is another insertion.
    struct WatchedReader {
        std::string name;
        bool cardPresent = false;
        // Another program holds the card alone.
        bool held = false;
        std::uint64_t insertion = 0;
    };
    // CurrentReaders with what each holds; a connector without a watch sees
    // no card.
    virtual std::vector<WatchedReader> WatchedReaders() const {
        std::vector<WatchedReader> readers;
        for (const std::string& name : CurrentReaders()) {
            readers.push_back({name, false, false, 0});
        }
        return readers;
    }
    virtual void DisconnectCard() = 0;
    // Complete response with SW1 SW2, of at most MaxApduLength bytes (one
    // byte too: the channel refuses it); empty on any PC/SC error and for a
    // command longer than MaxApduLength. Empty means the command got no
    // answer, unless OversizedAnswerLength says it got one too long to take.
    virtual Bytes TransmitBytes(const Bytes& command) = 0;
    // After a TransmitBytes that handed out nothing because the card's answer
    // was longer than MaxApduLength: that answer's length in bytes. 0 after
    // any other.
    virtual std::size_t OversizedAnswerLength() const { return 0; }
};
