#pragma once

#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "shell/habillage/ui/FenetreHabillee.h"

class QFrame;
class QLabel;

namespace generateur_ui {

// The progress window of an update run, a skinned dialog; it has no behaviour of its own, the run
// fills it.
class FrmBarreProgress : public habillage_ui::FenetreHabillee, public majdoc::AffichageMiseAJour {
    Q_OBJECT
public:
    explicit FrmBarreProgress(fondation::Messages& messages, QWidget* parent = nullptr);

    void Afficher(const QString& infos) override;
    void Avancer(const QString& pourcentage, int largeurTwips) override;
    void Terminer(const QString& legende) override;
    void Fermer() override;

private:
    // The background under the skin's title band; the other controls lie on it.
    QFrame* PictureFond;
    QLabel* Image1;
    QLabel* lblTitreBarre;
    QLabel* lblInfos;
    QLabel* lblProgress1;
    QLabel* lblProgress1b;
    QLabel* lblProgress2;
    QLabel* lblProgress2b;
    QFrame* PictureChargement;
    QFrame* PictureChargement2;
};

} // namespace generateur_ui
