#pragma once

#include <QJsonObject>
#include <QString>

// Writes the crop and animal-activity files of each demo case that describes some under
// "cultures" (see kalvo-demo.json): its annual crops "cult.clt" with each crop's "Cult<n>.don",
// its perennial crops "CltP.CpD" with each crop's "CltP<n>.don" and transformation file
// "cltpt<n>.don", and its activity models "ModAniLib.ini" with each model's "AL<nn>AL.don",
// into the case folders EcrireInstallationKalvo wrote under `racine`.
bool EcrireCulturesDemo(const QString& racine, const QJsonObject& description, QString* erreur = nullptr);
