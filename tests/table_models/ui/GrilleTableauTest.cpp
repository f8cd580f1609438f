// The table editor's grid: row kinds and their colours, label previews, the kind lists of single
// and comparison tables, the scroll bar from the thirteenth row, a model of 511 rows, texts shown
// whole, and what the user does told to the editor.

#include "table_models/ui/GrilleTableau.h"

#include "foundation/ui/Accessibilite.h"
#include "support/Accessibles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The choice of the previewed label column, by the name an assistive tool reads.
QComboBox* ChoixColonne(const modeles_tableaux_ui::GrilleTableau& grille) {
    // The grid comes in const because the measuring helpers only read it, but naming its lists and
    // returning one that a test can operate both need it modifiable.
    auto* dans = const_cast<modeles_tableaux_ui::GrilleTableau*>(&grille);
    // The faces of lists that the editor's window gives when it shows.
    fondation_ui::NommerListesParLeurLibelle(dans);
    return Controle<QComboBox>(dans, u"Colonne de libellé affichée"_s);
}

// An omitted `libelles` gives a row whose label cells keep their default text.
struct LigneDecrite {
    QString code;              // value code
    QStringList libelles = {}; // label cells from the first
};

// Builds a model whose announced row count matches the rows filled. The tests of malformed models
// start from it and then change NbLignes by hand.
modeles_tableaux::ModeleTableau Modele(const QList<LigneDecrite>& lignes, int multiDossiers = 0,
                                       int nbColLibelles = 1) {
    modeles_tableaux::ModeleTableau m;
    m.Nom = u"Essai"_s;
    m.NbLignes = static_cast<std::int16_t>(lignes.size());
    m.MultiDossiers = static_cast<std::int16_t>(multiDossiers);
    m.NbColLibelles = static_cast<std::int16_t>(nbColLibelles);
    for (int i = 0; i < lignes.size(); ++i) {
        // Rows are numbered from 1 in the model. Asking for one also makes those below it, which
        // ModelesMalFormes relies on to set how many rows really exist.
        modeles_tableaux::LigneTableau& ligne = m.LigneModifiable(i + 1);
        ligne.Valeur.Texte = lignes[i].code;
        for (int c = 0; c < lignes[i].libelles.size(); ++c)
            ligne.Libelles[static_cast<std::size_t>(c + 1)].Texte = lignes[i].libelles[c];
    }
    return m;
}

// The models given, numbered from 1.
modeles_tableaux::EtatModelesTableaux Etat(std::initializer_list<modeles_tableaux::ModeleTableau> modeles) {
    // The first model added is read back as ModelesTableaux[1], so the place in the initializer
    // list, counted from 1, is the number to give AfficherTableau.
    modeles_tableaux::EtatModelesTableaux etat;
    for (const modeles_tableaux::ModeleTableau& m : modeles)
        etat.ModelesTableaux.push_back(m);
    return etat;
}

// A dozen rows of every kind, as the editor shows them.
QList<LigneDecrite> DouzeLignes() {
    // The count and the order both matter. Twelve rows are the most the grid shows without a
    // scroll bar, and the user tests rely on places: row 1 is a heading (kind 0), row 2 a series
    // (1), row 3 a space (2). Add a row at the end in the test itself, as
    // BarreDeDefilementDesLaTreiziemeLigne does.
    return {
        {u"entete:1:1ère année de prévision&Fin de prévision"_s, {u"Années"_s}},
        {u"serie:RES.DON:RES-3:0"_s, {u"Excédent brut d'exploitation"_s}},
        {u"espace"_s, {u"Charges"_s}},
        {u"totalS:LG1+LG2:0"_s, {u"TOTAL"_s}},
        {u"cultu:Surface:1"_s, {}},
        {u"imemp:immo:0"_s, {}},
        {u"serie:PDE.DON:P3:2"_s, {u"Investissements"_s}},
        {u"newpg"_s, {}},
        {u"Entete:1:majuscule"_s, {u"Sans type"_s}},
        {QString(), {u"Ligne neuve"_s}},
        {u"prime:PAC:0"_s, {u"Primes"_s}},
        {u"espace"_s, {}},
    };
}

