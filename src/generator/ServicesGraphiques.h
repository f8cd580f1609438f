#pragma once

#include <QString>
#include <optional>

namespace generateur {

struct ContexteGeneration;

// What the graph subsystem's reader makes of a graph code: a model it takes whole, a graph it
// draws though series the code announces are missing, or nothing it reads. Unknown without that
// subsystem.
enum class EtatCodeGraphique { Inconnu, Lisible, Incomplet, Illisible };

// What the generator asks of the graph subsystem: the picture of a graph code (the text between
// "gph(" and ")") drawn in memory with the values of the run's case, as an RTF picture group;
// runs at once never share a file. Without that subsystem, or when nothing could be drawn
// (already reported), nothing: the code writes nothing.
class ServicesGraphiques {
public:
    virtual ~ServicesGraphiques() = default;
    virtual std::optional<QString> ImageGraphique(const QString& /*code*/, ContexteGeneration&) {
        return std::nullopt;
    }
    // How the same code reads, told to no one: what the explain mode offers to do with it.
    virtual EtatCodeGraphique EtatCode(const QString& /*code*/, ContexteGeneration&) {
        return EtatCodeGraphique::Inconnu;
    }
};

} // namespace generateur
