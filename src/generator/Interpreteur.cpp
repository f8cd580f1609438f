#include "Interpreteur.h"

#include "ChampsInformation.h"
#include "CodesDateIni.h"
#include "ContexteGeneration.h"
#include "DonneesKalvo.h"
#include "Formules.h"
#include "ImagesRtf.h"
#include "NettoyageCode.h"
#include "NombresCode.h"
#include "Tableaux.h"
#include "TexteRtf.h"
#include "foundation/Codec1252.h"
#include "foundation/OutilsAffichage.h"

namespace {

const QString ErreurDetectee = QStringLiteral("Erreur détectée :  cliquez Fermer pour continuer");
const QString ModifierModele =
    QStringLiteral("Modifier le modèle de document pour que l'erreur n'apparaisse plus.");
const QString PlaceholderCondition = QStringLiteral("< Portion de code erronée dans le modèle de document >");
const QString PlaceholderFormule = QStringLiteral("<Code Mal renseigné : valeur non calculée>");
constexpr QChar Guillemet = u'"';

QString EntreGuillemets(const QString& texte) {
    return Guillemet + texte + Guillemet;
}

// A code shown in a message: its first 50 characters and "..." when longer.
QString Abrege(const QString& code, const QString& suite = QStringLiteral("...")) {
    return code.size() > 50 ? code.left(50) + suite : code;
}

// What the explain mode says of a code that is not a field: line 2 and line 3 of the help box.
struct Explication {
    QString ligne2;
    QString ligne3;
};

} // namespace

qsizetype PositionTiretDonnee(const QString& code) {
    const qsizetype premier = code.indexOf(u'-');
    if (premier < 0) return -1;
    const qsizetype second = code.indexOf(u'-', premier + 1);
    return second >= 0 ? second : premier;
}

int InterpreterTexte(QByteArray& texte, bool modeAide, bool /*modeMaj*/, ContexteGeneration& contexte) {
    int resultat = -1;
    qsizetype debut = ChercherSansCasse(texte, DebutBalise);
    while (debut >= 0) {
        qsizetype reprise = debut + LongueurDebutBalise;
        const qsizetype suivant = texte.indexOf(DebutBalise, reprise);
        const qsizetype fin = texte.indexOf(FinBalise, reprise);
        if (suivant >= 0 && fin > suivant) {
            // This marker has no end of its own before the next one: left as it is.
        } else if (fin >= 0) {
            resultat = InterpreterCode(texte, debut, reprise, fin, modeAide, false, contexte);
        } else {
            contexte.messages.AfficherBulle(
                ErreurDetectee,
                QStringLiteral("Quiltar ne trouve pas une balise ") + EntreGuillemets(QStringLiteral(")#")) +
                    QStringLiteral(" dans le modèle de document utilisé pour la création."),
                ModifierModele, QString());
        }
        debut = texte.indexOf(DebutBalise, reprise);
    }
    return resultat;
}

qsizetype InsererValeur(QByteArray& texte, qsizetype debutBalise, qsizetype finCode, const QString& valeur,
                        bool interne, ContexteGeneration& contexte) {
    QString insere = valeur.trimmed();
    if (insere.isEmpty()) insere = QStringLiteral("\\~");
    const QString& balise = contexte.BaliseCourante;
    const qsizetype premiersDeuxPoints = balise.indexOf(u':');
    if (!interne && premiersDeuxPoints >= 0 &&
        balise.left(premiersDeuxPoints + 1).compare(QStringLiteral("#zqv(INFO:"), Qt::CaseInsensitive) == 0) {
        QString corps = balise.mid(premiersDeuxPoints + 1);
        corps.chop(2);
        corps.replace(u'_', u' ');
        QStringList champs;
        qsizetype position = 0;
        for (int i = 0; i < 4; ++i) {
            const qsizetype c = corps.indexOf(u':', position);
            if (c < 0) break;
            champs << corps.mid(position, c - position);
            position = c + 1;
        }
        if (champs.size() == 4) {
            const std::optional<int> taille = Entier16(champs[1]);
            if (!taille) return -1;
            QString ancre = corps.mid(position);
            ancre = ancre.trimmed().isEmpty() ? QStringLiteral("\\~") : EchapperRtf(ancre);
            insere = QStringLiteral("{\\fs22 {\\*\\atrfstart 47317183}") + ancre +
                     QStringLiteral("}{\\cs15\\v\\fs") + QString::number(2 * *taille) +
                     QStringLiteral(" {\\*\\atrfend 47317183}{\\*\\atnid ") +
                     EchapperRtf(champs[0].trimmed()) + QStringLiteral("}{\\*\\atnauthor ") +
                     EchapperRtf(champs[2]) +
                     QStringLiteral(" }\\chatn {\\*\\annotation {\\*\\atnref 47317183}{") +
                     EchapperRtf(champs[3]) + QStringLiteral("}}}");
        }
    }
    const QByteArray octets = EncoderAnsi(insere);
    texte.replace(debutBalise, finCode + 2 - debutBalise, octets);
    return debutBalise + octets.size();
}

