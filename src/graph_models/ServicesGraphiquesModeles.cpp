/*
 * Answers a generation run's requests about graph codes by passing them to the code reader and the
 * renderer. Case folder, study years and messages come from the run's context rather than from the
 * editor's state. The object itself keeps just the colour generator, which moves on with each
 * black series drawn.
 */
#include "ServicesGraphiquesModeles.h"

#include "CodeGraphique.h"
#include "ImageGraphique.h"
#include "foundation/DossierKalvo.h"
#include "generator/ContexteGeneration.h"
#include "generator/ImagesRtf.h"

namespace modeles_graphiques {

QImage ServicesGraphiquesModeles::Image(const QString& code, generateur::ContexteGeneration& contexte) {
    // A working copy, because the drawing cleans the text it is given in place.
    QString nettoye = code;
    // The run's study years: a PDE has its own.
    const fondation::EnregistrementDossier& identite = contexte.InfoDossier();
    // The callback holds `contexte` by reference, which is enough as `dossier` doesn't outlive
    // this call.
    const DossierGraphique dossier{fondation::CheminDossierSelection(contexte.etat, 0),
                                   {identite.NbAnEtude, identite.PremiereAnnee},
                                   [&contexte](const QString& chemin, const QString& cause) {
                                       contexte.donnees.SignalerIllisible(
                                           contexte.messages, chemin, cause,
                                           QStringLiteral("Les séries lues dans ce fichier restent à zéro."));
                                   }};
    return GraphiqueVersImage(nettoye, dossier, hasard_, contexte.messages);
}

std::optional<QString> ServicesGraphiquesModeles::ImageGraphique(const QString& code,
                                                                 generateur::ContexteGeneration& contexte) {
    return generateur::ImageVersRtf(Image(code, contexte));
}

generateur::EtatCodeGraphique ServicesGraphiquesModeles::EtatCode(const QString& code,
                                                                  generateur::ContexteGeneration&) {
    // Reads the code without drawing or reporting; the context isn't needed. Whatever is neither
    // read nor incomplete ends as `Illisible`.
    switch (EssayerCodeGraphique(code)) {
    case LectureCodeGraphique::Lu:
        return generateur::EtatCodeGraphique::Lisible;
    case LectureCodeGraphique::SeriesIncompletes:
        return generateur::EtatCodeGraphique::Incomplet;
    case LectureCodeGraphique::Refuse:
        break;
    }
    return generateur::EtatCodeGraphique::Illisible;
}

} // namespace modeles_graphiques
