/*
 * Reads and edits INI files as lists of text lines. LignesIni turns bytes into lines, and
 * AnalyserIni groups them by section while noting where each header stands. Lookups walk those
 * sections or go through IndexIni, which hashes them once. The editing methods read the file
 * again, change the line list at positions worked out from the header index, then rewrite the
 * whole file, so comments and blank lines elsewhere survive. Blank arguments are replaced by the
 * object's defaults inside each method, which is why raw arguments are passed from one method to
 * the next.
 */
#include "clsINI.h"

#include "Codec1252.h"
#include "Fichiers.h"
#include "Interaction.h"

namespace fondation {

namespace {

// IndexIni also folds names with toUpper, so both kinds of lookup agree on which names are equal.
// Change the two together.
bool MemeNom(const QString& a, const QString& b) {
    return a.toUpper() == b.toUpper();
}

// Ascending, without regard to case, by the exchange sort the lists have always been sorted
// with (equal names may change places).
void Trier(QStringList& liste) {
    // After pass i, position i holds the smallest of the remaining entries. With c, a, b, the
    // first pass gives a, c, b and the second a, b, c. The time grows with the square of the
    // list's size.
    for (qsizetype i = 0; i + 1 < liste.size(); ++i)
        for (qsizetype j = i; j < liste.size(); ++j)
            if (liste[i].compare(liste[j], Qt::CaseInsensitive) > 0) liste.swapItemsAt(i, j);
}

// The last line gets its line end too, and LignesIni drops the empty piece this leaves, so writing
// then reading gives the same list. A file that had bare "\n" ends comes out with "\r\n"
// throughout.
void EcrireLignes(const QString& chemin, const QStringList& lignes) {
    QString texte;
    for (const QString& ligne : lignes)
        texte += ligne + QStringLiteral("\r\n");
    EcrireFichierAtomique(chemin, EncoderAnsi(texte));
}

// Index of the first section of that name, or -1.
qsizetype ChercherSection(const QList<SectionIni>& sections, const QString& nom) {
    for (qsizetype i = 0; i < sections.size(); ++i)
        if (MemeNom(sections[i].nom, nom)) return i;
    return -1;
}

// The key is not trimmed: "Nom =x" gives "Nom " with its space, which does not match "Nom".
QString PartieCle(const QString& ligne) {
    const qsizetype egal = ligne.indexOf(u'=');
    return egal < 0 ? ligne : ligne.left(egal);
}

QString PartieValeur(const QString& ligne, LectureValeurIni lecture) {
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0) return {};
    // For "a=b=c" the first "=" is at 1 and the second at 3, so one character is taken, "b". With
    // Entiere, second stays -1 and mid runs to the end, giving "b=c".
    const qsizetype second =
        lecture == LectureValeurIni::JusquAuSecondEgal ? ligne.indexOf(u'=', egal + 1) : -1;
    return ligne.mid(egal + 1, second < 0 ? -1 : second - egal - 1);
}

} // namespace

QStringList LignesIni(const QByteArray& contenu) {
    QStringList lignes = DecoderAnsi(contenu).split(u'\n');
    for (QString& ligne : lignes)
        if (ligne.endsWith(u'\r')) ligne.chop(1);
    // Splitting text that ends with a line break leaves one empty piece after it. Only that one is
    // dropped, so real blank lines at the end of a file are kept.
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    return lignes;
}

// An empty file gives an empty list, which differs from the nullopt of a file that could not be
// read.
std::optional<QStringList> LireLignesIni(const QString& chemin) {
    const LectureFichier lecture = LireFichierOrdinaire(chemin);
    if (!lecture.Lu()) return std::nullopt;
    return LignesIni(lecture.octets);
}

// Every line after a header is kept, blanks and comments included, so line j of a section is at
// ligneEntete + 1 + j in the input. The editing methods depend on this. Lines before the first
// header belong to no section and are left out of the result.
QList<SectionIni> AnalyserIni(const QStringList& lignes) {
    QList<SectionIni> sections;
    for (int i = 0; i < lignes.size(); ++i) {
        const QString ligne = lignes[i].trimmed();
        if (ligne.startsWith(u'[')) {
            // Text after "]" is ignored and a missing "]" takes the rest of the line: "[ Abc ] x"
            // and "[Abc" both give "Abc".
            const qsizetype fin = ligne.indexOf(u']');
            sections.append({ligne.mid(1, fin < 0 ? -1 : fin - 1).trimmed(), i, {}});
        } else if (!sections.isEmpty()) {
            sections.last().lignes << lignes[i];
        }
    }
    return sections;
}

