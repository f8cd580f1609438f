#pragma once

#include "foundation/Interaction.h"

#include <QPointer>
#include <QWidget>

namespace habillage_ui {

struct OuvertureAide;

// The interactive program's messages: the message window beside the owner's help picture, and
// the system's message boxes.
class MessagesFenetre : public fondation::Messages {
public:
    explicit MessagesFenetre(QWidget* proprietaire = nullptr) : proprietaire_(proprietaire) {}
    void DefinirProprietaire(QWidget* proprietaire) { proprietaire_ = proprietaire; }

    void AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                       Style style) override;
    // The help panel also offers the items of the code's kind.
    void AfficherExplication(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                             const fondation::CodeExplique& explique) override;
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override;

private:
    // The message window beside the owner's help picture; standard error once the program ends on
    // a signal.
    void Montrer(OuvertureAide ouverture);

    QPointer<QWidget> proprietaire_;
};

// The messages of the first steps of an interactive start on a desktop (options, Kalvo's
// parameters), before the tool bar is there to roll the message window: message boxes, so that
// a start that must end is never left to standard error alone.
class MessagesDemarrage : public fondation::Messages {
public:
    void AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                       Style style) override;
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override;
};

// Questions in a message box with French buttons.
class QuestionsFenetre : public fondation::Questions {
public:
    explicit QuestionsFenetre(QWidget* proprietaire = nullptr) : proprietaire_(proprietaire) {}
    fondation::Reponse Demander(const QString& texte, const QString& titre, Boutons boutons,
                                fondation::Reponse parDefaut, Icone icone) override;

private:
    QPointer<QWidget> proprietaire_;
};

// The owner of messages that have no window of their own: the tool bar when it is loaded.
QWidget* ProprietaireParDefaut();

} // namespace habillage_ui
