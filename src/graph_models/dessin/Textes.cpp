/*
 * Makes fonts at the chart's scale, and measures, shortens and places texts in four orientations.
 * MesurerTexte gives the space a block needs, the caller builds a frame from it, and DessinerTexte
 * fills that frame; the two must treat wrapping and orientation alike, or text would overflow its
 * place. The axis helpers handle single lines set against a point or an edge.
 */
#include "Textes.h"

#include "BaseDessin.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace modeles_graphiques {

namespace dessin_interne {

namespace {

// One character per line: "AB" becomes A above B. MesurerTexte counts its lines the same way.
QString Empile(const QString& texte) {
    QStringList caracteres;
    for (const QChar c : texte)
        caracteres << QString(c);
    return caracteres.join(u'\n');
}

// Shared by measuring and drawing, so that lines break at the same places in both.
int DrapeauxTexte(bool retourLigne) {
    return Qt::AlignCenter | (retourLigne ? Qt::TextWordWrap : 0);
}

} // namespace

QFont Police(const QString& famille, double points, double e) {
    QFont police(famille.trimmed().isEmpty() ? QStringLiteral("Arial") : famille);
    // Points become pixels at 96 dpi: 9 points at e = 1 give 12 pixels. The size is bounded before
    // scaling, and the result is held to at least 1 because Qt refuses a pixel size of zero.
    const double pixels = std::clamp(Fini(points), 1.0, 100.0) * 96.0 / 72.0 * e;
    police.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    police.setHintingPreference(QFont::PreferNoHinting);
    return police;
}

// The text cut with "…" when it is wider than `largeur`; a text measured to fit always fits.
QString Couper(const QFontMetricsF& fm, const QString& texte, double largeur) {
    return fm.elidedText(texte, Qt::ElideRight, largeur + 0.5);
}

QSizeF MesurerTexte(const QString& texte, const QFont& police, OrientationTexte orientation, bool retourLigne,
                    double longueur) {
    const QFontMetricsF fm(police);
    if (texte.isEmpty()) return {};
    if (orientation == OrientationTexte::Verticale) {
        // Stacked text is as wide as its widest character and never wraps, so `longueur` plays no
        // part.
        double largeur = 0;
        for (const QChar c : texte)
            largeur = std::max(largeur, fm.horizontalAdvance(c));
        return {largeur, fm.lineSpacing() * static_cast<double>(texte.size())};
    }
    // The height is practically unlimited, so only the width governs wrapping.
    const QRectF cadre(0, 0, std::max(1.0, longueur), 1e6);
    const QSizeF taille = fm.boundingRect(cadre, DrapeauxTexte(retourLigne), texte).size();
    // Without wrapping, a line can be longer than the room; the reported width is capped so that
    // the layout does not reserve more than exists.
    const QSizeF bornee(std::min(taille.width(), std::max(1.0, longueur)), taille.height());
    if (orientation == OrientationTexte::Horizontale) return bornee;
    // Turned text was measured lying flat: 100 by 12 takes up 12 by 100 once upright.
    return bornee.transposed();
}

void DessinerTexte(QPainter& p, const QString& texte, const QFont& police, OrientationTexte orientation,
                   bool retourLigne, const QRectF& cadre) {
    if (texte.isEmpty()) return;
    p.save();
    p.setFont(police);
    p.setPen(CouleurTexte);
    switch (orientation) {
    case OrientationTexte::Verticale:
        p.drawText(cadre, Qt::AlignCenter, Empile(texte));
        break;
    case OrientationTexte::Montante:
    case OrientationTexte::Descendante: {
        p.translate(cadre.center());
        p.rotate(orientation == OrientationTexte::Montante ? -90 : 90);
        // With the origin at the centre of the frame, width and height are exchanged so that the
        // rotated rectangle covers it exactly: a frame of 20 by 100 is drawn as 100 by 20.
        const QRectF tourne(-cadre.height() / 2, -cadre.width() / 2, cadre.height(), cadre.width());
        p.drawText(tourne, DrapeauxTexte(retourLigne), texte);
        break;
    }
    default:
        p.drawText(cadre, DrapeauxTexte(retourLigne), texte);
    }
    p.restore();
}

void TexteAncre(QPainter& p, const QString& texte, const QPointF& point, Ancre ancre) {
    // Measures with the painter's current font, so callers set it beforehand.
    const QFontMetricsF fm(p.font());
    const double l = fm.horizontalAdvance(texte);
    const double h = fm.height();
    QRectF cadre;
    switch (ancre) {
    case Ancre::Gauche: // text to the left of the point
        cadre = QRectF(point.x() - l, point.y() - h / 2, l, h);
        break;
    case Ancre::Droite:
        cadre = QRectF(point.x(), point.y() - h / 2, l, h);
        break;
    case Ancre::Haut: // text below the point
        cadre = QRectF(point.x() - l / 2, point.y(), l, h);
        break;
    case Ancre::Centre:
        cadre = QRectF(point.x() - l / 2, point.y() - h / 2, l, h);
        break;
    }
    p.drawText(cadre, Qt::AlignCenter, texte);
}

void TitreAxeVertical(QPainter& p, const QString& texte, const QFont& police, double x, double haut,
                      double bas, bool gauche) {
    if (texte.isEmpty()) return;
    const QFontMetricsF fm(police);
    // `x` is the left edge of the column when `gauche` is true, otherwise its right edge. The text
    // runs along the height, so it is cut to bas - haut.
    const QRectF cadre(gauche ? x : x - fm.height(), haut, fm.height(), bas - haut);
    const QString coupe = Couper(fm, texte, std::max(1.0, bas - haut));
    DessinerTexte(p, coupe, police, gauche ? OrientationTexte::Montante : OrientationTexte::Descendante,
                  false, cadre);
}

double LargeurMax(const QFontMetricsF& fm, const QStringList& textes) {
    double l = 0;
    for (const QString& t : textes)
        l = std::max(l, fm.horizontalAdvance(t));
    return l;
}

int PasLibelles(const QFontMetricsF& fm, const QStringList& libelles, double espacement) {
    // With no room between labels, the step covers the whole list, which leaves one label.
    if (espacement <= 0) return std::max<int>(1, static_cast<int>(libelles.size()));
    // An average character is added as a gap: labels of 45 plus 5, spaced 20 apart, give ceil(2.5)
    // = 3, so one label in three.
    const double l = LargeurMax(fm, libelles) + fm.averageCharWidth();
    return std::max(1, static_cast<int>(std::ceil(l / espacement)));
}

} // namespace dessin_interne

} // namespace modeles_graphiques
