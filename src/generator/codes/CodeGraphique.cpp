// "gph(" name ";" ... ")": a graph, drawn by the graph subsystem.
#include "TypeCode.h"
#include "generator/ContexteGeneration.h"
#include "generator/MessagesGraphiques.h"

namespace generateur {

namespace {

// Replaces a graph code with the image the graph subsystem returns and, in explain mode, tells
// whether the code can be read back and what the help box may offer for it. Evaluer checks the
// closing bracket, then the presence of ";", and only then asks for the image; a failed check
// shows an error bubble and abandons the code. Expliquer counts on those checks having passed,
// since Graphique cuts the last character without looking at it.
class CodeGraphique final : public TypeCode {
public:
    // The match is case-sensitive and does not ask for the closing bracket, so a cut code still
    // lands here and Evaluer can report it.
    bool Accepte(const QString& code) const override { return code.startsWith(QStringLiteral("gph(")); }

    bool Evaluer(CodeEnCours& enCours) const override {
        // Without its closing ")" the code was cut: told, with the graph's title.
        if (!enCours.code.endsWith(u')')) {
            // Graphique would drop a last character that is not a bracket here, hence mid(4):
            // "gph(Mon_titre" gives the title "Mon titre".
            enCours.contexte.messages.AfficherBulle(
                GraphiqueErrone, GraphiqueComporteDesErreurs(Nom(enCours.code.mid(4))),
                QStringLiteral("Description technique de l'erreur : le code ne se termine pas par la "
                               "parenthèse fermante du graphique. Le graphique n'a donc pas été inséré."),
                fondation::Messages::Style::Erreur);
            return false;
        }
        // The last character is now known to be ")": "gph(Ventes;x)" has 13 characters, so mid(4,
        // 8) keeps "Ventes;x".
        const QString graphique = Graphique(enCours.code);
        if (!graphique.contains(u';')) {
            SignalerCodeAncien(Nom(graphique), enCours.contexte.messages);
            return false;
        }
        // Without an image an empty value takes the place of the code, which still counts as
        // evaluated, so explain mode can describe it.
        enCours.Inserer(
            enCours.contexte.graphiques.ImageGraphique(graphique, enCours.contexte).value_or(QString()));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        using Genre = fondation::CodeExplique::Genre;
        const QString graphique = Graphique(enCours.code);
        // Read before anything is offered: the panel offers only what its items can do.
        const QString balise = QStringLiteral("#zqv(") +
                               fondation::Abrege(enCours.code, QStringLiteral("... ")) + QStringLiteral(")#");
        switch (enCours.contexte.graphiques.EtatCode(graphique, enCours.contexte)) {
        case EtatCodeGraphique::Illisible:
            return Explication{balise + QStringLiteral(" n'est pas un code de graphique lisible."),
                               QStringLiteral("Quiltar ne peut donc ni en afficher le graphique, ni en "
                                              "re-constituer le modèle dans son éditeur de graphiques."),
                               {}};
        case EtatCodeGraphique::Incomplet:
            return Explication{balise + QStringLiteral(" n'est pas un code de graphique complet : des séries "
                                                       "de données qu'il annonce n'y sont pas décrites."),
                               QStringLiteral("Quiltar peut en afficher le graphique, mais ne peut pas en "
                                              "re-constituer le modèle dans son éditeur de graphiques."),
                               {Genre::ApercuGraphique, graphique}};
        case EtatCodeGraphique::Lisible:
        // An unknown state is handled like a readable one: the graph is still offered for
        // rebuilding.
        case EtatCodeGraphique::Inconnu:
            break;
        }
        // PhraseCode quotes codeEntier, condition included, whereas balise quotes the code without
        // it.
        return Explication{enCours.PhraseCode() + QStringLiteral("le graphique ") +
                               EntreGuillemets(fondation::Abrege(Nom(graphique))) + u'.',
                           {},
                           {Genre::Graphique, graphique}};
    }

private:
    // What lies between "gph(" and the last ")".
    static QString Graphique(const QString& code) { return code.mid(4, code.size() - 5); }

    // The graph's title: its first field, blanks as the code writes them.
    static QString Nom(const QString& graphique) {
        // Without ";" indexOf gives -1 and left(-1) keeps the whole text, so an old code still
        // gets a title.
        QString nom = graphique.left(graphique.indexOf(u';'));
        // Trimming comes after the replacement so that underscores at the ends go too: "_Ventes_"
        // becomes "Ventes".
        return nom.replace(u'_', u' ').trimmed();
    }

    // A graph code without ";" was written by an old version of the program.
    static void SignalerCodeAncien(const QString& nom, fondation::Messages& messages) {
        messages.AfficherBulle(
            GraphiqueErrone,
            QStringLiteral("Le code balisé #zqv(gph(...))# du graphique ") +
                EntreGuillemets(fondation::Abrege(nom)) +
                QStringLiteral(" est mal renseigné dans le modèle de document."),
            QStringLiteral("Il se peut que ce modèle de document ait été construit avec la "
                           "version 2003 de Quiltar, auquel cas son code concernant les graphiques"
                           " doit être mis à jour avec Quiltar 2004 ou ultérieur. Pour cela, "
                           "ouvrez le modèle QVT et rechercher les codes pour les graphiques. "
                           "Ré-éditer ces codes avec Quiltar grâce au menu ") +
                EntreGuillemets(QStringLiteral("Insertion")) + QStringLiteral(" -> ") +
                EntreGuillemets(QStringLiteral("Graphique")) +
                QStringLiteral(". Enfin, sauvegardez votre modèle QVT, "
                               "et lancez à nouveau la création d'un document résultat."),
            fondation::Messages::Style::Erreur);
    }
};

} // namespace

// TypesCodes.cpp declares this function itself, through its TYPE_CODE macro, so the name and
// signature must match there. The list keeps the object's address, which is why it is static.
const TypeCode& TypeCodeGraphique() {
    static const CodeGraphique type;
    return type;
}

} // namespace generateur
