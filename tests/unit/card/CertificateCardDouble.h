#pragma once
// A connected card with a certificate file and a key record: READ BINARY is
// answered from the file's bytes (at most blockLimit per answer, or exactly
// what Le asks for), READ RECORD with the record, every other command with
// 90 00. Single commands can be refused or answered with raw bytes instead.
// It notes whether CardBusy was set while each command went out.

#include "ScriptedConnector.h"
#include "card/CardAccess.h"

#include <map>
#include <set>
#include <string>

class CertificateCardDouble : public ScriptedConnector {
public:
    std::string file;                        // the certificate file's bytes
    std::size_t blockLimit = 256;            // the most bytes the card sends for Le 00
    bool ignoreLe = false;                   // answers blockLimit bytes whatever Le asks for
    std::string record;                      // the key record's bytes
    std::set<std::size_t> refused;           // command numbers answered 6A 82
    std::map<std::size_t, Bytes> rawAnswers; // command number -> whole answer
    std::vector<bool> busyWhileSent;
    const CardAccess* access = nullptr;

    CertificateCardDouble() {
        readers = {"Reader"};
        cards[0] = {};
        ListReaders();
        SetUseReaderNum(0);
        StartWatch();
        ConnectCard();
    }

    Bytes TransmitBytes(const Bytes& command) override {
        const std::size_t number = sent.size();
        if (ScriptedConnector::TransmitBytes(command).empty()) {
            return {};
        }
        busyWhileSent.push_back(access != nullptr && access->CardBusy());
        if (refused.contains(number)) {
            return {0x6A, 0x82};
        }
        if (const auto raw = rawAnswers.find(number); raw != rawAnswers.end()) {
            return raw->second;
        }
        Bytes answer;
        if (command.size() == 5 && command[1] == 0xB0) {
            const std::size_t offset = command[2] << 8 | command[3];
            const std::size_t le = command[4] == 0 || ignoreLe ? blockLimit : command[4];
            for (std::size_t i = offset; i < file.size() && i < offset + le; ++i) {
                answer.push_back(static_cast<std::uint8_t>(file[i]));
            }
        } else if (command.size() == 5 && command[1] == 0xB2) {
            answer.assign(record.begin(), record.end());
        }
        answer.push_back(0x90);
        answer.push_back(0x00);
        return answer;
    }
};

// A certificate file of size bytes whose header announces total bytes in all;
// the bytes after the header count up.
inline std::string CertificateFile(std::size_t total, std::size_t size) {
    const std::size_t content = total - 4;
    std::string bytes = {'\x30', '\x82', static_cast<char>(content >> 8),
                         static_cast<char>(content & 0xFF)};
    for (std::size_t i = bytes.size(); i < size; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    return bytes.substr(0, size);
}
