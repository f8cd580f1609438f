/*
 * Builds the codes the insertion dialogs ask for, wraps them in delimiters and sends them to the
 * table cell being defined or to the linked word processor. A bare code is first stored in the
 * shared state, then InsererCode wraps and delivers it; the page-break, info and table functions
 * do both steps in one call. InsererCode rewrites the pending code in place, so a new code must be
 * defined before each insertion, or the delimiters would be added twice. The general-information
 * lookup stops at the first step and leaves the insertion to its caller.
 */
#include "ServiceInsertion.h"

#include "foundation/Interaction.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "table_models/CodeTableau.h"

#include <array>

namespace insertion {

namespace {

struct ChampInfo {
    const char16_t* libelle;
    const char16_t* motCle;
    bool indexe; // the keyword takes the exercise or organisation index
};

// In lookup order: the farm's labels "Rue/lieu-dit" and an organisation's "Rue / Lieu-dit" are two
// entries, and the first that matches wins.
constexpr ChampInfo ChampsAvantAssocies[] = {
    {u"Nom exploitant/société", u"nomExplSoc", false},
    {u"Nom exploitant/1er ass. JA", u"nomExplJA", false},
    {u"Nom de l'exploitant", u"nomExploit", false},
    {u"Nom de la société", u"nomSociete", false},
    {u"Nom Société+Associés", u"nomSocAss", false},
    {u"Situation exploitant/ass.JA", u"sitExplJA", false},
    {u"Age exploitant/1er ass. JA", u"ageExplJA", false},
    {u"Type indiv./société", u"typeSoc", false},
    {u"Rue/lieu-dit", u"adresse", false},
    {u"Commune", u"commune", false},
    {u"Numéro téléphone", u"tel", false},
    {u"Numéro de fax", u"fax", false},
    {u"Région agricole", u"regionAgri", false},
    {u"Autre(s) activité(s)", u"activAutre", false},
    {u"Banque", u"banque", false},
    {u"Numéro d'adhérent", u"numAdh", false},
    {u"Infos complètes associés", u"associes", false},
    {u"Nombre d'associés", u"nbAssocies", false},
    {u"Nom des associés", u"nomAssocies", false},
    {u"Associés nés le...", u"assNesLe", false},
    {u"Situation des associés", u"situAss", false},
    {u"Nb associés J.A.", u"nbAssJA", false},
    {u"Nom des associés J.A.", u"nomAssJA", false},
    {u"Nom du 1er associé", u"nomAss1", false},
};
// Between them, "Nom du 2ème associé" / "nomAss2" up to the 10th.
constexpr ChampInfo ChampsApresAssocies[] = {
    {u"Date début d'étude", u"dateDebut", false},
    {u"Nb Année d'étude", u"nbAnEtude", false},
    {u"Nom du Conseiller", u"conseiller", false},
    {u"Description projet", u"descProjet", false},
    {u"Nom du dossier", u"nomDossier", false},
    {u"Chemin du dossier", u"cheminDoss", false},
    {u"Date création dossier", u"dateDossier", false},
    {u"Mois Rembours. TVA", u"moisTva", false},
    {u"Devise Euros/Francs", u"devise", false},
    {u"Mode commercialisation", u"modeCom", false},
    {u"Date complète : début - fin", u"date", true},
    {u"Année début sur 2 chiffres", u"an2Deb", true},
    {u"Année fin sur 2 chiffres", u"an2Fin", true},
    {u"Année début sur 4 chiffres", u"an4Deb", true},
    {u"Année fin sur 4 chiffres", u"an4Fin", true},
    {u"Mois début sur 2 chiffres", u"mois2Deb", true},
    {u"Mois fin sur 2 chiffres", u"mois2Fin", true},
    {u"Mois début en clair", u"moisCDeb", true},
    {u"Mois fin en clair", u"moisCFin", true},
    {u"Nom abrégé", u"OrgaSigle", true},
    {u"Nom complet", u"OrgaNom", true},
    {u"Rue / Lieu-dit", u"OrgaRue", true},
    {u"C.P - Ville", u"OrgaVille", true},
    {u"Téléphone", u"OrgaTel", true},
    {u"Fax", u"OrgaFax", true},
    {u"Logo", u"OrgaLogo", true},
};

// Owns its strings, unlike ChampInfo, because the associates' labels and keywords are built at run
// time.
struct Champ {
    QString libelle;
    QString motCle;
    bool indexe;
};

// The list is built at the first call and kept for the whole run; its order decides which entry
// wins when a text matches several.
const QList<Champ>& ChampsInfosGenerales() {
    static const QList<Champ> champs = [] {
        QList<Champ> liste;
        for (const ChampInfo& c : ChampsAvantAssocies)
            liste.append({QString::fromUtf16(c.libelle), QString::fromUtf16(c.motCle), c.indexe});
        // Starts at 2: the first associate has its own entry above, since its label reads "1er"
        // and not "1ème".
        for (int n = 2; n <= 10; ++n)
            liste.append(
                {QStringLiteral("Nom du %1ème associé").arg(n), QStringLiteral("nomAss%1").arg(n), false});
        for (const ChampInfo& c : ChampsApresAssocies)
            liste.append({QString::fromUtf16(c.libelle), QString::fromUtf16(c.motCle), c.indexe});
        return liste;
    }();
    return champs;
}

} // namespace

// Callers get a reference to one object, so a change made by one dialog is seen by the others.
EtatInsertion& Insertion() {
    static EtatInsertion etat;
    return etat;
}

void DefinirCode(EtatInsertion& etat, const QString& code) {
    etat.CodeAInserer = code;
}

// A code "3" is stored as "gph(3)", which InsererCode later turns into "#zqv(gph(3))#".
void DefinirCodeGraphique(EtatInsertion& etat, const QString& code) {
    etat.CodeAInserer = QStringLiteral("gph(") + code + u')';
}

// The order of the sequences decides, not their position: "a)% b)#" gives ")#" although ")%" comes
// first in the text.
std::optional<QString> SequenceReservee(const QString& texte) {
    for (const QLatin1StringView sequence : {QLatin1StringView(")#"), QLatin1StringView("#zqv("),
                                             QLatin1StringView("%zqv("), QLatin1StringView(")%")}) {
        const qsizetype position = texte.indexOf(sequence, 0, Qt::CaseInsensitive);
        // Cut from the text itself to keep its case: "x#ZQV(1" gives "#ZQV(".
        if (position >= 0) return texte.mid(position, sequence.size());
    }
    return std::nullopt;
}

bool InsererCode(EtatInsertion& etat, LiaisonInsertion& liaison) {
    // The generator reads "_" back as a blank; a blank would end the code there.
    etat.CodeAInserer.replace(u' ', u'_');
    // A cell being defined takes precedence, and a failure there does not fall back to the word
    // processor.
    if (etat.InsertionDansCellule) {
        etat.CodeAInserer = QStringLiteral("%zqv(") + etat.CodeAInserer + QStringLiteral(")%");
        // With no cell, or one that refuses the text, the message shows the code already wrapped,
        // ready to be typed by hand.
        if (etat.cellule && etat.cellule->InsererAuCurseur(etat.CodeAInserer, etat.PositionCurseurCellule))
            return true;
        liaison.messages.BoiteMessage(
            QStringLiteral("Quiltar n'arrive pas à insérer le code dans la cellule "
                           "du tableau en cours de définition.") +
                QChar(13) + QStringLiteral("Ecrire le code suivant dans votre cellule : ") +
                etat.CodeAInserer,
            QStringLiteral("Erreur d'insertion d'une donnée Kalvo"), fondation::Messages::Icone::Exclamation);
        return false;
    }
    etat.CodeAInserer = QStringLiteral("#zqv(") + etat.CodeAInserer + QStringLiteral(")#");
    // The drivers tell of their own failures (no document, word processor gone) and apply the
    // insertion option; the code takes the formatting at the cursor.
    if (pilotes::PiloteTraitementTexte* pilote = liaison.pilotes.PiloteLie())
        return pilote->InsererTexte(etat.CodeAInserer, pilotes::MiseEnForme{});
    pilotes::SignalerAucunEditeur(liaison.messages, pilotes::ChoisirEditeur);
    return false;
}

void InsererSautDePage(EtatInsertion& etat, LiaisonInsertion& liaison) {
    DefinirCode(etat, QStringLiteral("saut2page"));
    InsererCode(etat, liaison);
}

// Title "Prix", comment "hors taxe", text "blé", shown code "A" and size 10 give
// "INFO:A:10:Prix:hors taxe:blé"; the blank becomes "_" on insertion.
void InsererInfoBulle(EtatInsertion& etat, LiaisonInsertion& liaison, const QString& titre,
                      const QString& commentaire, const QString& texteAnnote, const QString& codeAffiche,
                      int taille) {
    DefinirCode(etat, QStringLiteral("INFO:") + codeAffiche + u':' + QString::number(taille) + u':' + titre +
                          u':' + commentaire + u':' + texteAnnote);
    InsererCode(etat, liaison);
}

// The result tells only whether the code arrived: an incomplete table still gives true once its
// code is inserted.
bool InsererCodeTableau(EtatInsertion& etat, LiaisonInsertion& liaison,
                        modeles_tableaux::ModeleTableau& modele, int index) {
    // An incomplete table has been told of by the builder; what it built so far is inserted.
    DefinirCode(etat, modeles_tableaux::ConstruireCodeTableau(modele, index, false, liaison.messages));
    return InsererCode(etat, liaison);
}

// Matches the trimmed text exactly, case included, against each label and full keyword. With
// `indice` "2", both "Nom abrégé" and "OrgaSigle2" make "OrgaSigle2" pending and return "Nom
// abrégé".
QString DictionnaireInfosGenerales(EtatInsertion& etat, QString& libelle, const QString& indice) {
    libelle = libelle.trimmed();
    QString motCle = libelle;
    QString trouve = libelle;
    for (const Champ& champ : ChampsInfosGenerales()) {
        // The index is part of the keyword compared, so "OrgaSigle" alone does not match when
        // `indice` is "2" and goes through unchanged.
        const QString cle = champ.indexe ? champ.motCle + indice : champ.motCle;
        if (libelle == champ.libelle || libelle == cle) {
            motCle = cle;
            trouve = champ.libelle;
            break;
        }
    }
    // Set even when no field matched, so the previous pending code is replaced in every case.
    DefinirCode(etat, motCle);
    return trouve;
}

} // namespace insertion
