/*
 * Checks how #zqv(...)# markers in RTF text are cleaned, recognised, evaluated and replaced by
 * their value, or left as written when a code cannot be read. Most tests go through a Banc, whose
 * context records messages and has a fixed clock, and compare the rewritten text and the messages.
 * Tests that need farm data first write a dossier in an InstallationKalvo and select it, because
 * the codes read the selected dossier through the shared fondation::Fondation(). A context keeps
 * its messages and flags from one call to the next, so within a test the order of the calls and
 * the message counts matter.
 */
#include "generator/Interpreteur.h"

#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "generator/CodesDateIni.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/NettoyageCode.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>

namespace {

// An afternoon hour tells the 12-hour format from the 24-hour one (14:07 against 02:07 PM),
// one-digit minutes and seconds show the leading zeros, and day 13 cannot pass for a month.
const QDateTime Moment(QDate(2008, 12, 13), QTime(14, 7, 9));

// An individual farm whose RES.DON holds, on line 2, 0 for its first study year and 3 for its
// second, on line 3 (without default decimals) 0.5 for its first; its PDE.DON line 2 holds 1234
// each year.
QString EcrireFerme(const InstallationKalvo& installation) {
    fondation::EnregistrementDossier identite;
    identite.NomExplSoc = QStringLiteral("Dupont");
    identite.PremiereAnnee = 2008;
    identite.NbAnEtude = 2;
    const QString cas = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
    fondation::EnregistrementDon produit{QStringLiteral("PB:0"), QStringLiteral("Produit"), {}};
    fondation::EnregistrementDon resultat{QStringLiteral("RC:0"), QStringLiteral("R\u00e9sultat"), {}};
    // Valeurs is indexed by study year counted from 1: index 2 is what "2a2" reads, and index 1,
    // left at 0, is what "1a2" reads.
    resultat.Valeurs[2] = 3;
    fondation::EnregistrementDon sansDecimales{QStringLiteral("XX"), QStringLiteral("Sans"), {}};
    sansDecimales.Valeurs[1] = 0.5f;
    installation.EcrireDonnees(cas, QStringLiteral("RES.DON"), {produit, resultat, sansDecimales});
    // The digit after the colon is the line's own number of decimals: "MT:1" shows 1234 as "1
    // 234,0", whereas the "XX" line above has none.
    fondation::EnregistrementDon montant{QStringLiteral("MT:1"), QStringLiteral("Montant"), {}};
    montant.Valeurs.fill(1234);
    installation.EcrireDonnees(cas, QStringLiteral("PDE.DON"), {produit, montant});
    return cas;
}

// The context is declared last because its initializer uses the three recorders, and members are
// built in the order they are declared.
struct Banc {
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {},
                                            [] { return Moment; }};

    // Interprets a copy, since InterpreterTexte rewrites its argument in place, and returns the
    // rewritten text. The result code goes to resultat when asked for: the tests see 0 after a
    // condition that hides and -1 otherwise. With aide, the code is also explained in a bubble.
    QByteArray Interpreter(const QByteArray& texte, int* resultat = nullptr, bool aide = false) {
        QByteArray t = texte;
        const int r = generateur::InterpreterTexte(t, aide, false, contexte);
        if (resultat) *resultat = r;
        return t;
    }
};

} // namespace

TEST(NettoyerCode, LaMiseEnFormeSortLesCaracteresRestent) {
    const struct {
        const char* brut;
        const char* propre;
    } cas[] = {
        {"saut2page", "saut2page"},
        {"sau{\\b\\fs20 t2p}age", "saut2page"},
        {"sau\\b t2p\\b0 age", "saut2page"},
        {"nom{\\*\\bkmkstart DDE_LINK1}Exploit", "nomExploit"},
        {"nomExploit{\\*\\bkmkend DDE_LINK12}", "nomExploit"},
        {"INI:R\\'e9gion:Contact", "INI:R\u00e9gion:Contact"},
        {"INI:R\\u233\\'e9gion:Contact", "INI:R\u00e9gion:Contact"},
        {"INI:R\\u233?gion", "INI:R\u00e9gion"},
        {"l\\lquote x\\rquote", "l'x'"},
        {"prix\\'80", "prix\u20ac"},
        {"da{\\rtlch\\fcs1 \\af0\\afs24 \\ltrch\\fcs0 \\insrsid123 te}(8)", "date(8)"},
        {"date\r\n(8)\t", "date(8)"},
        {"a\\~b c", "abc"},
        {"kmkstartDDE_LINK12nom", "nom"},
        {"codekmkendDDE_LINK", "code"},
        {"xendOLE_LINK3y", "xy"},
    };
    for (const auto& c : cas) {
        QString code = QString::fromUtf8(c.brut);
        generateur::NettoyerCode(code);
        EXPECT_EQ(code, QString::fromUtf8(c.propre)) << c.brut;
    }
}

