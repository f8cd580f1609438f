#pragma once

#include "ConnexionOpenOffice.h"

#include <QtGlobal>
#include <memory>

namespace pilotes {

// The OpenOffice bridge over UNO, from the LibreOffice SDK; the program reaches it through its
// plugin (`CreerPontOpenOffice`). It keeps its connection while LibreOffice answers and makes a
// new one when LibreOffice has gone; `trouver` gives the program it starts.
class PontUno : public PontOpenOffice {
public:
    explicit PontUno(ConfigurationOpenOffice configuration, TrouverSoffice trouver = &ProgrammeSoffice);
    ~PontUno() override;

    std::unique_ptr<BureauOpenOffice> CreerBureau() override;
    std::unique_ptr<BureauOpenOffice> RejoindreBureau() override;
    // The LibreOffice this bridge started, 0 when it found one running.
    qint64 ProcessusDemarre() const;

private:
    struct Prive;
    std::unique_ptr<Prive> d_;
};

} // namespace pilotes
