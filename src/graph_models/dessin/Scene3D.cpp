/*
 * Turns boxes and band slabs into shaded polygons and paints them from far to near. Pave and
 * Tranche each append one object with a depth and only the faces turned to the viewer; Dessiner
 * then sorts the objects by depth, so all shapes must be added before it is called. Bands go
 * through TranchesBande first, which hands Tranche slabs whose lower edge is never above the upper
 * one. The scene refers to its view without owning it, so the view must outlive it.
 */
#include "Scene3D.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace modeles_graphiques {

namespace dessin_interne {

namespace {

// Light from the upper left, in front.
double Eclairement(double nx, double ny, double nz) {
    // The result runs from 0.72, for faces turned away from the light, to 1.12 for one facing it.
    // A top face (0, 1, 0) gets about 1.04, a front face (0, 0, -1) about 0.92 and a right side
    // 0.72. A null normal leaves the colour unchanged.
    const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (l <= 0) return 1;
    const double d = (nx * -0.35 + ny * 0.8 + nz * -0.5) / l / std::sqrt(0.35 * 0.35 + 0.8 * 0.8 + 0.25);
    return 0.72 + 0.4 * std::max(0.0, d);
}

} // namespace

QColor Teinte(const QColor& c, double facteur) {
    // Above 1, the excess is the share of white mixed in: 1.04 moves each channel 4% of the way to
    // white. Below 1, the channels are multiplied. The result is opaque, whatever the alpha of
    // `c`.
    if (facteur >= 1) {
        const double t = std::min(1.0, facteur - 1);
        return QColor::fromRgbF(c.redF() + (1 - c.redF()) * t, c.greenF() + (1 - c.greenF()) * t,
                                c.blueF() + (1 - c.blueF()) * t);
    }
    return QColor::fromRgbF(c.redF() * facteur, c.greenF() * facteur, c.blueF() * facteur);
}

Face Scene::FacePleine(const std::vector<Point3D>& sommets, const QColor& couleur, Remplissage style,
                       const QPen& contour, double nx, double ny, double nz) const {
    // The normal is not computed from the vertices: it must be given pointing outwards, as it
    // alone decides the shade.
    Face f;
    for (const Point3D& s : sommets)
        f.polygone << ecran(s);
    f.brosse = Brosse(Teinte(couleur, Eclairement(nx, ny, nz)), style);
    f.contour = contour;
    return f;
}

void Scene::Pave(double x0, double x1, double y0, double y1, double z0, double z1, const QColor& couleur,
                 Remplissage style, const QPen& contour) {
    // Bars below the base arrive with y1 < y0. The swap keeps the face at y1 the top one, as its
    // normal assumes; x and z are not reordered, so callers pass them ascending.
    if (y1 < y0) std::swap(y0, y1);
    Objet o;
    o.profondeur = vue.Profondeur((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    struct Cote {
        double nx, ny, nz;
        std::vector<Point3D> s;
    };
    const std::array<Cote, 6> cotes = {{
        {0, 0, -1, {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}},
        {0, 0, 1, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
        {0, 1, 0, {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}},
        {0, -1, 0, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
        {-1, 0, 0, {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}},
        {1, 0, 0, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
    }};
    // Opposite faces cannot both pass the test, so at most three remain. On a convex box these do
    // not overlap on screen, and their order is free.
    for (const Cote& c : cotes)
        if (vue.Visible(c.nx, c.ny, c.nz))
            o.faces.push_back(FacePleine(c.s, couleur, style, contour, c.nx, c.ny, c.nz));
    objets.push_back(std::move(o));
}

void Scene::Tranche(double xa, double xb, double basA, double hautA, double basB, double hautB, double z0,
                    double z1, const QColor& couleur, Remplissage style, const QPen& arete, bool debut,
                    bool fin) {
    Objet o;
    o.profondeur = vue.Profondeur((xa + xb) / 2, (basA + hautA + basB + hautB) / 4, (z0 + z1) / 2);
    // Slices of one band join without seams: only their long edges are drawn.
    auto ajouter = [&](std::vector<Point3D> s, double nx, double ny, double nz, std::array<int, 2> longs) {
        if (!vue.Visible(nx, ny, nz)) return;
        Face f = FacePleine(s, couleur, style, arete, nx, ny, nz);
        // A solid face is outlined in its own fill colour, which covers the thin seam antialiasing
        // would leave between neighbouring slices. The real edge pen is kept for the long sides.
        // Patterned faces keep a full outline.
        if (style == Remplissage::Solide) {
            f.contour = QPen(f.brosse.color(), 1);
            f.plumeAretes = arete;
            // Index k means the side from vertex k to k + 1, so {0, 2} selects the sides running
            // from xa to xb. The vertex lists below must keep that order.
            for (const int k : longs)
                f.aretes.emplace_back(ecran(s[static_cast<size_t>(k)]),
                                      ecran(s[static_cast<size_t>(k + 1) % 4]));
        }
        o.faces.push_back(std::move(f));
    };
    auto cap = [&](std::vector<Point3D> s, double nx) {
        if (vue.Visible(nx, 0, 0)) o.faces.push_back(FacePleine(s, couleur, style, arete, nx, 0, 0));
    };
    const double dx = xb - xa;
    ajouter({{xa, basA, z0}, {xb, basB, z0}, {xb, hautB, z0}, {xa, hautA, z0}}, 0, 0, -1, {0, 2});
    ajouter({{xa, basA, z1}, {xb, basB, z1}, {xb, hautB, z1}, {xa, hautA, z1}}, 0, 0, 1, {0, 2});
    // The normal is perpendicular to the upper edge: a rise of 2 over dx = 1 gives (-2, 1, 0), lit
    // as a slope facing left. It points outwards only if xb > xa.
    ajouter({{xa, hautA, z0}, {xb, hautB, z0}, {xb, hautB, z1}, {xa, hautA, z1}}, -(hautB - hautA), dx, 0,
            {0, 2});
    ajouter({{xa, basA, z0}, {xb, basB, z0}, {xb, basB, z1}, {xa, basA, z1}}, basB - basA, -dx, 0, {0, 2});
    // End faces exist only where the band starts or stops; between two slices they would be inside
    // the band.
    if (debut) cap({{xa, basA, z0}, {xa, hautA, z0}, {xa, hautA, z1}, {xa, basA, z1}}, -1);
    if (fin) cap({{xb, basB, z0}, {xb, hautB, z0}, {xb, hautB, z1}, {xb, basB, z1}}, 1);
    objets.push_back(std::move(o));
}

void Scene::Dessiner(QPainter& p) {
    // Greater depth is farther away and is painted first. The stable sort leaves objects of equal
    // depth in the order they were added.
    std::stable_sort(objets.begin(), objets.end(),
                     [](const Objet& a, const Objet& b) { return a.profondeur > b.profondeur; });
    for (const Objet& o : objets)
        for (const Face& f : o.faces) {
            p.setBrush(f.brosse);
            p.setPen(f.contour);
            p.drawPolygon(f.polygone);
            p.setPen(f.plumeAretes);
            for (const QLineF& arete : f.aretes)
                p.drawLine(arete);
        }
}

void TranchesBande(Scene& scene, double xa, double xb, double basA, double hautA, double basB, double hautB,
                   double z0, double z1, const QColor& couleur, Remplissage style, const QPen& contour,
                   bool debut, bool fin) {
    // Signed thickness at each end. Opposite signs mean that the edges cross, at the fraction t
    // where the thickness reaches zero: da = 2 and db = -1 give t = 2/3.
    const double da = hautA - basA, db = hautB - basB;
    if ((da > 0 && db < 0) || (da < 0 && db > 0)) {
        const double t = da / (da - db);
        const double xm = xa + (xb - xa) * t, ym = basA + (basB - basA) * t;
        // Both halves have zero thickness at the crossing, so the calls do not split again. The
        // inner ends take no cap.
        TranchesBande(scene, xa, xm, basA, hautA, ym, ym, z0, z1, couleur, style, contour, debut, false);
        TranchesBande(scene, xm, xb, ym, ym, basB, hautB, z0, z1, couleur, style, contour, false, fin);
        return;
    }
    // Here the signs agree or one is zero, so swapping the edges at both ends is enough to put the
    // lower values first.
    if (da < 0 || db < 0)
        scene.Tranche(xa, xb, hautA, basA, hautB, basB, z0, z1, couleur, style, contour, debut, fin);
    else
        scene.Tranche(xa, xb, basA, hautA, basB, hautB, z0, z1, couleur, style, contour, debut, fin);
}

} // namespace dessin_interne

} // namespace modeles_graphiques
