// Draws the program's own pictures (tool bar backgrounds, icons, logo, cursor, the table editor's
// header kinds, the dialogs' skin image) and writes the skin file, into the folder given on the
// command line (the folder that is installed as <prefix>/Quiltar). With --verifier, writes nothing and lists
// every file that differs from what this program draws.

#include "EncodeurGIF.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Palette: deep green, wheat, off-white, dark grey, brick for closing.
const QColor Vert(0x2E, 0x6B, 0x3F);
const QColor VertFonce(0x1F, 0x4A, 0x2B);
const QColor VertClair(0x3F, 0x85, 0x54);
const QColor Ble(0xE8, 0xD8, 0xA8);
const QColor BleFonce(0xC9, 0xB3, 0x7A);
const QColor Creme(0xFA, 0xF7, 0xEE);
const QColor Gris(0x33, 0x33, 0x33);
const QColor Brique(0xA4, 0x45, 0x3A);
const QColor BriqueFonce(0x7E, 0x32, 0x29);
const QColor Ardoise(0x3D, 0x5A, 0x80);

QColor Melange(const QColor& a, const QColor& b, double partB) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * partB,
                            a.greenF() + (b.greenF() - a.greenF()) * partB,
                            a.blueF() + (b.blueF() - a.blueF()) * partB);
}

