#include "CodesDateIni.h"

#include "ContexteGeneration.h"
#include "MessagesGenerateur.h"
#include "foundation/Chemins.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsTexte.h"
#include "foundation/Regional.h"
#include "foundation/ResolveurFichiers.h"
#include "foundation/clsINI.h"
#include "rtf/TexteRtf.h"

namespace generateur {

std::optional<QString> ValeurCodeDate(const QString& code, ContexteGeneration& contexte) {
    const QStringView numero = code.size() > 5 ? QStringView(code).sliced(5, code.size() - 6) : QStringView();
    int n = 0;
    if (numero.size() == 1 && fondation::EstChiffre(numero[0])) {
        // "date(8)": the number read at once, as the general reading below reads it.
        n = numero[0].unicode() - u'0';
    } else {
        bool ok = false;
        n = numero.trimmed().toShort(&ok);
        if (!ok) return std::nullopt;
    }
    // The value shows the instant of its code, to the second.
    auto& dates = contexte.datesDuMoment;
    if (n < 0 || n >= static_cast<int>(dates.valeurs.size())) {
        contexte.SignalerSourceIllisible(
            QStringLiteral("Le code ") + EntreGuillemets(fondation::Abrege(code)) +
            QStringLiteral(" n'est pas un code de date : son numéro va de 0 à 17."));
        return QString();
    }
    const QDateTime maintenant = contexte.horloge();
    if (!maintenant.isValid()) return rtf::EchapperRtf(fondation::FormaterDateSelonCode(n, maintenant));
    const qint64 ms = maintenant.toMSecsSinceEpoch();
    const std::pair<qint64, int> seconde{ms >= 0 ? ms / 1000 : (ms - 999) / 1000, maintenant.offsetFromUtc()};
    if (dates.seconde != seconde) {
        dates.seconde = seconde;
        dates.valeurs.fill(std::nullopt);
    }
    std::optional<QString>& valeur = dates.valeurs[static_cast<std::size_t>(n)];
    if (!valeur) valeur = rtf::EchapperRtf(fondation::FormaterDateSelonCode(n, maintenant));
    return *valeur;
}

namespace {

// A file of values typed by hand stays far below this; past it, the file is something else, and
// reading it would cost the run its memory.
constexpr qint64 TailleMaxDonneesIni = 8 << 20;

} // namespace

QString LireDonneeIni(const QString& code, ContexteGeneration& contexte) {
    auto& ini = contexte.donneesIni;
    if (ini.dossier != contexte.etat.Dossiers.RepQuiltar) {
        ini.dossier = contexte.etat.Dossiers.RepQuiltar;
        ini.index.reset();
        ini.illisible = false;
        ini.valeurs.clear();
        ini.chemin = fondation::ResoudreNomFichier(fondation::AjouterAntislash(*ini.dossier),
                                                   QStringLiteral("donnees.INI"));
        fondation::LectureFichier lecture =
            fondation::LireFichierOrdinaire(ini.chemin, 0, TailleMaxDonneesIni + 1);
        if (lecture.Lu() && lecture.taille > TailleMaxDonneesIni) {
            lecture.etat = fondation::LectureFichier::Etat::Illisible;
            // In bytes: in megabytes, a file just past the limit would not show why it is refused.
            lecture.cause = QStringLiteral("le fichier fait %1 octets, plus que les %2 octets (%3 Mo) qu'un "
                                           "fichier de données peut faire")
                                .arg(fondation::FormaterDecimalExact(lecture.taille, 0),
                                     fondation::FormaterDecimalExact(TailleMaxDonneesIni, 0))
                                .arg(TailleMaxDonneesIni >> 20);
        }
        if (lecture.Lu()) {
            ini.index = fondation::IndexIni(fondation::LignesIni(lecture.octets));
        } else if (lecture.etat == fondation::LectureFichier::Etat::Illisible) {
            // Told once; its codes are then empty, as its missing keys are.
            contexte.donnees.SignalerIllisible(contexte.messages, ini.chemin, lecture.cause,
                                               QStringLiteral("Les codes INI du modèle restent vides."));
            ini.index = fondation::IndexIni();
            ini.illisible = true;
        }
    }
    if (!ini.index) {
        contexte.messages.BoiteMessage(
            QStringLiteral("Attention ! Le fichier \"donnees.INI\" n'existe pas dans le répertoire de "
                           "Winkalvo\\Quiltar\\ ! Données non récupérable !"),
            QString(), fondation::Messages::Icone::Aucune);
        contexte.SignalerSourceIllisible();
        return {};
    }
    // Section "Général" unless the code names one before its last ":"; read only when the value
    // is not known yet, or for the message about a missing key.
    QString section;
    QString cle;
    const auto lireSectionCle = [&] {
        section = QStringLiteral("Général");
        cle = code.mid(4);
        if (const qsizetype c = code.indexOf(u':', 4); c >= 0) {
            section = code.mid(4, c - 4);
            cle = code.mid(code.lastIndexOf(u':') + 1);
        }
        section = section.trimmed();
        cle = cle.trimmed();
    };
    auto connue = ini.valeurs.constFind(code);
    if (connue == ini.valeurs.cend()) {
        lireSectionCle();
        std::optional<QString> valeur = ini.index->Trouver(section, cle);
        if (valeur) *valeur = rtf::EchapperRtf(*valeur);
        connue = ini.valeurs.insert(code, valeur);
    } else if (!*connue) {
        lireSectionCle();
    }
    if (*connue) return **connue;
    // A missing key reads as empty; an update run keeps what its block showed.
    if (ini.illisible)
        contexte.SignalerSourceIllisible();
    else
        contexte.SignalerSourceIllisible(
            QStringLiteral("La clé ") + EntreGuillemets(cle) + QStringLiteral(" de la section ") +
            EntreGuillemets(section) + QStringLiteral(" est absente du fichier \"donnees.INI\" de Quiltar."));
    return {};
}

} // namespace generateur
