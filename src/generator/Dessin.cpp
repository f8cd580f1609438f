/*
 * Gives the generator one shared drawing and passes graph requests on to it. DessinProgramme
 * builds that drawing at its first call through ChargerDessin, which takes the linked-in entry
 * point if there is one, else loads the module, else settles for a drawing that yields empty
 * results. The ServicesGraphiquesDessin methods go through DessinProgramme, so a graph request may
 * be what triggers the loading.
 */
#include "Dessin.h"

#include "ContexteGeneration.h"
#include "foundation/ApplicationQt.h"
#include "foundation/Interaction.h"
#include "foundation/Modules.h"

namespace generateur {

// The drawing's entry point: defined where the drawing is linked in, null elsewhere.
extern "C" Dessin* quiltar_dessin(int& argc, char** argv) __attribute__((weak));

namespace {

using EntreeDessin = Dessin* (*)(int& argc, char** argv);

// Draws nothing: its absence was told once.
class DessinAbsent : public Dessin {
public:
    ImageRtf ImageFichier(const QString&) override { return {}; }
    ServicesGraphiques& Graphiques() override { return graphiques_; }

private:
    ServicesGraphiques graphiques_;
};

Dessin* ChargerDessin(fondation::Messages& messages) {
    EntreeDessin entree = quiltar_dessin;
    // A weak symbol that nothing defines has a null address, so this test tells a program with the
    // drawing linked in from one that must load the module.
    if (!entree) {
        const fondation::ModuleCharge module = fondation::ChargerModule(
            fondation::CheminModule(fondation::FichierModuleDessin), fondation::EntreeModuleDessin,
            {QStringLiteral("du dessin de Quiltar"), QStringLiteral("le module de dessin de Quiltar"),
             QString()});
        if (!module.entree) {
            messages.AfficherBulle(QStringLiteral("Images impossibles à dessiner"), module.erreur,
                                   QStringLiteral("Les logos et les graphiques ne sont pas insérés dans le "
                                                  "document."),
                                   fondation::Messages::Style::Erreur);
            // Static, because the caller keeps the pointer for the rest of the program.
            static DessinAbsent absent;
            return &absent;
        }
        entree = reinterpret_cast<EntreeDessin>(module.entree);
    }
    const fondation::ArgumentsApplication arguments = fondation::ArgumentsRetenus();
    return entree(arguments.argc, arguments.argv);
}

} // namespace

Dessin& DessinProgramme(fondation::Messages& messages) {
    // Initialised once, even with concurrent first calls. The outcome is final: after a failed
    // load there is no second try, and the `messages` of later calls is not used.
    static Dessin* const dessin = ChargerDessin(messages);
    return *dessin;
}

std::optional<QString> ServicesGraphiquesDessin::ImageGraphique(const QString& code,
                                                                ContexteGeneration& contexte) {
    return DessinProgramme(contexte.messages).Graphiques().ImageGraphique(code, contexte);
}

EtatCodeGraphique ServicesGraphiquesDessin::EtatCode(const QString& code, ContexteGeneration& contexte) {
    return DessinProgramme(contexte.messages).Graphiques().EtatCode(code, contexte);
}

} // namespace generateur