// Each call takes away one thing and returns where the word was found, or -1 when it is absent.
// While a digit follows the word, that digit goes first: "aDDE12b" becomes "aDDE2b", then "aDDEb",
// then "ab". Removing a word and its number therefore takes repeated calls.
TEST(NettoyerCode, RetirerMotCleChiffreParChiffrePuisLeMot) {
    QString t = QStringLiteral("aDDE12b");
    EXPECT_EQ(generateur::RetirerMotCle(t, QStringLiteral("DDE")), 1);
    EXPECT_EQ(t, QStringLiteral("aDDE2b"));
    EXPECT_EQ(generateur::RetirerMotCle(t, QStringLiteral("DDE")), 1);
    EXPECT_EQ(generateur::RetirerMotCle(t, QStringLiteral("DDE")), 1);
    EXPECT_EQ(t, QStringLiteral("ab"));
    EXPECT_EQ(generateur::RetirerMotCle(t, QStringLiteral("DDE")), -1);
    EXPECT_EQ(generateur::RetirerMotCle(t, QStringLiteral("b")), 1);
    EXPECT_EQ(t, QStringLiteral("a"));
}

// What closes a marker is ")#" and not a parenthesis alone: the one of date(8) is followed by a
// space, so that marker stays open.
TEST(InterpreterTexte, BalisesSuccessivesEtBalisesSansFin) {
    Banc banc;
    int r = 0;
    EXPECT_EQ(banc.Interpreter("#zqv(saut2page)##zqv(saut2page)#", &r), QByteArray("\\page\\page"));
    EXPECT_EQ(r, -1);
    // Without an end of its own before the next marker: left as it is, silently.
    EXPECT_EQ(banc.Interpreter("#zqv(date(8) #zqv(saut2page)#"), QByteArray("#zqv(date(8) \\page"));
    // Counted before the next case, since the messages of a Banc add up from one call to the next.
    EXPECT_EQ(banc.messages.Nombre(), 0);
    // No end at all: one message, the marker stays.
    EXPECT_EQ(banc.Interpreter("a #zqv(date(8) b", &r), QByteArray("a #zqv(date(8) b"));
    EXPECT_EQ(r, -1);
    // Stops the test here when there is no bubble, as the next check reads the first one.
    ASSERT_EQ(banc.messages.bulles.size(), 1);
    EXPECT_TRUE(
        banc.messages.bulles[0].ligne2.startsWith(QStringLiteral("Quiltar ne trouve pas une balise \")#\"")));
    // The first marker is found in capitals, a later one is not.
    EXPECT_EQ(banc.Interpreter("#ZQV(saut2page)# #ZQV(saut2page)#"), QByteArray("\\page #ZQV(saut2page)#"));
    // Text without a marker comes back unchanged with -1, the same result as after a replacement,
    // so -1 does not tell whether something was replaced.
    EXPECT_EQ(banc.Interpreter("sans code", &r), QByteArray("sans code"));
    EXPECT_EQ(r, -1);
}

TEST(InterpreterCode, Conditions) {
    InstallationKalvo installation;
    // The dossier must be written and selected before the first code is read, since RES.DON is
    // looked up in the selected dossier.
    installation.Selectionner(EcrireFerme(installation));
    Banc banc;
    int r = 0;
    // Year 1 of line 2 holds 0: the text that follows is hidden.
    EXPECT_EQ(banc.Interpreter("#zqv(SI(RES.DON+RES-1a2<>0)alors:nomExploit)#", &r), QByteArray("\\v"));
    // A condition that hides gives 0, and one that lets its code through gives -1, as checked
    // below.
    EXPECT_EQ(r, 0);
    // The dash that counts is the second one, as for any data code.
    EXPECT_EQ(banc.Interpreter("#zqv(si(RES.DON+A-B-1a2<>0)alors:nomExploit)#", &r), QByteArray("\\v"));
    EXPECT_EQ(banc.Interpreter("#zqv(si(RES.DON+A-B-2a2<>0)alors:nomExploit)#", &r), QByteArray("Dupont"));
    EXPECT_EQ(r, -1);
    EXPECT_EQ(banc.Interpreter("#zqv(si(RES.DON+RES-som2<>0)alors:nomExploit)#"), QByteArray("Dupont"));
    // Conditions read with automatic decimals, not the line's own: 0.5 is not 0.
    EXPECT_EQ(banc.Interpreter("#zqv(si(RES.DON+RES-1a3<>0)alors:nomExploit)#"), QByteArray("Dupont"));
    // A missing file gives an empty value, which hides as 0 does.
    EXPECT_EQ(banc.Interpreter("#zqv(si(ABSENT.DON+RES-som2<>0)alors:nomExploit)#"), QByteArray("\\v"));
    // Without a dash the condition is compared as it stands.
    EXPECT_EQ(banc.Interpreter("#zqv(si(x<>0)alors:saut2page)#"), QByteArray("\\page"));
    // The same comparison on bare text: "x" above differs from "0" and shows the page break, while
    // "0" against "0" hides.
    EXPECT_EQ(banc.Interpreter("#zqv(si(0<>0)alors:saut2page)#"), QByteArray("\\v"));
    // The transfoperenne condition works through a side effect: it raises a flag in the context
    // that lasts after the call. A later run with an unconditional code finds it lowered again, so
    // it has to be read before the next interpretation.
    EXPECT_FALSE(banc.contexte.TransfoPerenne);
    banc.Interpreter("#zqv(si(transfoperenne=VRAI)alors:saut2page)#");
    EXPECT_TRUE(banc.contexte.TransfoPerenne);
    banc.Interpreter("#zqv(saut2page)#");
    EXPECT_FALSE(banc.contexte.TransfoPerenne);
    // The missing ABSENT.DON is part of this count: inside a condition it is not reported.
    EXPECT_EQ(banc.messages.Nombre(), 0);
}

