#pragma once

#include "foundation/Interaction.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Records every message instead of showing it.
class MessagesEnregistres : public fondation::Messages {
public:
    struct Bulle {
        QString ligne1, ligne2, ligne3;
        Style style = Style::Erreur;
        // Stays value-initialised for a bubble that came through `AfficherBulle`.
        fondation::CodeExplique explique = {};
    };
    QList<Bulle> bulles;
    QStringList boites;

    void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
        bulles.append({l1, l2, l3, style});
    }
    void AfficherExplication(const QString& l1, const QString& l2, const QString& l3,
                             const fondation::CodeExplique& explique) override {
        bulles.append({l1, l2, l3, Style::Aide, explique});
    }
    void BoiteMessage(const QString& texte, const QString&, Icone) override { boites << texte; }
    int Nombre() const { return static_cast<int>(bulles.size() + boites.size()); }
};

// Answers questions from a script; an empty script answers with the default button.
class QuestionsScriptees : public fondation::Questions {
public:
    QQueue<fondation::Reponse> reponses;
    QStringList posees;
    // Filled along with `posees`: the same index is the same question.
    QList<Icone> icones;

    // The buttons offered are ignored, so a scripted answer is returned even if not among them.
    // With one answer queued, a second question gets `parDefaut`.
    fondation::Reponse Demander(const QString& texte, const QString&, Boutons, fondation::Reponse parDefaut,
                                Icone icone) override {
        posees << texte;
        icones << icone;
        return reponses.isEmpty() ? parDefaut : reponses.dequeue();
    }
};

class ProgressionEnregistree : public fondation::Progression {
public:
    QList<int> valeurs;
    int maximum = 0;
    bool annuler = false;
    bool terminee = false;
    bool montree = true;

    // A second start replaces `maximum` but leaves `valeurs` and `terminee` as they were.
    void Demarrer(const QString&, int max) override { maximum = max; }
    void Avancer(int valeur) override { valeurs << valeur; }
    bool Annulee() const override { return annuler; }
    void Terminer() override { terminee = true; }
    bool Montree() const override { return montree; }
};
