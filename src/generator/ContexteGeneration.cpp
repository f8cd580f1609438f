/*
 * Sets up a run's context, binding each service left null to a shared default object so that
 * callers need no null test.
 */
#include "ContexteGeneration.h"

#include "Tableaux.h"

namespace generateur {

namespace {

// What answers when a subsystem is not given: nothing.
ServicesCultures culturesAbsentes;
ServicesInvestissements investissementsAbsents;
ServicesGraphiques graphiquesAbsents;

} // namespace

// Only references are kept, so what is passed in, given services included, must outlive the
// context.
ContexteGeneration::ContexteGeneration(fondation::EtatFondation& e, fondation::Messages& m,
                                       fondation::Questions& q, fondation::Progression& p,
                                       ServicesGeneration s, fondation::Horloge h)
    : etat(e), messages(m), questions(q), progression(p),
      cultures(s.cultures ? *s.cultures : culturesAbsentes),
      investissements(s.investissements ? *s.investissements : investissementsAbsents),
      graphiques(s.graphiques ? *s.graphiques : graphiquesAbsents), horloge(std::move(h)) {}

// Defined here because deleting the tables held by unique_ptr needs the full TableauEnCours, which
// the header only declares.
ContexteGeneration::~ContexteGeneration() = default;

} // namespace generateur
