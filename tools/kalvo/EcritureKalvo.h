#pragma once

#include "foundation/VarGlobalesKalvo.h"
#include "graph_models/ArbreSeries.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>

// Writers of Kalvo's files, for the demo installation and the test fixtures.

// The 8276 bytes of "Kalvo.par"; the block of Kalvo's other parameters is left blank.
QByteArray
OctetsParamKalvo(const std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes>& organismes,
                 std::int16_t numOrganisme);
// Record 1 of a case's identity file.
QByteArray OctetsDossier(const fondation::EnregistrementDossier& dossier);
// A data file: one 90-byte record per line.
QByteArray OctetsDonnees(const QList<fondation::EnregistrementDon>& lignes);

// A series catalogue ("*.CFG"): the header record first, then one 118-byte record per series.
QByteArray OctetsCatalogue(const QList<modeles_graphiques::EnregistrementCfg>& enregistrements);

// Writes `octets` to `chemin`, creating its folders.
bool EcrireFichierKalvo(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

// Writes a Kalvo installation under `racine` from its readable description (see
// tools/demo/kalvo-demo.json): "ParamLog/Kalvo.par", the drawn logos of "images", "Datacfg/"
// with the series catalogues of "catalogues", and each case folder with its identity file and data files.
// Paths in the description are written as they stand, as Kalvo writes them (C:\Kalvo\...): the installation
// may be moved.
bool EcrireInstallationKalvo(const QString& racine, const QJsonObject& description,
                             QString* erreur = nullptr);
