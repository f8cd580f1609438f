#pragma once

#include "foundation/ArbreCles.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace fondation {
class EcrivainEnregistrement;
}
namespace fondation {
class LecteurEnregistrement;
}

namespace modeles_graphiques {

// One record of a Kalvo series catalogue ("*.CFG"): 118 bytes, little-endian. Record 1 is the
// catalogue's header (its label, and `Actif` 0 to set the whole catalogue aside); the others are
// series. Texts keep what was read, padding included.
struct EnregistrementCfg {
    static constexpr int Taille = 118;
    static constexpr int LargeurCode = 12;
    static constexpr int LargeurLibelle = 22;
    static constexpr int LargeurGroupe = 40;
    static constexpr int LargeurSousGroupe = 40;
    // A series' code holds a "-": what stands up to it is the prefix shared by its group keys.
    QString Code;
    QString Libelle;
    QString Groupe;
    QString SousGroupe;
    // Header: 0 sets the catalogue aside. Series: offered only when 1.
    std::int16_t Actif = 0;
    std::int16_t Reserve = 0;
};

// The record at `position` of what was read (blanks and zeros past its end).
EnregistrementCfg DecoderCfg(const fondation::LecteurEnregistrement& lecteur, qsizetype position = 0);
void EncoderCfg(fondation::EcrivainEnregistrement& ecrivain, const EnregistrementCfg& cfg,
                qsizetype position = 0);

// The master tree of the data series that Kalvo's catalogues offer (the "*.CFG" files of
// `repDatacfg`, in any case, taken in name order): a node per catalogue, its groups and
// sub-groups, a leaf per series keyed stem + ".DON+" + code. The folder is only read: a missing
// one gives the root alone. A catalogue that cannot be read, or whose length is not a whole
// number of records, is left out, as is a node whose key is already taken. `avancer` receives
// the progress in percent.
fondation::ArbreCles ChargerArbreSeries(const QString& repDatacfg,
                                        const std::function<void(int)>& avancer = {});

// A window's series tree: the root "Racine" reading `texteRacine` ("Séries proposées" when
// empty) and, unless `sansCopie`, every node of `maitre` below it.
fondation::ArbreCles CopierArbreSeries(const fondation::ArbreCles& maitre, const QString& texteRacine,
                                       bool sansCopie);

// The master tree of the run, built at start-up.
fondation::ArbreCles& ArbreSeriesMaitre();

} // namespace modeles_graphiques
