// The view of 3D charts: the floor stays level along the categories, and the faces the view
// shows, their drawing order and the projection agree with one another.

#include "graph_models/dessin/Scene3D.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using modeles_graphiques::dessin_interne::Point3D;
using modeles_graphiques::dessin_interne::Vue3D;

namespace {

struct Angles {
    double elevation, rotation;
};

// Views a model may store, the chart's own (20, 30) among them; an elevation of 90 with a
// rotation of 90 flattens everything and is left out.
std::vector<Angles> Vues() {
    std::vector<Angles> vues;
    for (const double elevation : {0.0, 10.0, 20.0, 35.0, 60.0, 90.0})
        for (const double rotation : {0.0, 20.0, 30.0, 45.0, 90.0, 135.0, 180.0, 250.0, 330.0, -40.0})
            if (elevation != 90 || std::fmod(rotation, 180.0) != 90) vues.push_back({elevation, rotation});
    return vues;
}

double Aire(const Vue3D& vue, const std::array<Point3D, 4>& sommets) {
    double aire = 0;
    for (size_t i = 0; i < sommets.size(); ++i) {
        const Point3D& a = sommets[i];
        const Point3D& b = sommets[(i + 1) % sommets.size()];
        const QPointF pa = vue.Projete(a.x, a.y, a.z), pb = vue.Projete(b.x, b.y, b.z);
        aire += pa.x() * pb.y() - pb.x() * pa.y();
    }
    return std::fabs(aire) / 2;
}

} // namespace

TEST(Vue3D, SolDeNiveauLeLongDesCategories) {
    for (const Angles& a : Vues()) {
        const Vue3D vue(a.elevation, a.rotation);
        for (const double y : {0.0, 2.5})
            for (const double z : {0.0, 0.5, 3.0})
                for (const double x : {1.0, 4.5, 12.0})
                    EXPECT_NEAR(vue.Projete(x, y, z).y(), vue.Projete(0, y, z).y(), 1e-9)
                        << a.elevation << "/" << a.rotation << " x " << x;
    }
}

TEST(Vue3D, FacesMontreesCouvrantLaSilhouetteUneFoisDansLOrdreDuDessin) {
    // Convex solids as the charts draw them: a bar of three different sides, and a slice of a
    // band whose top rises steeply from one category to the next.
    struct Cote {
        double nx, ny, nz;
        std::array<Point3D, 4> s;
    };
    auto pave = [](double x0, double x1, double y0, double y1, double z0, double z1) {
        return std::vector<Cote>{
            {0, 0, -1, {{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}}},
            {0, 0, 1, {{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}}},
            {0, 1, 0, {{{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}}},
            {0, -1, 0, {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}}},
            {-1, 0, 0, {{{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}}},
            {1, 0, 0, {{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}},
        };
    };
    const double xa = 1, xb = 2, hautA = 1, hautB = 4, z0 = 0.2, z1 = 0.8;
    const std::vector<Cote> tranche = {
        {0, 0, -1, {{{xa, 0, z0}, {xb, 0, z0}, {xb, hautB, z0}, {xa, hautA, z0}}}},
        {0, 0, 1, {{{xa, 0, z1}, {xb, 0, z1}, {xb, hautB, z1}, {xa, hautA, z1}}}},
        {-(hautB - hautA),
         xb - xa,
         0,
         {{{xa, hautA, z0}, {xb, hautB, z0}, {xb, hautB, z1}, {xa, hautA, z1}}}},
        {0, -1, 0, {{{xa, 0, z0}, {xb, 0, z0}, {xb, 0, z1}, {xa, 0, z1}}}},
        {-1, 0, 0, {{{xa, 0, z0}, {xa, hautA, z0}, {xa, hautA, z1}, {xa, 0, z1}}}},
        {1, 0, 0, {{{xb, 0, z0}, {xb, hautB, z0}, {xb, hautB, z1}, {xb, 0, z1}}}},
    };
    for (const std::vector<Cote>& solide : {pave(2, 3, 1, 3, 0.5, 3.5), tranche})
        for (const Angles& a : Vues()) {
            SCOPED_TRACE(testing::Message() << a.elevation << "/" << a.rotation);
            const Vue3D vue(a.elevation, a.rotation);
            // The faces shown cover the solid's outline once, as do the hidden ones.
            double montrees = 0, cachees = 0;
            for (const Cote& c : solide) {
                const bool visible = vue.Visible(c.nx, c.ny, c.nz);
                const double aire = Aire(vue, c.s);
                (visible ? montrees : cachees) += aire;
                // Out of a face shown lies the viewer's side, painted later; a face seen
                // edge-on shows nothing either way.
                double mx = 0, my = 0, mz = 0;
                for (const Point3D& p : c.s) {
                    mx += p.x / 4;
                    my += p.y / 4;
                    mz += p.z / 4;
                }
                if (visible && aire > 1e-9) {
                    EXPECT_LT(vue.Profondeur(mx + c.nx, my + c.ny, mz + c.nz), vue.Profondeur(mx, my, mz));
                }
            }
            EXPECT_GT(montrees, 1e-3);
            EXPECT_NEAR(montrees, cachees, 1e-9);
        }
}
