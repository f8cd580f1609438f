#pragma once

#include "generator/ServicesGraphiques.h"

#include <QImage>
#include <random>

namespace modeles_graphiques {

// The graph subsystem as generation runs see it: graph codes drawn into pictures.
class ServicesGraphiquesModeles : public generateur::ServicesGraphiques {
public:
    std::optional<QString> ImageGraphique(const QString& code,
                                          generateur::ContexteGeneration& contexte) override;
    generateur::EtatCodeGraphique EtatCode(const QString& code, generateur::ContexteGeneration&) override;
    // The picture itself; a null image when nothing could be drawn (already reported).
    QImage Image(const QString& code, generateur::ContexteGeneration& contexte);

private:
    // Colours of black series in documents: the runs' own generator, not the editor's.
    std::mt19937 hasard_;
};

} // namespace modeles_graphiques
