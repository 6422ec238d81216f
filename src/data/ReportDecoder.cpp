/*
 * Turns the hex text of a monthly report answer into a readable report. ReportBytes converts the
 * text to bytes and checks each access against their count; Decoder then walks them once from
 * front to back with the position p_. Each item reader takes the item at p_ and leaves p_ on the
 * next one, so the calls must follow the order of the items in the answer. Mandatory items are
 * read without looking at their tag, optional ones only when their tag stands at p_.
 */
#include "data/ReportDecoder.h"

#include "data/ReportTexts.h"
#include "util/ConversionError.h"
#include "util/Conversions.h"
#include "util/HexText.h"
#include "util/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr std::uint8_t NegativeTurnoverTag = 0xD9;
constexpr std::uint8_t OverflowTag = 0xDD;
constexpr std::uint8_t RateChangeTag = 0xDE;
constexpr std::uint8_t FirstSequenceTag = 0xD2;
constexpr std::uint8_t LastSequenceTag = 0xD3;
constexpr std::uint8_t LastTransactionTag = 0xCB;
constexpr std::uint8_t AgencyTag = 0xE7;
constexpr std::uint8_t DeliveryNoteTag = 0xE8;
constexpr std::uint8_t TrainingTag = 0xE9;
// The VAT containers have the tags E1 to E6, and the distance from this base is the container's
// number.
constexpr std::uint8_t ContainerBase = 0xE0;

// The decoded bytes of an answer. Every read is checked against their count,
// whatever the lengths inside the answer claim.
class ReportBytes {
public:
    explicit ReportBytes(const std::string& response) {
        // An odd last digit is dropped, so 9 characters give 4 bytes, and anything beyond
        // MaxReportBytes is ignored.
        const std::size_t count = std::min(response.size() / 2, MaxReportBytes);
        bytes_.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            const unsigned char high = HexDigitValue(response[2 * k]);
            const unsigned char low = HexDigitValue(response[2 * k + 1]);
            // A value above 15 marks a character that is no hex digit; the message quotes the pair
            // it stands in.
            if (high > 15 || low > 15) {
                throw ConversionError("Monatsbericht: \"" + response.substr(2 * k, 2) +
                                      "\" ist keine Hexadezimalzahl");
            }
            bytes_[k] = static_cast<std::uint8_t>(high << 4 | low);
        }
    }

    std::uint8_t At(std::size_t offset) const {
        Require(offset + 1);
        return bytes_[offset];
    }

    // Optional items are recognised only while offset lies inside the answer.
    bool HasTag(std::size_t offset, std::uint8_t tag) const {
        // Past the end this is false rather than an error, so an answer may stop before its
        // optional items.
        return offset < bytes_.size() && bytes_[offset] == tag;
    }

    bool HasContainerTag(std::size_t offset) const {
        return offset < bytes_.size() && bytes_[offset] > ContainerBase &&
               bytes_[offset] <= ContainerBase + 6;
    }

    // count bytes from offset, each character one byte.
    std::string Range(std::size_t offset, std::size_t count) const {
        // Checked before the iterators are formed; a count of 0 right at the end passes and gives
        // an empty text.
        Require(offset + count);
        return std::string(bytes_.begin() + offset, bytes_.begin() + offset + count);
    }

private:
    // end is the number of bytes that must exist: reading offset 4 requires 5.
    void Require(std::size_t end) const {
        if (end > bytes_.size()) {
            throw ConversionError(Cp1252("Monatsbericht unvollständig: ") +
                                  std::to_string(bytes_.size()) + " Bytes, Eintrag bis Byte " +
                                  std::to_string(end));
        }
    }

    std::vector<std::uint8_t> bytes_;
};

class Decoder {
public:
    // The hex text is converted here, so a bad digit throws before Run has written a line.
    Decoder(const std::string& response, std::string& report)
        : bytes_(response), texts_(ReportTextsForLanguage()), report_(report) {}

