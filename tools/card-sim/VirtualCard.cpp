// SPDX-License-Identifier: GPL-3.0-or-later
#include "VirtualCard.h"

#include "CardObjects.h"
#include "ReportAnswer.h"
#include "StatusWords.h"

#include <utility>

namespace {

// Answers command APDUs from the card profile. Answer tries the profile's overrides first, then
// hands the command to AnswerCommand, by way of the T=0 layer if the profile speaks T=0. From
// there the command is parsed and dispatched by class and instruction. SELECT records the current
// file, which READ BINARY and READ RECORD depend on, while GET DATA and the report command work
// without a selection. Reset clears the selection and any data waiting in the T=0 layer.
const Bytes QorAid{0xD2, 0x76, 0x00, 0x01, 0x48, 0x51, 0x4F, 0x52};

constexpr std::uint8_t InsSelect = 0xA4;
constexpr std::uint8_t InsGetData = 0xCA;
constexpr std::uint8_t InsReadBinary = 0xB0;
constexpr std::uint8_t InsReadRecord = 0xB2;
constexpr std::uint8_t InsReport = 0x42;

constexpr int FileMaster = 0x3F00;
constexpr int FileQor = 0x1000;
constexpr int FileCertificate = 0x1110;
// The record identifier of the one record of a key file.
constexpr std::uint8_t KeyRecordId = 0x86;

// High byte first, as SW1 SW2: 0x6A82 becomes 6A 82.
Bytes Status(std::uint16_t word) {
    return {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
}

Bytes WithStatus(Bytes data, std::uint16_t word) {
    const Bytes status = Status(word);
    data.insert(data.end(), status.begin(), status.end());
    return data;
}

// Data as a short answer: the whole object when Le allows it, otherwise the
// exact length in 6C xx, as ISO cards do.
Bytes DataAnswer(const Bytes& data, const CommandApdu& apdu) {
    // A short Le can ask for at most 256 bytes, so no Le could fetch a longer object whole.
    if (data.size() > 256) {
        return Status(sw::NoPreciseDiagnosis);
    }
    // With 20 bytes of data and Le 10 the answer is 6C 14. For 256 bytes the low byte is 00, which
    // again stands for 256. Without an Le, or with a larger one, the whole object is sent with 90
    // 00.
    if (apdu.le && static_cast<std::size_t>(*apdu.le) < data.size()) {
        return Status(static_cast<std::uint16_t>(0x6C00 | (data.size() & 0xFF)));
    }
    return WithStatus(data, sw::Ok);
}

// Key k lies in file 20E0+k up to k = 14 and in 20F0+(k-10) from 15 on.
std::optional<int> KeyOfFile(int fileId) {
    // Files 20EF to 20F4 lie between the two ranges and belong to no key. Key 14 is 20EE, key 15
    // is 20F5 and key 25 is 20FF.
    if (fileId >= 0x20E0 && fileId <= 0x20EE) {
        return fileId - 0x20E0;
    }
    if (fileId >= 0x20F5 && fileId <= 0x20FF) {
        return fileId - 0x20F0 + 10;
    }
    return std::nullopt;
}

// The value of the first item with this tag in a run of items; none when it
// is missing or the run is cut short.
std::optional<Bytes> FindItem(const Bytes& items, std::uint8_t wanted) {
    std::size_t p = 0;
    while (p < items.size()) {
        // The first test guards the read of the length byte in the second, so the order matters.
        // Tag and length take one byte each: in A1 02 11 22 A2 01 33 the search for A2 steps from
        // 0 to 4 and returns 33.
        if (p + 2 > items.size() || p + 2 + items[p + 1] > items.size()) {
            return std::nullopt;
        }
        if (items[p] == wanted) {
            return Bytes(items.begin() + static_cast<std::ptrdiff_t>(p + 2),
                         items.begin() + static_cast<std::ptrdiff_t>(p + 2 + items[p + 1]));
        }
        p += 2 + items[p + 1];
    }
    return std::nullopt;
}

} // namespace

VirtualCard::VirtualCard(CardProfile profile) : profile_(std::move(profile)) {}

// selectedKey_ may keep its old value, as it is read only while selected_ is KeyFile.
void VirtualCard::Reset() {
    selected_ = Selected::None;
    t0_.Forget();
}

Bytes VirtualCard::Answer(const Bytes& command) {
    // The first matching override wins. Its answer goes out as it stands, without T=0 handling,
    // and the command is not carried out: an overridden SELECT leaves the current file as it was.
    for (const AnswerOverride& entry : profile_.overrides) {
        if (entry.Matches(command)) {
            t0_.Forget();
            return entry.answer;
        }
    }
    if (profile_.speaksT0) {
        return t0_.Answer(command, [this](const Bytes& own) { return AnswerCommand(own); });
    }
    return AnswerCommand(command);
}

Bytes VirtualCard::AnswerCommand(const Bytes& command) {
    const auto apdu = ParseCommandApdu(command);
    if (!apdu) {
        return Status(sw::WrongLength);
    }
    return AnswerApdu(*apdu);
}

Bytes VirtualCard::AnswerApdu(const CommandApdu& apdu) {
    if (apdu.cla == 0x00) {
        switch (apdu.ins) {
        case InsSelect:
            return AnswerSelect(apdu);
        case InsGetData:
            return AnswerGetData(apdu);
        case InsReadBinary:
            return AnswerReadBinary(apdu);
        case InsReadRecord:
            return AnswerReadRecord(apdu);
        default:
            return Status(sw::InsNotSupported);
        }
    }
    if (apdu.cla == 0x80) {
        // Without the application the report instruction is answered like an unknown one, with 6D
        // 00.
        if (apdu.ins == InsReport && profile_.application) {
            return AnswerReport(apdu);
        }
        return Status(sw::InsNotSupported);
    }
    return Status(sw::ClaNotSupported);
}

// Selects by application identifier (P1 04) or by file identifier (P1 00). A refused SELECT leaves
// the previous selection in place. No current directory is kept, so certificate and key files can
// be selected directly, without selecting the application first.
Bytes VirtualCard::AnswerSelect(const CommandApdu& apdu) {
    if ((apdu.p2 != 0x00 && apdu.p2 != 0x0C) || (apdu.p1 != 0x00 && apdu.p1 != 0x04)) {
        return Status(sw::WrongP1P2);
    }
    if (apdu.p1 == 0x04) {
        // The identifier must match in full; a shortened one is not found.
        if (apdu.data != QorAid || !profile_.application) {
            return Status(sw::FileNotFound);
        }
        // No elementary file is current after this, so a READ BINARY that follows gets 69 86.
        selected_ = Selected::None;
        return Status(sw::Ok);
    }
    if (apdu.data.size() != 2) {
        return Status(sw::WrongLength);
    }
    const int fileId = apdu.data[0] << 8 | apdu.data[1];
    if (!profile_.application) {
        return Status(sw::FileNotFound);
    }
    if (fileId == FileMaster || fileId == FileQor) {
        selected_ = Selected::None;
        return Status(sw::Ok);
    }
    if (fileId == FileCertificate && !profile_.certificate.empty()) {
        selected_ = Selected::Certificate;
        return Status(sw::Ok);
    }
    const auto key = KeyOfFile(fileId);
    // Only keys present in the profile can become current, which is what lets AnswerReadRecord
    // look up selectedKey_ with at().
    if (key && profile_.keys.count(*key) != 0) {
        selected_ = Selected::KeyFile;
        selectedKey_ = *key;
        return Status(sw::Ok);
    }
    return Status(sw::FileNotFound);
}

Bytes VirtualCard::AnswerGetData(const CommandApdu& apdu) const {
    if (!profile_.application) {
        return Status(sw::DataNotFound);
    }
    // An object the profile does not hold breaks out of the switch and ends in the same 6A 88 as
    // an unknown tag.
    switch (apdu.P1P2()) {
    case 0x01F1:
        if (profile_.status) {
            return DataAnswer(StatusObject(*profile_.status), apdu);
        }
        break;
    case 0x01F2:
        if (profile_.firstBookedMonth) {
            return DataAnswer(BookedMonthsObject(*profile_.firstBookedMonth, profile_.months),
                              apdu);
        }
        break;
    case 0x01F3:
        if (profile_.hashLength) {
            return DataAnswer(HashLengthObject(*profile_.hashLength), apdu);
        }
        break;
    case 0x01F4:
        if (!profile_.cryptoAlgorithms.empty()) {
            return DataAnswer(CryptoAlgorithmsObject(profile_.cryptoAlgorithms), apdu);
        }
        break;
    default:
        break;
    }
    return Status(sw::DataNotFound);
}

Bytes VirtualCard::AnswerReadBinary(const CommandApdu& apdu) const {
    if (selected_ == Selected::None) {
        return Status(sw::CommandNotAllowed);
    }
    if (selected_ != Selected::Certificate) {
        return Status(sw::IncompatibleFile);
    }
    if ((apdu.p1 & 0x80) != 0) {
        // Short file identifiers are not given to any file of this card.
        return Status(sw::WrongP1P2);
    }
    if (!apdu.le || !apdu.data.empty()) {
        return Status(sw::WrongLength);
    }
    const Bytes& file = profile_.certificate;
    const std::size_t offset = static_cast<std::size_t>(apdu.P1P2());
    // Past this check at least one byte is left to read. The offset is at most 7FFF, since the top
    // bit of P1 was refused above.
    if (offset >= file.size()) {
        return Status(sw::OffsetOutsideFile);
    }
    const std::size_t left = file.size() - offset;
    // From a file of 300 bytes at offset 256, Le 00 gives the last 44 bytes with 90 00, and Le 100
    // gives the same bytes with 62 82.
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(*apdu.le));
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(offset);
    Bytes data(begin, begin + static_cast<std::ptrdiff_t>(count));
    // Le 00 asks for "up to 256"; an exact Le past the end is told so.
    const bool shortOfLe = *apdu.le != 256 && count < static_cast<std::size_t>(*apdu.le);
    return WithStatus(std::move(data), shortOfLe ? sw::EndOfFile : sw::Ok);
}

