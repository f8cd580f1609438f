#pragma once

#include <QJsonObject>
#include <QString>

// Writes the investment files of each demo case that describes some under "investissements"
// (see kalvo-demo.json): its assets "Immo.imm", grants "Sub.sub", loans "Emprunt.emp" and
// financing plan "PlanF.fin", into the case folders EcrireInstallationKalvo wrote under `racine`.
bool EcrireInvestissementsDemo(const QString& racine, const QJsonObject& description,
                               QString* erreur = nullptr);
