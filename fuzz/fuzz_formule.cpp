// Calculation formulas over arbitrary text: the arithmetic engine alone, then the whole formula
// with its row and data-file references, in any value column of a table, ordinary or comparing.

#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Evaluateur.h"
#include "generator/Formules.h"
#include "generator/Tableaux.h"
#include "kalvo/EcritureKalvo.h"

#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString racine = dossier.path() + QStringLiteral("/Dossiers/");
    static const bool pret = [] {
        fondation::EnregistrementDon ligne{QStringLiteral("L:0"), QStringLiteral("Ligne"), {}};
        for (int k = 0; k < 14; ++k)
            ligne.Valeurs[k] = static_cast<float>(k * 1.5 - 4);
        return EcrireFichierKalvo(racine + QStringLiteral("CAS.ZQV/RES.DON"), OctetsDonnees({ligne, ligne}));
    }();
    if (!pret || taille < 2) return 0;

    const QString formule =
        fondation::DecoderAnsi(QByteArrayView(donnees + 2, static_cast<qsizetype>(taille - 2)));
    generateur::EvaluerExpression(formule);

    fondation::EtatFondation& etat = fondation::Fondation();
    etat = fondation::EtatFondation{};
    etat.RepDossier[0] = etat.RepDossier[2] = racine;
    etat.NomDossier[0] = etat.NomDossier[2] = QStringLiteral("CAS.ZQV");
    fondation::MessagesMuets messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression, {});
    // Built once, as a run keeps its tables.
    static generateur::TableauEnCours tableau;
    tableau.modele.LigneModifiable(tableau.LigneGeneree).NumDossier = 0;
    tableau.modele.MultiDossiers = donnees[0] & 1;
    tableau.modele.ChoixAnnees = static_cast<std::int16_t>((donnees[0] >> 1) & 3);
    tableau.LigneGeneree = donnees[1] % 8;
    tableau.modele.LigneModifiable(tableau.LigneGeneree).NumDossier =
        static_cast<std::int16_t>(donnees[1] >> 4);
    for (int n = 1; n < 512; n += 7)
        contexte.ValeursLignes[n][n % 16] = static_cast<float>(n) / -3;
    if (donnees[0] & 8) contexte.tableau = &tableau;
    // Columns from before the first to beyond the last a table keeps.
    const int colonne = static_cast<std::int8_t>(donnees[0]) >> 4;
    generateur::CalculerFormule(formule, colonne, contexte);
    // In words, as the table editor and the value dialog show it.
    const modeles_tableaux::SourceLibelles libelles =
        generateur::LibellesDonneesDossier(contexte.etat, contexte.messages);
    if (donnees[1] & 1)
        modeles_tableaux::LireFormule(formule, modeles_tableaux::FormuleEnClairHorsTableau{libelles},
                                      contexte.messages);
    else
        modeles_tableaux::LireFormule(
            formule, modeles_tableaux::FormuleEnClairTableau{libelles, &tableau.modele}, contexte.messages);
    return 0;
}
