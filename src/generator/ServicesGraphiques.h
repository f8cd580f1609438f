#pragma once

#include <QString>
#include <optional>

namespace generateur {

struct ContexteGeneration;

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
};

} // namespace generateur
