#pragma once

#include <QString>

struct ContexteGeneration;

// What the generator asks of the graph subsystem: the picture file of a graph code (the text
// between "gph(" and ")") drawn with the values of the run's case. Without that subsystem, or
// when nothing could be drawn (already reported), no path: the code writes nothing.
class ServicesGraphiques {
public:
    virtual ~ServicesGraphiques() = default;
    virtual QString ImageGraphique(const QString& /*code*/, ContexteGeneration&) { return {}; }
};
