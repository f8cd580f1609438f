#pragma once

#include <QImage>
#include <QWidget>
#include <thread>

class QLabel;
class QProgressBar;

// The start-up splash: a background picture, the logo, two captions and a progress bar.
class FrmLogo : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogo(QWidget* parent = nullptr);

    // The bar shows the percentage up to 100 and 97 above.
    void Avancer(int pourcentage);

private:
    QLabel* PictureFond;
    QLabel* Image1;
    QLabel* lblSousLogo;
    QLabel* lblMillesime;
    QProgressBar* Gauge;
};

// 1 loads the splash (once) and shows it at once; any other value unloads it.
void AfficherLogo(int afficher);
// The splash's bar shows the percentage up to 100 and 97 above; nothing happens while the
// splash is not loaded.
void AvancerLogo(int pourcentage);
// The splash while it is loaded, nullptr otherwise.
FrmLogo* Logo();

// The splash's background decoded on a thread of its own from the making of this object, so that
// the decoding runs while the start-up waits for the session bus and the X server; the first
// splash built meanwhile takes it (waiting for the end of the decoding), later ones read it again.
// Made where a splash is about to show; the thread ends, at the latest, with the object.
class FondLogoEnAvance {
public:
    FondLogoEnAvance();
    ~FondLogoEnAvance();
    FondLogoEnAvance(const FondLogoEnAvance&) = delete;
    FondLogoEnAvance& operator=(const FondLogoEnAvance&) = delete;

    // The background, once: the image read (null when the picture is missing or unreadable).
    QImage Prendre();

private:
    QImage image_;
    std::thread fil_;
};