// Fixed texts of the grid that do not show whole: header texts, kind texts in their list cells,
// the items of the label-column choice, and rows lower than their text.
QStringList TextesCoupesGrille(const modeles_tableaux_ui::GrilleTableau& grille) {
    // Gathers the texts at fault instead of stopping at the first, so that a failing test can
    // print them all.
    QStringList coupes;
    const QHeaderView* entete = grille.horizontalHeader();
    const QFontMetrics mesureEntete(entete->font());
    const int marge = entete->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete);
    for (int c = 0; c < modeles_tableaux_ui::GrilleTableau::NbColonnes; ++c) {
        // Columns are numbered from 1 in the grid's constants and from 0 in its model, hence c +
        // 1. When the choice of label column shows, it covers this header, whose text is then not
        // seen; the choice is measured further down instead.
        if (c + 1 == modeles_tableaux_ui::GrilleTableau::ColonneApercu && !ChoixColonne(grille)->isHidden())
            continue;
        const QString texte = grille.model()->headerData(c, Qt::Horizontal).toString();
        // The style keeps its margin on both sides of a header text, so it counts twice in the
        // width.
        if (mesureEntete.horizontalAdvance(texte) + 2 * marge > entete->sectionSize(c) ||
            mesureEntete.height() > entete->height())
            coupes << texte;
    }
    // Row numbers, up to the last one.
    const QHeaderView* numeros = grille.verticalHeader();
    // The last number has the most digits, so measuring it stands for the numbers above it.
    const QString dernier = QString::number(grille.model()->rowCount());
    if (QFontMetrics(numeros->font()).horizontalAdvance(dernier) + 2 * marge > numeros->width())
        coupes << dernier;
    const QFontMetrics mesure(grille.font());
    for (int r = 0; r < grille.model()->rowCount(); ++r) {
        const QModelIndex index =
            grille.model()->index(r, modeles_tableaux_ui::GrilleTableau::ColonneType - 1);
        // The kind cell is measured as a combo box of the cell's size: the style says what is left
        // for the text once frame and arrow are taken off. Only the width and height of the
        // rectangle are used, so rows scrolled out of view are measured like the others.
        QStyleOptionComboBox liste;
        liste.initFrom(&grille);
        liste.rect = grille.visualRect(index);
        liste.frame = true;
        const QRect champ = grille.style()->subControlRect(QStyle::CC_ComboBox, &liste,
                                                           QStyle::SC_ComboBoxEditField, &grille);
        // All the kinds a row offers are measured, not just the one it shows, since the user may
        // choose any of them. Two pixels are kept spare beside the text.
        for (const QString& texte : grille.ListeTypesLigne(r + 1))
            if (mesure.horizontalAdvance(texte) + 2 > champ.width() || mesure.height() > champ.height())
                coupes << texte;
        // Height only: the preview is the user's own text, and its width is not held to fit the
        // column.
        if (mesure.height() > grille.rowHeight(r)) coupes << grille.TexteApercu(r + 1);
    }
    const QComboBox* choix = ChoixColonne(grille);
    // isHidden() tells whether the list itself was hidden; isVisible() would also be false
    // whenever the grid's window is not shown.
    if (!choix->isHidden()) {
        QStyleOptionComboBox liste;
        liste.initFrom(choix);
        liste.rect = choix->rect();
        liste.frame = true;
        // Measured with the list's own style and font, which need not be those of the cells.
        const QRect champ =
            choix->style()->subControlRect(QStyle::CC_ComboBox, &liste, QStyle::SC_ComboBoxEditField, choix);
        const QFontMetrics mesureChoix(choix->font());
        for (int k = 0; k < choix->count(); ++k)
            if (mesureChoix.horizontalAdvance(choix->itemText(k)) + 2 > champ.width() ||
                mesureChoix.height() > champ.height())
                coupes << choix->itemText(k);
    }
    // Each row offers the same kinds, so one text too wide would otherwise be reported once per
    // row, up to 511 times.
    coupes.removeDuplicates();
    return coupes;
}

// Takes column then row, both from 1, in the order the click signals give them. The point is in
// viewport coordinates, so mouse events must go to grille.viewport() and not to the grid.
QPoint Centre(const modeles_tableaux_ui::GrilleTableau& grille, int colonne, int ligne) {
    return grille.visualRect(grille.model()->index(ligne - 1, colonne - 1)).center();
}

} // namespace

// Each test makes a state, gives it to a grid and calls AfficherTableau with a model number. The
// grid goes on reading the caller's state: a later change to a model is seen when a row's list is
// rebuilt. The state is therefore declared before the grid, so that it is destroyed after it.
class GrilleTableauTest : public QObject {
    Q_OBJECT
private slots:
    void TypesCouleursEtApercus_data();
    void TypesCouleursEtApercus();
    void TypeDeTableauQueDemandentLesLignes();
    void ListesDesTypesSelonLesDossiers();
    void ChoixDeLaColonneApercue();
    void BarreDeDefilementDesLaTreiziemeLigne();
    void CinqCentOnzeLignesMontreesEntieres();
    void TextesEntiers();
    void ModelesMalFormes();
    void BoutonsEtToucheSuppr();
    void ChoixDuTypeParLUtilisateur();
};

