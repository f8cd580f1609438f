/*
 * Checks that Qt's warnings and information messages stay off the standard error while a critical
 * one is still written, and that a developer can ask for them through an environment variable.
 */
#include "shell/TracesQt.h"

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

TEST(TracesQt, AvertissementsDeQtHorsDuTerminal) {
    // Cleared first, as a value left in the developer's shell could ask for the traces and let the
    // warnings through.
    qunsetenv("QUILTAR_TRACES_QT");
    programme::FiltrerTracesQt();
    // Installed twice, it still passes errors on once.
    programme::FiltrerTracesQt();
    testing::internal::CaptureStderr();
    qWarning("QImageIOHandler: Rejecting image as it exceeds the current allocation limit");
    qInfo("information de Qt");
    qCritical("erreur de Qt");
    const QString sortie = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(sortie.contains(QStringLiteral("QImageIOHandler"))) << qPrintable(sortie);
    EXPECT_FALSE(sortie.contains(QStringLiteral("information"))) << qPrintable(sortie);
    EXPECT_EQ(sortie.count(QStringLiteral("erreur de Qt")), 1) << qPrintable(sortie);
}

TEST(TracesQt, LeDeveloppeurLesDemandeParUneVariable) {
    // qgetenv() gives an empty array for an unset variable, refused here like "0".
    EXPECT_FALSE(programme::TracesQtDemandees(QByteArray()));
    EXPECT_FALSE(programme::TracesQtDemandees("0"));
    EXPECT_TRUE(programme::TracesQtDemandees("1"));
    EXPECT_TRUE(programme::TracesQtDemandees("oui"));
}
