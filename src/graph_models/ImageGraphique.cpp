/*
 * Turns the text of a graph code into a chart and then into a picture. The code is cleaned in
 * place, read into a fresh model, given the series' values from the case folder, drawn, and
 * rendered in memory. A refused code stops the chain before any data file is read. The trial
 * reading shares the cleaning and reading steps, so it judges the same text as the drawing does.
 */
#include "ImageGraphique.h"

#include "CodeGraphique.h"
#include "RenduGraphique.h"
#include "foundation/ApplicationQt.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"
#include "rtf/TexteRtf.h"

namespace modeles_graphiques {

void NettoyerCodeGraphique(QString& code) {
    // Cleaned as a table code is, with the same decoder for every "\'hh" escape.
    code = rtf::SupprimerMotif(code, QStringLiteral(" "));
    rtf::DecoderAccentsRtf(code);
    // Must come after the blanks are removed, or the blanks made here would go too: "Chiffre _net"
    // becomes "Chiffre_net", then "Chiffre net".
    code.replace(u'_', u' ');
}

std::optional<GraphiqueDocument> DessinerCodeGraphique(QString& code, const DossierGraphique& dossier,
                                                       std::mt19937& hasard, fondation::Messages& messages) {
    NettoyerCodeGraphique(code);

    // Texts are measured and drawn with the fonts of a graphical application.
    fondation::AssurerApplicationQt();
    GraphiqueDocument graphique;
    // Only a refusal stops here: a code with series missing goes on and is drawn with those it
    // has.
    if (LireCodeGraphique(graphique.Modele, code, messages) == LectureCodeGraphique::Refuse)
        return std::nullopt;
    EnregistrementGraphique& m = graphique.Modele;
    DessinerModeleGraphique(m, graphique.Dessin,
                            LireValeursGraphique(m, dossier.DossierCas, dossier.SignalerIllisible),
                            dossier.Annees, hasard);
    return graphique;
}

// `code` is taken by value, so the cleaning leaves the caller's text as it was.
LectureCodeGraphique EssayerCodeGraphique(QString code) {
    NettoyerCodeGraphique(code);
    EnregistrementGraphique modele;
    fondation::MessagesMuets muets;
    return LireCodeGraphique(modele, code, muets);
}

QImage GraphiqueVersImage(QString& code, const DossierGraphique& dossier, std::mt19937& hasard,
                          fondation::Messages& messages) {
    const std::optional<GraphiqueDocument> graphique = DessinerCodeGraphique(code, dossier, hasard, messages);
    // No message here: the reading has already reported the refusal, and a second one would repeat
    // it.
    if (!graphique) return {};
    QImage image = ImageDiagrammeDocument(graphique->Dessin);
    if (image.isNull())
        messages.AfficherBulle(QStringLiteral("Image du graphique impossible à produire"),
                               QStringLiteral("L'image du graphique \"") +
                                   fondation::SansBlancs(graphique->Modele.Titre) +
                                   QStringLiteral("\" n'a pas pu être dessinée en mémoire."),
                               QString(), fondation::Messages::Style::Erreur);
    return image;
}

} // namespace modeles_graphiques
