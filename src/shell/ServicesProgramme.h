#pragma once

#include "generator/ServicesCodes.h"

class Messages;

// The program's answer to the codes that the generator hands over to other subsystems.
class ServicesProgramme : public ServicesCodes {
public:
    explicit ServicesProgramme(Messages& messages) : messages_(messages) {}

    QString GraphiqueEnRtf(const QString& codeGraphique) override;

private:
    Messages& messages_;
};
