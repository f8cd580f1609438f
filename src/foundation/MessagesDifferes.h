#pragma once

#include "Interaction.h"

#include <QList>
#include <QString>
#include <utility>

namespace fondation {

// Messages kept while a file's lock is held and shown once it is released: a message window
// waits for its reader, and a lock held meanwhile would make every other save of that file wait
// for the reader too, and fail. Declared before the `VerrouFichier`, it outlives it and shows
// what it kept when it ends, in order.
class MessagesDifferes : public Messages {
public:
    explicit MessagesDifferes(Messages& destination) : destination_(destination) {}
    ~MessagesDifferes() override { Montrer(); }
    MessagesDifferes(const MessagesDifferes&) = delete;
    MessagesDifferes& operator=(const MessagesDifferes&) = delete;

    void AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                       Style style) override {
        gardes_.append({true, ligne1, ligne2, ligne3, style, {}, {}});
    }
    void AfficherExplication(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                             const CodeExplique& explique) override {
        gardes_.append({true, ligne1, ligne2, ligne3, Style::Aide, {}, explique});
    }
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override {
        gardes_.append({false, texte, titre, {}, {}, icone, {}});
    }
    // Shows what was kept so far.
    void Montrer() {
        const QList<Garde> gardes = std::exchange(gardes_, {});
        for (const Garde& g : gardes) {
            if (g.bulle && g.explique.genre != CodeExplique::Genre::Aucun)
                destination_.AfficherExplication(g.texte1, g.texte2, g.texte3, g.explique);
            else if (g.bulle)
                destination_.AfficherBulle(g.texte1, g.texte2, g.texte3, g.style);
            else
                destination_.BoiteMessage(g.texte1, g.texte2, g.icone);
        }
    }

private:
    struct Garde {
        bool bulle = true;
        QString texte1;
        QString texte2;
        QString texte3;
        Style style = Style::Erreur;
        Icone icone = Icone::Aucune;
        CodeExplique explique;
    };
    Messages& destination_;
    QList<Garde> gardes_;
};

} // namespace fondation
