#pragma once

#include "shell/habillage/ui/FenetreHabillee.h"

#include <QString>

class QFrame;
class QLabel;
class QTimer;
namespace habillage_ui {
class comSkin;
}

namespace programme_ui {

// The about box: the program's name crossing a band, the version, and the administrator access.
class FrmAPropos : public habillage_ui::FenetreHabillee {
    Q_OBJECT
public:
    explicit FrmAPropos(fondation::Messages& messages, QWidget* parent = nullptr);

    // One tick of the scrolling name.
    void AvancerNom();
    void StartSysInfo();
    void AccesAdmin();
    void FermerAPropos();

protected:
    void FermerParLeSkin() override { FermerAPropos(); }

private:
    QFrame* BandeKalvo;
    QLabel* LabelKalvo;
    // The name's Left in twips, kept apart from its place in whole pixels.
    int LeftKalvo;
    QTimer* TimerKalvo;
    QLabel* Labelversion;
    habillage_ui::comSkin* comSysInfo;
    habillage_ui::comSkin* comAccesTotal;
    habillage_ui::comSkin* comCancelPropos;
    QLabel* PictureCroix;
};

// The scrolling name's next Left in twips: a step further, back to its start once past the band's
// right part.
int LeftNomSuivant(int left);

// "Version du : " and the date and time of the executable at `chemin`.
QString TexteVersion(const QString& chemin);

} // namespace programme_ui
