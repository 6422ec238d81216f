// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TLangeZahlen: schoolbook addition and multiplication of non-negative whole
// numbers of any length, held as decimal digit texts or as TLineareListe of
// digits, most significant first. Leading zeros of the operands carry into
// the results; nothing removes them.

#include "util/LineareListe.h"

#include <memory>
#include <string>

class TLangeZahlen {
public:
    using Liste = std::unique_ptr<TLineareListe>;

    // One element per digit, in text order; throws ConversionError for a
    // character that is not a decimal digit.
    Liste TextZuListe(const std::string& digits) const;
    // The digits of the list, first to last; the list is released.
    std::string ListeZuText(Liste liste) const;

    // Both operands' cursors are moved; the operands are otherwise unchanged.
    Liste AddiereListen(TLineareListe& a, TLineareListe& b) const;
    Liste MultipliziereListen(TLineareListe& a, TLineareListe& b) const;

    // Operands must be decimal digit texts, else ConversionError.
    std::string Addiere(const std::string& x, const std::string& y) const;
    // Empty when either operand is empty.
    std::string Multipliziere(const std::string& x, const std::string& y) const;
    // v × 16^n.
    std::string MalPotenz16(const std::string& v, int n) const;
};