void GrilleTableauTest::TypesCouleursEtApercus_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("couleur");

    QTest::newRow("intitulé") << u"entete:1:1ère année&Fin"_s << 0 << QColor(128, 0, 128);
    QTest::newRow("série") << u"serie:RES.DON:RES-3:0"_s << 1 << QColor(0, 0, 128);
    QTest::newRow("espace") << u"espace"_s << 2 << QColor(128, 128, 0);
    QTest::newRow("calcul") << u"totalS:LG1+LG2:0"_s << 3 << QColor(255, 0, 0);
    // Four different codes, "cultu", "cultp", "imemp" and "prime", share kind 4 and its colour.
    // The kind alone therefore does not tell which code a row holds.
    QTest::newRow("cultures") << u"cultu:Surface:0"_s << 4 << QColor(0, 0, 255);
    QTest::newRow("cultures pérennes") << u"cultp:AssolemPer:0"_s << 4 << QColor(0, 0, 255);
    QTest::newRow("immobilisations") << u"imemp:immo:0"_s << 4 << QColor(0, 0, 255);
    QTest::newRow("primes") << u"prime:PAC:0"_s << 4 << QColor(0, 0, 255);
    // "scult" and "scltp" differ by two letters but are separate kinds, 5 and 6. They also ask for
    // different table types, 1 and 2, in TypeDeTableauQueDemandentLesLignes.
    QTest::newRow("série de culture") << u"scult:Rdt:1:0"_s << 5 << QColor(192, 64, 0);
    QTest::newRow("série pérenne") << u"scltp:Rdt:1:0"_s << 6 << QColor(0, 128, 0);
    // The capitals are part of this code: "alani", further down, has no kind.
    QTest::newRow("activité animale") << u"ALani:VL:0:0"_s << 7 << QColor(128, 64, 0);
    QTest::newRow("saut de page") << u"newpg"_s << 8 << QColor(0, 0, 0);
    // Blanks around the code do not count; letter case does.
    QTest::newRow("blancs") << u"  serie:RES.DON:RES-3:0"_s << 1 << QColor(0, 0, 128);
    QTest::newRow("majuscule") << u"Entete:1:x"_s << modeles_tableaux::AucunTypeLigne << QColor(0, 0, 0);
    QTest::newRow("alani minuscule") << u"alani:VL"_s << modeles_tableaux::AucunTypeLigne << QColor(0, 0, 0);
    QTest::newRow("ligne neuve") << QString() << modeles_tableaux::AucunTypeLigne << QColor(0, 0, 0);
    // The beginning of a known code is not enough: "ser" gets no kind although "serie" has one.
    QTest::newRow("trop court") << u"ser"_s << modeles_tableaux::AucunTypeLigne << QColor(0, 0, 0);
}

void GrilleTableauTest::TypesCouleursEtApercus() {
    QFETCH(QString, code);
    QFETCH(int, type);
    QFETCH(QColor, couleur);

    // The row between two others, so that a kind found is the row's own.
    modeles_tableaux::EtatModelesTableaux etat =
        Etat({Modele({{u"espace"_s, {u"avant"_s}},
                      {code, {u"Libellé <b>%zqv(RES.DON+RES-3)%</b>"_s, u"second"_s}},
                      {u"newpg"_s, {}}})});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.AfficherTableau(1);

    QCOMPARE(grille.NombreLignes(), 3);
    QCOMPARE(grille.TypeLigne(2), type);
    // The grid and the free function must agree on the kind of a code, including when there is
    // none.
    QCOMPARE(modeles_tableaux::TypeLigneDeCode(code), type);
    const QAbstractItemModel* cellules = grille.model();
    // Index 1 is row 2, the row under test; the model counts rows and columns from 0.
    const QModelIndex typeCellule = cellules->index(1, modeles_tableaux_ui::GrilleTableau::ColonneType - 1);
    const QModelIndex apercu = cellules->index(1, modeles_tableaux_ui::GrilleTableau::ColonneApercu - 1);
    // Holds for a row without a kind as well: the cell shows whatever TexteTypeLigne gives for
    // AucunTypeLigne.
    QCOMPARE(typeCellule.data().toString(), modeles_tableaux_ui::TexteTypeLigne(type));
    QCOMPARE(typeCellule.data(Qt::ForegroundRole).value<QColor>(), couleur);
    QCOMPARE(apercu.data(Qt::ForegroundRole).value<QColor>(), couleur);
    // The first label cell as stored, codes included.
    QCOMPARE(apercu.data().toString(), u"Libellé <b>%zqv(RES.DON+RES-3)%</b>"_s);
    QCOMPARE(grille.TexteApercu(1), u"avant"_s);
    // One kind per row from the first, with the neighbours' 2 (espace) and 8 (newpg) unchanged
    // around the tested one.
    QCOMPARE(grille.TypesLignes(), (std::vector<int>{2, type, 8}));
}

