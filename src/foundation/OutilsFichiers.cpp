/*
 * Handles path text, asks about or changes the file system, writes whole files atomically and
 * holds the program's command line. Paths use "/" between their parts, and CheminDepuisWindows
 * brings a Windows path to that form. Atomic writes fill a temporary file and rename it over the
 * target, so a failed write leaves the old content in place. The command line lives in one static
 * record: until DefinirLigneCommande or DefinirArgumentsProgramme has filled it, the functions
 * that take no line find it empty.
 */
#include "OutilsFichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString SansBlancs(const QString& texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut] == u' ')
        ++debut;
    while (fin > debut && texte[fin - 1] == u' ')
        --fin;
    return texte.mid(debut, fin - debut);
}

// Ends a path with "/" so that a name can be appended: " /a " becomes "/a/", and an empty path
// becomes "/".
QString AjouterAntislash(const QString& chemin) {
    QString resultat = SansBlancs(chemin);
    if (!resultat.endsWith(u'/')) resultat += u'/';
    return resultat;
}

// A folder counts as existing only when attributs has the AttributDossier bit; for a file the
// attributes are not looked at.
bool FichierExiste(const QString& chemin, int attributs) {
    if (chemin.isEmpty()) return false;
    const QFileInfo info(chemin);
    if (!info.exists()) return false;
    if (info.isDir()) return (attributs & AttributDossier) != 0;
    return true;
}

bool DossierExiste(const QString& chemin) {
    return !chemin.isEmpty() && QFileInfo(chemin).isDir();
}

// Makes one level only: the parent must exist, and a folder that is already there gives false,
// which is why CreerChemin tests before calling.
bool CreerDossier(const QString& chemin) {
    return !chemin.isEmpty() && QDir().mkdir(chemin);
}

// Creates each part that a slash closes, from the left: "/a/b/c" makes "/a/" and "/a/b/" but not
// "c", so a folder path needs its final slash.
bool CreerChemin(const QString& chemin) {
    bool reussi = true;
    for (qsizetype p = chemin.indexOf(u'/'); p >= 0; p = chemin.indexOf(u'/', p + 1)) {
        const QString prefixe = chemin.left(p + 1);
        if (p == 0 || DossierExiste(prefixe)) continue;
        if (!CreerDossier(prefixe)) reussi = false;
    }
    return reussi;
}

void SupprimerFichier(const QString& chemin) {
    if (!FichierExiste(chemin, AttributDossier)) return;
    const QFileInfo info(chemin);
    if (info.isDir()) return;
    QFile::setPermissions(chemin, info.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    QFile::remove(chemin);
}

qint64 TailleFichier(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.isFile() ? info.size() : 0;
}

QString CheminVersURL(const QString& chemin) {
    // A URL built by the URL class escapes "#", "%" and "?" too, so no path is misread.
    return QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString Remplacer(const QString& texte, const QString& recherche, const QString& remplacement) {
    if (recherche.isEmpty()) return texte;
    QString resultat;
    qsizetype position = 0;
    for (;;) {
        const qsizetype trouve = texte.indexOf(recherche, position, Qt::CaseInsensitive);
        if (trouve < 0) break;
        resultat += QStringView(texte).mid(position, trouve - position);
        resultat += remplacement;
        position = trouve + recherche.size();
    }
    if (position == 0) return texte;
    resultat += QStringView(texte).mid(position);
    return resultat;
}

// "C:\Data\x" gives "/Data/x": the drive letter is dropped, so paths on two drives can become the
// same.
QString CheminDepuisWindows(const QString& chemin) {
    QString resultat = chemin;
    resultat.replace(u'\\', u'/');
    if (resultat.size() >= 2 && resultat[1] == u':' && resultat[0].isLetter()) resultat.remove(0, 2);
    return resultat;
}

bool EstNomSimple(const QString& nom) {
    if (nom.trimmed().isEmpty() || nom == QStringLiteral(".")) return false;
    for (const QChar c : nom)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'\0') return false;
    return !nom.contains(QStringLiteral(".."));
}

namespace {

// A new file written beside the path and renamed over it: rename never writes through a link
// found at the path, and nothing is opened at the path itself.
bool RemplacerSansSuivreLien(const QString& chemin, const QByteArray& contenu, QString* erreur) {
    const QFileInfo info(chemin);
    // The file is made in the target's own folder, since rename cannot cross file systems.
    QTemporaryFile fichier(info.absolutePath() + u'/' + info.fileName() + QStringLiteral(".XXXXXX"));
    const auto echec = [&](const QString& raison) {
        if (erreur) *erreur = raison;
        return false;
    };
    if (!fichier.open() || fichier.write(contenu) != contenu.size() || !fichier.flush())
        return echec(fichier.errorString());
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // a file without its content.
    if (::fsync(fichier.handle()) != 0) return echec(QString::fromLocal8Bit(std::strerror(errno)));
    // A regular file keeps its permissions; a new one gets those the user's mask leaves.
    QFile::Permissions droits;
    // isFile follows links, so the second test keeps a link from passing on its target's
    // permissions.
    if (info.isFile() && !info.isSymLink()) {
        droits = info.permissions();
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 leaves
        // 0644: the owner reads and writes, the others read.
        const mode_t masque = ::umask(0);
        ::umask(masque);
        const mode_t mode = 0666 & ~masque;
        const std::pair<mode_t, QFile::Permission> bits[] = {
            {S_IRUSR, QFile::ReadOwner},  {S_IWUSR, QFile::WriteOwner}, {S_IRGRP, QFile::ReadGroup},
            {S_IWGRP, QFile::WriteGroup}, {S_IROTH, QFile::ReadOther},  {S_IWOTH, QFile::WriteOther}};
        for (const auto& [bit, droit] : bits)
            if (mode & bit) droits |= droit;
    }
    fichier.setPermissions(droits);
    fichier.close();
    if (::rename(QFile::encodeName(fichier.fileName()).constData(), QFile::encodeName(chemin).constData()) !=
        0)
        return echec(QString::fromLocal8Bit(std::strerror(errno)));
    // The temporary name is gone once renamed; on the failed returns above, the destructor still
    // deletes the file.
    fichier.setAutoRemove(false);
    return true;
}

} // namespace

bool EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu, QString* erreur,
                           LienSymbolique lien) {
    if (lien == LienSymbolique::Remplacer) return RemplacerSansSuivreLien(chemin, contenu, erreur);
    QSaveFile fichier(chemin);
    // When no temporary file can be made, the open fails instead of writing over the target in
    // place.
    fichier.setDirectWriteFallback(false);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() ||
        !fichier.commit()) {
        if (erreur) *erreur = fichier.errorString();
        fichier.cancelWriting();
        return false;
    }
    return true;
}

