#include "ConnexionOpenOffice.h"

namespace {

// A build without LibreOffice's SDK (sanitizer and fuzz builds): the driver reports that its
// bridge cannot be created.
class PontAbsent : public PontOpenOffice {
public:
    std::unique_ptr<BureauOpenOffice> CreerBureau() override {
        throw ErreurAutomation(ErreurAutomationGenerale,
                               QStringLiteral("Cette version de Quiltar a été construite sans le lien avec "
                                              "LibreOffice."));
    }
};

} // namespace

std::unique_ptr<PontOpenOffice> CreerPontOpenOffice(const ConfigurationOpenOffice&) {
    return std::make_unique<PontAbsent>();
}

bool PontUnoDisponible() {
    return false;
}