TEST(InterpreterCode, CodesDeDonneesEtDecimales) {
    InstallationKalvo installation;
    installation.Selectionner(EcrireFerme(installation));
    Banc banc;
    // Decimals after ":", else the line's own; the thousands separator is escaped.
    EXPECT_EQ(banc.Interpreter("#zqv(PDE.DON+PDE-som2:2)#"), QByteArray("2\\'a0468,00"));
    EXPECT_EQ(banc.Interpreter("#zqv(PDE.DON+A-B-2a2)#"), QByteArray("1\\'a0234,0"));
    EXPECT_EQ(banc.Interpreter("#zqv(RES.DON+RES-i2)#"), QByteArray("r\\'e9sultat"));
    // Decimals that are not a number abandon the code: it stays as written.
    EXPECT_EQ(banc.Interpreter("#zqv(PDE.DON+PDE-som2:x)#"), QByteArray("#zqv(PDE.DON+PDE-som2:x)#"));
    // Year 14 is asked of a dossier with two study years: the code gets no value and stays in the
    // text, again without a message.
    EXPECT_EQ(banc.Interpreter("#zqv(PDE.DON+PDE-14a2)#"), QByteArray("#zqv(PDE.DON+PDE-14a2)#"));
    EXPECT_EQ(banc.messages.Nombre(), 0);
}

TEST(InterpreterCode, ValeurInsereeEtPositionDeReprise) {
    Banc banc;
    // Positions count from 0: the marker opens at 2, its code starts at 7, right after "#zqv(",
    // and the closing parenthesis is at 12.
    QByteArray texte = "ab#zqv(INI:x)#cd";
    fondation::Fondation().Dossiers.RepQuiltar = QStringLiteral("/nulle/part/");
    qsizetype reprise = 7;
    EXPECT_EQ(generateur::InterpreterCode(texte, 2, reprise, 12, false, false, banc.contexte), -1);
    // No donnees.INI: one message box, an empty value written as a no-break space.
    EXPECT_EQ(texte, QByteArray("ab\\~cd"));
    // The value "\\~" takes positions 2 and 3, so reading resumes at 4, on the "c". Resuming after
    // the old end of the marker would skip text, as the value is shorter than the code.
    EXPECT_EQ(reprise, 4);
    EXPECT_EQ(banc.messages.boites.size(), 1);
    // Here the marker runs from 1 to 16, with its closing parenthesis at 15. The value loses its
    // outer spaces and becomes "v" at position 1, and the returned position, 2, is that of the "y"
    // that follows.
    QByteArray valeur = "x#zqv(saut2page)#y";
    EXPECT_EQ(generateur::InsererValeur(valeur, 1, 15, QStringLiteral("  v  "), false, banc.contexte), 2);
    EXPECT_EQ(valeur, QByteArray("xvy"));
}

TEST(InterpreterCode, AnnotationsDansUneCelluleEtCodeCourant) {
    Banc banc;
    banc.Interpreter("#zqv(INFO:NB:8:Note:Voir:Total)#");
    // In a cell the marker is bounded by "%" instead of "#". The text ends with ")%", hence size()
    // - 2 for the closing parenthesis, and 5 is the first character after "%zqv(".
    QByteArray cellule = "%zqv(INFO:NB:8:Note:Voir:Total)%";
    qsizetype reprise = 5;
    generateur::InterpreterCode(cellule, 0, reprise, cellule.size() - 2, false, true, banc.contexte);
    // An annotation has no value to show, so its marker becomes a no-break space, as an empty
    // value does.
    EXPECT_EQ(cellule, QByteArray("\\~"));
    // The context keeps the code just read, without its marker; the copy still holds after the
    // cell has been rewritten.
    EXPECT_EQ(banc.contexte.CodeCourant, QStringLiteral("INFO:NB:8:Note:Voir:Total"));
    // A size that is not a whole number abandons the code.
    EXPECT_EQ(banc.Interpreter("#zqv(INFO:NB:x:Note:Voir:Total)#"),
              QByteArray("#zqv(INFO:NB:x:Note:Voir:Total)#"));
}

