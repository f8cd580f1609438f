#pragma once

// Internal to the chart renderer: the value scales and their ticks, stacking, and the frame of a
// plot with value axes (2D, XY and 3D charts).

#include "BaseDessin.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace modeles_graphiques {

namespace dessin_interne {

struct Echelle {
    double min = 0;
    double max = 1;
    double pas = 0.2;
    int decimales = 1;

    double Fraction(double v) const { return (v - min) / (max - min); }
    std::vector<double> Graduations() const;
    QString Texte(double v) const;
};

// A scale of round steps over `bas` to `haut`, reaching zero when `avecZero`.
Echelle EchelleAuto(double bas, double haut, bool avecZero);

// Values as drawn: stacked series of one axis add up, positives upwards, negatives downwards.
struct Empilage {
    // bas[s][c], haut[s][c]: the span series s covers in category c.
    std::vector<std::vector<double>> bas;
    std::vector<std::vector<double>> haut;
};

Empilage Empiler(const Jeu& jeu, bool empile);

// The scales of the primary and secondary axes.
std::pair<Echelle, Echelle> Echelles(const Jeu& jeu, const Empilage& empilage, bool avecZero);

bool AxeSecondaireUtilise(const Jeu& jeu);

QStringList TextesGraduations(const Echelle& e);

// --- The frame of a plot with value axes ---

struct Cadre2D {
    QRectF interieur;
    Echelle y;
    Echelle y2;
    bool secondaire = false;
};

double VersY(const Cadre2D& c, const Echelle& e, double v);

const Echelle& EchelleDe(const Cadre2D& c, const SerieTracee& s);

// Leaves room around the plot for the labels and titles of its axes.
QRectF Interieur(const Contexte& ctx, const QRectF& trace, const QStringList& textesY,
                 const QStringList& textesY2, bool secondaire, double margeBas, double margeDroite);

void GrilleEtGraduationsY(const Contexte& ctx, const Cadre2D& c);

// The titles of the primary value axis, on the left, and of the secondary one when used.
void TitresAxesY(const Contexte& ctx, const Cadre2D& c, const QRectF& trace);

} // namespace dessin_interne

} // namespace modeles_graphiques
