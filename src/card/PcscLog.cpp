// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/PcscLog.h"

#include <cstdio>
#include <utility>

// Turns PC/SC result codes into readable text and writes failed calls to one Qt logging category.
// A failure passes from the two-argument LogPcscFailure to the three-argument one, which has
// PcscFailure build the text from PcscResultName and then lets Expected choose between info and
// warning. The category's threshold is QtWarningMsg, so info lines stay hidden until a logging
// rule enables them. The functions keep no state of their own, but NameCategoriesInMessages
// changes the message pattern of the whole process.
Q_LOGGING_CATEGORY(lcPcsc, "vennik.pcsc", QtWarningMsg)

namespace {

// Every result pcsclite.h names. A few share a value; the first name counts.
constexpr std::pair<LONG, const char*> ResultNames[] = {
    {static_cast<LONG>(SCARD_S_SUCCESS), "SCARD_S_SUCCESS"},
    {static_cast<LONG>(SCARD_F_INTERNAL_ERROR), "SCARD_F_INTERNAL_ERROR"},
    {static_cast<LONG>(SCARD_E_CANCELLED), "SCARD_E_CANCELLED"},
    {static_cast<LONG>(SCARD_E_INVALID_HANDLE), "SCARD_E_INVALID_HANDLE"},
    {static_cast<LONG>(SCARD_E_INVALID_PARAMETER), "SCARD_E_INVALID_PARAMETER"},
    {static_cast<LONG>(SCARD_E_INVALID_TARGET), "SCARD_E_INVALID_TARGET"},
    {static_cast<LONG>(SCARD_E_NO_MEMORY), "SCARD_E_NO_MEMORY"},
    {static_cast<LONG>(SCARD_F_WAITED_TOO_LONG), "SCARD_F_WAITED_TOO_LONG"},
    {static_cast<LONG>(SCARD_E_INSUFFICIENT_BUFFER), "SCARD_E_INSUFFICIENT_BUFFER"},
    {static_cast<LONG>(SCARD_E_UNKNOWN_READER), "SCARD_E_UNKNOWN_READER"},
    {static_cast<LONG>(SCARD_E_TIMEOUT), "SCARD_E_TIMEOUT"},
    {static_cast<LONG>(SCARD_E_SHARING_VIOLATION), "SCARD_E_SHARING_VIOLATION"},
    {static_cast<LONG>(SCARD_E_NO_SMARTCARD), "SCARD_E_NO_SMARTCARD"},
    {static_cast<LONG>(SCARD_E_UNKNOWN_CARD), "SCARD_E_UNKNOWN_CARD"},
    {static_cast<LONG>(SCARD_E_CANT_DISPOSE), "SCARD_E_CANT_DISPOSE"},
    {static_cast<LONG>(SCARD_E_PROTO_MISMATCH), "SCARD_E_PROTO_MISMATCH"},
    {static_cast<LONG>(SCARD_E_NOT_READY), "SCARD_E_NOT_READY"},
    {static_cast<LONG>(SCARD_E_INVALID_VALUE), "SCARD_E_INVALID_VALUE"},
    {static_cast<LONG>(SCARD_E_SYSTEM_CANCELLED), "SCARD_E_SYSTEM_CANCELLED"},
    {static_cast<LONG>(SCARD_F_COMM_ERROR), "SCARD_F_COMM_ERROR"},
    {static_cast<LONG>(SCARD_F_UNKNOWN_ERROR), "SCARD_F_UNKNOWN_ERROR"},
    {static_cast<LONG>(SCARD_E_INVALID_ATR), "SCARD_E_INVALID_ATR"},
    {static_cast<LONG>(SCARD_E_NOT_TRANSACTED), "SCARD_E_NOT_TRANSACTED"},
    {static_cast<LONG>(SCARD_E_READER_UNAVAILABLE), "SCARD_E_READER_UNAVAILABLE"},
    {static_cast<LONG>(SCARD_P_SHUTDOWN), "SCARD_P_SHUTDOWN"},
    {static_cast<LONG>(SCARD_E_PCI_TOO_SMALL), "SCARD_E_PCI_TOO_SMALL"},
    {static_cast<LONG>(SCARD_E_READER_UNSUPPORTED), "SCARD_E_READER_UNSUPPORTED"},
    {static_cast<LONG>(SCARD_E_DUPLICATE_READER), "SCARD_E_DUPLICATE_READER"},
    {static_cast<LONG>(SCARD_E_CARD_UNSUPPORTED), "SCARD_E_CARD_UNSUPPORTED"},
    {static_cast<LONG>(SCARD_E_NO_SERVICE), "SCARD_E_NO_SERVICE"},
    {static_cast<LONG>(SCARD_E_SERVICE_STOPPED), "SCARD_E_SERVICE_STOPPED"},
    {static_cast<LONG>(SCARD_E_UNEXPECTED), "SCARD_E_UNEXPECTED"},
    {static_cast<LONG>(SCARD_E_UNSUPPORTED_FEATURE), "SCARD_E_UNSUPPORTED_FEATURE"},
    {static_cast<LONG>(SCARD_E_ICC_INSTALLATION), "SCARD_E_ICC_INSTALLATION"},
    {static_cast<LONG>(SCARD_E_ICC_CREATEORDER), "SCARD_E_ICC_CREATEORDER"},
    {static_cast<LONG>(SCARD_E_DIR_NOT_FOUND), "SCARD_E_DIR_NOT_FOUND"},
    {static_cast<LONG>(SCARD_E_FILE_NOT_FOUND), "SCARD_E_FILE_NOT_FOUND"},
    {static_cast<LONG>(SCARD_E_NO_DIR), "SCARD_E_NO_DIR"},
    {static_cast<LONG>(SCARD_E_NO_FILE), "SCARD_E_NO_FILE"},
    {static_cast<LONG>(SCARD_E_NO_ACCESS), "SCARD_E_NO_ACCESS"},
    {static_cast<LONG>(SCARD_E_WRITE_TOO_MANY), "SCARD_E_WRITE_TOO_MANY"},
    {static_cast<LONG>(SCARD_E_BAD_SEEK), "SCARD_E_BAD_SEEK"},
    {static_cast<LONG>(SCARD_E_INVALID_CHV), "SCARD_E_INVALID_CHV"},
    {static_cast<LONG>(SCARD_E_UNKNOWN_RES_MNG), "SCARD_E_UNKNOWN_RES_MNG"},
    {static_cast<LONG>(SCARD_E_NO_SUCH_CERTIFICATE), "SCARD_E_NO_SUCH_CERTIFICATE"},
    {static_cast<LONG>(SCARD_E_CERTIFICATE_UNAVAILABLE), "SCARD_E_CERTIFICATE_UNAVAILABLE"},
    {static_cast<LONG>(SCARD_E_NO_READERS_AVAILABLE), "SCARD_E_NO_READERS_AVAILABLE"},
    {static_cast<LONG>(SCARD_E_COMM_DATA_LOST), "SCARD_E_COMM_DATA_LOST"},
    {static_cast<LONG>(SCARD_E_NO_KEY_CONTAINER), "SCARD_E_NO_KEY_CONTAINER"},
    {static_cast<LONG>(SCARD_E_SERVER_TOO_BUSY), "SCARD_E_SERVER_TOO_BUSY"},
    {static_cast<LONG>(SCARD_W_UNSUPPORTED_CARD), "SCARD_W_UNSUPPORTED_CARD"},
    {static_cast<LONG>(SCARD_W_UNRESPONSIVE_CARD), "SCARD_W_UNRESPONSIVE_CARD"},
    {static_cast<LONG>(SCARD_W_UNPOWERED_CARD), "SCARD_W_UNPOWERED_CARD"},
    {static_cast<LONG>(SCARD_W_RESET_CARD), "SCARD_W_RESET_CARD"},
    {static_cast<LONG>(SCARD_W_REMOVED_CARD), "SCARD_W_REMOVED_CARD"},
    {static_cast<LONG>(SCARD_W_SECURITY_VIOLATION), "SCARD_W_SECURITY_VIOLATION"},
    {static_cast<LONG>(SCARD_W_WRONG_CHV), "SCARD_W_WRONG_CHV"},
    {static_cast<LONG>(SCARD_W_CHV_BLOCKED), "SCARD_W_CHV_BLOCKED"},
    {static_cast<LONG>(SCARD_W_EOF), "SCARD_W_EOF"},
    {static_cast<LONG>(SCARD_W_CANCELLED_BY_USER), "SCARD_W_CANCELLED_BY_USER"},
    {static_cast<LONG>(SCARD_W_CARD_NOT_AUTHENTICATED), "SCARD_W_CARD_NOT_AUTHENTICATED"},
};

// States a reader is normally in, not failures of the service or the reader.
bool Expected(LONG result) {
    // Decides the log level and nothing else: a code added here drops out of the default output.
    // SCARD_E_NO_SMARTCARD gives an info line, SCARD_E_SHARING_VIOLATION a warning.
    return result == SCARD_E_NO_SMARTCARD || result == SCARD_W_REMOVED_CARD ||
           result == SCARD_W_RESET_CARD || result == SCARD_E_TIMEOUT || result == SCARD_E_CANCELLED;
}

} // namespace

