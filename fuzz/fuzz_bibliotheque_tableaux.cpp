// The table library over arbitrary bytes: read, written, read again. The second reading finds the
// models of the first as the writer left them, and the entries the first skipped, unchanged;
// a second write gives the same file.

#include "DossierEnMemoire.h"
#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "table_models/BibliothequeTableaux.h"

#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The failing line is printed: a crash file alone does not say which property broke.
void Verifier(bool condition, int ligne) {
    if (condition) return;
    std::fprintf(stderr, "Vérification en échec, ligne %d\n", ligne);
    std::abort();
}
#define Verifier(condition) Verifier((condition), __LINE__)

// A new file each time: truncating one in place makes some file systems flush it on close.
void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile::remove(chemin);
    QFile fichier(chemin);
    Verifier(fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size());
}

QByteArray Lire(const QString& chemin) {
    QFile fichier(chemin);
    Verifier(fichier.open(QIODevice::ReadOnly));
    return fichier.readAll();
}

// What the code writes of a style or a border: trimmed, blanks as "_".
QString Ecrit(const QString& texte) {
    return texte.trimmed().replace(u' ', u'_');
}

void ComparerCellules(const modeles_tableaux::CelluleTableau& a, modeles_tableaux::CelluleTableau b,
                      bool valeur) {
    // A value cell read without style keeps its "_", which the next reading turns into blanks.
    Verifier((valeur ? a.Texte.trimmed().replace(u'_', u' ') : a.Texte) ==
             (valeur ? b.Texte.replace(u'_', u' ') : b.Texte));
    Verifier(Ecrit(a.Style) == b.Style && Ecrit(a.Bordure) == b.Bordure);
}

// `lu` as the writer left it, against the same model read back from what it wrote.
void ComparerModeles(const modeles_tableaux::ModeleTableau& a, const modeles_tableaux::ModeleTableau& b) {
    Verifier(a.Nom == b.Nom && a.Dossier == b.Dossier && a.SousDossier == b.SousDossier);
    Verifier(a.MultiDossiers == b.MultiDossiers && a.NbDossiers == b.NbDossiers &&
             a.NbColLibelles == b.NbColLibelles && a.Centrer == b.Centrer &&
             a.NegatifsEnRouge == b.NegatifsEnRouge && a.ChoixAnnees == b.ChoixAnnees &&
             a.LargeurValeurs == b.LargeurValeurs && a.NbLignes == b.NbLignes);
    // A comparison table carries no type prefix.
    if (a.MultiDossiers == 0) {
        Verifier(a.TypeTableau == b.TypeTableau);
        if (a.TypeTableau != 0)
            Verifier(a.TypeEntete == b.TypeEntete && a.PrefixeNumerotation == b.PrefixeNumerotation);
    }
    for (int c = 1; c <= a.NbColLibelles; ++c)
        Verifier(a.LargeurLibelles[c] == b.LargeurLibelles[c]);
    for (int n = 1; n <= a.NbLignes; ++n) {
        const modeles_tableaux::LigneTableau& la = a.Ligne(n);
        const modeles_tableaux::LigneTableau& lb = b.Ligne(n);
        Verifier(la.HauteurLigne == lb.HauteurLigne && la.EspacementCellules == lb.EspacementCellules);
        for (int c = 1; c <= a.NbColLibelles; ++c)
            ComparerCellules(la.Libelles[c], lb.Libelles[c], false);
        ComparerCellules(la.Valeur, lb.Valeur, true);
        // The case folder's year goes with a series of a comparison table only.
        if (a.MultiDossiers == 1 && la.Valeur.Texte.trimmed().startsWith(QStringLiteral("serie")))
            Verifier(la.NumDossier == lb.NumDossier);
    }
}

} // namespace

// Each execution makes and drops thousands of small texts: with AddressSanitizer's default
// quarantine (256 MB) and fill of every new block, nearly all of its time went to fresh pages of
// memory. A smaller quarantine still catches a use of what the same execution freed.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QTemporaryDir& dossier = DossierEnMemoire();
    if (!dossier.isValid()) return 0;
    fondation::Fondation().Options.TaillePoliceTableau = 10;
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("l");
    const QString chemin = dossier.filePath(QStringLiteral("tableaux.txt"));
    Ecrire(chemin, QByteArray(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille)));

    fondation::MessagesMuets messages;
    modeles_tableaux::EtatModelesTableaux premiers;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    const modeles_tableaux::LectureTableaux lecture =
        modeles_tableaux::LireFichierTableaux(chemin, true, messages, premiers, etat);
    Verifier(lecture.modeles == static_cast<int>(premiers.ModelesTableaux.size()) - 1);
    const std::vector<modeles_tableaux::EntreeIllisible> illisibles = etat.EntreesIllisibles;
    Verifier(modeles_tableaux::EcrireFichierTableaux(chemin, true, messages, premiers, etat));
    const QByteArray ecrit = Lire(chemin);

    modeles_tableaux::EtatModelesTableaux seconds;
    const modeles_tableaux::LectureTableaux relecture =
        modeles_tableaux::LireFichierTableaux(chemin, true, messages, seconds, etat);
    Verifier(relecture.modeles == lecture.modeles);
    // An entry skipped comes back as it was, after the same models.
    Verifier(etat.EntreesIllisibles.size() == illisibles.size());
    for (std::size_t i = 0; i < illisibles.size(); ++i)
        Verifier(etat.EntreesIllisibles[i].apres == illisibles[i].apres &&
                 etat.EntreesIllisibles[i].lignes == illisibles[i].lignes);
    for (int m = 1; m <= lecture.modeles; ++m)
        ComparerModeles(premiers.ModelesTableaux[static_cast<std::size_t>(m)],
                        seconds.ModelesTableaux[static_cast<std::size_t>(m)]);

    Verifier(modeles_tableaux::EcrireFichierTableaux(chemin, true, messages, seconds, etat));
    Verifier(Lire(chemin) == ecrit);
    return 0;
}
