#pragma once

#include <QString>

namespace fondation {

// The program's modules: shared objects installed beside the executable and loaded at their
// first use, so that a run loads only the libraries it uses (a command-line generation neither
// the windows nor, without pictures, Qt's graphical library).
inline constexpr char FichierModuleFenetres[] = "quiltar_fenetres.so";
inline constexpr char EntreeModuleFenetres[] = "quiltar_fenetres";
inline constexpr char FichierModuleDessin[] = "quiltar_dessin.so";
inline constexpr char EntreeModuleDessin[] = "quiltar_dessin";
inline constexpr char FichierModuleImpression[] = "quiltar_impression.so";
inline constexpr char EntreeModuleImpression[] = "quiltar_impression";

// What a module is, in the messages about it: the file "des fenêtres de Quiltar" (`role`), it
// is not "le module des fenêtres de Quiltar" (`nature`); what to check when it is there but
// cannot be loaded (empty: reinstalling).
struct DescriptionModule {
    QString role;
    QString nature;
    QString conseil;
};

// A module loaded and the address of its entry point, or why there is none (a French sentence
// naming the file).
struct ModuleCharge {
    void* entree = nullptr;
    QString erreur;
};

// Loads `fichier` and finds `entree` in it; the module stays loaded until the program ends. A
// missing library, or a symbol the module itself lacks, is told now: the modules are linked to bind
// their own references at load (`-z now`). The libraries they bring bind theirs at first use, as
// in any program: binding all of Qt's and the system's at once cost every window's start.
ModuleCharge ChargerModule(const QString& fichier, const char* entree, const DescriptionModule& description);

// Why the system did not load a module, in French, from its loader's technical text (Qt's
// `QLibrary::errorString`, in English): a library it needs that is missing or too old, a symbol it
// lacks, a file that is no library or not for this machine. Names kept, no English sentence.
QString CauseChargementModule(const QString& technique);

// The path of a module of the program: beside the executable.
QString CheminModule(const char* fichier);

} // namespace fondation
