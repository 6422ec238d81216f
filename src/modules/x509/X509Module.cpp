// SPDX-License-Identifier: GPL-3.0-or-later
// modules/x509: the loadable module that decodes the certificate.
//
// The module that decodes the card's certificate with OpenSSL's libcrypto.
// The viewer and vennik-dump load it on first use
// (data/certificate/CertificateDetails.cpp) rather than link it, so a run
// that shows no certificate's details loads no libcrypto.

#include "data/certificate/CertificateDetails.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/decoder.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/params.h>
#include <openssl/x509.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace {

template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* object) const { Free(object); }
};
using X509Pointer = std::unique_ptr<X509, Freer<X509, X509_free>>;
using GroupPointer = std::unique_ptr<EC_GROUP, Freer<EC_GROUP, EC_GROUP_free>>;
using ParamsPointer = std::unique_ptr<OSSL_PARAM, Freer<OSSL_PARAM, OSSL_PARAM_free>>;

// The order in which names are usually written, from the country down to the
// person; other attributes follow, by name.
constexpr std::array UsualOrder = {"C",  "ST", "L",  "street",       "O",
                                   "OU", "CN", "GN", "serialNumber", "emailAddress"};

int UsualRank(const QByteArray& attribute) {
    const auto* found = std::find(UsualOrder.begin(), UsualOrder.end(), attribute);
    return static_cast<int>(found - UsualOrder.begin());
}

// Backslashes before the characters that would end a value, as RFC 4514
// writes them, so a value holding a comma stays one value.
QString EscapedValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (QStringLiteral(",+\"\\<>;").contains(c)) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped;
}

// The attribute's short name ("CN"), or its dotted number when OpenSSL has no
// name for it.
QByteArray AttributeName(const ASN1_OBJECT* object) {
    const int nid = OBJ_obj2nid(object);
    if (nid != NID_undef) {
        return QByteArray(OBJ_nid2sn(nid));
    }
    std::array<char, 80> dotted{};
    const int length = OBJ_obj2txt(dotted.data(), static_cast<int>(dotted.size()), object, 1);
    return QByteArray(dotted.data(), std::clamp(length, 0, static_cast<int>(dotted.size()) - 1));
}

// The value as UTF-8, whatever string type the certificate holds it in;
// empty when it is none OpenSSL can convert.
QString AttributeValue(const ASN1_STRING* data) {
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    const QString value =
        length < 0 ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return value;
}

struct NamePart {
    int rank;
    QByteArray attribute;
    int position;
    QString value;
};

// The name's attributes in the usual order, each attribute's values from the
// last in the certificate to the first, as the name has always been shown.
QString NameText(const X509_NAME* name) {
    std::vector<NamePart> parts;
    const int count = X509_NAME_entry_count(name);
    for (int position = 0; position < count; ++position) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, position);
        QByteArray attribute = AttributeName(X509_NAME_ENTRY_get_object(entry));
        const int rank = UsualRank(attribute);
        parts.push_back({rank, std::move(attribute), position,
                         AttributeValue(X509_NAME_ENTRY_get_data(entry))});
    }
    std::sort(parts.begin(), parts.end(), [](const NamePart& a, const NamePart& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.attribute != b.attribute) {
            return a.attribute < b.attribute;
        }
        return a.position > b.position;
    });
    QStringList texts;
    for (const NamePart& part : parts) {
        texts << QString::fromLatin1(part.attribute) + QLatin1Char('=') + EscapedValue(part.value);
    }
    return texts.join(QStringLiteral(", "));
}

// ISO 8601 in UTC; empty for a time that is no date.
QString UtcText(const ASN1_TIME* time) {
    tm fields{};
    if (time == nullptr || ASN1_TIME_to_tm(time, &fields) != 1) {
        return {};
    }
    const QDateTime moment(QDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday),
                           QTime(fields.tm_hour, fields.tm_min, fields.tm_sec), Qt::UTC);
    return moment.isValid() ? moment.toString(Qt::ISODate) : QString();
}

