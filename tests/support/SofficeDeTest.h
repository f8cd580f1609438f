#pragma once

#include "foundation/pilotes/ConnexionOpenOffice.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "support/FauxPilotes.h"
#include "support/Interactions.h"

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
    pilotes::ConfigurationOpenOffice Configuration() const;
    // The same for a LibreOffice that shows its documents on the display, as a user's does.
    pilotes::ConfigurationOpenOffice ConfigurationAffichee() const;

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

// A LibreOffice of the test's own, started, behind the program's drivers and linked as the
// options link a user's ("soffice", codes typed at the cursor), with scripted answers.
class WriterLieDeTest {
public:
    explicit WriterLieDeTest(fondation::Messages& messages);

    // Why the test cannot run; empty when it can.
    const QString& Erreur() const { return erreur_; }
    static QString CheminEditeur() { return QStringLiteral("/usr/lib/libreoffice/program/soffice"); }
    pilotes::PilotesTraitementTexte& Pilotes() { return programme_->Pilotes(); }
    // The linked driver, on a new document.
    pilotes::PiloteTraitementTexte& Pilote() { return *Pilotes().PiloteLie(); }

    SofficeDeTest soffice;
    QuestionsScriptees questions;
    DialogueScripte dialogue;

private:
    QString erreur_;
    std::unique_ptr<pilotes::PilotesProgramme> programme_;
};
