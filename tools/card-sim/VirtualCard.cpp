#include "VirtualCard.h"

#include "StatusWords.h"

#include <utility>

namespace {

const Bytes QorAid{0xD2, 0x76, 0x00, 0x01, 0x48, 0x51, 0x4F, 0x52};

constexpr std::uint8_t InsSelect = 0xA4;

Bytes Status(std::uint16_t word) {
    return {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
}

} // namespace

VirtualCard::VirtualCard(CardProfile profile) : profile_(std::move(profile)) {}

void VirtualCard::Reset() {
    applicationSelected_ = false;
}

Bytes VirtualCard::Answer(const Bytes& command) {
    const auto apdu = ParseCommandApdu(command);
    if (!apdu) {
        return Status(sw::WrongLength);
    }
    return AnswerApdu(*apdu);
}

Bytes VirtualCard::AnswerApdu(const CommandApdu& apdu) {
    if (apdu.cla != 0x00 && apdu.cla != 0x80) {
        return Status(sw::ClaNotSupported);
    }
    if (apdu.cla == 0x00 && apdu.ins == InsSelect) {
        return AnswerSelect(apdu);
    }
    return Status(sw::InsNotSupported);
}

Bytes VirtualCard::AnswerSelect(const CommandApdu& apdu) {
    if (apdu.p1 == 0x04) {
        if (apdu.data != QorAid || !profile_.application) {
            return Status(sw::FileNotFound);
        }
        applicationSelected_ = true;
        return Status(sw::Ok);
    }
    return Status(sw::FileNotFound);
}
