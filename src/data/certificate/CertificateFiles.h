// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name the save dialog proposes for a certificate file; the file itself
// is written by WriteWholeFile (data/store/FileWriting.h).

#include <QString>

#include <string>

enum class CertificateFileForm { Raw, Base64 };

// The file name the save dialog proposes: the card's serial number (as the
// store holds it) with ".crt", "-base64.crt" for the Base64 text. A serial
// number that is empty, longer than 64 characters or holds anything but ASCII
// letters and digits gives "certificate" instead, so no card can put a
// folder, a wildcard or a hidden file into the name.
QString ProposedCertificateFileName(const std::string& serialNumber, CertificateFileForm form);