TEST(InterpreterCode, ModeExplication) {
    Banc banc;
    banc.Interpreter("#zqv(numPage2)#", nullptr, true);
    ASSERT_EQ(banc.messages.bulles.size(), 1);
    const auto& bulle = banc.messages.bulles[0];
    EXPECT_EQ(bulle.ligne1, QStringLiteral("Interprétation d'un code Quiltar"));
    EXPECT_EQ(bulle.style, fondation::Messages::Style::Aide);
    EXPECT_TRUE(
        bulle.ligne2.startsWith(QStringLiteral("#zqv(numPage2)# est le code pour afficher un numéro")));
    // The third line ends with the value the code would give, here "2-1" for numPage2.
    EXPECT_TRUE(bulle.ligne3.endsWith(QStringLiteral(": 2-1")));
    banc.Interpreter("#zqv(tabd3p1())#", nullptr, true);
    EXPECT_EQ(
        banc.messages.bulles.last().ligne2,
        QStringLiteral(
            "#zqv(tabd3p1())# est le code d'un tableau permettant de comparer les données de 3 dossiers."));
    // The title of the graph is what comes before the first semicolon, with its underscores shown
    // as spaces.
    banc.Interpreter("#zqv(gph(Mon_graphe;1;2))#", nullptr, true);
    EXPECT_TRUE(banc.messages.bulles.last().ligne2.endsWith(QStringLiteral("le graphique \"Mon graphe\".")));
    // An unknown code: its error, then its explanation as such, with no value.
    banc.Interpreter("#zqv(x)#", nullptr, true);
    // Three explanations so far, then two bubbles for the unknown code, at indexes 3 and 4: the
    // error comes before the explanation.
    ASSERT_EQ(banc.messages.bulles.size(), 5);
    EXPECT_EQ(banc.messages.bulles[3].ligne1,
              QStringLiteral("Erreur détectée :  cliquez Fermer pour continuer"));
    const MessagesEnregistres::Bulle& inconnu = banc.messages.bulles[4];
    EXPECT_EQ(inconnu.ligne1, QStringLiteral("Interprétation d'un code Quiltar"));
    EXPECT_EQ(inconnu.ligne2, QStringLiteral("#zqv(x)# est un code inconnu de l'interpréteur Quiltar."));
    EXPECT_EQ(inconnu.ligne3, QStringLiteral("Il n'est remplacé par aucune valeur : le document résultat le "
                                             "garde tel qu'il est écrit."));
    // Genre::Aucun tells the help panel that there is nothing to rebuild from the code.
    EXPECT_EQ(inconnu.explique.genre, fondation::CodeExplique::Genre::Aucun);
}

TEST(InterpreterCode, LePremierTypeQuiAccepteLeCodeLEvalue) {
    // Codes with a dash that a kind tried before the data codes takes, seen by what the explain
    // mode says; the sentence names the code with its condition, the table's without. A table
    // of the editor and a graph also hand their code over, for the help panel's rebuilds.
    using Genre = fondation::CodeExplique::Genre;
    // ligne2 is only the start of the expected sentence. reconstituable is the code handed to the
    // help panel: the whole code for a table, what stands between the parentheses for a graph, and
    // an empty text when the kind is Aucun.
    const struct {
        const char* code;
        const char* ligne2;
        Genre genre;
        const char* reconstituable;
    } cas[] = {
        {"tabd1x-y", "#zqv(tabd1x-y)# n'est pas un code de tableau lisible.", Genre::Aucun, ""},
        {"tab-1", "#zqv(tab-1)# n'est pas un code de tableau lisible.", Genre::Aucun, ""},
        {"tabd1p1()", "#zqv(tabd1p1())# est le code d'un tableau affichant une seule colonne", Genre::Tableau,
         "tabd1p1()"},
        {"taba2p1()", "#zqv(taba2p1())# est le code d'un tableau pluri-annuel.", Genre::Tableau, "taba2p1()"},
        {"cultureA-B", "#zqv(cultureA-B)# est le code d'un tableau des cultures", Genre::Aucun, ""},
        {"actlibrA-B", "#zqv(actlibrA-B)# est le code d'un tableau des activités libres", Genre::Aucun, ""},
        {"gph(a-b;1)", "#zqv(gph(a-b;1))# est le code pour afficher le graphique \"a-b\".", Genre::Graphique,
         "a-b;1"},
        {"INFO:a-b:8:t:i:r", "#zqv(INFO:code:taillecode:titre:infos:repere)#", Genre::Aucun, ""},
        {"si(x<>0)alors:tab()", "#zqv(tab())# est le code d'un tableau", Genre::Tableau, "tab()"},
        {"si(x<>0)alors:numPage2", "#zqv(si(x<>0)alors:numPage2)# est le code pour afficher un numéro",
         Genre::Aucun, ""},
        {"RES.DON+RES-1a2", "#zqv(RES.DON+RES-1a2)# est le code pour afficher une donnée issue de Kalvo",
         Genre::Aucun, ""},
    };
    for (const auto& c : cas) {
        // A new Banc for each case, so that the last bubble belongs to the code being tested and
        // not to an earlier one.
        Banc banc;
        banc.Interpreter(QByteArray("#zqv(") + c.code + ")#", nullptr, true);
        // Leaves the whole test, not just the case, since last() on an empty list is not allowed.
        ASSERT_FALSE(banc.messages.bulles.isEmpty()) << c.code;
        // The last bubble is the explanation; an unreadable code may have shown its error before
        // it.
        const MessagesEnregistres::Bulle& bulle = banc.messages.bulles.last();
        EXPECT_TRUE(bulle.ligne2.startsWith(QString::fromUtf8(c.ligne2)))
            << c.code << " : " << bulle.ligne2.toStdString();
        EXPECT_EQ(bulle.style, fondation::Messages::Style::Aide) << c.code;
        EXPECT_EQ(bulle.explique.genre, c.genre) << c.code;
        EXPECT_EQ(bulle.explique.code, QString::fromUtf8(c.reconstituable)) << c.code;
    }
    // A formula is never a data code, and the explain mode says nothing of it.
    Banc banc;
    // The dash in "3-1" is a subtraction, which gives 2. Were data codes tried first, that dash
    // would make the formula look like one of them.
    EXPECT_EQ(banc.Interpreter("#zqv(formule:1a:3-1)#", nullptr, true), QByteArray("2"));
    EXPECT_EQ(banc.messages.Nombre(), 0);
}