    void Run() {
        Line(texts_.state, BytesToHexText(std::string(1, static_cast<char>(bytes_.At(2)))));
        // The tax payer has no tag, just a length in byte 4: with 9 there, the text is bytes 5 to
        // 13 and p_ starts at 14.
        const std::size_t taxPayerLength = bytes_.At(4);
        Line(texts_.taxPayer, bytes_.Range(5, taxPayerLength));
        p_ = 5 + taxPayerLength;
        // These two numbers are mandatory and told apart by their order alone.
        NumberItem(texts_.moduleNumber);
        NumberItem(texts_.lastClosing);
        // From here on items may be missing but must keep this order; bytes after the last
        // recognised item are not read and raise no error.
        if (bytes_.HasTag(p_, FirstSequenceTag)) {
            NumberItem(texts_.firstSequence);
        }
        if (bytes_.HasTag(p_, LastSequenceTag)) {
            NumberItem(texts_.lastSequence);
        }
        if (bytes_.HasTag(p_, LastTransactionTag)) {
            NumberItem(texts_.lastTransaction);
        }
        // Each pass moves p_ forward by at least the container's headers, so the loop ends at the
        // latest with the answer.
        while (bytes_.HasContainerTag(p_)) {
            VatContainer();
        }
        if (bytes_.HasTag(p_, AgencyTag)) {
            SpecialContainer(texts_.agencyHead);
        }
        if (bytes_.HasTag(p_, DeliveryNoteTag)) {
            SpecialContainer(texts_.deliveryNoteHead);
        }
        if (bytes_.HasTag(p_, TrainingTag)) {
            SpecialContainer(texts_.trainingHead);
            // An overflow flag is looked for after this special container only, not after the
            // other two.
            Flag(OverflowTag, texts_.overflow);
        }
    }

private:
    // Tag not examined, length, value: the value starting at p+2.
    std::string ItemValue() {
        // The length byte counts the value alone, so an item with length 2 moves p_ by 4, and one
        // with length 0 gives an empty value and moves it by 2.
        const std::size_t length = bytes_.At(p_ + 1);
        std::string value = bytes_.Range(p_ + 2, length);
        p_ += 2 + length;
        return value;
    }

    // A head line: break, label, value.
    void Line(const std::string& label, const std::string& value) {
        report_.append("\r\n").append(label).append(value);
    }

    void NumberItem(const std::string& label) { Line(label, BytesToDecimal(ItemValue())); }

    // Container tag and one byte not examined, then the turnover item.
    std::string Turnover() {
        // Two container bytes and the turnover's tag come before its length: with length 5 the
        // amount is at p_ + 4 to p_ + 8, and p_ moves by 9.
        const std::size_t length = bytes_.At(p_ + 3);
        std::string amount = BcdToSignedText(bytes_.Range(p_ + 4, length));
        p_ += 4 + length;
        return amount;
    }

    // A two-byte flag whose second byte is not read.
    void Flag(std::uint8_t tag, const std::string& line) {
        // When the flag is absent p_ stays put, so the same byte is tested for the next item.
        if (bytes_.HasTag(p_, tag)) {
            report_ += line;
            p_ += 2;
        }
    }

    void VatContainer() {
        // The subtraction yields an int, so tag E3 is printed as "Container3 :".
        report_.append("\r\nContainer")
            .append(std::to_string(bytes_.At(p_) - ContainerBase))
            .append(" :");
        // The amount is read before its label is appended, so a truncated answer leaves no label
        // without a value.
        const std::string turnover = Turnover();
        report_.append(texts_.turnover).append(turnover);
        // The tag decides here whether this item is the negative turnover; without the test it
        // would be taken for the rate, whose tag is not examined.
        if (bytes_.HasTag(p_, NegativeTurnoverTag)) {
            const std::string negative = BcdToSignedText(ItemValue());
            report_.append(texts_.negativeTurnover).append(negative);
        }
        const std::string rate = BcdToDigits(ItemValue());
        report_.append(texts_.vatRate).append(rate);
        // Both flags are optional but must come in this order; an overflow flag after the rate
        // change would stay at p_ and end the container loop.
        Flag(OverflowTag, texts_.overflow);
        Flag(RateChangeTag, texts_.rateChange);
    }

    void SpecialContainer(const std::string& head) {
        report_ += head;
        const std::string turnover = Turnover();
        report_.append(texts_.turnover).append(turnover);
        // Unlike a VAT container, this one has a mandatory transaction count after the turnover
        // and neither a negative turnover nor a rate.
        const std::string transactions = BytesToInt(ItemValue());
        report_.append(texts_.transactions).append(transactions);
    }

    ReportBytes bytes_;
    const ReportTexts& texts_;
    // Lines go straight into the caller's string, which must outlive the decoder.
    std::string& report_;
    std::size_t p_ = 0;
};
} // namespace

void DecodeReport(const std::string& response, std::string& report) {
    // Clearing first means no old text survives a failure; if the answer proves too short midway,
    // the lines decoded until then remain in report.
    report.clear();
    Decoder(response, report).Run();
}