// AfficherTableau returns the table type its rows ask for, or -1 when none of them asks. Series
// and spaces ask for nothing; "scult" asks for 1, "scltp" for 2 and "ALani" for 3.
void GrilleTableauTest::TypeDeTableauQueDemandentLesLignes() {
    const QList<std::pair<QList<LigneDecrite>, int>> cas = {
        {{{u"serie:A"_s}, {u"espace"_s}}, -1},
        {{{u"scult:Rdt:1:0"_s}, {u"espace"_s}}, 1},
        {{{u"serie:A"_s}, {u"scltp:Rdt:1:0"_s}}, 2},
        {{{u"ALani:VL:0:0"_s}}, 3},
        // Conflicting rows (refused in the editor, but read from a file): the last one decides.
        {{{u"scult:Rdt:1:0"_s}, {u"ALani:VL:0:0"_s}}, 3},
    };
    for (const auto& [lignes, attendu] : cas) {
        modeles_tableaux::ModeleTableau m = Modele(lignes);
        // Set to 0 so that a type written back by the grid would show: no case expects 0.
        m.TypeTableau = 0;
        modeles_tableaux::EtatModelesTableaux etat = Etat({m});
        modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
        QCOMPARE(grille.AfficherTableau(1), attendu);
        // Showing never changes the model.
        QCOMPARE(etat.ModelesTableaux[1].TypeTableau, 0);
    }
}

void GrilleTableauTest::ListesDesTypesSelonLesDossiers() {
    // A comparison table: headings, series, spaces and calculations only; a page break read from
    // a file has no kind in its list.
    modeles_tableaux::EtatModelesTableaux etat =
        Etat({Modele({{u"serie:A"_s}, {u"newpg"_s}}, 0), Modele({{u"serie:A"_s}, {u"newpg"_s}}, 1)});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.AfficherTableau(1);
    // The full list in kind order, so that the place of a text is its kind number.
    QStringList tous;
    for (int k = 0; k < modeles_tableaux_ui::NbTypesLigne; ++k)
        tous << modeles_tableaux_ui::TexteTypeLigne(k);
    QCOMPARE(grille.ListeTypesLigne(1), tous);
    QCOMPARE(tous.first(), u"    Intitulé   (de chaque colonne de valeurs)"_s);
    QCOMPARE(tous.last(), u"    Saut à la page suivante"_s);
    QCOMPARE(grille.TypeLigne(2), 8);

    grille.AfficherTableau(2);
    QCOMPARE(grille.NumTableauCourant(), 2);
    // The comparison list is the start of the full one, so a kind keeps the same number in both.
    // Kind 8, the page break, falls past its end and the row is left with none.
    QCOMPARE(grille.ListeTypesLigne(2), tous.mid(0, modeles_tableaux_ui::NbTypesLigneMultiDossiers));
    QCOMPARE(grille.TypeLigne(1), 1);
    QCOMPARE(grille.TypeLigne(2), modeles_tableaux::AucunTypeLigne);
    QCOMPARE(grille.CouleurLigne(2), QColor(Qt::black));

    // The editor switches the model to the comparison layout and rebuilds each row's list.
    grille.AfficherTableau(1);
    // Changed directly in the state, without telling the grid. The lists shown are still the long
    // ones until RemplirListeTypesLigne has run on each row.
    etat.ModelesTableaux[1].MultiDossiers = 1;
    for (int ligne = 1; ligne <= grille.NombreLignes(); ++ligne)
        grille.RemplirListeTypesLigne(ligne);
    QCOMPARE(grille.ListeTypesLigne(1).size(), modeles_tableaux_ui::NbTypesLigneMultiDossiers);
    // Rebuilding keeps a kind that is still offered: the series stays at 1, while the page break
    // on row 2 loses its 8.
    QCOMPARE(grille.TypeLigne(1), 1);
    QCOMPARE(grille.TypeLigne(2), modeles_tableaux::AucunTypeLigne);
}

