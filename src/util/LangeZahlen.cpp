// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/LangeZahlen.h"

#include "util/ConversionError.h"

namespace {

// On an empty list Anzahl() is 0, so the cursor stays on the head and the digit loops below end
// before their first pass.
void ZumLetzten(TLineareListe& liste) {
    liste.GeheZu(liste.Anzahl());
}

// Inserts v in front of everything inserted before: the cursor goes back to
// the head after each insertion, so digits are produced from the low end.
void Voranstellen(TLineareListe& liste, unsigned char v) {
    liste.Einfuegen(v);
    liste.Zurueck();
}

// The digit under the cursor, the cursor then one step towards the head; 0
// once the head is reached.
unsigned char NaechsteZiffer(TLineareListe& liste) {
    if (liste.AmAnfang()) {
        return 0;
    }
    const unsigned char digit = liste.Lesen();
    liste.Zurueck();
    return digit;
}

} // namespace

TLangeZahlen::Liste TLangeZahlen::TextZuListe(const std::string& digits) const {
    auto liste = std::make_unique<TLineareListe>();
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            throw ConversionError::NotAnInteger(std::string(1, c));
        }
        // Einfuegen leaves the cursor on the new element, so each digit lands behind the one
        // before it and the text order is kept.
        liste->Einfuegen(static_cast<unsigned char>(c - '0'));
    }
    return liste;
}

std::string TLangeZahlen::ListeZuText(Liste liste) const {
    std::string text;
    text.reserve(static_cast<std::size_t>(liste->Anzahl()));
    // Position 1 is the first digit, or the tail when the list is empty, which gives an empty
    // text.
    liste->GeheZu(1);
    while (!liste->AmEnde()) {
        text += static_cast<char>('0' + liste->Lesen());
        liste->Vor();
    }
    return text;
}

TLangeZahlen::Liste TLangeZahlen::AddiereListen(TLineareListe& a, TLineareListe& b) const {
    auto r = std::make_unique<TLineareListe>();
    ZumLetzten(a);
    ZumLetzten(b);
    unsigned carry = 0;
    // Runs until both operands are used up, the shorter one supplying zeros. 95 + 7: 5+7 writes 2
    // and carries 1, 9+0+1 writes 0 and carries 1, and the leftover carry goes in front, giving
    // 102.
    while (!a.AmAnfang() || !b.AmAnfang()) {
        unsigned s = NaechsteZiffer(a) + NaechsteZiffer(b) + carry;
        carry = s >= 10 ? 1 : 0;
        if (carry != 0) {
            s -= 10;
        }
        Voranstellen(*r, static_cast<unsigned char>(s));
    }
    if (carry == 1) {
        // The cursor of r is still at the head, so this digit becomes the first.
        r->Einfuegen(1);
    }
    return r;
}

TLangeZahlen::Liste TLangeZahlen::MultipliziereListen(TLineareListe& a, TLineareListe& b) const {
    auto sum = std::make_unique<TLineareListe>();
    auto partial = std::make_unique<TLineareListe>();
    ZumLetzten(a);
    ZumLetzten(b);
    for (int k = 0; !a.AmAnfang(); ++k) {
        const unsigned da = NaechsteZiffer(a);
        unsigned carry = 0;
        // The k zeros shift the partial product by k places: 16 × 12 adds 72 and 120 to give 192.
        for (int i = 0; i < k; ++i) {
            Voranstellen(*partial, 0);
        }
        while (!b.AmAnfang()) {
            // At most 9 × 9 + 8 = 89, so the carry always fits one digit.
            const unsigned p = da * NaechsteZiffer(b) + carry;
            carry = p / 10;
            Voranstellen(*partial, static_cast<unsigned char>(p % 10));
        }
        // The inner loop left b at its head; without this, later digits of a would multiply
        // nothing.
        ZumLetzten(b);
        if (carry != 0) {
            partial->Einfuegen(static_cast<unsigned char>(carry));
        }
        sum = AddiereListen(*sum, *partial);
        partial = std::make_unique<TLineareListe>();
    }
    return sum;
}

std::string TLangeZahlen::Addiere(const std::string& x, const std::string& y) const {
    const Liste a = TextZuListe(x);
    const Liste b = TextZuListe(y);
    return ListeZuText(AddiereListen(*a, *b));
}

std::string TLangeZahlen::Multipliziere(const std::string& x, const std::string& y) const {
    if (x.empty() || y.empty()) {
        return {};
    }
    const Liste a = TextZuListe(x);
    const Liste b = TextZuListe(y);
    return ListeZuText(MultipliziereListen(*a, *b));
}

std::string TLangeZahlen::MalPotenz16(const std::string& v, int n) const {
    std::string result = v;
    for (int i = 0; i < n; ++i) {
        // With "16" as the first operand, the outer loop makes two passes however long result
        // grows.
        result = Multipliziere("16", result);
    }
    return result;
}