int InterpreterCode(QByteArray& texte, qsizetype debutBalise, qsizetype& debutCode, qsizetype finCode,
                    bool modeAide, bool interne, ContexteGeneration& contexte) {
    Messages& messages = contexte.messages;
    const QString brut = DecoderAnsi(QByteArrayView(texte).sliced(debutCode, finCode - debutCode));
    if (!interne)
        contexte.BaliseCourante =
            QStringLiteral("#zqv(") + TexteSansMiseEnForme(brut, true) + QStringLiteral(")#");
    QString code = brut;
    NettoyerCode(code);
    const QString phraseCode =
        QStringLiteral("#zqv(") + code + QStringLiteral(")# est le code pour afficher ");
    const QString phraseExemple = QStringLiteral(
        "Par exemple, pour le dossier Kalvo actuellement lié à Quiltar, le résultat du code serait ");
    contexte.TransfoPerenne = false;

    QString valeurInseree;
    auto inserer = [&](const QString& valeur) {
        valeurInseree = valeur;
        const qsizetype position = InsererValeur(texte, debutBalise, finCode, valeur, interne, contexte);
        if (position >= 0) debutCode = position;
    };

    if (code.left(3).toLower() == u"si(") {
        code.remove(0, 3);
        const qsizetype p = code.indexOf(QStringLiteral(")alors:"), 0, Qt::CaseInsensitive);
        if (p < 0) {
            messages.AfficherBulle(
                ErreurDetectee,
                QStringLiteral("La portion de code ") + EntreGuillemets(Abrege(code)) +
                    QStringLiteral(" dans le modèle est mal renseignée : il manque la balise ") +
                    EntreGuillemets(QStringLiteral(")alors:")) +
                    QStringLiteral(" de fin d'une condition Si... Alors..."),
                ModifierModele, QString());
            inserer(EchapperRtf(PlaceholderCondition));
            return -1;
        }
        QString condition = code.left(p);
        code = code.mid(p + 7);
        if (condition.endsWith(QStringLiteral("<>0"))) {
            condition.chop(3);
            QString valeur = condition;
            if (condition.contains(u'-')) {
                int annee = -1;
                int decimales = DecimalesAutomatiques;
                const std::optional<QString> lue = LireDonneeDossier(
                    condition, PositionTiretDonnee(condition), annee, decimales, 0, contexte);
                if (!lue) return -1;
                valeur = *lue;
            }
            if (valeur.isEmpty() || valeur == u"0") {
                inserer(QStringLiteral("\\v"));
                return 0;
            }
        } else if (condition.toLower() == u"transfoperenne=vrai") {
            contexte.TransfoPerenne = true;
        }
    }

    // Explain mode: line 2 after the code sentence (or whole), line 3.
    std::optional<Explication> explication;
    auto exemple = [&] {
        return phraseExemple + QStringLiteral(": ") +
               valeurInseree.trimmed().replace(QStringLiteral("\\par "), QStringLiteral(" "));
    };

    if (code == u"saut2page") {
        inserer(QStringLiteral("\\page"));
        explication =
            Explication{QStringLiteral("#zqv(saut2page)# est le code permettant un saut de page."), {}};
    } else if (code == u"numPage2" || code == u"numPage2bis") {
        ++contexte.NumeroFiche;
        const QString suite = code.mid(7) + u'-' + QString::number(contexte.NumeroFiche);
        inserer(QStringLiteral("\\v0 ") + suite);
        explication = Explication{
            phraseCode + QStringLiteral("un numéro de page incrémenté de 1 à chaque apparition de ce code."),
            phraseExemple + QStringLiteral(": ") + suite};
    } else if (EstChampInformation(code)) {
        const std::optional<QString> valeur = ChampInformation(code, contexte);
        if (!valeur) return -1;
        inserer(*valeur);
        explication = Explication{phraseCode + DescriptionChamp(code), {}};
        explication->ligne3 = exemple();
    } else if (code.startsWith(QStringLiteral("ORGA"), Qt::CaseInsensitive)) {
        const std::optional<QString> valeur = ChampOrganisme(code, contexte);
        if (!valeur) return -1;
        inserer(*valeur);
        explication = Explication{phraseCode, {}};
        explication->ligne3 = exemple();
    } else if (code.startsWith(QStringLiteral("INFO:"), Qt::CaseInsensitive)) {
        inserer(QStringLiteral(" "));
        explication = Explication{
            QStringLiteral(
                "#zqv(INFO:code:taillecode:titre:infos:repere)# est le code permettant l'affichage d'une "
                "info-bulle comprenant un titre en gras suivi de l'information elle-même."),
            QStringLiteral("Les infos-bulles au même titre que les commentaires de mise à jour des données "
                           "( ne pas confondre ! ) s'affichent lorsque l'on pointe la souris sur un "
                           "texte ou un espace commenté.")};
    } else if (code.startsWith(QStringLiteral("INI:"), Qt::CaseInsensitive)) {
        inserer(LireDonneeIni(code, contexte));
        explication = Explication{
            QStringLiteral(
                "#zqv(INI:identifiantDonnée)# est le code permettant l'affichage d'une information "
                "contenue dans un .INI."),
            {}};
    } else if (code.startsWith(QStringLiteral("date("))) {
        const std::optional<QString> valeur = ValeurCodeDate(code, contexte);
        if (!valeur) return -1;
        inserer(*valeur);
        explication = Explication{
            phraseCode +
                QStringLiteral("une date fixe ou mise à jour au moment de la création du document résultat."),
            {}};
        explication->ligne3 = exemple();
    } else if (code.startsWith(QStringLiteral("culture")) || code.startsWith(QStringLiteral("cultper")) ||
               code.startsWith(QStringLiteral("actlibr")) || code.startsWith(QStringLiteral("tab"))) {
        const bool activites = code.startsWith(QStringLiteral("actlibr"));
        const bool tableau = code.startsWith(QStringLiteral("tab"));
        if (modeAide)
            inserer(QString());
        else if (activites)
            inserer(contexte.cultures.GenererTabActiLibres(code, contexte));
        else if (tableau)
            inserer(ConstruireTableau(code, contexte));
        else
            inserer(contexte.cultures.FichesCultures(code, contexte));
        const QString balise =
            QStringLiteral("#zqv(") + Abrege(code, QStringLiteral("... ")) + QStringLiteral(")#");
        QString ligne2 = balise + QStringLiteral(" est le code d'un tableau ");
        QString ligne3;
        if (activites) {
            ligne2 += QStringLiteral("des activités libres animales.");
        } else if (!tableau) {
            ligne2 += QStringLiteral("des cultures ( pérennes ou non ).");
        } else {
            if (code.size() > 3 && code[3] == u'd')
                ligne2 += (code.size() > 4 && code[4] == u'1')
                              ? QStringLiteral("affichant une seule colonne de valeurs sur 1 dossier.")
                              : QStringLiteral("permettant de comparer les données de ") + code.mid(4, 1) +
                                    QStringLiteral(" dossiers.");
            else
                ligne2 += QStringLiteral("pluri-annuel.");
            ligne3 = QStringLiteral("En cliquant ci-dessous, Quiltar re-constitutera le modèle dans son "
                                    "éditeur à partir du code que vous avez sélectionné. Si le modèle "
                                    "n'existe pas déjà dans votre liste de tableaux sauvegardés, Quiltar"
                                    " l'ajoutera et le sauvera automatiquement dans le dossier ") +
                     EntreGuillemets(QStringLiteral("Récupéré")) + u'.';
        }
        explication = Explication{ligne2, ligne3};
    } else if (code.startsWith(QStringLiteral("gph("))) {
        if (!code.endsWith(u')')) return -1;
        const QString graphique = code.mid(4, code.size() - 5);
        if (!graphique.contains(u';')) {
            messages.AfficherBulle(
                QStringLiteral("Code d'un graphique erroné dans le modèle QVT"),
                QStringLiteral(
                    "Le code balisé #zqv(gph(...))# est mal renseigné dans le modèle de document."),
                QStringLiteral("Il se peut que ce modèle de document ait été construit avec la "
                               "version 2003 de Quiltar, auquel cas son code concernant les graphiques"
                               " doit être mis à jour avec Quiltar 2004 ou ultérieur. Pour cela, "
                               "ouvrez le modèle QVT et rechercher les codes pour les graphiques. "
                               "Ré-éditer ces codes avec Quiltar grâce au menu ") +
                    EntreGuillemets(QStringLiteral("Insertion")) + QStringLiteral(" -> ") +
                    EntreGuillemets(QStringLiteral("Graphique")) +
                    QStringLiteral(". Enfin, sauvegardez votre modèle QVT, "
                                   "et lancez à nouveau la création d'un document résultat."),
                QString());
            return -1;
        }
        inserer(ImageVersRtf(contexte.graphiques.ImageGraphique(graphique, contexte)).value_or(QString()));
        QString nom = graphique.left(graphique.indexOf(u';'));
        nom.replace(u'_', u' ');
        explication =
            Explication{phraseCode + QStringLiteral("le graphique ") + EntreGuillemets(nom) + u'.', {}};
    } else if (code.startsWith(QStringLiteral("formule:"))) {
        const QString corps = code.mid(8);
        auto erreur = [&](const QString& raison) {
            messages.AfficherBulle(ErreurDetectee,
                                   QStringLiteral("La portion de code ") + EntreGuillemets(corps) +
                                       QStringLiteral(" dans le modèle est mal renseignée : ") + raison,
                                   ModifierModele, QString());
            inserer(EchapperRtf(PlaceholderFormule));
        };
        const qsizetype c = corps.indexOf(u':');
        if (c < 0) {
            erreur(QStringLiteral("il manque le caractère ") + EntreGuillemets(QStringLiteral(":")) +
                   QStringLiteral(" séparant l'année d'étude de la formule à calculer."));
            return -1;
        }
        const QString annee = corps.left(c);
        const qsizetype a = annee.indexOf(u'a', 0, Qt::CaseInsensitive);
        if (a < 0) {
            erreur(QStringLiteral("il manque l'indicateur ") + EntreGuillemets(QStringLiteral("a")) +
                   QStringLiteral(" suivant l'année d'exercice sur laquelle doit être fait le calcul."));
            return -1;
        }
        const std::optional<int> index = Entier16(annee.left(a));
        if (!index) return -1;
        const std::optional<QString> valeur = CalculerFormule(corps.mid(c + 1), *index, contexte);
        if (!valeur) return -1;
        inserer(EchapperRtf(*valeur));
    } else if (const qsizetype tiret = PositionTiretDonnee(code); tiret >= 0) {
        const qsizetype c = code.indexOf(u':');
        int annee = -1;
        int decimales = -1;
        QString donnee = code;
        if (c >= 0) {
            const std::optional<int> lues = Entier16(code.mid(c + 1));
            if (!lues) return -1;
            decimales = *lues;
            donnee = code.left(c);
        }
        const std::optional<QString> valeur = LireDonneeDossier(donnee, tiret, annee, decimales, 0, contexte);
        if (!valeur) return -1;
        inserer(EchapperRtf(*valeur));
        explication = Explication{
            phraseCode +
                QStringLiteral("une donnée issue de Kalvo ou un calcul de plusieurs données de Kalvo."),
            {}};
        explication->ligne3 = exemple();
    } else {
        messages.AfficherBulle(ErreurDetectee,
                               QStringLiteral("La portion de code ") + EntreGuillemets(code) +
                                   QStringLiteral(" dans le modèle est inconnue de l'interpréteur Quiltar."),
                               ModifierModele, QString());
        explication = Explication{
            phraseCode +
                QStringLiteral("une donnée issue de Kalvo ou un calcul de plusieurs données de Kalvo."),
            phraseExemple + QStringLiteral(": ")};
    }

    if (modeAide && explication)
        messages.AfficherBulle(QStringLiteral("Interprétation d'un code Quiltar"), explication->ligne2,
                               explication->ligne3, QStringLiteral("Aide"));
    return -1;
}
