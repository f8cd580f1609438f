#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A headless LibreOffice for the tests that need a real one. Each instance has its own profile,
// seeded before first use so that the start-up self-test is skipped; conversions run one at a
// time, each with a time limit after which the whole process group is killed.
class LibreOfficeSansTete {
public:
    LibreOfficeSansTete();

    // Why LibreOffice cannot be used (not found, profile not written); empty when it can.
    const QString& Erreur() const { return erreur_; }
    // The installed version as LibreOffice records it in a profile ("7.4").
    const QString& Version() const { return version_; }

    // Converts `fichier` into `dossierSortie` with `filtre` ("rtf", "pdf", "fodt",
    // "txt:Text (encoded):UTF8"...). Returns the written file, or an empty path and `erreur`.
    QString Convertir(const QString& fichier, const QString& filtre, const QString& dossierSortie,
                      QString* erreur, int delaiMs = 120000);

private:
    QString soffice_;
    QString version_;
    QTemporaryDir profil_;
    QString erreur_;
};

// The visible text of a PDF (pdftotext), pages separated by form feeds; ligatures and other
// compatibility characters decomposed. Empty with `erreur` when it cannot be read.
QString TexteDuPdf(const QString& pdf, QString* erreur);

// The comments of a flat OpenDocument text (.fodt), in document order.
struct NoteDocument {
    QString auteur;
    QString texte; // paragraphs joined by "\n"
};
QList<NoteDocument> NotesDuDocumentPlat(const QString& fodt, QString* erreur);

// The running processes whose command line holds `marque` (a LibreOffice's profile or pipe), each
// as "<pid> <command line>".
QStringList ProcessusAvec(const QString& marque);
