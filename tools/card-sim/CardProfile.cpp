#include "CardProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

[[noreturn]] void Refuse(const std::string& field, const std::string& what) {
    throw ProfileError(field + ": " + what);
}

Bytes HexField(const QJsonValue& value, const std::string& field) {
    if (!value.isString()) {
        Refuse(field, "must be a text of hex bytes");
    }
    const auto bytes = ParseHexBytes(value.toString().toStdString());
    if (!bytes) {
        Refuse(field, "is not a run of two-digit hex bytes");
    }
    return *bytes;
}

} // namespace

CardProfile ParseCardProfile(const std::string& json, const std::string& baseDir) {
    (void)baseDir;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (doc.isNull()) {
        throw ProfileError("profile: not JSON (" + parseError.errorString().toStdString() +
                           " at offset " + std::to_string(parseError.offset) + ")");
    }
    if (!doc.isObject()) {
        throw ProfileError("profile: must be a JSON object");
    }
    const QJsonObject root = doc.object();
    CardProfile profile;
    if (root.contains("application")) {
        if (!root["application"].isBool()) {
            Refuse("application", "must be true or false");
        }
        profile.application = root["application"].toBool();
    }
    if (root.contains("atr")) {
        profile.atr = HexField(root["atr"], "atr");
        if (profile.atr.size() < 2 || profile.atr.size() > 33) {
            Refuse("atr", "must hold 2 to 33 bytes");
        }
    }
    return profile;
}

CardProfile LoadCardProfile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw ProfileError(path + ": cannot be read (" + file.errorString().toStdString() + ")");
    }
    return ParseCardProfile(file.readAll().toStdString(),
                            QFileInfo(file).absolutePath().toStdString());
}
