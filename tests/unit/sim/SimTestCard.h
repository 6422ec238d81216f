// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card for the simulator's tests, and a way to ask it in hex text.

#include "CardProfile.h"
#include "VirtualCard.h"

#include <string>

// The test profile's JSON, with the country item or without it.
std::string TestProfileJson(bool withCountry = true);

// The card's answer to a command written in hex, as hex text.
std::string Ask(VirtualCard& card, const std::string& commandHex);

// The 300 bytes of the test certificate file: byte i holds i modulo 256.
Bytes TestCertificate();
