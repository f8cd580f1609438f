/*
 * Opens a document through the linked word processor's driver, and rewrites pipe-separated dialog
 * filters for Qt; the two functions share no state.
 */
#include "FichierDocument.h"

#include "foundation/Interaction.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"

#include <QRegularExpression>
#include <QStringList>

namespace majdoc {

bool OuvrirDocumentDansEditeur(const QString& chemin, pilotes::PilotesTraitementTexte& pilotes,
                               fondation::Messages& messages,
                               const std::function<void()>& ouvrirChoixEditeur) {
    // A linked driver's failure is returned as it is, without opening the editor choice.
    if (pilotes::PiloteTraitementTexte* pilote = pilotes.PiloteLie()) return pilote->OuvrirDocument(chemin);
    pilotes::SignalerAucunEditeur(messages, pilotes::ChoisirEditeurPuisOuvrir);
    if (ouvrirChoixEditeur) ouvrirChoixEditeur();
    return false;
}

QString FiltreQt(const QString& filtre) {
    static const QRegularExpression motifsEnFin(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList champs = filtre.split(u'|');
    QStringList entrees;
    // A last description without its pattern is dropped.
    for (qsizetype i = 0; i + 1 < champs.size(); i += 2) {
        QString description = champs[i];
        // The pattern list ending the description goes, as one is added below: "Word
        // (*.doc)|*.doc" gives "Word (*.doc *.DOC)".
        description.remove(motifsEnFin);
        QStringList motifs;
        for (const QString& motif : champs[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString m = motif.trimmed();
            if (!motifs.contains(m)) motifs << m;
            // A pattern without letters, such as "*.*", equals its upper case and is listed once.
            if (!motifs.contains(m.toUpper())) motifs << m.toUpper();
        }
        entrees << description + QStringLiteral(" (") + motifs.join(u' ') + u')';
    }
    return entrees.join(QStringLiteral(";;"));
}

} // namespace majdoc
