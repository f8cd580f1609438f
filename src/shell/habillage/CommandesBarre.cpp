#include "CommandesBarre.h"

#include <array>

QString& MotCommandeBarre() {
    static QString mot;
    return mot;
}

void EcrireCommandeBarre(const QString& mot) {
    MotCommandeBarre() = mot;
}

std::optional<CommandeBarre> LireCommandeBarre(const QString& mot) {
    struct Ligne {
        const char16_t* mot;
        CommandeBarre commande;
    };
    using F = FenetreDeroulante;
    static const std::array<Ligne, 15> table{{
        {u"OPENDOC", {F::FrmDocument, true, 2580}},
        {u"OPENINS", {F::frmInsertion, true, 2830}},
        {u"OPENPROP", {F::Frmoptions, true, 4630}},
        {u"OPENMAJ", {F::FrmMajDocRes, true, 1515}},
        {u"OPENOUTI", {F::FrmOutils, true, 1905}},
        {u"OPENCREER", {F::FrmGenerer, true, 1565}},
        {u"OPENAIDE", {F::FrmAide, true, 3150}},
        {u"OPENKALVO", {F::FrmAide, true, 3915}},
        {u"CLOSEDOC", {F::FrmDocument, false, 0}},
        {u"CLOSEINS", {F::frmInsertion, false, 0}},
        {u"CLOSEPROP", {F::Frmoptions, false, 0}},
        {u"CLOSEMAJ", {F::FrmMajDocRes, false, 0}},
        {u"CLOSEOUTI", {F::FrmOutils, false, 0}},
        {u"CLOSECREER", {F::FrmGenerer, false, 0}},
        {u"CLOSEAIDE", {F::FrmAide, false, 0}},
    }};
    const QString majuscules = mot.toUpper();
    for (const Ligne& ligne : table)
        if (majuscules == QStringView(ligne.mot)) return ligne.commande;
    return std::nullopt;
}

PasRoulement PasDeroulement(int hauteur, int cible) {
    PasRoulement pas{hauteur + 350, false, false};
    if (pas.hauteur > cible - 175) {
        pas.hauteur = cible;
        pas.fini = true;
    }
    return pas;
}

PasRoulement PasEnroulement(int hauteur) {
    PasRoulement pas{hauteur, false, false};
    if (pas.hauteur >= 300) pas.hauteur -= 300;
    if (pas.hauteur < 300) {
        pas.fini = true;
        pas.decharger = true;
    }
    return pas;
}
