// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/reports/ReportDecoder.h"

#include "data/reports/ReportTexts.h"
#include "util/ConversionError.h"
#include "util/Conversions.h"
#include "util/HexText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {
// Decodes a report answer, given as hexadecimal text, into panel text and values in one pass.
// DecodeReport clears the text and runs a Decoder, whose ReportBytes holds the bytes and checks
// each read against their count. Run takes the state and the taxpayer number from the front, then
// p_ moves item by item: the reading methods leave it on the next tag, which HasTag looks at to
// recognise optional items. Text is written as the items are read, so a ConversionError can leave
// it partly filled.
constexpr std::uint8_t NegativeTurnoverTag = 0xD9;
constexpr std::uint8_t OverflowTag = 0xDD;
constexpr std::uint8_t RateChangeTag = 0xDE;
constexpr std::uint8_t FirstSequenceTag = 0xD2;
constexpr std::uint8_t LastSequenceTag = 0xD3;
constexpr std::uint8_t LastTransactionTag = 0xCB;
constexpr std::uint8_t AgencyTag = 0xE7;
constexpr std::uint8_t DeliveryNoteTag = 0xE8;
constexpr std::uint8_t TrainingTag = 0xE9;
constexpr std::uint8_t ContainerBase = 0xE0;

// The decoded bytes of an answer. Every read is checked against their count,
// whatever the lengths inside the answer claim.
class ReportBytes {
public:
    explicit ReportBytes(const std::string& response) {
        // The division drops an odd last character, and pairs beyond MaxReportBytes are not looked
        // at, so a bad character there raises no error.
        const std::size_t count = std::min(response.size() / 2, MaxReportBytes);
        bytes_.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::optional<unsigned char> byte =
                HexPairValue(response[2 * k], response[2 * k + 1]);
            if (!byte) {
                throw ConversionError(ConversionFault{ConversionFault::Kind::NotHexadecimal,
                                                      response.substr(2 * k, 2)});
            }
            bytes_[k] = *byte;
        }
    }

    std::uint8_t At(std::size_t offset) const {
        // Require takes the end of a read, not its index: the byte at offset 4 needs five bytes.
        Require(offset + 1);
        return bytes_[offset];
    }

    // Optional items are recognised only while offset lies inside the answer.
    bool HasTag(std::size_t offset, std::uint8_t tag) const {
        return offset < bytes_.size() && bytes_[offset] == tag;
    }

    bool HasContainerTag(std::size_t offset) const {
        // E0 itself is no VAT container; E1 to E6 pass, and E7 ends the loop in Run.
        return offset < bytes_.size() && bytes_[offset] > ContainerBase &&
               bytes_[offset] <= ContainerBase + 6;
    }

    // count bytes from offset, each character one byte.
    std::string Range(std::size_t offset, std::size_t count) const {
        // An end equal to the byte count passes, so an item of length zero at the very end gives
        // an empty text.
        Require(offset + count);
        return std::string(bytes_.begin() + offset, bytes_.begin() + offset + count);
    }

private:
    void Require(std::size_t end) const {
        if (end > bytes_.size()) {
            throw ConversionError(
                ConversionFault{ConversionFault::Kind::ReportCutShort, {}, bytes_.size(), end});
        }
    }

    std::vector<std::uint8_t> bytes_;
};

class Decoder {
public:
    Decoder(const std::string& response, Language language, std::string& report,
            CardTextForm textForm)
        : bytes_(response), texts_(ReportTextsIn(language)), report_(report), textForm_(textForm) {}

