#pragma once

#include "foundation/ArbreCles.h"

#include <QString>
#include <functional>

// The master tree of the data series that Kalvo's catalogues offer (the "*.CFG" files of
// `repDatacfg`): a node per catalogue, its groups and sub-groups, a leaf per series keyed
// stem + ".DON+" + code. Read once per run; `avancer` receives the progress in percent.
ArbreCles ChargerArbreSeries(const QString& repDatacfg, const std::function<void(int)>& avancer = {});

// A window's series tree: the root "Racine" reading `texteRacine` ("Séries proposées" when
// empty) and, unless `sansCopie`, every node of `maitre` below it.
ArbreCles CopierArbreSeries(const ArbreCles& maitre, const QString& texteRacine, bool sansCopie);

// The master tree of the run, built at start-up.
ArbreCles& ArbreSeriesMaitre();
