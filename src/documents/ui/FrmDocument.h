#pragma once

#include "shell/habillage/ui/FenetreMenu.h"

#include <QString>
#include <array>
#include <functional>
namespace fondation {
class Messages;
}
namespace pilotes {
class PilotesTraitementTexte;
}

namespace documents_ui {

// What the document windows need of the shell's windows, handed over when the shell declares them.
struct LiensDocuments {
    // The linked word processor's drivers; none: the program's own.
    pilotes::PilotesTraitementTexte* pilotes = nullptr;
    // The editor choice, modal; `tag` names the window that opened it ("ouvre": the
    // created-document window).
    std::function<void(const QString& tag)> choixEditeur;
    // A window of the registry, modal; when this version has none of that name the user is told
    // (`libelle` names it) and the answer is false.
    std::function<bool(const QString& nom, const QString& libelle)> fenetreModale;

    pilotes::PilotesTraitementTexte& Pilotes() const;
    void ChoixEditeur(const QString& tag) const;
    bool FenetreModale(const QString& nom, const QString& libelle) const;
};

// The menu of the "DOCUMENT" tab: what the linked word processor does with the document it has
// open, and the open-document window.
class FrmDocument : public habillage_ui::FenetreMenu {
    Q_OBJECT
public:
    FrmDocument(fondation::Messages& messages, LiensDocuments liens, QWidget* parent = nullptr);

private:
    void NouveauDocument();
    void OuvrirDocument();
    void SauverDocument();
    void SauverDocumentSous();
    void FermerDocument();
    void Annuler();
    // No word processor: the user is told (`conseil`), the menu goes and the editor choice opens.
    void ProposerChoixEditeur(const QString& conseil);
    void Enregistrer(bool sous);

    QLabel* lblNewDoc;
    QLabel* ImageNewDoc;
    QLabel* lblOpenDoc;
    QLabel* ImageOpenDoc;
    QLabel* lblSvgDoc;
    QLabel* ImageSvgDoc;
    // "SAUVER", "SOUS", "...": one item without a picture.
    std::array<QLabel*, 3> lblSvgDocSous{};
    QLabel* lblCloseDoc;
    QLabel* ImageCloseDoc;
    QLabel* lblFermerMenu;
    QLabel* ImageFermerMenu;

    fondation::Messages& messages_;
    LiensDocuments liens_;
};

} // namespace documents_ui