void GrilleTableauTest::ChoixDeLaColonneApercue() {
    // The last argument is the number of label columns: two in the first model, which brings up
    // the choice, and one in the second, which does not, although its row does hold a second
    // label.
    modeles_tableaux::EtatModelesTableaux etat =
        Etat({Modele({{u"serie:A"_s, {u"Blé"_s, u"t/ha"_s}}, {u"espace"_s, {u"Orge"_s}}}, 0, 2),
              Modele({{u"serie:A"_s, {u"Blé"_s, u"t/ha"_s}}}, 0, 1)});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    // The window must be shown for the isVisible() check below to have a meaning.
    grille.show();
    grille.AfficherTableau(1);
    QComboBox* choix = ChoixColonne(grille);
    QVERIFY(choix->isVisible());
    QCOMPARE(choix->count(), 2);
    // The list entries start with two blanks; the plain header text checked further down has none.
    QCOMPARE(choix->itemText(0), u"  Aperçu des libellés en 1ère colonne"_s);
    QCOMPARE(choix->itemText(1), u"  Aperçu des libellés en 2ème colonne"_s);
    QCOMPARE(choix->currentIndex(), 0);
    // Over the header of column 2.
    const QHeaderView* entete = grille.horizontalHeader();
    // The choice is placed in the grid's coordinates and sections in the header's own, so the
    // header's position is added. Section 1 is column 2.
    QCOMPARE(choix->geometry(), QRect(entete->x() + entete->sectionViewportPosition(1), entete->y(),
                                      entete->sectionSize(1), entete->height()));
    QCOMPARE(grille.TexteApercu(1), u"Blé"_s);

    // The user chooses the second column: its texts, and an empty one where a row has none.
    choix->setCurrentIndex(1);
    // Qt sends activated() only when the user picks an entry, not for setCurrentIndex, so the test
    // sends it itself after moving the index.
    emit choix->activated(1);
    QCOMPARE(grille.ColonneLibelleApercue(), 2);
    QCOMPARE(grille.TexteApercu(1), u"t/ha"_s);
    // Row 2 has "Orge" as its only label. Its second column must show empty and not keep the text
    // of the first.
    QCOMPARE(grille.TexteApercu(2), QString());

    // One label column: the plain header again.
    grille.AfficherTableau(2);
    // isHidden() and not just "not visible": the grid is shown, so the list must have been hidden
    // on purpose.
    QVERIFY(choix->isHidden());
    QCOMPARE(grille.model()->headerData(1, Qt::Horizontal).toString(),
             u"Aperçu des libellés en 1ère colonne"_s);
    QCOMPARE(grille.TexteApercu(1), u"Blé"_s);

    // The editor hides the choice (a folder selected): the first column is previewed.
    grille.AfficherTableau(1);
    // The choice is left on the second entry before it is hidden: once hidden it must no longer
    // count, and the preview goes back to column 1.
    choix->setCurrentIndex(1);
    grille.MasquerChoixColonneLibelle();
    grille.AfficherApercuLibelles();
    QCOMPARE(grille.TexteApercu(1), u"Blé"_s);
}

void GrilleTableauTest::BarreDeDefilementDesLaTreiziemeLigne() {
    QList<LigneDecrite> douze = DouzeLignes();
    QList<LigneDecrite> treize = douze;
    // The only difference between the two models is this one row, so the scroll bar can be put
    // down to it.
    treize << LigneDecrite{u"serie:B"_s, {u"Treizième"_s}};
    modeles_tableaux::EtatModelesTableaux etat = Etat({Modele(douze), Modele(treize)});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));
    // Taken before any table is shown. Compared again with thirteen rows, it proves that the
    // scroll bar takes its room inside the grid rather than widening it.
    const QSize taille = grille.size();

    grille.AfficherTableau(1);
    // Lets pending layout and show events run; the scroll bar and the geometries are read only
    // after them. The same is done after each change of table below.
    QCoreApplication::processEvents();
    QVERIFY(!grille.verticalScrollBar()->isVisible());
    // Twelve rows fill the grid, the last one whole.
    QVERIFY(grille.viewport()->rect().contains(grille.visualRect(grille.model()->index(11, 0))));
    // Exactly twelve row heights, with nothing left over: one pixel more would let a strip of row
    // 13 show, one less would cut row 12.
    QCOMPARE(grille.viewport()->height(), 12 * grille.rowHeight(0));

    grille.AfficherTableau(2);
    QCoreApplication::processEvents();
    QVERIFY(grille.verticalScrollBar()->isVisible());
    QCOMPARE(grille.size(), taille);
    // Index 12 is row 13: not even a part of it may show before scrolling.
    QVERIFY(!grille.viewport()->rect().intersects(grille.visualRect(grille.model()->index(12, 0))));
    // The scroll bar takes the room the preview column had: nothing else moves.
    QCOMPARE(grille.horizontalHeader()->length(), grille.viewport()->width());

    // Back to twelve: no scroll bar again.
    grille.AfficherTableau(1);
    QCoreApplication::processEvents();
    QVERIFY(!grille.verticalScrollBar()->isVisible());
    // Going back to twelve rows must give the freed width to the columns again, with no gap left
    // on the right.
    QCOMPARE(grille.horizontalHeader()->length(), grille.viewport()->width());
}

