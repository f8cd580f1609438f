#include "CodesDateIni.h"

#include "ContexteGeneration.h"
#include "TexteRtf.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/ResolveurFichiers.h"
#include "foundation/clsINI.h"

std::optional<QString> ValeurCodeDate(const QString& code, ContexteGeneration& contexte) {
    bool ok = false;
    const int n = code.mid(5, code.size() - 6).trimmed().toShort(&ok);
    if (!ok) return std::nullopt;
    // The value shows the instant of its code, to the second.
    const QDateTime maintenant = contexte.horloge();
    auto& dates = contexte.datesDuMoment;
    if (!maintenant.isValid() || n < 0 || n >= static_cast<int>(dates.valeurs.size()))
        return EchapperRtf(FormaterDateSelonCode(n, maintenant));
    const qint64 ms = maintenant.toMSecsSinceEpoch();
    const std::pair<qint64, int> seconde{ms >= 0 ? ms / 1000 : (ms - 999) / 1000, maintenant.offsetFromUtc()};
    if (dates.seconde != seconde) {
        dates.seconde = seconde;
        dates.valeurs.fill(std::nullopt);
    }
    std::optional<QString>& valeur = dates.valeurs[static_cast<std::size_t>(n)];
    if (!valeur) valeur = EchapperRtf(FormaterDateSelonCode(n, maintenant));
    return *valeur;
}

QString LireDonneeIni(const QString& code, ContexteGeneration& contexte) {
    auto& ini = contexte.donneesIni;
    if (ini.dossier != contexte.etat.Dossiers.RepQuiltar) {
        ini.dossier = contexte.etat.Dossiers.RepQuiltar;
        ini.index.reset();
        ini.valeurs.clear();
        const QString fichier =
            ResoudreNomFichier(AjouterAntislash(*ini.dossier), QStringLiteral("donnees.INI"));
        const LectureFichier lecture = LireFichierOrdinaire(fichier);
        if (lecture.Lu()) {
            ini.index = IndexIni(LignesIni(lecture.octets));
        } else if (lecture.etat == LectureFichier::Etat::Illisible) {
            // Told once; its codes are then empty, as its missing keys are.
            contexte.donnees.SignalerIllisible(contexte.messages, fichier, lecture.cause,
                                               QStringLiteral("Les codes INI du modèle restent vides."));
            ini.index = IndexIni();
        }
    }
    if (!ini.index) {
        contexte.messages.BoiteMessage(
            QStringLiteral("Attention ! Le fichier \"donnees.INI\" n'existe pas dans le répertoire de "
                           "Winkalvo\\Quiltar\\ ! Données non récupérable !"),
            QString(), Messages::Icone::Aucune);
        return {};
    }
    if (const auto connue = ini.valeurs.constFind(code); connue != ini.valeurs.cend()) return *connue;
    QString section = QStringLiteral("Général");
    QString cle = code.mid(4);
    if (const qsizetype c = code.indexOf(u':', 4); c >= 0) {
        section = code.mid(4, c - 4);
        cle = code.mid(code.lastIndexOf(u':') + 1);
    }
    const QString valeur = EchapperRtf(ini.index->Valeur(section.trimmed(), cle.trimmed()));
    ini.valeurs.insert(code, valeur);
    return valeur;
}
