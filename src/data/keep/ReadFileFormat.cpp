// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/keep/ReadFileFormat.h"

#include "card/CardConnector.h"
#include "util/ControlEscapes.h"
#include "util/HexText.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {
constexpr const char* FormatName = "vennik-read";
constexpr int FormatVersion = 1;
// A SHA-256 is 32 bytes, at two hex digits each.
constexpr int DigestDigits = 64;

QString HexOf(const Bytes& bytes) {
    return QString::fromStdString(BytesToHexText(std::string(bytes.begin(), bytes.end())));
}

// The digest's own place in the file: the key, then the digits.
QByteArray DigestEntry(const QByteArray& digits) {
    // The single space after the colon matters: writing and checking both search for these exact
    // bytes, so a file with other spacing here fails its digest check.
    return "\"sha256\": \"" + digits + '"';
}

QByteArray Sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Only the refusal is set; read and digest stay empty. The fault carries meaning for the Structure
// check alone, so other callers leave it at its default.
OpenedReadFile Refused(ReadFileCheck check, std::string detail = {},
                       StructureFault fault = StructureFault::Missing) {
    OpenedReadFile opened;
    opened.refusal = ReadFileRefusal{check, std::move(detail), fault};
    return opened;
}

// Lower-case letters give -1 like any other character, so "3b" is refused where "3B" passes.
int HexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        return c.unicode() - '0';
    }
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) {
        return c.unicode() - 'A' + 10;
    }
    return -1;
}

// Exactly the monitor's form: upper-case pairs, one space between them.
std::optional<Bytes> StrictHex(const QString& text) {
    // n bytes take 3n - 1 characters: 2 for one byte, 5 for two. This refuses an empty text as
    // well, and guarantees that digits[i + 1] below exists.
    if (text.size() % 3 != 2) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(text.size() / 3 + 1));
    const QChar* digits = text.constData();
    for (qsizetype i = 0; i < text.size(); i += 3) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        // The last pair has no space after it: in "3B 9F" the pair at 0 checks index 2, the pair
        // at 3 would check index 5, which is the size, and skips it.
        if (high < 0 || low < 0 || (i + 2 < text.size() && digits[i + 2] != QLatin1Char(' '))) {
            return std::nullopt;
        }
        // "3B" gives 3 * 16 + 11 = 59.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// Reads the keys of one object, remembering the first that is wrong.
class KeyReader {
public:
    // The object is held by reference and must outlive the reader. The fault is the caller's, so
    // several readers can share one and the first fault stops them all.
    KeyReader(const QJsonObject& object, std::string path, std::optional<ReadFileRefusal>& fault)
        : object_(object), path_(std::move(path)), fault_(fault) {}

    // Returns nothing only when a fault is set, by this call or an earlier one. Callers can
    // therefore read key after key and test the fault once at the end.
    std::optional<QJsonValue> Value(const char* key, QJsonValue::Type type) {
        if (fault_) {
            return std::nullopt;
        }
        // An absent key comes back as undefined; a key holding null is present and fails as
        // WrongType instead.
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined()) {
            Fail(key, StructureFault::Missing);
            return std::nullopt;
        }
        if (value.type() != type) {
            Fail(key, StructureFault::WrongType);
            return std::nullopt;
        }
        return value;
    }
    QString Text(const char* key) {
        const auto value = Value(key, QJsonValue::String);
        return value ? value->toString() : QString();
    }
    // A text of one of choices: its index, or -1.
    int Choice(const char* key, std::initializer_list<const char*> choices) {
        // The index follows the order of choices, which callers map to their own values, so
        // reordering a list changes what is read. The match is exact, including case.
        const auto value = Value(key, QJsonValue::String);
        if (!value) {
            return -1;
        }
        int index = 0;
        for (const char* choice : choices) {
            if (value->toString() == QLatin1String(choice)) {
                return index;
            }
            ++index;
        }
        Fail(key, StructureFault::BadValue);
        return -1;
    }
    // Hex text of minLength to maxLength bytes.
    Bytes Hex(const char* key, std::size_t minLength, std::size_t maxLength) {
        const auto value = Value(key, QJsonValue::String);
        if (!value) {
            return {};
        }
        // Text that is not in the strict form is NotHex; well-formed text of the wrong length is
        // BadValue. An empty text counts as NotHex, even before minLength is looked at.
        const std::optional<Bytes> bytes = StrictHex(value->toString());
        if (!bytes) {
            Fail(key, StructureFault::NotHex);
            return {};
        }
        if (bytes->size() < minLength || bytes->size() > maxLength) {
            Fail(key, StructureFault::BadValue);
            return {};
        }
        return *bytes;
    }
    void Fail(const char* key, StructureFault fault) {
        // A later fault does not replace an earlier one, so the refusal names the first key found
        // wrong in reading order.
        if (!fault_) {
            fault_ = ReadFileRefusal{ReadFileCheck::Structure, path_ + key, fault};
        }
    }

