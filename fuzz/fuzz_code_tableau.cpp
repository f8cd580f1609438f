// Table codes over arbitrary text: the three readers, the builder over what they read, and the
// table writer against a small case folder, as a model would hand it a table code.

#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "kalvo/EcritureKalvo.h"
#include "table_models/CodeTableau.h"

#include <QTemporaryDir>
#include <cstdint>

namespace {

// A case over four study years with a data file and a premium file.
bool Preparer(const QString& racine) {
    const QString cas = racine + QStringLiteral("Dossiers/CAS.ZQV/");
    EnregistrementDossier identite;
    identite.PremiereAnnee = 2008;
    identite.NbAnEtude = 4;
    identite.DateDebut = QStringLiteral("01/07/2008");
    QList<EnregistrementDon> lignes;
    for (int n = 1; n <= 3; ++n) {
        EnregistrementDon ligne{QStringLiteral("L%1:0").arg(n), QStringLiteral("Ligne|€"), {}};
        for (int k = 0; k < 14; ++k)
            ligne.Valeurs[k] = static_cast<float>((k - 2) * n * 1000);
        lignes << ligne;
    }
    bool ok = EcrireFichierKalvo(cas + QStringLiteral("CAS.ZQV"), OctetsDossier(identite));
    ok = ok && EcrireFichierKalvo(cas + QStringLiteral("RES.DON"), OctetsDonnees(lignes));
    return ok && EcrireFichierKalvo(cas + QStringLiteral("pricult.don"), OctetsDonnees(lignes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString racine = dossier.path() + u'/';
    static const bool pret = Preparer(racine);
    if (!pret || taille < 1) return 0;

    const QString texte = DecoderAnsi(QByteArrayView(donnees + 1, static_cast<qsizetype>(taille - 1)));
    MessagesMuets messages;
    {
        QString code = texte;
        ModeleTableau modele;
        if (LirePrefixeTypeTableau(code, modele) && LireEnteteTableau(code, modele))
            LireLignesTableau(code, modele);
        ConstruireCodeTableau(modele, 1, donnees[0] & 1, messages);
    }

    EtatFondation& etat = Fondation();
    etat = EtatFondation{};
    for (int k : {0, 1, 3}) {
        etat.RepDossier[k] = racine + QStringLiteral("Dossiers/");
        etat.NomDossier[k] = QStringLiteral("CAS.ZQV");
    }
    static const EnregistrementDossier identite = [&] {
        LireEnregistrementDossier(messages);
        return Fondation().InfoDossier;
    }();
    etat.InfoDossier = identite;
    // Up to 15 study years: every column a table can keep, and one beyond.
    etat.InfoDossier.NbAnEtude = static_cast<std::int16_t>((donnees[0] >> 1) % 18 - 1);
    QuestionsParDefaut questions;
    ProgressionMuette progression;
    ContexteGeneration contexte(Fondation(), messages, questions, progression, {},
                                [] { return QDateTime(QDate(2008, 6, 14), QTime(9, 0)); });
    ConstruireTableau(texte, contexte);
    return 0;
}