// A graph code is read by the graph subsystem before anything is offered: the help box hands over
// only what its items can do with it, and says what the code is not.
TEST(InterpreterCode, UnCodeDeGraphiqueNOffreQueCeQueSaLectureLaisseFaire) {
    using Etat = generateur::EtatCodeGraphique;
    using Genre = fondation::CodeExplique::Genre;
    // Stands in for the graph subsystem: it gives the state chosen by the case and records the
    // codes it is asked about.
    struct Graphiques : generateur::ServicesGraphiques {
        Etat etat = Etat::Inconnu;
        QStringList lus;
        Etat EtatCode(const QString& code, generateur::ContexteGeneration&) override {
            lus << code;
            return etat;
        }
    };
    // Unknown and readable give the same full offer and an empty third line. Incomplete leaves
    // only the preview, unreadable leaves nothing, and in both cases the third line says what
    // Quiltar cannot do.
    const struct {
        Etat etat;
        Genre genre;
        const char* ligne2;
        const char* ligne3;
    } cas[] = {
        {Etat::Inconnu, Genre::Graphique, "#zqv(gph(G;x))# est le code pour afficher le graphique \"G\".",
         ""},
        {Etat::Lisible, Genre::Graphique, "#zqv(gph(G;x))# est le code pour afficher le graphique \"G\".",
         ""},
        {Etat::Incomplet, Genre::ApercuGraphique,
         "#zqv(gph(G;x))# n'est pas un code de graphique complet : des séries de données qu'il annonce n'y "
         "sont pas décrites.",
         "Quiltar peut en afficher le graphique, mais ne peut pas en re-constituer le modèle dans son "
         "éditeur "
         "de graphiques."},
        {Etat::Illisible, Genre::Aucun, "#zqv(gph(G;x))# n'est pas un code de graphique lisible.",
         "Quiltar ne peut donc ni en afficher le graphique, ni en re-constituer le modèle dans son éditeur "
         "de "
         "graphiques."},
    };
    for (const auto& c : cas) {
        MessagesEnregistres messages;
        QuestionsScriptees questions;
        ProgressionEnregistree progression;
        Graphiques graphiques;
        graphiques.etat = c.etat;
        // The context gets the address of the double, which is therefore declared before it and
        // outlives it.
        generateur::ContexteGeneration contexte{
            fondation::Fondation(), messages, questions, progression, {.graphiques = &graphiques}};
        QByteArray texte("#zqv(gph(G;x))#");
        generateur::InterpreterTexte(texte, true, false, contexte);
        // The code is read once, and only the part between the parentheses of gph(...) is passed
        // on.
        EXPECT_EQ(graphiques.lus, QStringList{QStringLiteral("G;x")});
        ASSERT_EQ(messages.bulles.size(), 1);
        const MessagesEnregistres::Bulle& bulle = messages.bulles[0];
        EXPECT_EQ(bulle.ligne2, QString::fromUtf8(c.ligne2));
        EXPECT_EQ(bulle.ligne3, QString::fromUtf8(c.ligne3));
        EXPECT_EQ(bulle.explique.genre, c.genre);
        // When nothing is offered, no code is handed over either; otherwise it is the same text
        // that the graph subsystem has read.
        EXPECT_EQ(bulle.explique.code, c.genre == Genre::Aucun ? QString() : QStringLiteral("G;x"));
    }
}