// Windows colour number (red in the low byte) of a colour.
int CouleurWindows(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The six tabs of the tool bar: Left and width of the caption in pixels, and the tab's colour.
struct Onglet {
    int gauche;
    int largeur;
    QColor couleur;
};
const Onglet Onglets[6] = {
    {52, 70, Vert},                       // DOCUMENT
    {160, 80, Ardoise},                   // INSERTION
    {270, 100, QColor(0xB0, 0x84, 0x3A)}, // CREATION DOC
    {402, 100, QColor(0xA4, 0x56, 0x3A)}, // MISE A JOUR
    {526, 55, QColor(0x2F, 0x7A, 0x78)},  // OUTILS
    {604, 85, QColor(0x6B, 0x5B, 0x7B)},  // PROPRIETES
};
constexpr int HauteurBarre = 42;
constexpr int LargeurBarre = 1200;
constexpr int LargeurDroite = 420;
constexpr int HauteurLisere = 3; // coloured line along the bottom of the bar

QFont Police(int pixels, bool gras) {
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(pixels);
    police.setBold(gras);
    police.setHintingPreference(QFont::PreferNoHinting);
    police.setStyleStrategy(QFont::PreferAntialias);
    return police;
}

QImage Transparente(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Opaque(int largeur, int hauteur, const QColor& fond) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(fond);
    return image;
}

// The program's mark: a quilt block of four half-square triangles turning like a pinwheel.
void DessinerMarque(QPainter& p, const QRectF& r, const QColor& clair, const QColor& fonce) {
    const double m = r.width() / 2;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(clair);
    p.drawRect(r);
    p.setBrush(fonce);
    const QPointF c = r.center();
    // One triangle per cell, each along a different side, so that the four turn around the centre.
    const QPointF triangles[4][3] = {
        {r.topLeft(), QPointF(c.x(), r.top()), c},
        {QPointF(r.right(), r.top()), QPointF(r.right(), c.y()), c},
        {r.bottomRight(), QPointF(c.x(), r.bottom()), c},
        {r.bottomLeft(), QPointF(r.left(), c.y()), c},
    };
    for (const auto& t : triangles) {
        QPainterPath chemin;
        chemin.moveTo(t[0]);
        chemin.lineTo(t[1]);
        chemin.lineTo(t[2]);
        chemin.closeSubpath();
        p.drawPath(chemin);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(fonce, std::max(1.0, m / 10)));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

// A dashed line of stitches.
void DessinerPiqure(QPainter& p, QPointF de, QPointF a, const QColor& couleur, double epaisseur) {
    QPen stylo(couleur, epaisseur, Qt::CustomDashLine, Qt::FlatCap);
    stylo.setDashPattern({3, 2});
    p.save();
    p.setPen(stylo);
    p.drawLine(de, a);
    p.restore();
}

void FondBarre(QPainter& p, int largeur, const QColor& couleurOnglet) {
    QLinearGradient degrade(0, 0, 0, HauteurBarre);
    degrade.setColorAt(0, Creme);
    degrade.setColorAt(1, Melange(Creme, Ble, 0.4));
    p.fillRect(0, 0, largeur, HauteurBarre, degrade);
    p.fillRect(0, HauteurBarre - HauteurLisere, largeur, HauteurLisere, couleurOnglet);
}

// The colour of tab `i`; without a tab (-1), a neutral one.
QColor CouleurOnglet(int i) {
    return i < 0 ? Melange(Creme, Gris, 0.35) : Onglets[i].couleur;
}

// Background of the tool bar with tab `i` (0 to 5) highlighted, or none (-1).
QImage SelOnglet(int i) {
    QImage image = Opaque(LargeurBarre, HauteurBarre, Creme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor couleur = CouleurOnglet(i);
    FondBarre(p, LargeurBarre, couleur);

    DessinerMarque(p, QRectF(11, 7, 26, 26), Ble, Vert);

    // Thin separators between the tabs.
    p.setPen(QPen(Melange(Creme, Gris, 0.2), 1));
    for (int k = 0; k + 1 < 6; ++k) {
        const double x =
            std::floor((Onglets[k].gauche + Onglets[k].largeur + Onglets[k + 1].gauche) / 2.0) + 0.5;
        p.drawLine(QPointF(x, 17), QPointF(x, 34));
    }

    if (i < 0) return image;
    // The highlighted tab: a tinted tab shape that stands on the bottom line.
    const Onglet& o = Onglets[i];
    const QRectF zone(o.gauche - 7.5, 12.5, o.largeur + 15, HauteurBarre - HauteurLisere - 12.5);
    QPainterPath onglet;
    const double rayon = 6;
    onglet.moveTo(zone.left(), zone.bottom());
    onglet.lineTo(zone.left(), zone.top() + rayon);
    onglet.quadTo(zone.left(), zone.top(), zone.left() + rayon, zone.top());
    onglet.lineTo(zone.right() - rayon, zone.top());
    onglet.quadTo(zone.right(), zone.top(), zone.right(), zone.top() + rayon);
    onglet.lineTo(zone.right(), zone.bottom());
    p.setPen(QPen(Melange(Creme, couleur, 0.7), 1));
    p.setBrush(Melange(Creme, couleur, 0.2));
    p.drawPath(onglet);
    return image;
}

// Right-hand end of the bar for tab `i`: a wheat panel under the help icon, the logo and the close
// label, edged in the tab's colour (a neutral one without a tab, -1).
QImage FondDroit(int i) {
    QImage image = Opaque(LargeurDroite, HauteurBarre, Creme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor couleur = CouleurOnglet(i);
    FondBarre(p, LargeurDroite, couleur);

    const double bas = HauteurBarre - HauteurLisere;
    QPainterPath bord;
    bord.moveTo(6, bas);
    bord.cubicTo(22, bas, 18, 3.5, 40, 3.5);
    bord.lineTo(LargeurDroite, 3.5);
    QPainterPath panneau = bord;
    panneau.lineTo(LargeurDroite, bas);
    panneau.closeSubpath();
    QLinearGradient degrade(0, 3, 0, bas);
    degrade.setColorAt(0, Melange(Creme, Ble, 0.45));
    degrade.setColorAt(1, Melange(Creme, Ble, 0.75));
    p.setPen(Qt::NoPen);
    p.setBrush(degrade);
    p.drawPath(panneau);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(couleur, 2));
    p.drawPath(bord);
    return image;
}

// Help companion: a round green badge with a question mark.
QImage Aide() {
    QImage image = Transparente(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient degrade(QPointF(12, 10), 18);
    degrade.setColorAt(0, VertClair);
    degrade.setColorAt(1, Vert);
    p.setPen(QPen(Ble, 2));
    p.setBrush(degrade);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(Creme);
    p.setFont(Police(20, true));
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

// The logo: the mark and the name over a line of stitches.
QImage Logo() {
    QImage image = Transparente(150, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DessinerMarque(p, QRectF(3, 5, 26, 26), Ble, Vert);
    p.setPen(Vert);
    p.setFont(Police(27, true));
    p.drawText(QRectF(36, 0, 114, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quiltar"));
    DessinerPiqure(p, QPointF(37, 32.5), QPointF(146, 32.5), BleFonce, 1.5);
    return image;
}

void DessinerCroix(QPainter& p, const QPointF& centre, double demi, const QColor& couleur, double epaisseur) {
    p.setPen(QPen(couleur, epaisseur, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-demi, -demi), centre + QPointF(demi, demi));
    p.drawLine(centre + QPointF(-demi, demi), centre + QPointF(demi, -demi));
}

QImage Fermer() {
    QImage image = Transparente(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Brique);
    p.drawEllipse(QRectF(1, 1, 22, 22));
    DessinerCroix(p, QPointF(12, 12), 4.5, Creme, 2.4);
    return image;
}

// Pointer of the message window: a curved thorn from its left edge up to the upper right corner,
// where the help icon stands.
QImage Pointe() {
    QImage image = Transparente(32, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath epine;
    epine.moveTo(1, 23.5);
    epine.quadTo(16, 21, 31, 1);
    epine.quadTo(22, 17, 15, 23.5);
    epine.closeSubpath();
    p.setPen(QPen(VertFonce, 1));
    p.setBrush(Vert);
    p.drawPath(epine);
    return image;
}

QImage Puce() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Vert);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Creme, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(6.5, 4.5), QPointF(10, 8), QPointF(6.5, 11.5)}));
    return image;
}

QImage PuceFermer() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Brique);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    DessinerCroix(p, QPointF(8, 8), 2.8, Creme, 1.8);
    return image;
}

QImage Web() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF globe(1.5, 1.5, 13, 13);
    p.setPen(QPen(Ardoise, 1.2));
    p.setBrush(Melange(Creme, Ardoise, 0.15));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
    p.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
    return image;
}

QImage Guide() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Vert, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Creme);
    p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(1.5, 2.5), QPointF(1.5, 12.5), QPointF(8, 14)}));
    p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(14.5, 2.5), QPointF(14.5, 12.5), QPointF(8, 14)}));
    p.setPen(QPen(BleFonce, 1));
    for (double y : {6.0, 8.5, 11.0}) {
        p.drawLine(QPointF(3.5, y - 1.2), QPointF(6.5, y - 0.5));
        p.drawLine(QPointF(9.5, y - 0.5), QPointF(12.5, y - 1.2));
    }
    return image;
}

