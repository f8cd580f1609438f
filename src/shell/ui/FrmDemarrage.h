#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
namespace fondation {
class Messages;
}

namespace programme_ui {

// The welcome window of the interactive start-up: the version's novelties, the animated
// companion, the news document, and whether it shows at the next start.
class FrmDemarrage : public QDialog {
    Q_OBJECT
public:
    // `ouvrirDocument` opens a document in the linked word processor.
    FrmDemarrage(fondation::Messages& messages, std::function<void(const QString&)> ouvrirDocument,
                 QWidget* parent = nullptr);

    // Cuts the GIF at `chemin` into frames, each over the first, and starts the animation; nothing
    // when the file is missing.
    void ChargerGIF(const QString& chemin);
    // One tick: the next frame over the earlier ones, or back to the first.
    void AnimerGIF();

    void PlusDInfo();
    void Fermer();
    // Escape and the window's cross close as "Fermer" does: the choice of the box is kept.
    void reject() override;

private:
    struct Disposition;

    // One frame of the companion: the label showing it and how long it stays (milliseconds; 0
    // stops the animation on it).
    struct ImageAnimee {
        QLabel* image;
        int delai;
    };

    QLabel* lblInfo1;
    QLabel* lblInfo2;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdPlusDInfo;
    QPushButton* cmdClose;
    QCheckBox* CheckAffiche;
    // Element i is frame i; element 0 is there even before a GIF is read.
    std::vector<ImageAnimee> AnimatedGIF;
    QTimer* TimerGIF;
    // The frame shown last and the last frame's index.
    int ImageAffichee = 0;
    int DerniereImage = 0;

    void DemarrerTimer(int intervalle);

    fondation::Messages& messages_;
    std::function<void(const QString&)> ouvrirDocument_;
};

} // namespace programme_ui