private:
    const QJsonObject& object_;
    std::string path_;
    std::optional<ReadFileRefusal>& fault_;
};

// Sets found only when it returns false. The format is judged before the version, so a file of
// another format is not reported by its version number.
bool FormatHolds(const QJsonObject& file, std::string& found) {
    const QJsonValue format = file.value(QLatin1String("format"));
    const QJsonValue version = file.value(QLatin1String("version"));
    if (!format.isString() || format.toString() != QLatin1String(FormatName)) {
        // The file's own text goes into the refusal's one line: escaped, so
        // that it brings no line break or escape sequence of its own.
        found = format.isString()
                    ? "format \"" + EscapeControls(format.toString().toStdString()) + '"'
                    : std::string("no format \"") + FormatName + '"';
        return false;
    }
    // JSON numbers arrive as doubles: 1 and 1.0 both pass, 1.5 and the text "1" do not.
    if (!version.isDouble() || version.toDouble() != FormatVersion) {
        found = version.isDouble() ? "version " + QString::number(version.toDouble()).toStdString()
                                   : std::string("no version");
        return false;
    }
    return true;
}

// The digest is over the file's bytes with its own digits as zeros: the
// one place they stand, found as written.
std::optional<QByteArray> DigestHolds(const QJsonObject& file, const QByteArray& bytes) {
    const QJsonValue stored = file.value(QLatin1String("sha256"));
    if (!stored.isString()) {
        return std::nullopt;
    }
    const QByteArray digits = stored.toString().toLatin1();
    // fromHex skips characters that are not hex digits, so only the round trip back to the same
    // text proves that all 64 are digits. Upper case is refused too.
    if (digits.size() != DigestDigits || digits.toLower() != digits ||
        QByteArray::fromHex(digits).toHex() != digits) {
        return std::nullopt;
    }
    const QByteArray entry = DigestEntry(digits);
    const qsizetype at = bytes.indexOf(entry);
    // The entry must stand in the bytes exactly once. With a second one it would be unclear which
    // digits to set to zero.
    if (at < 0 || bytes.indexOf(entry, at + 1) >= 0) {
        return std::nullopt;
    }
    QByteArray zeroed = bytes;
    // Replaces 64 digits by 64 zeros, so the length stays the same and the bytes are again those
    // that ReadFileBytes hashed.
    zeroed.replace(at, entry.size(), DigestEntry(QByteArray(DigestDigits, '0')));
    if (Sha256Hex(zeroed) != digits) {
        return std::nullopt;
    }
    return digits;
}

// Fills read as it goes, so on a fault it is left partly filled; ReadFileOf then drops it and
// returns only the refusal.
std::optional<ReadFileRefusal> ReadStructure(const QJsonObject& file, SavedRead& read) {
    std::optional<ReadFileRefusal> fault;
    KeyReader keys(file, "", fault);
    read.reader = keys.Text("reader").toStdString();
    read.atr = keys.Hex("atr", 1, 33);
    const int protocol = keys.Choice("protocol", {"T=0", "T=1"});
    // Index 0 becomes 1 for T=0 and index 1 becomes 2 for T=1. A failed choice gives 0, but then
    // the fault returns below.
    read.protocol = protocol + 1;
    const QString readAt = keys.Text("readAt");
    read.timeZone = keys.Text("timeZone").toUtf8();
    const int language = keys.Choice("language", {"de", "fr", "en"});
    read.language = language == 1   ? Language::French
                    : language == 2 ? Language::English
                                    : Language::German;
    read.program = keys.Text("program").toStdString();
    read.programVersion = keys.Text("programVersion").toStdString();
    const auto exchanges = keys.Value("exchanges", QJsonValue::Array);
    // Has to stand before exchanges is dereferenced: without a fault, every Value call above
    // returned a value.
    if (fault) {
        return fault;
    }
    read.readAt = QDateTime::fromString(readAt, Qt::ISODate);
    // Whole seconds, as the file is written: a fraction would not be kept
    // when the read is written again.
    if (!read.readAt.isValid() || read.readAt.timeSpec() == Qt::LocalTime ||
        read.readAt.time().msec() != 0) {
        keys.Fail("readAt", StructureFault::BadValue);
    }
    if (read.reader.empty()) {
        keys.Fail("reader", StructureFault::BadValue);
    }
    const QJsonArray list = exchanges->toArray();
    if (list.isEmpty()) {
        keys.Fail("exchanges", StructureFault::BadValue);
    }
    // Also skipped when a check above has failed, since fault is shared with keys.
    for (qsizetype i = 0; i < list.size() && !fault; ++i) {
        const std::string path = "exchanges[" + std::to_string(i) + "]";
        if (!list[i].isObject()) {
            fault = ReadFileRefusal{ReadFileCheck::Structure, path, StructureFault::WrongType};
            break;
        }
        const QJsonObject item = list[i].toObject();
        // The path prefix makes a refusal name the entry, as in "exchanges[3].answer", counted
        // from 0.
        KeyReader exchange(item, path + ".", fault);
        RecordedExchange recorded;
        recorded.command = exchange.Hex("command", 1, CardConnector::MaxApduLength + 1);
        // At least two bytes, because a card's answer ends in its two-byte status word.
        recorded.answer = exchange.Hex("answer", 2, CardConnector::MaxApduLength);
        const auto own = exchange.Value("own", QJsonValue::Bool);
        recorded.own = own && own->toBool();
        read.exchanges.push_back(std::move(recorded));
    }
    return fault;
}
} // namespace

