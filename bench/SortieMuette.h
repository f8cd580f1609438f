#pragma once

#include <QIODevice>

// A device that keeps nothing of what is written to it but its size: a result streamed as a run
// writes it, without the cost of a file.
class SortieMuette : public QIODevice {
public:
    SortieMuette() { open(QIODevice::WriteOnly); }
    qint64 octets = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 taille) override {
        octets += taille;
        return taille;
    }
};