void GrilleTableauTest::CinqCentOnzeLignesMontreesEntieres() {
    QList<LigneDecrite> lignes;
    // The plus binds tighter than the conditional, so the number goes on the series codes only:
    // row 3 is plain "espace", row 4 "serie:RES.DON:RES-4". Every label holds its row number.
    for (int i = 1; i <= modeles_tableaux::NbLignesMax; ++i)
        lignes << LigneDecrite{i % 3 == 0 ? u"espace"_s : u"serie:RES.DON:RES-"_s + QString::number(i),
                               {u"Ligne "_s + QString::number(i)}};
    modeles_tableaux::EtatModelesTableaux etat = Etat({Modele(lignes)});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));
    grille.AfficherTableau(1);
    QCoreApplication::processEvents();

    QCOMPARE(grille.NombreLignes(), modeles_tableaux::NbLignesMax);
    for (int i = 1; i <= modeles_tableaux::NbLignesMax; ++i) {
        // As each label differs and every third kind changes, a row shifted, missing or repeated
        // shows at once.
        QCOMPARE(grille.TexteApercu(i), u"Ligne "_s + QString::number(i));
        QCOMPARE(grille.TypeLigne(i), i % 3 == 0 ? 2 : 1);
    }
    // The vertical header counts from 1: section 510 reads 511.
    QCOMPARE(grille.model()->headerData(510, Qt::Vertical).toInt(), 511);
    // The top first, then every row reached by scrolling, the last one whole.
    QCOMPARE(grille.rowAt(0), 0);
    // Scrolling is needed before visualRect can fall inside the viewport for the last row.
    grille.scrollToBottom();
    QCoreApplication::processEvents();
    QVERIFY(grille.viewport()->rect().contains(grille.visualRect(grille.model()->index(510, 0))));
    QVERIFY2(TextesCoupesGrille(grille).isEmpty(), qPrintable(TextesCoupesGrille(grille).join(u" | "_s)));
}

void GrilleTableauTest::TextesEntiers() {
    // Every kind, and a model of nine label columns for the longest choice.
    QList<LigneDecrite> lignes = DouzeLignes();
    // Adds the three kinds missing from the dozen. The first model thus has fifteen rows and a
    // scroll bar, which takes width from the columns, and the second has neither.
    lignes << LigneDecrite{u"scult:Rdt:1:0"_s} << LigneDecrite{u"scltp:Rdt:1:0"_s}
           << LigneDecrite{u"ALani:VL:0:0"_s};
    modeles_tableaux::EtatModelesTableaux etat = Etat({Modele(lignes, 0, 9), Modele(DouzeLignes(), 0, 1)});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));
    // The two models cover both headers of the preview column: the choice list over nine label
    // columns, then the plain text over a single one. Both widths must hold, with and without a
    // scroll bar.
    for (int numero : {1, 2}) {
        grille.AfficherTableau(numero);
        QCoreApplication::processEvents();
        QVERIFY2(TextesCoupesGrille(grille).isEmpty(), qPrintable(TextesCoupesGrille(grille).join(u" | "_s)));
        // Every column whole inside the grid.
        QCOMPARE(grille.horizontalHeader()->length(), grille.viewport()->width());
    }
}

void GrilleTableauTest::ModelesMalFormes() {
    modeles_tableaux::ModeleTableau trop = Modele({{u"serie:A"_s}});
    // Announces more rows than a model can have, with all 511 really there: the grid must stop at
    // NbLignesMax.
    trop.NbLignes = 600;
    trop.LigneModifiable(modeles_tableaux::NbLignesMax); // every row made
    modeles_tableaux::ModeleTableau negatif = Modele({{u"serie:A"_s}});
    negatif.NbLignes = -3;
    modeles_tableaux::ModeleTableau court = Modele({{u"serie:A"_s}});
    // Twenty rows announced but five made: the grid shows the five and must not reach for the
    // sixth.
    court.NbLignes = 20;
    court.LigneModifiable(5); // rows 1 to 5 only
    // Fourteen label columns announced, more than a row can hold. The choice must offer
    // NbColLibellesMax entries and no more.
    modeles_tableaux::ModeleTableau colonnes = Modele({{u"serie:A"_s, {u"un"_s}}}, 0, 14);
    modeles_tableaux::EtatModelesTableaux etat = Etat({trop, negatif, court, colonnes});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);

    // The rows without content must not ask for a table type either.
    QCOMPARE(grille.AfficherTableau(1), -1);
    QCOMPARE(grille.NombreLignes(), modeles_tableaux::NbLignesMax);
    grille.AfficherTableau(2);
    // A negative count is shown as no rows at all.
    QCOMPARE(grille.NombreLignes(), 0);
    grille.AfficherTableau(3);
    QCOMPARE(grille.NombreLignes(), 5);
    grille.AfficherTableau(4);
    QComboBox* choix = ChoixColonne(grille);
    QCOMPARE(choix->count(), modeles_tableaux::NbColLibellesMax);
    choix->setCurrentIndex(modeles_tableaux::NbColLibellesMax - 1);
    emit choix->activated(modeles_tableaux::NbColLibellesMax - 1);
    // The last allowed column can be chosen and reads as empty, since only the first label was
    // filled.
    QCOMPARE(grille.TexteApercu(1), QString());
    // Unknown numbers: an empty grid.
    for (int numero : {0, 5, -1}) {
        // The state holds models 1 to 4, so 0, 5 and -1 are just outside it on either side. Each
        // gives the same answer as a table that asks for no type.
        QCOMPARE(grille.AfficherTableau(numero), -1);
        QCOMPARE(grille.NombreLignes(), 0);
        // With no table shown, these calls find no row 1 and must leave the grid as it is.
        grille.AfficherApercuLibelles();
        grille.RemplirListeTypesLigne(1);
        grille.ColorerLigneGrille(1);
        QCOMPARE(grille.TypeLigne(1), modeles_tableaux::AucunTypeLigne);
    }
    // Kinds outside a row's list are not chosen.
    grille.AfficherTableau(4);
    // The kinds run from 0 to 8, so 9 is one past the last. The row was a series: a refused number
    // clears its kind instead of keeping the old one.
    grille.DefinirTypeLigne(1, 9);
    QCOMPARE(grille.TypeLigne(1), modeles_tableaux::AucunTypeLigne);
    grille.DefinirTypeLigne(1, 3);
    QCOMPARE(grille.TypeLigne(1), 3);
}