QByteArray ReadFileBytes(const SavedRead& read) {
    QJsonArray exchanges;
    for (const RecordedExchange& exchange : read.exchanges) {
        exchanges.append(QJsonObject{{QStringLiteral("command"), HexOf(exchange.command)},
                                     {QStringLiteral("answer"), HexOf(exchange.answer)},
                                     {QStringLiteral("own"), exchange.own}});
    }
    const QJsonObject file{
        {QStringLiteral("format"), QLatin1String(FormatName)},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("program"), QString::fromStdString(read.program)},
        {QStringLiteral("programVersion"), QString::fromStdString(read.programVersion)},
        {QStringLiteral("reader"), QString::fromStdString(read.reader)},
        {QStringLiteral("atr"), HexOf(read.atr)},
        {QStringLiteral("protocol"),
         read.protocol == 1 ? QStringLiteral("T=0") : QStringLiteral("T=1")},
        {QStringLiteral("readAt"), read.readAt.toString(Qt::ISODate)},
        {QStringLiteral("timeZone"), QString::fromUtf8(read.timeZone)},
        {QStringLiteral("language"), QLatin1String(ReadFileLanguageCode(read.language))},
        {QStringLiteral("exchanges"), exchanges},
        {QStringLiteral("sha256"), QString(DigestDigits, QLatin1Char('0'))},
    };
    // Serialised with 64 zeros as the digest, the same form DigestHolds restores before it hashes.
    // Any change to the bytes after hashing, even to white space, would make the file fail its
    // check.
    QByteArray bytes = QJsonDocument(file).toJson(QJsonDocument::Indented);
    const QByteArray zeroed = DigestEntry(QByteArray(DigestDigits, '0'));
    // The search finds the real entry and not a look-alike within a text value, because quotes
    // inside JSON strings are escaped. The hash is computed from the zeroed bytes before replace
    // changes them.
    bytes.replace(bytes.indexOf(zeroed), zeroed.size(), DigestEntry(Sha256Hex(bytes)));
    return bytes;
}

OpenedReadFile ReadFileOf(const QByteArray& bytes) {
    // Checked here as well as by the bounded read in ReadFileAt, since bytes can be passed in
    // directly. Exactly MaxReadFileSize is still accepted.
    if (bytes.size() > MaxReadFileSize) {
        return Refused(ReadFileCheck::Size);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        return Refused(ReadFileCheck::Json, error.errorString().toStdString() + " at byte " +
                                                std::to_string(error.offset));
    }
    // An array is valid JSON and gets past the parser, so it is refused here as a matter of
    // format.
    if (!document.isObject()) {
        return Refused(ReadFileCheck::Format, "no JSON object");
    }
    const QJsonObject file = document.object();
    std::string found;
    if (!FormatHolds(file, found)) {
        return Refused(ReadFileCheck::Format, found);
    }
    // Comes before the structure, so a structure fault is reported only for a file whose bytes
    // match its digest.
    const std::optional<QByteArray> digest = DigestHolds(file, bytes);
    if (!digest) {
        return Refused(ReadFileCheck::Digest);
    }
    SavedRead read;
    if (std::optional<ReadFileRefusal> fault = ReadStructure(file, read)) {
        OpenedReadFile opened;
        opened.refusal = std::move(fault);
        // The digest did check, so it is handed out along with the refusal; the partly filled read
        // is not.
        opened.digest = *digest;
        return opened;
    }
    OpenedReadFile opened;
    opened.read = std::move(read);
    opened.digest = *digest;
    return opened;
}

OpenedReadFile ReadFileAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refused(ReadFileCheck::Unreadable, file.errorString().toStdString());
    }
    // One byte more than the limit tells a file too large from one at it,
    // without reading a huge one whole.
    const QByteArray bytes = file.read(MaxReadFileSize + 1);
    // A failed read can return fewer bytes, which would otherwise be reported as bad JSON instead
    // of as a file that could not be read.
    if (file.error() != QFileDevice::NoError) {
        return Refused(ReadFileCheck::Unreadable, file.errorString().toStdString());
    }
    return ReadFileOf(bytes);
}
