#pragma once

#include "foundation/pilotes/ConnexionOpenOffice.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A headless LibreOffice of the test's own: a private profile seeded before first use, a pipe
// name no one else uses, and no process left behind when it goes.
class SofficeDeTest {
public:
    SofficeDeTest();
    ~SofficeDeTest();
    SofficeDeTest(const SofficeDeTest&) = delete;
    SofficeDeTest& operator=(const SofficeDeTest&) = delete;

    // Why the test cannot run; empty when it can.
    const QString& Erreur() const { return erreur_; }
    const QString& Tube() const { return tube_; }
    // For a bridge that starts this LibreOffice itself, headless, on this profile and pipe; the
    // program's drivers reach it through the build's plugin.
    ConfigurationOpenOffice Configuration() const;
    // The same for a LibreOffice that shows its documents on the display, as a user's does.
    ConfigurationOpenOffice ConfigurationAffichee() const;

    // Starts LibreOffice here, accepting on the pipe, and waits until it answers.
    bool Demarrer(QString* erreur);
    // A LibreOffice that a bridge started: it is ended with this object.
    void Suivre(qint64 pid);
    // Every LibreOffice that accepts on this object's pipe, whoever started it; their number.
    int SuivreCeuxDuTube();

    // What a user does in the window: selects the whole text of the current document.
    void SelectionnerTout();
    // The whole text of the current document, as LibreOffice holds it.
    QString TexteDuDocument();
    // The texts of the current document's annotations.
    QStringList AnnotationsDuDocument();
    int NombreDeFenetres();
    // True when the current document's window is shown on the display.
    bool FenetreVisible();

private:
    void Terminer();

    QTemporaryDir profil_;
    QString soffice_;
    QString tube_;
    QString erreur_;
    std::unique_ptr<QProcess> processus_;
    QList<qint64> groupes_;
};
