#include "ImageGraphique.h"

#include "CodeGraphique.h"
#include "RenduGraphique.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsFichiers.h"
#include "generator/Tableaux.h"

#include <QBuffer>
#include <QImage>

namespace {

const QString NomImage = QStringLiteral("graphSvg.bmp");

} // namespace

std::optional<GraphiqueDocument> DessinerCodeGraphique(QString& code, const DossierGraphique& dossier,
                                                       std::mt19937& hasard, Messages& messages) {
    // Cleaned as a table code is, with the same decoder for every "\'hh" escape.
    code = SupprimerMotif(code, QStringLiteral(" "));
    DecoderAccentsRtf(code);
    code.replace(u'_', u' ');

    GraphiqueDocument graphique;
    if (LireCodeGraphique(graphique.Modele, code, messages) == LectureCodeGraphique::Refuse)
        return std::nullopt;
    EnregistrementGraphique& m = graphique.Modele;
    DessinerModeleGraphique(m, graphique.Dessin, LireValeursGraphique(m, dossier.DossierCas), dossier.Annees,
                            hasard);
    return graphique;
}

QString GraphiqueVersImage(QString& code, const DossierGraphique& dossier, std::mt19937& hasard,
                           Messages& messages) {
    const QString chemin = AjouterAntislash(dossier.RepModelGraph) + NomImage;
    const std::optional<GraphiqueDocument> graphique = DessinerCodeGraphique(code, dossier, hasard, messages);
    if (!graphique) return {};

    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    const bool produite = ImageDiagrammeDocument(graphique->Dessin).save(&tampon, "BMP");
    QString erreur = QStringLiteral("le dossier des modèles de graphiques n'est pas défini");
    if (!dossier.RepModelGraph.trimmed().isEmpty()) {
        if (!DossierExiste(dossier.RepModelGraph)) CreerDossier(dossier.RepModelGraph);
        if (!produite)
            erreur = QStringLiteral("l'image n'a pas pu être produite");
        else if (EcrireFichierAtomique(chemin, octets, &erreur))
            return chemin;
    }
    messages.AfficherBulle(QStringLiteral("Image du graphique impossible à écrire"),
                           QStringLiteral("L'image du graphique \"") + SansBlancs(graphique->Modele.Titre) +
                               QStringLiteral("\" n'a pas pu être enregistrée dans le fichier \"") + chemin +
                               QStringLiteral("\"."),
                           QStringLiteral("Description technique de l'erreur : ") + erreur, QString());
    return {};
}
