#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace fondation_ui {

// The start-up splash: a background picture, the logo, two captions and a progress bar.
class FrmLogo : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogo(QWidget* parent = nullptr);

    // The bar shows the percentage up to 100 and 97 above.
    void Avancer(int pourcentage);
    // Reads the background picture, once; without it the background is plain white.
    void ChargerFond();

private:
    QLabel* PictureFond;
    QLabel* Image1;
    QLabel* lblSousLogo;
    QLabel* lblMillesime;
    QProgressBar* Gauge;
    bool fondCharge_ = false;
};

// 1 loads the splash (once) and shows it at once; any other value unloads it.
void AfficherLogo(int afficher);
// The splash's bar shows the percentage up to 100 and 97 above; nothing happens while the
// splash is not loaded.
void AvancerLogo(int pourcentage);
// The splash while it is loaded, nullptr otherwise.
FrmLogo* Logo();

} // namespace fondation_ui
