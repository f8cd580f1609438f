#pragma once

#include "Cultures.h"
#include "generator/ServicesCultures.h"

#include <array>

namespace tableaux_cultures {

// The crop and livestock subsystem as generation runs see it: the crop tables and sheets, the
// activity sheets and the values of their rows. It keeps the crop and the animal-activity model
// being generated, which crop codes read.
class ServicesCulturesTableaux : public generateur::ServicesCultures {
public:
    void CommencerRun() override { etat = EtatCultures{}; }
    generateur::CultureCourante Culture(generateur::GenreCulture genre) const override;

    void FichesCultures(const QString& code, generateur::FluxValeur& valeur,
                        generateur::ContexteGeneration& contexte) override;
    void GenererTabActiLibres(const QString& code, generateur::FluxValeur& valeur,
                              generateur::ContexteGeneration& contexte) override;
    std::optional<QString> TableauCultures(int numLigne, const QString& debutLigne,
                                           generateur::ContexteGeneration& contexte) override;
    std::optional<QString> TableauCulturesPerennes(int numLigne, const QString& debutLigne,
                                                   generateur::ContexteGeneration& contexte) override;
    std::optional<QString> ValeurCodeCulture(const QString& code, int colonne, const QString& racine,
                                             generateur::ContexteGeneration& contexte) override;
    std::optional<QString> LireValeurActiLibre(const QString& code, int colonne,
                                               generateur::ContexteGeneration& contexte) override;
    std::optional<QString> ValeurLigneCulture(const QString& code, int annee,
                                              generateur::ContexteGeneration& contexte) override;
    std::optional<QString> ValeurLigneCulturePerenne(const QString& code, int annee,
                                                     generateur::ContexteGeneration& contexte) override;
    std::optional<QString> LibelleLigneCulture(int numLigne,
                                               generateur::ContexteGeneration& contexte) override;

    EtatCultures etat;
};

} // namespace tableaux_cultures
