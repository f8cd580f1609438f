// Why a module of the program cannot be loaded, told in French whatever the system's loader says.

#include "foundation/Modules.h"

#include "support/Fixtures.h"

#include <QLibraryInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The loader's texts as Qt hands them over: the cause in French, the names kept, no English.
TEST(Modules, CauseDuChargeurDiteEnFrancais) {
    // Stands both in the outer part of each text and, in several rows, inside the parentheses. The
    // expected causes quote at most its last component, "quiltar_fenetres.so", without the
    // folders.
    const QString module = u"/opt/Kalvo/Quiltar/quiltar_fenetres.so"_s;
    // Pairs a loader text with the exact sentence expected. "cannot open shared object file"
    // occurs in two rows, so the file named before it and the reason after it both matter: a
    // missing dependency is named as such, while a refused permission concerns the module itself.
    // The last row is a text with no sentence of its own, and it must give the general refusal
    // without letting the English through.
    const struct {
        QString technique;
        QString cause;
    } cas[] = {
        {u"Cannot load library "_s + module +
             u": (libQt6Widgets.so.6: cannot open shared object file: No such file or directory)"_s,
         u"la bibliothèque \"libQt6Widgets.so.6\" dont il a besoin est introuvable"_s},
        {u"Cannot load library "_s + module + u": ("_s + module +
             u": cannot open shared object file: Permission denied)"_s,
         u"\"quiltar_fenetres.so\" ne peut pas être lu : permission refusée"_s},
        {u"Cannot load library "_s + module +
             u": (/lib/x86_64-linux-gnu/libstdc++.so.6: version `GLIBCXX_3.4.32' not found (required by "_s +
             module + u"))"_s,
         u"la bibliothèque du système \"libstdc++.so.6\" n'a pas la version \"GLIBCXX_3.4.32\" "
         u"qu'il demande : le système est plus ancien que celui pour lequel Quiltar a été construit"_s},
        {u"Cannot load library "_s + module + u": ("_s + module +
             u": undefined symbol: _ZN9QListView5resetEv)"_s,
         u"il lui manque le symbole \"_ZN9QListView5resetEv\" : une bibliothèque installée "
         u"n'est pas celle pour laquelle Quiltar a été construit"_s},
        {u"Cannot load library "_s + module + u": ("_s + module + u": wrong ELF class: ELFCLASS32)"_s,
         u"il a été construit pour une autre architecture"_s},
        {u"Cannot load library "_s + module + u": ("_s + module + u": invalid ELF header)"_s,
         u"ce n'est pas une bibliothèque partagée valide"_s},
        {u"Cannot load library "_s + module + u": ("_s + module + u": file too short)"_s,
         u"ce n'est pas une bibliothèque partagée valide"_s},
        {u"Cannot load library "_s + module + u": ("_s + module +
             u": failed to map segment from shared object)"_s,
         u"la mémoire manque pour le charger"_s},
        {u"Cannot load library "_s + module + u": (unexpected reloc type 0x25)"_s,
         u"le système refuse de le charger"_s},
    };
    // The loader text is streamed on failure because several rows share the same expected cause.
    for (const auto& c : cas)
        EXPECT_EQ(fondation::CauseChargementModule(c.technique), c.cause) << c.technique.toStdString();
}

// Real files in a module's place: one that is no library, and a library without the module's entry.
TEST(Modules, FichiersQuiNeSontPasLeModule) {
    InstallationKalvo installation;
    // Plain text carries no ELF header, so the system's loader refuses it and no entry can be
    // looked up.
    const QString faux = installation.Racine() + u"quiltar_dessin.so"_s;
    installation.EcrireFichier(faux, "pas une bibliothèque");
    // The two phrases serve different messages: the first follows the file name when loading
    // fails, the second completes "n'est pas" when the file loads but lacks the entry.
    const fondation::DescriptionModule description{u"du dessin de Quiltar"_s,
                                                   u"le module de dessin de Quiltar"_s, QString()};
    // A failure is returned as a null entry with a complete sentence, which embeds the same cause
    // wording as the table above.
    const fondation::ModuleCharge texte = fondation::ChargerModule(faux, "quiltar_dessin", description);
    EXPECT_EQ(texte.entree, nullptr);
    EXPECT_EQ(texte.erreur, u"Le fichier \""_s + faux +
                                u"\" du dessin de Quiltar ne peut pas être chargé (réinstallez Quiltar) : ce "
                                u"n'est pas une bibliothèque partagée valide."_s);

    // This has to be a library the loader accepts, otherwise the test would meet the loading
    // failure again and not the missing entry. It relies on Qt's library folder holding the file
    // under this exact name.
    const QString qtCore = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u"/libQt6Core.so.6"_s;
    const fondation::ModuleCharge autre = fondation::ChargerModule(qtCore, "quiltar_dessin", description);
    EXPECT_EQ(autre.entree, nullptr);
    EXPECT_EQ(autre.erreur, u"Le fichier \""_s + qtCore +
                                u"\" n'est pas le module de dessin de Quiltar : son point d'entrée "
                                u"\"quiltar_dessin\" y manque."_s);
}
