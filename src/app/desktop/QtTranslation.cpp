// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
// The translator in use is found again by this name among the application's children, so no
// pointer to it is kept.
const QString TranslatorName = QStringLiteral("QtOwnTexts");
} // namespace

bool LoadQtTranslation(Language language) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return false;
    }
    // A translator takes itself out of the application as it goes.
    delete application->findChild<QTranslator*>(TranslatorName, Qt::FindDirectChildrenOnly);
    // Tested only after the delete: a change from German to English has to drop the German texts
    // too.
    if (language == Language::English) {
        return false;
    }
    auto* translator = new QTranslator(application);
    translator->setObjectName(TranslatorName);
    if (!translator->load(language == Language::French ? QStringLiteral("qtbase_fr")
                                                       : QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The earlier translator is already gone, so a failed load leaves Qt's texts English.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