void GrilleTableauTest::BoutonsEtToucheSuppr() {
    modeles_tableaux::EtatModelesTableaux etat = Etat({Modele(DouzeLignes())});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));
    grille.AfficherTableau(1);
    QCoreApplication::processEvents();
    // Rows count from 1, so 0 means that no row is current yet.
    QCOMPARE(grille.LigneCourante(), 0);

    // Three separate spies, so that a click, a double click and the Delete key cannot be taken for
    // one another.
    QSignalSpy boutons(&grille, &modeles_tableaux_ui::GrilleTableau::BoutonClique);
    QSignalSpy doubles(&grille, &modeles_tableaux_ui::GrilleTableau::DoubleClic);
    QSignalSpy suppressions(&grille, &modeles_tableaux_ui::GrilleTableau::SuppressionDemandee);
    // Each click shows the model again, as the editor's dialogs do: the grid survives it.
    connect(&grille, &modeles_tableaux_ui::GrilleTableau::BoutonClique, &grille,
            [&grille] { grille.AfficherTableau(1); });

    // Pairs of column and row, on the three columns that act as buttons. Row 12 is the last, at
    // the bottom of the viewport.
    const QList<std::pair<int, int>> clics = {{modeles_tableaux_ui::GrilleTableau::ColonneEspacement, 3},
                                              {modeles_tableaux_ui::GrilleTableau::ColonneDefLibelles, 5},
                                              {modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 12}};
    for (const auto& [colonne, ligne] : clics) {
        QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, Centre(grille, colonne, ligne));
        QCOMPARE(grille.LigneCourante(), ligne);
        // Waits with the event loop running, as the signal may come after the click has returned.
        // takeFirst() below then empties the spy, so each turn counts from zero.
        QTRY_COMPARE(boutons.size(), 1);
        QCOMPARE(boutons.takeFirst(), (QList<QVariant>{colonne, ligne}));
    }
    // The preview is no button.
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {},
                      Centre(grille, modeles_tableaux_ui::GrilleTableau::ColonneApercu, 2));
    // A signal still on its way must have its chance to arrive before the count of zero means
    // anything.
    QCoreApplication::processEvents();
    QCOMPARE(boutons.size(), 0);
    // A click on the preview still makes its row current, although it tells the editor nothing.
    QCOMPARE(grille.LigneCourante(), 2);

    QTest::mouseDClick(grille.viewport(), Qt::LeftButton, {},
                       Centre(grille, modeles_tableaux_ui::GrilleTableau::ColonneApercu, 4));
    QTRY_COMPARE(doubles.size(), 1);
    QCOMPARE(doubles.takeFirst(), (QList<QVariant>{modeles_tableaux_ui::GrilleTableau::ColonneApercu, 4}));
    QCOMPARE(grille.LigneCourante(), 4);

    // The keyboard: Space or Return on a button, as on a focused button; Delete anywhere.
    grille.setFocus();
    // Row index 6 is row 7, the number the signal must carry.
    grille.setCurrentIndex(
        grille.model()->index(6, modeles_tableaux_ui::GrilleTableau::ColonneDefValeur - 1));
    QTest::keyClick(&grille, Qt::Key_Space);
    QTRY_COMPARE(boutons.size(), 1);
    QCOMPARE(boutons.takeFirst(), (QList<QVariant>{modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 7}));
    // Return is tried on the two button columns that Space did not cover, both on row 3.
    for (const int colonne : {modeles_tableaux_ui::GrilleTableau::ColonneEspacement,
                              modeles_tableaux_ui::GrilleTableau::ColonneDefLibelles}) {
        grille.setCurrentIndex(grille.model()->index(2, colonne - 1));
        QTest::keyClick(&grille, Qt::Key_Return);
        QTRY_COMPARE(boutons.size(), 1);
        QCOMPARE(boutons.takeFirst(), (QList<QVariant>{colonne, 3}));
    }
    // On the preview, which is not a button, Return must send nothing. The current cell then stays
    // there for the Delete key, which asks for the deletion from any column.
    grille.setCurrentIndex(grille.model()->index(2, modeles_tableaux_ui::GrilleTableau::ColonneApercu - 1));
    QTest::keyClick(&grille, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(boutons.isEmpty());
    QTest::keyClick(&grille, Qt::Key_Delete);
    QTRY_COMPARE(suppressions.size(), 1);
}

