// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A self-signed certificate that the openssl program makes for the test at
// hand, so a test can give a certificate the names it needs (the example
// card's certificate has ordinary ones).

#include <QByteArray>
#include <QString>

// The DER bytes of a fresh self-signed certificate (EC P-256) whose subject
// and issuer are subject, in openssl's "-subj" form ("/O=Example/CN=Name",
// UTF-8); empty, and the test failed, when openssl makes none.
QByteArray MadeCertificate(const QString& subject);
