#pragma once

#include "foundation/Interaction.h"
#include "shell/habillage/ui/FenetreHabillee.h"

#include <memory>

class QLabel;
class QProgressBar;
namespace habillage_ui {
class comSkin;
}

namespace programme_ui {

// The progress window of long searches, a skinned dialog: a bar, a caption, and a stop button
// that hides the window (the search sees it hidden at its next step).
class FrmGauge : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmGauge(fondation::Messages& messages, QWidget* parent = nullptr);

    // What the search looks for, over the bar.
    void DefinirLegende(const QString& legende);
    // The bar shows the percentage up to 100 and 97 above.
    void Avancer(int pourcentage);
    // The stop button and the crosses: hidden, still loaded.
    void Arreter();
    void AfficherAide();

protected:
    void FermerParLeSkin() override { Arreter(); }
    void AvantFinSurSignal() override { Arreter(); }

private:
    QProgressBar* Gauge;
    QLabel* LabelGauge;
    habillage_ui::comSkin* comStopSearch;
    QLabel* PictureCroix;
};

// The search's gauge: `FrmGauge` shown while a search runs, the window system given its turn at
// every step so that the stop button and the bar stay alive.
class JaugeRecherche : public fondation::Progression {
public:
    explicit JaugeRecherche(fondation::Messages& messages, QWidget* parent = nullptr);
    ~JaugeRecherche() override;

    // 1 opens the window with `legende`, any other value closes it.
    void AfficherJauge(int afficher, const QString& legende);
    void AvancerJauge(int pourcentage);
    FrmGauge* Fenetre() const { return fenetre_.get(); }

    void Demarrer(const QString& titre, int maximum) override;
    void Avancer(int valeur) override;
    bool Annulee() const override;
    void Terminer() override;

private:
    fondation::Messages& messages_;
    QWidget* parent_;
    std::unique_ptr<FrmGauge> fenetre_;
    bool curseurAttente_ = false;
};

} // namespace programme_ui