void GrilleTableauTest::ChoixDuTypeParLUtilisateur() {
    modeles_tableaux::EtatModelesTableaux etat = Etat({Modele(DouzeLignes())});
    modeles_tableaux_ui::GrilleTableau grille(nullptr, etat);
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille));
    grille.AfficherTableau(1);
    QCoreApplication::processEvents();
    QSignalSpy changements(&grille, &modeles_tableaux_ui::GrilleTableau::TypeLigneChange);
    // Read before the choice, to prove below that choosing a kind does not recolour the row by
    // itself.
    const QColor avant = grille.CouleurLigne(3);

    // A click on the kind of row 3 opens its list; choosing a calculation tells the editor.
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {},
                      Centre(grille, modeles_tableaux_ui::GrilleTableau::ColonneType, 3));
    QComboBox* liste = nullptr;
    // The list appears in the viewport only after the click, so it is looked for until found.
    QTRY_VERIFY((liste = grille.viewport()->findChild<QComboBox*>()) != nullptr);
    QCOMPARE(liste->count(), modeles_tableaux_ui::NbTypesLigne);
    // Row 3 of the dozen is a space, kind 2: the list opens on the row's present kind.
    QCOMPARE(liste->currentIndex(), 2);
    liste->setCurrentIndex(3);
    // Stands for the user's pick, since setCurrentIndex alone does not send activated().
    emit liste->activated(3);
    QTRY_COMPARE(changements.size(), 1);
    // The row and its new kind, both 3 here.
    QCOMPARE(changements.takeFirst(), (QList<QVariant>{3, 3}));
    QCOMPARE(grille.TypeLigne(3), 3);
    QCOMPARE(grille.LigneCourante(), 3);
    // Colours follow only when the editor colours the row.
    QCOMPARE(grille.CouleurLigne(3), avant);
    // The colour changes only at this call. An editor that refuses a choice can therefore leave
    // the row as it was painted.
    grille.ColorerLigneGrille(3);
    QCOMPARE(grille.CouleurLigne(3), modeles_tableaux_ui::CouleurTypeLigne(3));
    // The model itself is the editor's to change.
    QCOMPARE(etat.ModelesTableaux[1].Ligne(3).Valeur.Texte, u"espace"_s);

    // The editor refuses the choice: no kind, and no further notice.
    grille.DefinirTypeLigne(3, modeles_tableaux::AucunTypeLigne);
    QCOMPARE(grille.TypeLigne(3), modeles_tableaux::AucunTypeLigne);
    // A notice sent late by DefinirTypeLigne would arrive here; without this the zero could be
    // read too early. Such a notice would make the editor treat its own refusal as a new choice by
    // the user.
    QCoreApplication::processEvents();
    QCOMPARE(changements.size(), 0);

    // The same kind chosen again changes nothing; a list closed without a choice neither.
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {},
                      Centre(grille, modeles_tableaux_ui::GrilleTableau::ColonneType, 1));
    // The list must also be visible: one left hidden from an earlier click does not count as open.
    QTRY_VERIFY((liste = grille.viewport()->findChild<QComboBox*>()) != nullptr && liste->isVisible());
    // Row 1 is already a heading, kind 0, so picking entry 0 is no change and must send no notice.
    emit liste->activated(0);
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {},
                      Centre(grille, modeles_tableaux_ui::GrilleTableau::ColonneType, 2));
    QTRY_VERIFY((liste = grille.viewport()->findChild<QComboBox*>()) != nullptr && liste->isVisible());
    // Closes the list with no activated(), as when the user leaves it without picking.
    liste->hidePopup();
    // Whether the grid destroys the closed list or just hides it, both count as closed.
    QTRY_VERIFY(grille.viewport()->findChild<QComboBox*>() == nullptr ||
                !grille.viewport()->findChild<QComboBox*>()->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(changements.size(), 0);
    // Row 2 keeps its series kind after the list was opened and left.
    QCOMPARE(grille.TypeLigne(2), 1);
}

// Makes the main function with a GUI application, which the widgets need. The .moc include comes
// after the class because Q_OBJECT is used in a .cpp, where the generated code has no header to
// include.
QTEST_MAIN(GrilleTableauTest)
#include "GrilleTableauTest.moc"
