// SPDX-License-Identifier: GPL-3.0-or-later
// vennik-bench-replay READER COMMANDS: the baseline of the read benchmark.
// Connects to READER and sends each line of COMMANDS (APDU hex text) with
// SCardTransmit, nothing else: what any program must at least do to read
// the card with those commands. Exits 1 when a command gets no answer.

#include <winscard.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> BytesOf(const std::string& hex) {
    std::vector<unsigned char> bytes;
    std::istringstream in(hex);
    std::string pair;
    while (in >> pair) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vennik-bench-replay READER COMMANDS\n");
        return 2;
    }
    std::vector<std::vector<unsigned char>> commands;
    std::ifstream file(argv[2]);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) {
            commands.push_back(BytesOf(line));
        }
    }
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) != SCARD_S_SUCCESS) {
        std::fprintf(stderr, "vennik-bench-replay: no PC/SC service\n");
        return 1;
    }
    SCARDHANDLE card = 0;
    DWORD protocol = 0;
    int result = 0;
    if (SCardConnect(context, argv[1], SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1,
                     &card, &protocol) != SCARD_S_SUCCESS) {
        std::fprintf(stderr, "vennik-bench-replay: no card in %s\n", argv[1]);
        result = 1;
    } else {
        const SCARD_IO_REQUEST* pci = protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
        for (const auto& command : commands) {
            unsigned char answer[258];
            DWORD length = sizeof answer;
            if (SCardTransmit(card, pci, command.data(), static_cast<DWORD>(command.size()),
                              nullptr, answer, &length) != SCARD_S_SUCCESS ||
                length < 2) {
                std::fprintf(stderr, "vennik-bench-replay: a command got no answer\n");
                result = 1;
                break;
            }
        }
        SCardDisconnect(card, SCARD_LEAVE_CARD);
    }
    SCardReleaseContext(context);
    return result;
}