QImage Editeur() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Gris, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Creme);
    p.drawPolygon(QPolygonF(
        {QPointF(2.5, 1.5), QPointF(9.5, 1.5), QPointF(12.5, 4.5), QPointF(12.5, 14.5), QPointF(2.5, 14.5)}));
    p.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)}));
    p.setPen(QPen(Melange(Creme, Gris, 0.45), 1));
    for (double y : {6.5, 8.5, 10.5})
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
    // Pencil across the page.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0x84, 0x3A));
    p.drawPolygon(QPolygonF({QPointF(14.8, 6.2), QPointF(16, 7.4), QPointF(9.4, 14), QPointF(8.2, 12.8)}));
    p.setBrush(Gris);
    p.drawPolygon(QPolygonF({QPointF(8.2, 12.8), QPointF(9.4, 14), QPointF(7.2, 15)}));
    return image;
}

QImage Tableau() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(1, 2, 14, 12, Creme);
    p.fillRect(1, 2, 14, 4, Vert);
    p.setPen(Gris);
    p.drawRect(1, 2, 13, 11);
    p.setPen(Melange(Creme, Gris, 0.55));
    p.drawLine(1, 9, 14, 9);
    p.drawLine(5, 6, 5, 13);
    p.drawLine(10, 6, 10, 13);
    p.setPen(Creme);
    p.drawLine(5, 3, 5, 5);
    p.drawLine(10, 3, 10, 5);
    return image;
}

QImage APropos() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Vert);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(Creme);
    p.drawEllipse(QRectF(7, 3.5, 2, 2));
    p.drawRoundedRect(QRectF(7, 6.8, 2, 6), 0.8, 0.8);
    return image;
}

// Hint: a light bulb.
QImage Astuce() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ampoule;
    ampoule.moveTo(5.8, 11);
    ampoule.cubicTo(5.8, 8.6, 3, 8, 3, 5.6);
    ampoule.cubicTo(3, 2.8, 5.3, 1, 8, 1);
    ampoule.cubicTo(10.7, 1, 13, 2.8, 13, 5.6);
    ampoule.cubicTo(13, 8, 10.2, 8.6, 10.2, 11);
    ampoule.closeSubpath();
    p.setPen(QPen(QColor(0xA8, 0x7A, 0x20), 1));
    p.setBrush(QColor(0xF2, 0xC9, 0x4C));
    p.drawPath(ampoule);
    p.setPen(Qt::NoPen);
    p.setBrush(Gris);
    p.drawRoundedRect(QRectF(5.8, 11.6, 4.4, 1.6), 0.5, 0.5);
    p.drawRoundedRect(QRectF(6.3, 13.6, 3.4, 1.6), 0.6, 0.6);
    p.setPen(QPen(QColor(0xFF, 0xF6, 0xD6), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5, 3, 5, 5), 100 * 16, 80 * 16);
    return image;
}