IndexIni::IndexIni(const QStringList& lignes, LectureValeurIni lecture) {
    for (const SectionIni& section : AnalyserIni(lignes)) {
        if (section.nom.isEmpty()) continue;
        // Only the first section of a name is ever read.
        const QString nom = section.nom.toUpper();
        if (sections_.contains(nom)) continue;
        // This creates the entry even if the section turns out to have no keys, so a later section
        // of the same name is still passed over.
        QHash<QString, QString>& cles = sections_[nom];
        for (const QString& ligne : section.lignes) {
            const QString propre = ligne.trimmed();
            if (propre.isEmpty() || propre.startsWith(u';')) continue;
            const QString cle = PartieCle(ligne).toUpper();
            // The test is needed because QHash::insert would replace the value, and the first
            // entry of a name must win.
            if (!cles.contains(cle)) cles.insert(cle, PartieValeur(ligne, lecture));
        }
    }
}

// A missing key and an empty value look alike here; Trouver tells them apart.
QString IndexIni::Valeur(const QString& section, const QString& cle) const {
    return Trouver(section, cle).value_or(QString());
}

std::optional<QString> IndexIni::Trouver(const QString& section, const QString& cle) const {
    const auto s = sections_.constFind(section.toUpper());
    if (s == sections_.cend()) return std::nullopt;
    const auto c = s->constFind(cle.toUpper());
    if (c == s->cend()) return std::nullopt;
    return *c;
}

QString clsINI::ResolveFilename(const QString& fichier) const {
    const QString f = fichier.trimmed();
    return f.isEmpty() ? filename_ : f;
}

QString clsINI::ResolveSection(const QString& section) const {
    const QString s = section.trimmed();
    return s.isEmpty() ? section_ : s;
}

QString clsINI::ResolveKey(const QString& key) const {
    const QString k = key.trimmed();
    return k.isEmpty() ? key_ : k;
}

// False as well when both the argument and the default file name are empty.
bool clsINI::CheckIniFile(const QString& fichier) const {
    const QString f = ResolveFilename(fichier);
    return !f.isEmpty() && FichierExiste(f);
}

// A file that exists but cannot be read gives an empty list, not nullopt, so CheckSection then
// answers false without a message.
std::optional<QStringList> clsINI::GetAllSectionsFromInifile(const QString& fichier, bool trier) const {
    if (!CheckIniFile(fichier)) return std::nullopt;
    const auto lignes = LireLignesIni(ResolveFilename(fichier));
    QStringList noms;
    if (!lignes) return noms;
    for (const SectionIni& section : AnalyserIni(*lignes))
        noms << section.nom;
    if (trier) Trier(noms);
    // AnalyserIni keeps sections such as "[]"; dropping them here means CheckSection does not find
    // an empty name.
    noms.removeIf([](const QString& nom) { return nom.trimmed().isEmpty(); });
    return noms;
}

bool clsINI::CheckSection(const QString& section, const QString& fichier) const {
    const QString s = ResolveSection(section);
    const auto noms = GetAllSectionsFromInifile(fichier, false);
    if (!noms) {
        if (messages_)
            messages_->AfficherBulle(
                QStringLiteral("Erreur n°91 lors de la lecture d'un fichier .INI !"),
                QStringLiteral("Le fichier de données \"%1\" n'existe pas !").arg(fichier),
                QStringLiteral("Description technique de l'erreur (fonction CheckSection) : "
                               "Variable objet ou variable de bloc With non définie"),
                Messages::Style::Erreur);
        return false;
    }
    for (const QString& nom : *noms)
        if (MemeNom(nom, s)) return true;
    return false;
}

QList<EntreeIni> clsINI::GetAllKeysFromSection(const QString& section, const QString& fichier,
                                               bool garderCommentaires, bool trier) const {
    QList<EntreeIni> entrees;
    if (!CheckSection(section, fichier)) return entrees;
    const auto lignes = LireLignesIni(ResolveFilename(fichier));
    if (!lignes) return entrees;
    const QList<SectionIni> sections = AnalyserIni(*lignes);
    const qsizetype i = ChercherSection(sections, ResolveSection(section));
    if (i < 0) return entrees;
    QStringList lignesSection = sections[i].lignes;
    // The sort works on a copy of the section's whole lines, so leading spaces count in the order,
    // and the file keeps its own.
    if (trier) Trier(lignesSection);
    for (const QString& ligne : lignesSection) {
        const QString propre = ligne.trimmed();
        if (propre.isEmpty()) continue;
        // When comments are kept they are split like the other lines: ";a=b" gives the key ";a"
        // and the value "b".
        if (!garderCommentaires && propre.startsWith(u';')) continue;
        entrees.append({PartieCle(ligne), PartieValeur(ligne, LectureValeurIni::JusquAuSecondEgal)});
    }
    return entrees;
}

// Comment lines are left out by default in GetAllKeysFromSection, so a key that is commented out
// does not count as present.
bool clsINI::CheckKey(const QString& key, const QString& section, const QString& fichier) const {
    const QString k = ResolveKey(key);
    for (const EntreeIni& entree : GetAllKeysFromSection(section, fichier))
        if (MemeNom(entree.first, k)) return true;
    return false;
}