// The help box shows the value as the document shows it, never the RTF put in the document.
TEST(InterpreterCode, ExplicationMontreLaValeurEnClair) {
    InstallationKalvo installation;
    fondation::EnregistrementDossier identite;
    identite.Commune = QStringLiteral("86190 Vouill\u00e9");
    identite.PremiereAnnee = 2026;
    identite.NbAnEtude = 2;
    const QString cas = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
    fondation::EnregistrementDon produit{QStringLiteral("PB:0"), QStringLiteral("Produit"), {}};
    fondation::EnregistrementDon montant{QStringLiteral("MT:0"), QStringLiteral("Montant"), {}};
    // Index 1 is the first study year, read below by "1a2", and "MT:0" shows it without decimals.
    montant.Valeurs[1] = 479390;
    installation.EcrireDonnees(cas, QStringLiteral("RES.DON"), {produit, montant});
    installation.Selectionner(cas);
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}, [] {
                                                return QDateTime(QDate(2026, 12, 16), QTime(10, 30));
                                            }};
    // The same value in two forms: rtf for the document, where "\\'a0" and "\\'e9" are escapes,
    // and exemple for the bubble, with the characters themselves.
    const struct {
        const char* code;
        const char* rtf;
        const char* exemple;
    } attendus[] = {
        {"RES.DON+RES-1a2", "479\\'a0390", "479\u00a0390"},
        {"date(1)", "16 d\\'e9cembre 2026", "16 d\u00e9cembre 2026"},
        {"commune", "86190 Vouill\\'e9", "86190 Vouill\u00e9"},
    };
    for (const auto& c : attendus) {
        QByteArray texte = QByteArray("#zqv(") + c.code + ")#";
        generateur::InterpreterTexte(texte, true, false, contexte);
        // The document still gets RTF.
        EXPECT_EQ(texte.toStdString(), std::string(c.rtf)) << c.code;
        ASSERT_FALSE(messages.bulles.isEmpty()) << c.code;
        EXPECT_EQ(messages.bulles.last().ligne3,
                  QStringLiteral("Par exemple, pour le dossier Kalvo actuellement lié à Quiltar, le résultat "
                                 "du code serait : ") +
                      QString::fromUtf8(c.exemple))
            << c.code;
    }
    // One explanation for each of the three codes and nothing else: the context serves the whole
    // loop, so an extra error would show here.
    EXPECT_EQ(messages.bulles.size(), 3);
}

TEST(CodesDate, DixHuitFormatsAvecUneHorlogeFixe) {
    Banc banc;
    // The position in the table is the number written in the code: date(0) is the long form with
    // the weekday and date(14) is "02:07 PM". Several numbers share a form, such as 3, 4 and 8, so
    // an entry cannot be dropped as a duplicate without shifting those after it.
    const char* attendus[] = {"samedi 13 d\\'e9cembre 2008",
                              "13 d\\'e9cembre 2008",
                              "13-d\\'e9c.-08",
                              "13/12/2008",
                              "13/12/2008",
                              "13 - 12 - 2008",
                              "13-12-08",
                              "13/12/08",
                              "13/12/2008",
                              "13/12",
                              "13",
                              "13/12/2008 14:07:09",
                              "14:07:09",
                              "14:07",
                              "02:07 PM",
                              "14-07-09",
                              "14.07.09",
                              "14-07"};
    for (int n = 0; n < 18; ++n)
        EXPECT_EQ(generateur::ValeurCodeDate(QStringLiteral("date(%1)").arg(n), banc.contexte),
                  QString::fromLatin1(attendus[n]))
            << n;
    // Two kinds of refusal: a whole number outside 0 to 17 gives an empty value, whereas a text
    // that is no number, or nothing at all, gives no value.
    EXPECT_EQ(generateur::ValeurCodeDate(QStringLiteral("date(18)"), banc.contexte), QString());
    EXPECT_EQ(generateur::ValeurCodeDate(QStringLiteral("date(-1)"), banc.contexte), QString());
    EXPECT_EQ(generateur::ValeurCodeDate(QStringLiteral("date(x)"), banc.contexte), std::nullopt);
    EXPECT_EQ(generateur::ValeurCodeDate(QStringLiteral("date()"), banc.contexte), std::nullopt);
}

TEST(CodesDate, ChaqueCodeMontreLaSecondeOuIlEstLu) {
    // Paris, at the end of summer time: 02:59:59.7 summer time, then one second later 02:00:00.7
    // winter time, the same local second again an hour later.
    qint64 ms = QDateTime(QDate(2026, 10, 25), QTime(0, 59, 59, 700), Qt::UTC).toMSecsSinceEpoch();
    Banc banc;
    // The clock reads ms by reference, so changing ms below moves the time seen by the next code.
    banc.contexte.horloge = fondation::HorlogeDansZone(QTimeZone("Europe/Paris"), [&ms] { return ms; });
    const auto heure = [&banc] {
        // Dereferencing is allowed because 15 is a known format, which always gives a value.
        return *generateur::ValeurCodeDate(QStringLiteral("date(15)"), banc.contexte);
    };
    EXPECT_EQ(heure(), QStringLiteral("02-59-59"));
    // Now at 59.9 seconds: the fraction is cut off and not rounded, so the second stays 59.
    ms += 200;
    EXPECT_EQ(heure(), QStringLiteral("02-59-59"));
    EXPECT_EQ(*generateur::ValeurCodeDate(QStringLiteral("date(8)"), banc.contexte),
              QStringLiteral("25/10/2026"));
    // 01:00:00.1 UTC, just after the change: Paris is now one hour ahead, and the clock goes from
    // 02:59:59 back to 02:00:00.
    ms += 200;
    EXPECT_EQ(heure(), QStringLiteral("02-00-00"));
    // Adds 3,599,100 ms, to 01:59:59.2 UTC. The local text is the same as at the start, though an
    // hour has gone by.
    ms += 3600 * 1000 - 900;
    EXPECT_EQ(heure(), QStringLiteral("02-59-59"));
    ms += 1000;
    EXPECT_EQ(heure(), QStringLiteral("03-00-00"));
    // Across the epoch: half a second before it, then a tenth after.
    ms = -500;
    EXPECT_EQ(heure(), QStringLiteral("00-59-59"));
    ms = 100;
    EXPECT_EQ(heure(), QStringLiteral("01-00-00"));
}