// The header-kind pictures of the table editor: a small table, and above it the header that is
// written before each copy of a table repeated per crop. Drawn without smoothing: a GIF keeps
// whole pixels only.
void DessinerGrilleEntete(QPainter& p, int haut) {
    p.fillRect(1, haut, 14, 15 - haut, Creme);
    p.setPen(Melange(Creme, Gris, 0.55));
    for (int y = haut + 3; y < 14; y += 3)
        p.drawLine(2, y, 13, y);
    p.drawLine(6, haut + 1, 6, 13);
    p.setPen(Gris);
    p.drawRect(1, haut, 13, 14 - haut);
}

// No header: the table alone under an empty, dotted header place.
QImage SansEntete() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    DessinerGrilleEntete(p, 6);
    p.setPen(QPen(BleFonce, 1, Qt::DotLine));
    p.drawRect(1, 1, 13, 3);
    return image;
}

// Kalvo's header: the crop's name in a green band across the table.
QImage EnteteKalvo() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    DessinerGrilleEntete(p, 6);
    p.fillRect(1, 1, 14, 4, Vert);
    p.fillRect(3, 2, 8, 2, Creme);
    return image;
}

// The Cerfa form's header: a framed title line and the sheet's number box at its right.
QImage EnteteCerfa() {
    QImage image = Transparente(16, 16);
    QPainter p(&image);
    DessinerGrilleEntete(p, 6);
    p.fillRect(1, 0, 14, 5, Qt::white);
    p.setPen(Ardoise);
    p.drawRect(1, 0, 13, 4);
    p.fillRect(3, 2, 6, 1, Gris);
    p.fillRect(11, 1, 3, 3, Ardoise);
    return image;
}

// Background tile of the drop-down menus: off-white with faint diagonal quilting lines. The lines
// repeat every 32 pixels, so the tile joins seamlessly with its neighbours.
QImage FondMenu() {
    constexpr int cote = 64;
    QImage image = Opaque(cote, cote, Creme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Melange(Creme, Ble, 0.45), 1));
    for (int d = -cote; d <= 2 * cote; d += 32) {
        p.drawLine(QPointF(d, 0), QPointF(d + cote, cote));
        p.drawLine(QPointF(d, cote), QPointF(d + cote, 0));
    }
    return image;
}

