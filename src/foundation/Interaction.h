#pragma once

#include <QString>

namespace fondation {

// The code a help box explains, when the user can take it further: a table code into the table
// editor, a graph code (the text between "gph(" and ")") into the graph editor or its preview, or
// into its preview only (a code the preview draws but the graph library refuses).
struct CodeExplique {
    enum class Genre { Aucun, Tableau, Graphique, ApercuGraphique };
    Genre genre = Genre::Aucun;
    QString code;
};

// What the core asks of whoever shows things to the user: the windows in the interactive
// program, standard error in command-line mode, a recorder in tests.

class Messages {
public:
    virtual ~Messages() = default;

    // The message window's looks: the error look (red title), the help look, or the help look
    // alone in the middle of the screen, pointing at no window.
    enum class Style { Erreur, Aide, Seule };
    // The program's message window: three lines.
    virtual void AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                               Style style) = 0;
    // The explanation of a code, in the help look; windows also offer to take `explique` further.
    virtual void AfficherExplication(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                                     const CodeExplique& explique) {
        (void)explique;
        AfficherBulle(ligne1, ligne2, ligne3, Style::Aide);
    }

    enum class Icone { Aucune, Information, Exclamation, Critique, Question };
    // A message box with the OK button; an empty title stands for the program's name, `SansTitre`
    // for no title at all.
    virtual void BoiteMessage(const QString& texte, const QString& titre, Icone icone) = 0;
};

// The title of a box that has none. A window system shows the program's name in an empty title
// bar, so a blank is what shows nothing there.
inline const QString SansTitre = QStringLiteral(" ");

enum class Reponse { Oui, Non, Annuler };

class Questions {
public:
    virtual ~Questions() = default;

    enum class Boutons { OuiNon, OuiNonAnnuler, OkAnnuler };
    using Icone = Messages::Icone;
    // Asks a question; `parDefaut` is the answer of the default button. With OK and Annuler,
    // OK answers Oui and Annuler answers Annuler. Each question names its icon, as the boxes
    // differ: a warning before a deletion, none for a plain choice.
    virtual Reponse Demander(const QString& texte, const QString& titre, Boutons boutons, Reponse parDefaut,
                             Icone icone) = 0;
};

// An editor whose save failed (and was told) closes only when its user gives up what could not
// be written: "Les modèles de <modeles> n'ont pas pu être enregistrés" ("graphiques",
// "tableaux"), No by default. True when the user gives them up.
bool PerdreModificationsNonEnregistrees(Questions& questions, const QString& modeles, const QString& titre);

class Progression {
public:
    virtual ~Progression() = default;

    virtual void Demarrer(const QString& titre, int maximum) = 0;
    virtual void Avancer(int valeur) = 0;
    // True once the user has asked to stop the work.
    virtual bool Annulee() const = 0;
    virtual void Terminer() = 0;
    // False when nothing is shown: what only the gauge needs is not worked out.
    virtual bool Montree() const { return true; }
};

// Command-line mode: messages go to standard error, questions take their default answer,
// progress is not shown.
class MessagesErreurStandard : public Messages {
public:
    void AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                       Style style) override;
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override;
};

class QuestionsParDefaut : public Questions {
public:
    Reponse Demander(const QString& texte, const QString& titre, Boutons boutons, Reponse parDefaut,
                     Icone icone) override;
};

// Shows nothing: benchmarks and fuzz targets.
class MessagesMuets : public Messages {
public:
    void AfficherBulle(const QString&, const QString&, const QString&, Style) override {}
    void BoiteMessage(const QString&, const QString&, Icone) override {}
};

class ProgressionMuette : public Progression {
public:
    void Demarrer(const QString&, int) override {}
    void Avancer(int) override {}
    bool Annulee() const override { return false; }
    void Terminer() override {}
    bool Montree() const override { return false; }
};

// A code or a text of a file shown in a message: its first 50 characters and `suite` when longer,
// so that a message stays readable whatever the model holds.
inline QString Abrege(const QString& code, const QString& suite = QStringLiteral("...")) {
    return code.size() > 50 ? code.left(50) + suite : code;
}

// The title of the message window's error messages; standard error shows it without the click.
inline const QString ErreurDetectee = QStringLiteral("Erreur détectée :  cliquez Fermer pour continuer");

// The last paragraph of the message that ends the program, which only a message box can show.
inline const QString CliquerOkPourFermer = QStringLiteral("Cliquer OK pour fermer Quiltar.");

// The name shown where a message box has no title of its own.
inline const QString NomProgramme = QStringLiteral("Quiltar");

} // namespace fondation