    DecodedReport Run() {
        // The front has fixed places: the state at offset 2, the taxpayer number's length at 4 and
        // its characters from 5 on.
        values_.state = BytesToHexText(std::string(1, static_cast<char>(bytes_.At(2))));
        Line(texts_.state, values_.state);
        const std::size_t taxPayerLength = bytes_.At(4);
        values_.taxPayerId = CharactersForm(bytes_.Range(5, taxPayerLength), textForm_);
        Line(texts_.taxPayer, values_.taxPayerId);
        // A taxpayer number of 13 characters puts the first item at offset 18.
        p_ = 5 + taxPayerLength;
        // This item and the next are taken by position without a look at their tags, so both have
        // to be present and in this order.
        values_.consecutiveNumber = NumberItem(texts_.moduleNumber);
        values_.lastReport = NumberItem(texts_.lastClosing);
        if (bytes_.HasTag(p_, FirstSequenceTag)) {
            values_.firstSequence = NumberItem(texts_.firstSequence);
        }
        if (bytes_.HasTag(p_, LastSequenceTag)) {
            values_.lastSequence = NumberItem(texts_.lastSequence);
        }
        if (bytes_.HasTag(p_, LastTransactionTag)) {
            values_.lastTransaction = NumberItem(texts_.lastTransaction);
        }
        // Each pass either throws or moves p_ forward, so the loop ends at another tag or at the
        // end of the answer.
        while (bytes_.HasContainerTag(p_)) {
            VatContainer();
        }
        // The three special containers are tested once each, so they are found only in the order
        // E7, E8, E9.
        if (bytes_.HasTag(p_, AgencyTag)) {
            SpecialContainer(texts_.agencyHead, "thirdParty");
        }
        if (bytes_.HasTag(p_, DeliveryNoteTag)) {
            SpecialContainer(texts_.deliveryNoteHead, "deliveryNotes");
        }
        if (bytes_.HasTag(p_, TrainingTag)) {
            // The reference points into values_.containers and holds because nothing is added to
            // the vector after it.
            ReportContainer& training = SpecialContainer(texts_.trainingHead, "training");
            training.overflow = Flag(OverflowTag, texts_.overflow);
        }
        // The values are moved out, so a Decoder serves for one Run.
        return std::move(values_);
    }

private:
    // Tag not examined, length, value: the value starting at p+2.
    std::string ItemValue() {
        // For the bytes D2 02 01 F4 the length is 2, the value 01 F4, and p_ moves on by 4.
        const std::size_t length = bytes_.At(p_ + 1);
        std::string value = bytes_.Range(p_ + 2, length);
        p_ += 2 + length;
        return value;
    }

    // A head line: break, label, value.
    void Line(const std::string& label, const std::string& value) {
        report_.append("\r\n").append(label).append(value);
    }

    std::string NumberItem(const std::string& label) {
        std::string number = BytesToDecimal(ItemValue());
        Line(label, number);
        return number;
    }

    // Container tag and one byte not examined, then the turnover item.
    std::string Turnover() {
        // Counted from the container's tag, the turnover's own tag is at 2, its length at 3 and
        // its value from 4 on; a length of 6 moves p_ by 10.
        const std::size_t length = bytes_.At(p_ + 3);
        std::string amount = BcdToSignedText(bytes_.Range(p_ + 4, length));
        p_ += 4 + length;
        report_.append(texts_.turnover).append(amount);
        return amount;
    }

    // A two-byte flag whose second byte is not read.
    bool Flag(std::uint8_t tag, const std::string& line) {
        if (!bytes_.HasTag(p_, tag)) {
            // p_ stays, so the next check sees the same byte. The caller stores false, which
            // differs from none, the value of containers not asked for this flag.
            return false;
        }
        report_ += line;
        p_ += 2;
        return true;
    }

    void VatContainer() {
        // The subtraction is done in int, so E3 gives the text "3".
        const std::string number = std::to_string(bytes_.At(p_) - ContainerBase);
        report_.append("\r\nContainer").append(number).append(" :");
        ReportContainer container;
        container.container = number;
        container.turnover = Turnover();
        if (bytes_.HasTag(p_, NegativeTurnoverTag)) {
            container.negativeTurnover = BcdToSignedText(ItemValue());
            report_.append(texts_.negativeTurnover).append(*container.negativeTurnover);
        }
        // The rate is taken by position, so a D9 item has to be consumed before it.
        container.vatRate = BcdToDigits(ItemValue());
        report_.append(texts_.vatRate).append(*container.vatRate);
        container.overflow = Flag(OverflowTag, texts_.overflow);
        container.vatRateChanged = Flag(RateChangeTag, texts_.rateChange);
        values_.containers.push_back(std::move(container));
    }

    ReportContainer& SpecialContainer(const std::string& head, const char* name) {
        report_ += head;
        ReportContainer container;
        container.container = name;
        container.turnover = Turnover();
        container.transactions = BytesToInt(ItemValue());
        report_.append(texts_.transactions).append(*container.transactions);
        values_.containers.push_back(std::move(container));
        return values_.containers.back();
    }

    ReportBytes bytes_;
    const ReportTexts& texts_;
    std::string& report_;
    CardTextForm textForm_;
    DecodedReport values_;
    // Offset of the next item's first byte; Run sets it once the taxpayer number's length is
    // known.
    std::size_t p_ = 0;
};
} // namespace

DecodedReport DecodeReport(const std::string& response, Language language, std::string& report,
                           CardTextForm textForm) {
    // Cleared before the Decoder is made, since its constructor already throws on a bad hex pair
    // and the earlier text would otherwise remain.
    report.clear();
    return Decoder(response, language, report, textForm).Run();
}
