#pragma once

#include <QString>

namespace programme {

// The web addresses of the program, set by whoever installs it in "Adresses.ini" of RepQuiltar
// (section "Adresses", keys "GuideEnLigne" and "MiseAJour"); empty by default.
struct AdressesWeb {
    QString guideEnLigne; // a web folder holding "index.htm", ending with "/"
    QString pageMiseAJour;
};
AdressesWeb LireAdressesWeb();

} // namespace programme