// Each call reads the file twice, once in CheckSection and once here, and indexes all of it for
// one value. For many lookups, build one IndexIni and keep it.
QString clsINI::GetKeyFromSection(const QString& key, const QString& section, const QString& fichier,
                                  LectureValeurIni lecture) const {
    if (!CheckSection(section, fichier)) return {};
    const auto lignes = LireLignesIni(ResolveFilename(fichier));
    if (!lignes) return {};
    return IndexIni(*lignes, lecture).Valeur(ResolveSection(section), ResolveKey(key));
}

void clsINI::DeleteIniFile(const QString& fichier) const {
    if (CheckIniFile(fichier)) SupprimerFichier(ResolveFilename(fichier));
}

void clsINI::CreateIniFile(const QString& fichier) const {
    EcrireFichierAtomique(ResolveFilename(fichier), QByteArray());
}

void clsINI::CreateSection(const QString& section, const QString& fichier) const {
    if (CheckSection(section, fichier)) return;
    const QString f = ResolveFilename(fichier);
    // A missing file counts as having no lines, so the header becomes its first line.
    QStringList lignes = LireLignesIni(f).value_or(QStringList());
    lignes << u'[' + ResolveSection(section) + u']';
    EcrireLignes(f, lignes);
}

void clsINI::DeleteAllSectionFromInifile(const QString&) const {}

void clsINI::DeleteSectionFromInifile(const QString& section, const QString& fichier) const {
    if (!CheckSection(section, fichier)) return;
    const QString f = ResolveFilename(fichier);
    QStringList lignes = LireLignesIni(f).value_or(QStringList());
    const QList<SectionIni> sections = AnalyserIni(lignes);
    const qsizetype i = ChercherSection(sections, ResolveSection(section));
    if (i < 0) return;
    // The extra one is the header: with a header at 3 and four lines below it, five lines go, from
    // 3 to 7. A later section of the same name stays and becomes the one that is read.
    lignes.remove(sections[i].ligneEntete, sections[i].lignes.size() + 1);
    EcrireLignes(f, lignes);
}

void clsINI::DeleteKeyFromSection(const QString& key, const QString& section, const QString& fichier) const {
    if (!CheckKey(key, section, fichier)) return;
    const QString f = ResolveFilename(fichier);
    QStringList lignes = LireLignesIni(f).value_or(QStringList());
    const QList<SectionIni> sections = AnalyserIni(lignes);
    const qsizetype i = ChercherSection(sections, ResolveSection(section));
    if (i < 0) return;
    // Only the first matching entry is removed; a second one of the same name then becomes the
    // value that is read.
    for (qsizetype j = 0; j < sections[i].lignes.size(); ++j) {
        const QString& ligne = sections[i].lignes[j];
        if (!ligne.trimmed().startsWith(u';') && MemeNom(PartieCle(ligne), ResolveKey(key))) {
            lignes.removeAt(sections[i].ligneEntete + 1 + j);
            EcrireLignes(f, lignes);
            return;
        }
    }
}

// Creates whatever is missing: the file, the section or the entry. An existing entry is replaced
// whole, so the key takes the case given here.
void clsINI::SaveKey(const QString& valeur, const QString& key, const QString& section,
                     const QString& fichier) const {
    const QString f = ResolveFilename(fichier);
    const QString k = ResolveKey(key);
    QStringList lignes = LireLignesIni(f).value_or(QStringList());
    const QList<SectionIni> sections = AnalyserIni(lignes);
    const qsizetype i = ChercherSection(sections, ResolveSection(section));
    const QString nouvelle = k + u'=' + valeur;
    if (i < 0) {
        lignes << u'[' + ResolveSection(section) + u']' << nouvelle;
    } else {
        const SectionIni& s = sections[i];
        qsizetype derniere = -1; // last non-blank line of the section
        qsizetype trouvee = -1;
        for (qsizetype j = 0; j < s.lignes.size(); ++j) {
            if (!s.lignes[j].trimmed().isEmpty()) derniere = j;
            // The first entry outside comments is chosen, the same one IndexIni reads, so the
            // saved value is the one found afterwards.
            if (trouvee < 0 && !s.lignes[j].trimmed().startsWith(u';') && MemeNom(PartieCle(s.lignes[j]), k))
                trouvee = j;
        }
        // A new entry goes right after the last non-blank line, before the blank lines that
        // separate sections. With the header at 10 and derniere at 2, that line is at 13 and the
        // insertion at 14. In a section without text derniere is -1, which gives 11, just below
        // the header.
        if (trouvee >= 0)
            lignes[s.ligneEntete + 1 + trouvee] = nouvelle;
        else
            lignes.insert(s.ligneEntete + 2 + derniere, nouvelle);
    }
    EcrireLignes(f, lignes);
}

void clsINI::FlushInifile(const QString&) const {}

} // namespace fondation
