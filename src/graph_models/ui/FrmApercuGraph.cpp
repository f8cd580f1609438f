/*
 * Shows one chart on a white page with a heading, the holder's name and a separating line, and can
 * send that page to a printer. The caller fills the chart through Chart(), and the view built in
 * the constructor draws from that same object. Printing renders the window itself, so paper and
 * screen share one layout. AfficherApercuCodeGraphique goes the whole way from a code to the
 * window on screen.
 */
#include "FrmApercuGraph.h"

#include "VueDiagramme.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "graph_models/GestGraph.h"
#include "graph_models/ImageGraphique.h"

#include <QApplication>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>

namespace modeles_graphiques_ui {

namespace {

constexpr int Largeur = 12000;
constexpr int Hauteur = 9000;
constexpr int LeftTitre = 1250;
constexpr int FinSeparation = 11150;
constexpr int TopSeparation = 1100;

} // namespace

FrmApercuGraph::FrmApercuGraph(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral(" Aperçu de l'imprimé"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    setAutoFillBackground(true);
    // The page stays black on white whatever colours the desktop theme gives to windows.
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    fond.setColor(QPalette::WindowText, Qt::black);
    setPalette(fond);

    lblTitrePage = new QLabel(QStringLiteral("Graphique résultat"), this);
    QFont titre = lblTitrePage->font();
    titre.setPointSize(14);
    titre.setBold(true);
    lblTitrePage->setFont(titre);
    fondation_ui::PlacerControle(lblTitrePage, LeftTitre, 700, 3735, 345);
    lblNomDoss = new QLabel(this);
    fondation_ui::PlacerControle(lblNomDoss, 7000, 700, 4150, 300);
    GraphRes = new VueDiagramme(static_cast<const modeles_graphiques::Diagramme&>(diagramme_), this);
    fondation_ui::PlacerControle(GraphRes, 2200, 2000, 7550, 6000);
    diagramme_.Titre.Police = QStringLiteral("Algerian");
    diagramme_.Titre.Taille = 12;
}

void FrmApercuGraph::DefinirTitulaire(const QString& nom) {
    lblNomDoss->setText(QStringLiteral("Dossier : ") + nom);
}

void FrmApercuGraph::paintEvent(QPaintEvent* evenement) {
    QDialog::paintEvent(evenement);
    QPainter peintre(this);
    peintre.setPen(QPen(Qt::black, 1));
    // The line is painted rather than being a widget, after the base class has painted; render()
    // in Imprimer goes through here too, so it is printed.
    const int y = fondation::TwipsVersPixels(TopSeparation);
    peintre.drawLine(fondation::TwipsVersPixels(LeftTitre), y, fondation::TwipsVersPixels(FinSeparation), y);
}

void FrmApercuGraph::Imprimer(QPagedPaintDevice& imprimante) {
    // The window's image goes to the printer, at three times the screen's resolution.
    constexpr int Densite = 3;
    // The pixel ratio lets the widgets draw in their usual coordinates on the larger image: a
    // window of 800 by 600 gives 2400 by 1800 pixels.
    QImage image(size() * Densite, QImage::Format_RGB32);
    image.setDevicePixelRatio(Densite);
    image.fill(Qt::white);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    QPainter peintre(&imprimante);
    const QRect page = peintre.viewport();
    // The smaller ratio wins: 800 by 600 on a page of 3000 by 2000 becomes 2667 by 2000, set at
    // the top left.
    const QSize taille = size().scaled(page.size(), Qt::KeepAspectRatio);
    peintre.drawImage(QRect(page.topLeft(), taille), image);
}

bool AfficherApercuCodeGraphique(const QString& code) {
    // The drawing works on a copy, which leaves the caller's code as it was.
    QString nettoye = code;
    fondation::MessagesMuets dejaDits;
    std::optional<modeles_graphiques::GraphiqueDocument> graphique =
        modeles_graphiques::DessinerCodeGraphique(nettoye, modeles_graphiques::DossierGraphiqueCourant(),
                                                  modeles_graphiques::Graphiques().Hasard, dejaDits);
    if (!graphique) return false;
    FrmApercuGraph apercu(QApplication::activeModalWidget());
    apercu.setWindowTitle(
        QStringLiteral("Aperçu du graphique résultant du code sélectionné et du dossier Kalvo "
                       "en cours"));
    apercu.DefinirTitulaire(fondation::Fondation().InfoDossier.NomExplSoc);
    // The drawing is moved into the window's own chart, before exec() shows it; `graphique` is not
    // read afterwards.
    apercu.Chart() = std::move(graphique->Dessin);
    fondation_ui::PremierPlan(&apercu);
    apercu.exec();
    return true;
}

} // namespace modeles_graphiques_ui
