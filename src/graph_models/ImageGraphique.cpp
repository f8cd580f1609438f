#include "ImageGraphique.h"

#include "CodeGraphique.h"
#include "RenduGraphique.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsFichiers.h"

#include <QBuffer>
#include <QImage>

namespace {

const QString NomImage = QStringLiteral("graphSvg.bmp");

// Every occurrence of `motif`, letter case ignored, searching again from the start.
QString SupprimerMotif(QString texte, const QString& motif) {
    if (motif.isEmpty()) return texte;
    for (qsizetype p = texte.indexOf(motif, 0, Qt::CaseInsensitive); p >= 0;
         p = texte.indexOf(motif, 0, Qt::CaseInsensitive))
        texte.remove(p, motif.size());
    return texte;
}

// "\'xx" escapes: the accented letters a word processor writes become letters again, any other
// escape goes.
void DecoderAccentsRtf(QString& texte) {
    static const QList<std::pair<QString, QChar>> lettres = {
        {QStringLiteral("e0"), u'à'}, {QStringLiteral("e2"), u'â'}, {QStringLiteral("e7"), u'ç'},
        {QStringLiteral("e8"), u'è'}, {QStringLiteral("e9"), u'é'}, {QStringLiteral("ea"), u'ê'},
        {QStringLiteral("ee"), u'î'}, {QStringLiteral("f4"), u'ô'}, {QStringLiteral("f9"), u'ù'},
        {QStringLiteral("fb"), u'û'}};
    for (qsizetype p = texte.indexOf(QStringLiteral("\\'")); p >= 0;
         p = texte.indexOf(QStringLiteral("\\'"))) {
        const QString xx = texte.mid(p + 2, 2);
        QString lettre;
        for (const auto& [code, l] : lettres)
            if (xx == code) lettre = l;
        texte.replace(p, std::min<qsizetype>(4, texte.size() - p), lettre);
    }
}

} // namespace

std::optional<GraphiqueDocument> DessinerCodeGraphique(QString& code, const DossierGraphique& dossier,
                                                       std::mt19937& hasard, Messages& messages) {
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