// Background of the start-up splash: the logo at the top, a free middle for the program's text
// and a border of quilt blocks at the bottom.
QImage FondLogo() {
    constexpr int largeur = 360;
    constexpr int hauteur = 200;
    QImage image = Opaque(largeur, hauteur, Creme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degrade(0, 0, 0, hauteur);
    degrade.setColorAt(0, Creme);
    degrade.setColorAt(1, Melange(Creme, Ble, 0.45));
    p.fillRect(image.rect(), degrade);
    p.fillRect(0, 0, largeur, 5, Vert);

    DessinerMarque(p, QRectF(28, 24, 44, 44), Ble, Vert);
    p.setPen(Vert);
    p.setFont(Police(44, true));
    p.drawText(QRectF(84, 18, 260, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quiltar"));
    DessinerPiqure(p, QPointF(28, 82.5), QPointF(332, 82.5), BleFonce, 1.5);

    constexpr int bloc = 18;
    for (int k = 0; k * bloc < largeur; ++k) {
        const bool pair = k % 2 == 0;
        DessinerMarque(p, QRectF(k * bloc, hauteur - bloc, bloc, bloc), pair ? Ble : Creme,
                       pair ? Vert : BleFonce);
    }
    return image;
}

// The "move" cursor: four arrows, black with a white outline.
QImage Deplace() {
    QImage image = Transparente(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = 16;
    QPainterPath fleches;
    fleches.setFillRule(Qt::WindingFill);
    fleches.addRect(QRectF(c - 9, c - 1, 18, 2));
    fleches.addRect(QRectF(c - 1, c - 9, 2, 18));
    const double pointe = 13;
    const double base = 7.5;
    const double demi = 4.5;
    for (int sens = 0; sens < 4; ++sens) {
        const double sx = sens == 0 ? 1 : sens == 1 ? -1 : 0;
        const double sy = sens == 2 ? 1 : sens == 3 ? -1 : 0;
        QPolygonF tete;
        tete << QPointF(c + sx * pointe, c + sy * pointe)
             << QPointF(c + sx * base + sy * demi, c + sy * base + sx * demi)
             << QPointF(c + sx * base - sy * demi, c + sy * base - sx * demi);
        fleches.addPolygon(tete);
        fleches.closeSubpath();
    }
    const QPainterPath contour = fleches.simplified();
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contour);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(contour);
    return image;
}

// The dialogs' skin. Everything the skin file says is in twips, 15 per pixel; these constants are
// the pixels of the skin image, and the skin file is written from them.
constexpr int Twips = 15;
namespace Peau {
constexpr int Largeur = 150;
constexpr int Hauteur = 96;
constexpr int Titre = 20;     // height of the title band
constexpr int Coin = 20;      // width of each title corner; the stretched strip follows the left one
constexpr int Bord = 4;       // frame along the sides and the bottom
constexpr int HautCadre = 20; // row of the frame pieces in the image
constexpr int Cote = 10;      // height of the side strips, width of the bottom strip
constexpr int XCoteGauche = 0, XCoteDroit = 8, XBas = 16, XCoinBasGauche = 30, XCoinBasDroit = 38;
constexpr int Bouton = 16;     // title buttons, square
constexpr int HautBouton = 2;  // their top, in the image and on the window
constexpr int MargeBouton = 4; // between the close button and the right edge
constexpr int XFermer = 64, XFermerEnfonce = 84, XReduire = 104, XReduireEnfonce = 124;
constexpr int LargeurLook = 90; // push-button looks
constexpr int HauteurLook = 24;
constexpr int YRelache = 40, YEnfonce = 68;
constexpr int XTitre = 26; // caption
constexpr int YTitre = 3;
} // namespace Peau

void DessinerBoutonFermer(QPainter& p, int x, bool enfonce) {
    const QRectF r(x + 0.5, Peau::HautBouton + 0.5, Peau::Bouton - 1, Peau::Bouton - 1);
    p.setPen(QPen(VertFonce, 1));
    p.setBrush(enfonce ? BriqueFonce : Brique);
    p.drawRoundedRect(r, 3, 3);
    const double decalage = enfonce ? 0.5 : 0;
    DessinerCroix(p, r.center() + QPointF(decalage, decalage), 3.2, Creme, 1.8);
}

void DessinerBoutonReduire(QPainter& p, int x, bool enfonce) {
    const QRectF r(x + 0.5, Peau::HautBouton + 0.5, Peau::Bouton - 1, Peau::Bouton - 1);
    p.setPen(QPen(VertFonce, 1));
    p.setBrush(enfonce ? VertFonce : Melange(Vert, Creme, 0.12));
    p.drawRoundedRect(r, 3, 3);
    const double decalage = enfonce ? 0.5 : 0;
    p.setPen(QPen(Creme, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x + 4.5 + decalage, Peau::HautBouton + 11.5 + decalage),
               QPointF(x + 11.5 + decalage, Peau::HautBouton + 11.5 + decalage));
}

// One push-button look: ends rounded within their first 5 pixels, the middle the same on every
// column, so that the 100-twip ends keep their shape and the strip after the left end stretches.
void DessinerLook(QPainter& p, int y, bool enfonce) {
    const QRectF r(0.5, y + 0.5, Peau::LargeurLook - 1, Peau::HauteurLook - 1);
    QLinearGradient degrade(0, y, 0, y + Peau::HauteurLook);
    if (enfonce) {
        degrade.setColorAt(0, VertFonce);
        degrade.setColorAt(1, Vert);
    } else {
        degrade.setColorAt(0, QColor(0xFF, 0xFD, 0xF7));
        degrade.setColorAt(1, Melange(Creme, Ble, 0.65));
    }
    p.setPen(QPen(enfonce ? VertFonce : Vert, 1));
    p.setBrush(degrade);
    p.drawRoundedRect(r, 4, 4);
}

QImage ImagePeau() {
    using namespace Peau;
    QImage image = Opaque(Largeur, Hauteur, Creme);
    QPainter p(&image);

    // Title band: a gradient with a dark line above and below, across the corners, the strip and
    // the title buttons' background.
    QLinearGradient degrade(0, 1, 0, Titre - 1);
    degrade.setColorAt(0, VertClair);
    degrade.setColorAt(1, Vert);
    p.fillRect(0, 0, Largeur, Titre, degrade);
    p.fillRect(0, 0, Largeur, 1, VertFonce);
    p.fillRect(0, Titre - 1, Largeur, 1, VertFonce);
    p.fillRect(0, 0, 1, Titre, VertFonce);            // left corner's outer edge
    p.fillRect(3 * Coin - 1, 0, 1, Titre, VertFonce); // right corner's outer edge
    p.setRenderHint(QPainter::Antialiasing);
    DessinerMarque(p, QRectF(6, 4, 12, 12), Ble, VertFonce);
    DessinerBoutonFermer(p, XFermer, false);
    DessinerBoutonFermer(p, XFermerEnfonce, true);
    DessinerBoutonReduire(p, XReduire, false);
    DessinerBoutonReduire(p, XReduireEnfonce, true);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Frame: outer dark line, two green lines, an inner wheat line.
    const QColor lignes[Bord] = {VertFonce, Vert, Vert, Ble};
    for (int k = 0; k < Bord; ++k) {
        p.fillRect(XCoteGauche + k, HautCadre, 1, Cote, lignes[k]);
        p.fillRect(XCoteDroit + Bord - 1 - k, HautCadre, 1, Cote, lignes[k]);
        p.fillRect(XBas, HautCadre + Bord - 1 - k, Cote, 1, lignes[k]);
    }
    for (int ligne = 0; ligne < Bord; ++ligne) {
        for (int col = 0; col < Bord; ++col) {
            // Bottom corners: the dark edges run on, the inner wheat lines meet in one point.
            const bool fonceGauche = col == 0 || ligne == Bord - 1;
            const bool fonceDroit = col == Bord - 1 || ligne == Bord - 1;
            const bool bleGauche = col == Bord - 1 && ligne == 0;
            const bool bleDroit = col == 0 && ligne == 0;
            image.setPixelColor(XCoinBasGauche + col, HautCadre + ligne,
                                fonceGauche ? VertFonce
                                : bleGauche ? Ble
                                            : Vert);
            image.setPixelColor(XCoinBasDroit + col, HautCadre + ligne,
                                fonceDroit ? VertFonce
                                : bleDroit ? Ble
                                           : Vert);
        }
    }

    p.setRenderHint(QPainter::Antialiasing);
    DessinerLook(p, YRelache, false);
    DessinerLook(p, YEnfonce, true);
    return image;
}

QString T(int pixels) {
    return QString::number(pixels * Twips);
}

// A window expression: "me.width" or "me.height" less some pixels, in twips.
QString Moins(const char* terme, int pixels) {
    return QStringLiteral("%1-%2").arg(QLatin1String(terme)).arg(pixels * Twips);
}

QString Piece(const QStringList& fenetre, int x, int y, int l, int h) {
    return (fenetre + QStringList{T(x), T(y), T(l), T(h)}).join(u',');
}

// The skin file, Windows-1252 with CR LF line ends.
QByteArray FichierPeau() {
    using namespace Peau;
    QStringList l;
    l << QStringLiteral("' Habillage des fenêtres de dialogue de Quiltar. Mesures en twips (15 par pixel).")
      << QStringLiteral("fichier=SkinQuiltar.bmp")
      << QStringLiteral("backcolor=%1").arg(CouleurWindows(Creme))
      << QStringLiteral("taillebord=%1").arg(T(Bord)) << QStringLiteral("heighttitre=%1").arg(T(Titre))
      << QStringLiteral("transparence=false;false") << QStringLiteral("minwidth=3000")
      << QStringLiteral("minheight=1500")
      << QStringLiteral("' Bandeau de titre : coin gauche, bande étirée, coin droit.")
      << QStringLiteral("pos=") + Piece({T(0), T(0), T(Coin), T(Titre)}, 0, 0, Coin, Titre)
      << QStringLiteral("pos=") +
             Piece({T(Coin), T(0), Moins("me.width", 2 * Coin), T(Titre)}, Coin, 0, Coin, Titre)
      << QStringLiteral("pos=") +
             Piece({Moins("me.width", Coin), T(0), T(Coin), T(Titre)}, 2 * Coin, 0, Coin, Titre)
      << QStringLiteral("' Cadre : côtés, bas et coins du bas.")
      << QStringLiteral("pos=") + Piece({T(0), T(Titre), T(Bord), Moins("me.height", Titre + Bord)},
                                        XCoteGauche, HautCadre, Bord, Cote)
      << QStringLiteral("pos=") +
             Piece({Moins("me.width", Bord), T(Titre), T(Bord), Moins("me.height", Titre + Bord)}, XCoteDroit,
                   HautCadre, Bord, Cote)
      << QStringLiteral("pos=") +
             Piece({T(Bord), Moins("me.height", Bord), Moins("me.width", 2 * Bord), T(Bord)}, XBas, HautCadre,
                   Cote, Bord)
      << QStringLiteral("pos=") +
             Piece({T(0), Moins("me.height", Bord), T(Bord), T(Bord)}, XCoinBasGauche, HautCadre, Bord, Bord)
      << QStringLiteral("pos=") + Piece({Moins("me.width", Bord), Moins("me.height", Bord), T(Bord), T(Bord)},
                                        XCoinBasDroit, HautCadre, Bord, Bord);

    const int droiteFermer = MargeBouton;           // from the right edge
    const int gaucheFermer = droiteFermer + Bouton; // from the right edge
    const int gaucheReduire = gaucheFermer + MargeBouton + Bouton;
    const QStringList fermer{Moins("me.width", gaucheFermer), T(HautBouton), T(Bouton), T(Bouton)};
    const QStringList reduire{Moins("me.width", gaucheReduire), T(HautBouton), T(Bouton), T(Bouton)};
    l << QStringLiteral("' Boutons de titre : fermer et réduire, apparence normale (1) et enfoncée (2).")
      << QStringLiteral("posbend1=") + Piece(fermer, XFermer, HautBouton, Bouton, Bouton)
      << QStringLiteral("posbend2=") + Piece(fermer, XFermerEnfonce, HautBouton, Bouton, Bouton)
      << QStringLiteral("posbmin1=") + Piece(reduire, XReduire, HautBouton, Bouton, Bouton)
      << QStringLiteral("posbmin2=") + Piece(reduire, XReduireEnfonce, HautBouton, Bouton, Bouton)
      << QStringLiteral("' Zones des boutons de titre : gauche, droite, haut, bas. Ni agrandir ni menu :")
      << QStringLiteral("' leurs zones sont vides, hors de la fenêtre.")
      << QStringLiteral("bend=%1,%2,%3,%4")
             .arg(Moins("me.width", gaucheFermer), Moins("me.width", droiteFermer), T(HautBouton),
                  T(HautBouton + Bouton))
      << QStringLiteral("bmin=%1,%2,%3,%4")
             .arg(Moins("me.width", gaucheReduire), Moins("me.width", gaucheReduire - Bouton), T(HautBouton),
                  T(HautBouton + Bouton))
      << QStringLiteral("bmax=-1,-1,-1,-1") << QStringLiteral("bmenu=-1,-1,-1,-1")
      << QStringLiteral("' Texte du titre.")
      << QStringLiteral("lbltitre.forecolor=%1").arg(CouleurWindows(Creme))
      << QStringLiteral("lbltitre.pos=%1,%2").arg(T(XTitre), T(YTitre))
      << QStringLiteral("lbltitre.font=true,9,Liberation") + QChar(0xA0) + QStringLiteral("Sans")
      << QStringLiteral("' Boutons : gauche, haut, droite, hauteur de chaque apparence dans l'image.")
      << QStringLiteral("button.mup=%1,%2,%3,%4").arg(T(0), T(YRelache), T(LargeurLook), T(HauteurLook))
      << QStringLiteral("button.mdown=%1,%2,%3,%4").arg(T(0), T(YEnfonce), T(LargeurLook), T(HauteurLook))
      << QStringLiteral("button.max=%1,%2").arg(T(LargeurLook), T(HauteurLook))
      << QStringLiteral("button.lblcolor=%1,%2").arg(CouleurWindows(Gris)).arg(CouleurWindows(Creme))
      << QStringLiteral("button.lblgras=true");

    QByteArray octets;
    for (const QString& ligne : l) {
        for (const QChar c : ligne) {
            // Latin-1 letters are the same bytes in Windows-1252; nothing else is written.
            Q_ASSERT(c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF));
            octets += char(c.unicode());
        }
        octets += "\r\n";
    }
    return octets;
}

struct Fichier {
    QString chemin; // relative to the output folder
    QByteArray contenu;
};

QByteArray Encoder(const QImage& image, const char* format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, format);
    if (!ecrivain.write(image)) {
        QTextStream(stderr) << "Encodage " << format << " impossible : " << ecrivain.errorString() << '\n';
        return {};
    }
    return octets;
}

// An uncompressed 32-bit BMP, rows from the top down: the image's own bytes after a 54-byte header,
// which the program reads without decoding anything (the splash's background, before the first
// window shows).
QByteArray EncoderBMP32(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const qint32 taillePixels = qint32(pixels.sizeInBytes());
    QByteArray octets(54, '\0');
    auto* entete = reinterpret_cast<uchar*>(octets.data());
    entete[0] = 'B';
    entete[1] = 'M';
    qToLittleEndian<qint32>(54 + taillePixels, entete + 2);
    qToLittleEndian<qint32>(54, entete + 10);
    qToLittleEndian<qint32>(40, entete + 14);
    qToLittleEndian<qint32>(pixels.width(), entete + 18);
    qToLittleEndian<qint32>(-pixels.height(), entete + 22);
    qToLittleEndian<quint16>(1, entete + 26);
    qToLittleEndian<quint16>(32, entete + 28);
    qToLittleEndian<qint32>(taillePixels, entete + 34);
    // 96 dpi.
    qToLittleEndian<qint32>(3780, entete + 38);
    qToLittleEndian<qint32>(3780, entete + 42);
    octets.append(reinterpret_cast<const char*>(pixels.constBits()), taillePixels);
    return octets;
}

std::vector<Fichier> Fichiers() {
    std::vector<Fichier> f;
    const QString images = QStringLiteral("Images/");
    // Numbered from 1; 0 draws no tab as chosen.
    for (int i = -1; i < 6; ++i) {
        f.push_back({images + QStringLiteral("SelOnglet%1.bmp").arg(i + 1), Encoder(SelOnglet(i), "bmp")});
        f.push_back({images + QStringLiteral("FondDroit%1.bmp").arg(i + 1), Encoder(FondDroit(i), "bmp")});
    }
    const std::pair<const char*, QImage> png[] = {
        {"Aide.png", Aide()},         {"Logo.png", Logo()},       {"Fermer.png", Fermer()},
        {"Pointe.png", Pointe()},     {"Puce.png", Puce()},       {"PuceFermer.png", PuceFermer()},
        {"Web.png", Web()},           {"Guide.png", Guide()},     {"Editeur.png", Editeur()},
        {"Tableau.png", Tableau()},   {"APropos.png", APropos()}, {"Astuce.png", Astuce()},
        {"FondMenu.png", FondMenu()},
    };
    for (const auto& [nom, image] : png)
        f.push_back({images + QLatin1String(nom), Encoder(image, "png")});
    f.push_back({images + QStringLiteral("FondLogo.bmp"), EncoderBMP32(FondLogo())});
    const std::pair<const char*, QImage> gif[] = {
        {"SansEntete.gif", SansEntete()},
        {"EnteteTypeKalvo.gif", EnteteKalvo()},
        {"EnteteTypeCerfa.gif", EnteteCerfa()},
    };
    for (const auto& [nom, image] : gif)
        f.push_back({images + QLatin1String(nom), EncoderGIF(image)});
    f.push_back({images + QStringLiteral("deplace.ico"), Encoder(Deplace(), "ico")});
    f.push_back({QStringLiteral("Skin/SkinQuiltar.bmp"), Encoder(ImagePeau(), "bmp")});
    f.push_back({QStringLiteral("Skin/SkinQuiltar.ini"), FichierPeau()});
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream erreurs(stderr);
    QStringList arguments = QCoreApplication::arguments();
    const bool verifier = arguments.removeAll(QStringLiteral("--verifier")) > 0;
    if (arguments.size() != 2) {
        erreurs << "Usage : quiltar_ressources <dossier Quiltar> [--verifier]\n";
        return 2;
    }
    const QDir dossier(arguments[1]);
    int echecs = 0;
    for (const Fichier& f : Fichiers()) {
        const QString chemin = dossier.filePath(f.chemin);
        if (f.contenu.isEmpty()) {
            ++echecs;
            continue;
        }
        if (verifier) {
            QFile existant(chemin);
            if (!existant.open(QIODevice::ReadOnly) || existant.readAll() != f.contenu) {
                erreurs << "Différent de ce que dessine le programme : " << chemin << '\n';
                ++echecs;
            }
            continue;
        }
        QDir().mkpath(QFileInfo(chemin).path());
        QFile sortie(chemin);
        if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            sortie.write(f.contenu) != f.contenu.size()) {
            erreurs << "Écriture impossible : " << chemin << " (" << sortie.errorString() << ")\n";
            ++echecs;
        }
    }
    return echecs == 0 ? 0 : 1;
}