TEST(CodesIni, SectionsClesEtFichierAbsent) {
    InstallationKalvo installation;
    Banc banc;
    fondation::Fondation().Dossiers.RepQuiltar = installation.Racine();
    // The name is in another case than donnees.INI and must still be found. The bytes \xe9 are "é"
    // in a single-byte encoding, so the file is not UTF-8.
    installation.EcrireFichier(
        installation.Racine() + QStringLiteral("DONNEES.ini"),
        "[G\xe9n\xe9ral]\r\nAdresse=1 rue Haute\r\n[Agence]\r\nAdresse=2 rue Basse\r\n");
    // A code without a section reads the section "Général".
    EXPECT_EQ(generateur::LireDonneeIni(QStringLiteral("INI:Adresse"), banc.contexte),
              QStringLiteral("1 rue Haute"));
    EXPECT_EQ(generateur::LireDonneeIni(QStringLiteral("INI:Agence:Adresse"), banc.contexte),
              QStringLiteral("2 rue Basse"));
    // With more than one colon after the prefix, the first part is the section and the last one
    // the key; "Nord" in between has no effect.
    EXPECT_EQ(generateur::LireDonneeIni(QStringLiteral("INI:Agence:Nord:Adresse"), banc.contexte),
              QStringLiteral("2 rue Basse"));
    // The prefix, the section and the key are all matched whatever their case.
    EXPECT_EQ(banc.Interpreter("#zqv(ini:agence:ADRESSE)#"), QByteArray("2 rue Basse"));
    // A missing key is an ordinary empty value without a message, unlike the missing file tested
    // below.
    EXPECT_EQ(generateur::LireDonneeIni(QStringLiteral("INI:Manque"), banc.contexte), QString());
    EXPECT_EQ(banc.messages.Nombre(), 0);

    fondation::Fondation().Dossiers.RepQuiltar = installation.Racine() + QStringLiteral("ailleurs/");
    EXPECT_EQ(banc.Interpreter("#zqv(INI:Adresse)# et #zqv(INI:Agence:Adresse)#"), QByteArray("\\~ et \\~"));
    // An absent file is reported for each code that needs it: two codes, two boxes.
    ASSERT_EQ(banc.messages.boites.size(), 2);
    EXPECT_EQ(banc.messages.boites[0],
              QStringLiteral("Attention ! Le fichier \"donnees.INI\" n'existe pas dans le répertoire de "
                             "Winkalvo\\Quiltar\\ ! Données non récupérable !"));
}

TEST(CodesIni, FichierIllisibleNommeUneSeuleFois) {
    // A pipe in its place would hold the run for ever; a file without read rights gave empty
    // values without a word. Both are named once, with their cause, and their codes are empty.
    // One far too large for a file of values is not read at all.
    enum class Genre { Tube, SansDroits, TropGrand };
    for (const Genre genre : {Genre::Tube, Genre::SansDroits, Genre::TropGrand}) {
        InstallationKalvo installation;
        Banc banc;
        fondation::Fondation().Dossiers.RepQuiltar = installation.Racine();
        const QString chemin = installation.Racine() + QStringLiteral("donnees.INI");
        // Declared outside the branch so that the pipe still exists while the codes are read.
        std::optional<TubeNomme> tube;
        if (genre == Genre::Tube) {
            tube.emplace(chemin);
        } else if (genre == Genre::TropGrand) {
            // One byte past the limit.
            const QByteArray debut = "[G\xe9n\xe9ral]\r\nAdresse=1 rue Haute\r\n";
            // 8 << 20 is 8,388,608. Filling with what remains after the first lines gives a file
            // of exactly 8,388,609 bytes, the size quoted in the message; a semicolon starts a
            // comment in an INI file, so the filling adds no key.
            installation.EcrireFichier(chemin, debut + QByteArray((8 << 20) + 1 - debut.size(), ';'));
        } else {
            installation.EcrireFichier(chemin, "[G\xe9n\xe9ral]\r\nAdresse=1 rue Haute\r\n");
            RendreIllisible(chemin);
        }
        const SansPassePartout sansPassePartout;
        // Permissions do not stop an account such as root from reading. Where that privilege
        // cannot be set aside, the case would prove nothing and is skipped.
        if (genre == Genre::SansDroits && !sansPassePartout.Efficace()) continue;
        EXPECT_EQ(banc.Interpreter("#zqv(INI:Adresse)# et #zqv(INI:Agence:Adresse)#"),
                  QByteArray("\\~ et \\~"));
        // An unreadable file is told in a bubble, not in the box used for an absent one, and once
        // only although two codes ask for it.
        EXPECT_TRUE(banc.messages.boites.isEmpty());
        ASSERT_EQ(banc.messages.bulles.size(), 1);
        EXPECT_EQ(banc.messages.bulles[0].ligne2,
                  fondation::FichierIllisible(
                      chemin, genre == Genre::Tube
                                  ? QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")
                              : genre == Genre::TropGrand
                                  ? QStringLiteral("le fichier fait 8\u00A0388\u00A0609 octets, plus que les "
                                                   "8\u00A0388\u00A0608 octets (8 Mo) qu'un fichier de "
                                                   "données peut faire")
                                  : QStringLiteral("accès refusé")));
        // Opening a pipe to read it waits for a writer, so its nature must be found out without
        // opening it. The first operand covers the cases that have no pipe.
        EXPECT_FALSE(tube && tube->Ouvert());
    }
}

