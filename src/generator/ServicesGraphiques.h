#pragma once

#include <QImage>
#include <QString>

struct ContexteGeneration;

// What the generator asks of the graph subsystem: the picture of a graph code (the text between
// "gph(" and ")") drawn in memory with the values of the run's case; runs at once never share a
// file. Without that subsystem, or when nothing could be drawn (already reported), a null image:
// the code writes nothing.
class ServicesGraphiques {
public:
    virtual ~ServicesGraphiques() = default;
    virtual QImage ImageGraphique(const QString& /*code*/, ContexteGeneration&) { return {}; }
};