// Searches the table from the top and stops at the first match, so reordering entries that share a
// value changes the name returned. Success has an entry too and is not treated specially.
std::string PcscResultName(LONG result) {
    for (const auto& [value, name] : ResultNames) {
        if (value == result) {
            return name;
        }
    }
    char hex[16];
    // LONG can be 64 bits wide, where a negative code is sign-extended. The mask keeps the low 32
    // bits, so -1 prints as 0xFFFFFFFF instead of sixteen digits, which would be cut off. The
    // result is then ten characters and a NUL, which fits the buffer.
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(result) & 0xFFFFFFFFUL);
    return hex;
}

// The call name must be a NUL-terminated string and not null, since a std::string is built from
// it.
std::string PcscFailure(const char* call, LONG result) {
    return std::string(call) + ": " + PcscResultName(result);
}

void LogPcscFailure(const char* call, LONG result) {
    // The empty reader name selects the other overload and leaves out the reader suffix there.
    LogPcscFailure(call, result, "");
}

void LogPcscFailure(const char* call, LONG result, const std::string& reader) {
    // Built before the level is chosen, so the lookup and the string work happen even when the
    // info line is then discarded.
    const std::string text =
        PcscFailure(call, result) + (reader.empty() ? "" : " (reader \"" + reader + "\")");
    if (Expected(result)) {
        // The text goes in as an argument to "%s", never as the format itself: a percent sign in a
        // reader name would otherwise be read as a conversion.
        qCInfo(lcPcsc, "%s", text.c_str());
    } else {
        qCWarning(lcPcsc, "%s", text.c_str());
    }
}

void NameCategoriesInMessages() {
    // The if-category part holds only for messages with a category other than Qt's default one, so
    // a plain qWarning prints without a prefix. The pattern applies to messages logged after this
    // call.
    qSetMessagePattern(QStringLiteral("%{if-category}%{category}: %{endif}%{message}"));
}

// Narrower than the watcher's ServiceGone, which also counts SCARD_E_INVALID_HANDLE. Here an
// invalid handle gives false, as do success and errors of a single card or reader.
bool PcscServiceUnreachable(LONG result) {
    return result == SCARD_E_NO_SERVICE || result == SCARD_E_SERVICE_STOPPED ||
           result == SCARD_F_COMM_ERROR;
}