Bytes VirtualCard::AnswerReadRecord(const CommandApdu& apdu) const {
    if (selected_ == Selected::None) {
        return Status(sw::CommandNotAllowed);
    }
    if (selected_ != Selected::KeyFile) {
        return Status(sw::IncompatibleFile);
    }
    if (!apdu.le || !apdu.data.empty()) {
        return Status(sw::WrongLength);
    }
    // The low three bits of P2 say how P1 names the record. The upper five would hold a short file
    // identifier and must be zero; modes 5 to 7 are refused.
    const int mode = apdu.p2 & 0x07;
    if ((apdu.p2 & 0xF8) != 0 || mode > 4) {
        return Status(sw::WrongP1P2);
    }
    // Mode 4 names the record by number, modes 0 to 3 by identifier.
    if ((mode == 4 && apdu.p1 != 1) || (mode < 4 && apdu.p1 != KeyRecordId)) {
        return Status(sw::RecordNotFound);
    }
    return DataAnswer(KeyRecordBytes(profile_.keys.at(selectedKey_)), apdu);
}

Bytes VirtualCard::AnswerReport(const CommandApdu& apdu) const {
    if (apdu.P1P2() != 0x0300) {
        return Status(sw::WrongP1P2);
    }
    // The two months may come in either order and among other items, as each is searched for by
    // tag. A missing item and one that is no valid month both end in 6A 80.
    const auto first = FindItem(apdu.data, tag::FirstMonth);
    const auto last = FindItem(apdu.data, tag::LastMonthOfRange);
    const auto firstMonth = first ? YearMonthFromBcd(*first) : std::nullopt;
    const auto lastMonth = last ? YearMonthFromBcd(*last) : std::nullopt;
    if (!firstMonth || !lastMonth) {
        return Status(sw::WrongData);
    }
    // A valid range without booked months is answered with 6A 88, which sets it apart from
    // malformed command data.
    const auto month = CombineMonths(profile_.months, *firstMonth, *lastMonth);
    if (!month) {
        return Status(sw::DataNotFound);
    }
    return DataAnswer(ReportObject(*month), apdu);
}
