#pragma once
// A card profile: everything the virtual card answers from, read from a JSON
// file. Texts are held as the card holds them, Windows-1252 bytes.

#include "HexBytes.h"

#include <stdexcept>
#include <string>

// A profile that cannot be used; the message names the field and the fault.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CardProfile {
    // False for a foreign card: it refuses the selection of the QOR application.
    bool application = true;
    Bytes atr{0x3B, 0x80, 0x80, 0x01, 0x01};
};

// Reads a profile from JSON text; files it names are found relative to baseDir.
CardProfile ParseCardProfile(const std::string& json, const std::string& baseDir);

// Reads the profile file; a file that cannot be read is a ProfileError too.
CardProfile LoadCardProfile(const std::string& path);