// --- Command line ---

namespace {

struct LigneProgramme {
    QString ligne;
    QStringList mots;
};

LigneProgramme& LigneCommandeProgramme() {
    static LigneProgramme ligne;
    return ligne;
}

// The words as they stand, quotes of plain words still inside.
QStringList MotsLigneCommande(const QString& ligne) {
    // A quote opens a quoted word only where a word starts: a "b c" d"e gives a, b c and d"e. Two
    // quotes together give an empty word, and an unclosed quote runs to the end.
    QStringList mots;
    QString mot;
    bool dansMot = false;
    bool entreGuillemets = false;
    for (const QChar c : ligne) {
        if (!dansMot) {
            if (c == u'"') {
                dansMot = entreGuillemets = true;
                mot.clear();
            } else if (c != u' ') {
                dansMot = true;
                entreGuillemets = false;
                mot = c;
            }
        } else if (entreGuillemets ? c == u'"' : c == u' ') {
            mots << mot;
            dansMot = false;
        } else {
            mot += c;
        }
    }
    if (dansMot) mots << mot;
    return mots;
}

} // namespace

void DefinirLigneCommande(const QString& ligne) {
    QStringList mots = MotsLigneCommande(ligne);
    for (QString& mot : mots)
        mot.remove(u'"');
    LigneCommandeProgramme() = {ligne, mots};
}

void DefinirArgumentsProgramme(const QStringList& arguments) {
    // Not parsed again from the joined line: a quote inside an argument would end or open a word.
    LigneCommandeProgramme() = {LigneCommandeDepuisArguments(arguments), arguments};
}

const QString& LigneCommande() {
    return LigneCommandeProgramme().ligne;
}

// Empty arguments and those with a blank are quoted so that MotsLigneCommande keeps each as one
// word; a quote inside an argument is not escaped.
QString LigneCommandeDepuisArguments(const QStringList& arguments) {
    QStringList mots;
    for (const QString& argument : arguments)
        mots << ((argument.isEmpty() || argument.contains(u' ')) ? u'"' + argument + u'"' : argument);
    return mots.join(u' ');
}

int NombreArguments(const QString& ligne) {
    return static_cast<int>(MotsLigneCommande(ligne).size());
}

// n counts from 1. Past the last word the result is empty, as it is for an empty word;
// NombreArguments tells the two apart.
QString ArgumentLigneCommande(const QString& ligne, int n) {
    const QStringList mots = MotsLigneCommande(ligne);
    if (n < 1 || n > mots.size()) return {};
    QString mot = mots[n - 1];
    mot.remove(u'"');
    return mot;
}

int NombreArguments() {
    return static_cast<int>(LigneCommandeProgramme().mots.size());
}

QString ArgumentLigneCommande(int n) {
    const QStringList& mots = LigneCommandeProgramme().mots;
    return n >= 1 && n <= mots.size() ? mots[n - 1] : QString();
}
