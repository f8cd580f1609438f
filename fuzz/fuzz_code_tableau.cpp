// Table codes over arbitrary text: the three readers, the builder over what they read, and the
// table writer as a model would hand it a table code, against the installation of the golden
// tables (tests/data/tableaux/kalvo.json), whose data the real table codes that seed it name
// (fuzz/graines.sh).

#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "kalvo/EcritureKalvo.h"
#include "table_models/CodeTableau.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Written once for the whole run: every input reads the same case folders.
struct Installation {
    QTemporaryDir dossier;
    QString dossiers;
    fondation::EnregistrementDossier identite;
    QString erreur;
};

// The current case is "CAS1.ZQV"; the compared case folders 1 to 3 are "CAS1.ZQV", "CAS2.ZQV"
// and "CAS3.zqv", as in the golden tests.
void SelectionnerDossiers(fondation::EtatFondation& etat, const QString& dossiers) {
    static const QString noms[] = {QStringLiteral("CAS1.ZQV"), QStringLiteral("CAS1.ZQV"),
                                   QStringLiteral("CAS2.ZQV"), QStringLiteral("CAS3.zqv")};
    for (int k = 0; k < 4; ++k) {
        etat.RepDossier[k] = dossiers;
        etat.NomDossier[k] = noms[k];
    }
}

const Installation& LireInstallation() {
    static const Installation installation = [] {
        Installation i;
        QFile description(QStringLiteral(QUILTAR_KALVO_TABLEAUX));
        if (!description.open(QIODevice::ReadOnly)) {
            i.erreur = QStringLiteral("description illisible : ") + description.fileName();
            return i;
        }
        const QString racine = i.dossier.path() + u'/';
        if (!EcrireInstallationKalvo(racine, QJsonDocument::fromJson(description.readAll()).object(),
                                     &i.erreur))
            return i;
        i.dossiers = racine + QStringLiteral("Dossiers/");
        fondation::EtatFondation& etat = fondation::Fondation();
        SelectionnerDossiers(etat, i.dossiers);
        fondation::MessagesMuets messages;
        if (!fondation::LireEnregistrementDossier(messages))
            i.erreur = QStringLiteral("dossier CAS1.ZQV illisible");
        i.identite = etat.InfoDossier;
        return i;
    }();
    return installation;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const QString& erreur = LireInstallation().erreur; !erreur.isEmpty()) {
        std::fprintf(stderr, "fuzz_code_tableau : installation Kalvo impossible à écrire (%s)\n",
                     erreur.toLocal8Bit().constData());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 1) return 0;
    const Installation& installation = LireInstallation();
    const QString texte =
        fondation::DecoderAnsi(QByteArrayView(donnees + 1, static_cast<qsizetype>(taille - 1)));
    fondation::MessagesMuets messages;
    {
        // Built once and cleared in place, keeping the room its rows took.
        static const modeles_tableaux::ModeleTableau vierge;
        static modeles_tableaux::ModeleTableau modele;
        modele = vierge;
        QString code = texte;
        if (modeles_tableaux::LirePrefixeTypeTableau(code, modele) &&
            modeles_tableaux::LireEnteteTableau(code, modele))
            modeles_tableaux::LireLignesTableau(code, modele);
        modeles_tableaux::ConstruireCodeTableau(modele, 1, donnees[0] & 1, messages);
    }

    fondation::EtatFondation& etat = fondation::Fondation();
    etat = fondation::EtatFondation{};
    SelectionnerDossiers(etat, installation.dossiers);
    etat.InfoDossier = installation.identite;
    // Up to 15 study years: every column a table can keep, and one beyond.
    etat.InfoDossier.NbAnEtude = static_cast<std::int16_t>((donnees[0] >> 1) % 18 - 1);
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression, {},
                                            [] { return QDateTime(QDate(2008, 6, 14), QTime(9, 0)); });
    // Made once, it is handed to each input's run as the table a run keeps from its previous one,
    // and taken back.
    static std::unique_ptr<generateur::TableauEnCours> salle = std::make_unique<generateur::TableauEnCours>();
    contexte.tableauxLibres.push_back(std::move(salle));
    generateur::ConstruireTableau(texte, contexte);
    if (!contexte.tableauxLibres.empty()) salle = std::move(contexte.tableauxLibres.back());
    if (!salle) salle = std::make_unique<generateur::TableauEnCours>();
    return 0;
}