// The serial number's own bytes, without sign, in lower-case hexadecimal.
QString SerialText(const ASN1_INTEGER* serial) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)),
                   ASN1_STRING_length(serial))
            .toHex());
}

// An EC key's size is its curve's field size in bits (256 for P-256), named
// or given by its parameters; 0 when the parameters make no curve.
int CurveBits(const EVP_PKEY* key) {
    OSSL_PARAM* parameters = nullptr;
    if (EVP_PKEY_todata(key, EVP_PKEY_KEY_PARAMETERS, &parameters) != 1) {
        return 0;
    }
    const ParamsPointer owned(parameters);
    const GroupPointer group(EC_GROUP_new_from_params(parameters, nullptr, nullptr));
    return group ? EC_GROUP_get_degree(group.get()) : 0;
}

void SetKey(const X509* certificate, CertificateDetails& details) {
    details.keyAlgorithm = QStringLiteral("unknown");
    details.keyBits = 0;
    EVP_PKEY* key = X509_get0_pubkey(certificate);
    if (key == nullptr) {
        return;
    }
    switch (EVP_PKEY_type(EVP_PKEY_get_base_id(key))) {
    case EVP_PKEY_RSA:
        details.keyAlgorithm = QStringLiteral("RSA");
        details.keyBits = std::max(EVP_PKEY_get_bits(key), 0);
        break;
    case EVP_PKEY_DSA:
        details.keyAlgorithm = QStringLiteral("DSA");
        details.keyBits = std::max(EVP_PKEY_get_bits(key), 0);
        break;
    case EVP_PKEY_EC:
        details.keyAlgorithm = QStringLiteral("EC");
        details.keyBits = CurveBits(key);
        break;
    default:
        break;
    }
}

// Before libcrypto's first use in the process: showing a certificate needs
// none of what the machine's OpenSSL configuration sets up (providers,
// engines, policies), which costs a third of a millisecond to read, and the
// process ends without libcrypto freeing what it keeps for the run, which the
// system does anyway.
void StartLibcrypto() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT, nullptr);
}

} // namespace

// What DecodeCertificateDetails calls: true and details filled when der
// starts with a certificate libcrypto reads, all but the fingerprints and the
// PEM text, which the caller takes of the card's bytes. Both sides are built
// by the same compiler against the same Qt, so C++ types may cross.
extern "C" Q_DECL_EXPORT bool VennikDecodeCertificate(const std::string& der,
                                                      CertificateDetails& details) {
    StartLibcrypto();
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    const X509Pointer certificate(
        d2i_X509(nullptr, &bytes, static_cast<long>(std::min<std::size_t>(der.size(), LONG_MAX))));
    if (!certificate) {
        // What libcrypto noted of bytes that are no certificate is of no use later.
        ERR_clear_error();
        return false;
    }
    details.subject = NameText(X509_get_subject_name(certificate.get()));
    details.issuer = NameText(X509_get_issuer_name(certificate.get()));
    details.serial = SerialText(X509_get0_serialNumber(certificate.get()));
    details.notBefore = UtcText(X509_get0_notBefore(certificate.get()));
    details.notAfter = UtcText(X509_get0_notAfter(certificate.get()));
    SetKey(certificate.get(), details);
    ERR_clear_error();
    return true;
}

// What PrepareCertificateDetails calls: libcrypto gathers its key decoders
// on the first certificate (more than half a millisecond, most of a first
// decoding); a decoder context for any key makes them ready.
extern "C" Q_DECL_EXPORT void VennikPrepareCertificates() {
    StartLibcrypto();
    EVP_PKEY* key = nullptr;
    OSSL_DECODER_CTX_free(OSSL_DECODER_CTX_new_for_pkey(
        &key, "DER", "SubjectPublicKeyInfo", nullptr, EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
    ERR_clear_error();
}
