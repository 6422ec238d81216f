// SPDX-License-Identifier: GPL-3.0-or-later
#include "CertificateFileCard.h"

// Both callbacks capture this, and the second also refers to access, so this object and access
// must outlive every exchange on the connector.
CertificateFileCard::CertificateFileCard(ConnectorDouble& connector, const CardAccess& access)
    : connector_(connector) {
    DoubleCard card;
    card.answer = [this](const Bytes& command) { return Answer(command); };
    connector.ScannedCard(std::move(card), "Reader");
    connector.beforeAnswer = [this, &access](const Bytes&) {
        busyWhileSent.push_back(access.CardBusy());
    };
}

Bytes CertificateFileCard::Answer(const Bytes& command) const {
    // The connector records a command before its card answers it.
    const std::size_t number = connector_.sent.size() - 1;
    // Numbers are zero-based over everything the connector has sent. A number in both refused and
    // rawAnswers is refused.
    if (refused.contains(number)) {
        return {0x6A, 0x82};
    }
    if (const auto raw = rawAnswers.find(number); raw != rawAnswers.end()) {
        return raw->second;
    }
    Bytes answer;
    if (command.size() == 5 && command[1] == 0xB0) {
        // P1 and P2 form a big-endian offset: 01 00 is byte 256.
        const std::size_t offset = command[2] << 8 | command[3];
        if (offset >= file.size()) {
            return {0x6B, 0x00};
        }
        const std::size_t le = command[4] == 0 || ignoreLe ? blockLimit : command[4];
        for (std::size_t i = offset; i < file.size() && i < offset + le; ++i) {
            answer.push_back(static_cast<std::uint8_t>(file[i]));
        }
        // Le 00 asks for up to a block; an exact Le the file cannot fill is told so.
        if (command[4] != 0 && answer.size() < command[4]) {
            // With 300 file bytes, offset 256 and Le 40 (64), 44 bytes go out, then 62 82 in place
            // of 90 00.
            answer.push_back(0x62);
            answer.push_back(0x82);
            return answer;
        }
    } else if (command.size() == 5 && command[1] == 0xB2) {
        answer.assign(record.begin(), record.end());
    }
    answer.push_back(0x90);
    answer.push_back(0x00);
    return answer;
}

// A total of 1000 gives content 996, so the header is 30 82 03 E4. The two length bytes limit
// total to 4 through 65539; size may differ, for a cut or overlong file.
std::string CertificateFile(std::size_t total, std::size_t size) {
    const std::size_t content = total - 4;
    std::string bytes = {'\x30', '\x82', static_cast<char>(content >> 8),
                         static_cast<char>(content & 0xFF)};
    for (std::size_t i = bytes.size(); i < size; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    return bytes.substr(0, size);
}
