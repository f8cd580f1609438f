#pragma once

// Internal to the chart renderer: a 3D scene of boxes and slabs, projected along the view, lit,
// and painted back to front.

#include "BaseDessin.h"

#include <QBrush>
#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <functional>
#include <vector>

class QPainter;

namespace modeles_graphiques {

namespace dessin_interne {

struct Vue3D {
    double ct, st, cp, sp;
    Vue3D(double elevation, double rotation) {
        const double phi = std::clamp(Fini(elevation), 0.0, 90.0) * std::numbers::pi / 180;
        const double theta = std::fmod(Fini(rotation), 360.0) * std::numbers::pi / 180;
        ct = std::cos(theta);
        st = std::sin(theta);
        cp = std::cos(phi);
        sp = std::sin(phi);
    }
    // X to the right, Y up, Z away from the viewer before the rotation. An oblique view, as
    // spreadsheet charts draw: the rotation turns the depth only, so that the floor stays level
    // along the categories and equal values stand at equal heights.
    QPointF Projete(double x, double y, double z) const { return {x * ct + z * st, y * cp + z * ct * sp}; }
    // Along the direction of view, (-st·cp, -ct²·sp, ct·cp), which the projection flattens.
    double Profondeur(double x, double y, double z) const {
        return (-x * st + z * ct) * cp - y * ct * ct * sp;
    }
    // Facing the viewer when the outward normal points against the direction of view.
    bool Visible(double nx, double ny, double nz) const {
        return nx * (-cp * st) + ny * (-ct * ct * sp) + nz * (cp * ct) < 0;
    }
};

struct Point3D {
    double x, y, z;
};

struct Face {
    QPolygonF polygone;
    QBrush brosse;
    QPen contour;
    // Edges drawn over a face whose outline is hidden, so that neighbouring faces join smoothly.
    std::vector<QLineF> aretes;
    QPen plumeAretes;
};

struct Objet {
    double profondeur = 0;
    std::vector<Face> faces;
};

// The colour lightened (facteur above 1) or darkened.
QColor Teinte(const QColor& c, double facteur);

struct Scene {
    const Vue3D& vue;
    std::function<QPointF(const Point3D&)> ecran;
    std::vector<Objet> objets;

    Face FacePleine(const std::vector<Point3D>& sommets, const QColor& couleur, Remplissage style,
                    const QPen& contour, double nx, double ny, double nz) const;
    void Pave(double x0, double x1, double y0, double y1, double z0, double z1, const QColor& couleur,
              Remplissage style, const QPen& contour);
    // A slab between two edges of a band, from category point a to b: lower and upper values at
    // each end, extruded from z0 to z1. The band must not cross itself between a and b.
    void Tranche(double xa, double xb, double basA, double hautA, double basB, double hautB, double z0,
                 double z1, const QColor& couleur, Remplissage style, const QPen& arete, bool debut,
                 bool fin);
    void Dessiner(QPainter& p);
};

// Splits a band segment where its edges cross, so that it is drawn as proper slabs only.
void TranchesBande(Scene& scene, double xa, double xb, double basA, double hautA, double basB, double hautB,
                   double z0, double z1, const QColor& couleur, Remplissage style, const QPen& contour,
                   bool debut, bool fin);

} // namespace dessin_interne

} // namespace modeles_graphiques
