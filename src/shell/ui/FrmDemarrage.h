#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class Messages;

// The welcome window of the interactive start-up: the version's novelties, the animated
// companion, the news document, and whether it shows at the next start.
class FrmDemarrage : public QDialog {
    Q_OBJECT
public:
    // `ouvrirDocument` opens a document in the linked word processor.
    FrmDemarrage(Messages& messages, std::function<void(const QString&)> ouvrirDocument,
                 QWidget* parent = nullptr);

    QLabel* lblInfo1;
    QLabel* lblInfo2;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdPlusDInfo;
    QPushButton* cmdClose;
    QCheckBox* CheckAffiche;
    // Element i holds frame i; its "Tag" property the frame's delay in milliseconds.
    std::vector<QLabel*> AnimatedGIF;
    QTimer* TimerGIF;

    // Cuts the GIF at `chemin` into the elements of AnimatedGIF and starts the timer; nothing when
    // the file is missing.
    void ChargerGIF(const QString& chemin);
    // One tick: the next frame over the earlier ones, or back to the first.
    void AnimerGIF();
    // The frame shown last and the last frame's index.
    int ImageAffichee = 0;
    int DerniereImage = 0;

    void PlusDInfo();
    void Fermer();
    // Escape and the window's cross close as "Fermer" does: the choice of the box is kept.
    void reject() override;

private:
    void DemarrerTimer(int intervalle);

    Messages& messages_;
    std::function<void(const QString&)> ouvrirDocument_;
};