TEST(CodesIni, FichierALaLimiteLu) {
    // The refusal starts one byte past the limit.
    InstallationKalvo installation;
    Banc banc;
    fondation::Fondation().Dossiers.RepQuiltar = installation.Racine();
    const QByteArray debut = "[G\xe9n\xe9ral]\r\nAdresse=1 rue Haute\r\n";
    // The filling brings the file to exactly 8,388,608 bytes, the largest size accepted, and the
    // key at its start must still be read.
    installation.EcrireFichier(installation.Racine() + QStringLiteral("donnees.INI"),
                               debut + QByteArray((8 << 20) - debut.size(), ';'));
    EXPECT_EQ(banc.Interpreter("#zqv(INI:Adresse)#"), QByteArray("1 rue Haute"));
    EXPECT_EQ(banc.messages.Nombre(), 0);
}

TEST(Interpreteur, CodesGeantsAbregesDansLesMessages) {
    // A code of 100 KB is shown by its first 50 characters in every message, in the explain mode
    // too.
    InstallationKalvo installation;
    installation.Selectionner(EcrireFerme(installation));
    const QByteArray long_(100000, 'x');
    // No integer type holds a number of 100,000 digits, so these codes also go through the refusal
    // of numbers that are too large.
    const QByteArray chiffres(100000, '1');
    // One code for each path that may quote its text in a message: unknown codes, data codes,
    // formulas, conditions, graphs, tables, names, INI and dates. A new kind of code that quotes
    // itself belongs here too.
    const QByteArray codes[] = {
        "zz" + long_,
        "ABC" + long_ + "-1",
        "RES.DON+RES-sxx" + long_ + "2",
        "RES.DON+RES-2a2" + long_,
        "formule:" + long_,
        "formule:1" + long_ + ":LG1",
        "formule:1a:" + long_,
        "formule:1a:RES" + long_ + "!2",
        "si(" + long_,
        "si(RES.DON+RES-2a2>0)alors:" + long_,
        "gph(" + long_ + ";1)",
        "gph(" + long_ + ")",
        "tabd" + long_,
        "taba2p1;larg100;larg300([0;0][A;5006;10;1;0;0;0;0;0;r;1;1;1;1;8][totalS:LG" + long_ + ")",
        "actlibr" + long_,
        "OrgaNom" + long_,
        "INI:" + long_,
        "date(" + long_ + ")",
        // A long number, where the code reads one.
        "formule:1a:LG" + chiffres,
        "formule:1a:RES!" + chiffres,
        "taba2p1;larg100;larg300([0;0][A;5006;10;1;0;0;0;0;0;r;1;1;1;1;8][totalS:LG" + chiffres +
            ":0:0;5006)",
        "RES.DON+RES-2a" + chiffres,
        "date(" + chiffres + ")",
    };
    for (const bool aide : {false, true}) {
        for (const QByteArray& code : codes) {
            Banc banc;
            banc.Interpreter("#zqv(" + code + ")#", nullptr, aide);
            // Boxes and the three lines of each bubble are checked alike, as the long text may
            // turn up in any of them.
            QStringList lignes = banc.messages.boites;
            for (const auto& bulle : banc.messages.bulles)
                lignes << bulle.ligne1 << bulle.ligne2 << bulle.ligne3;
            // An excerpt of 50 characters cannot hold a run of 60, so such a run means that the
            // code was quoted at greater length. The margin leaves the exact cut free.
            for (const QString& ligne : lignes)
                EXPECT_FALSE(ligne.contains(QString(60, u'x')) || ligne.contains(QString(60, u'1')))
                    << code.left(30).toStdString() << (aide ? " (aide) " : " ")
                    << ligne.left(200).toStdString();
        }
    }
}
