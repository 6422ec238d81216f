// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonthsProfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Loads the demo card's JSON, replaces its months, the status's last month and the certificate,
// and writes the result; other fields pass through unchanged.
bool WriteMonthsProfile(const std::filesystem::path& path, int months) {
    QFile demo(QStringLiteral(VENNIK_SOURCE_DIR "/examples/cards/demo.json"));
    if (!demo.open(QIODevice::ReadOnly)) {
        return false;
    }
    QJsonObject profile = QJsonDocument::fromJson(demo.readAll()).object();
    const QJsonArray demoMonths = profile["months"].toArray();
    QJsonArray booked;
    for (int i = 0; i < months; ++i) {
        QJsonObject month = demoMonths[i % demoMonths.size()].toObject();
        // Only the date is overwritten, the copied containers stay. Index 13 gives 2022 + 1 and 1
        // + 1, so "2023-02".
        month["month"] = QString::asprintf("%04d-%02d", 2022 + i / 12, i % 12 + 1);
        booked.append(month);
    }
    profile["months"] = booked;
    QJsonObject status = profile["status"].toObject();
    const int last = months - 1;
    // Must name the last month booked above: 14 months make last 13, again "2023-02".
    status["lastMonth"] = QString::asprintf("%04d-%02d", 2022 + last / 12, last % 12 + 1);
    profile["status"] = status;
    profile["certificate"] =
        QJsonObject{{"file", QStringLiteral(VENNIK_SOURCE_DIR "/examples/cards/demo-cert.der")}};
    QFile out(QString::fromStdString(path.string()));
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(profile).toJson()) > 0;
}
