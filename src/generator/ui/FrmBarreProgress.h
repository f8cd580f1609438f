#pragma once

#include "generator/majdoc/LiaisonTraitementTexte.h"

#include <QWidget>

class QFrame;
class QLabel;

// The progress window of an update run; it has no behaviour of its own, the run fills it.
class FrmBarreProgress : public QWidget, public AffichageMiseAJour {
    Q_OBJECT
public:
    explicit FrmBarreProgress(QWidget* parent = nullptr);

    void Afficher(const QString& infos) override;
    void Avancer(const QString& pourcentage, int largeurTwips) override;
    void Terminer(const QString& legende) override;
    void Fermer() override;

    QLabel* lblTitreBarre;
    QLabel* lblInfos;
    QLabel* lblProgress1;
    QLabel* lblProgress1b;
    QLabel* lblProgress2;
    QLabel* lblProgress2b;
    QFrame* PictureChargement;
    QFrame* PictureChargement2;
    QFrame* PictureFond;
    QLabel* Image1;
};
