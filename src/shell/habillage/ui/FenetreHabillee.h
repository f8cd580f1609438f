#pragma once

#include "foundation/Interaction.h"

#include <QCursor>
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class cls_Skin;

// The base of every skinned dialog: dressed from the skin file when the derived window has built
// its controls (`Charger`), dragged by its title zone, and closed only through `Fermer` when the
// window system's close is refused.
class FenetreHabillee : public QDialog {
    Q_OBJECT
public:
    explicit FenetreHabillee(Messages& messages, QWidget* parent = nullptr);
    ~FenetreHabillee() override;

    // The help picture that the message window lines up with; named "ImageAide". May stay null.
    QWidget* ImageAide = nullptr;

    // The window's own cancel button or cross closes it through here.
    void Fermer();
    cls_Skin* Skin() const { return skin_.get(); }

public slots:
    void reject() override;

protected:
    // The end of the derived window's constructor: skins the window.
    void Charger();
    // True (the default) when the close of the window system (its close request, Escape) is
    // refused.
    virtual bool FermetureSystemeRefusee() const { return true; }
    // Gives the help picture its place and its name.
    void DefinirImageAide(QWidget* image);
    // A picture (or label) of the window that does `action` when clicked, named `nom` for
    // assistive tools.
    void RendreCliquable(QWidget* image, const QString& nom, std::function<void()> action);
    // The skin's painted close button (and its window menu's "Fermer"): closes the window; a
    // window whose own cross asks first or only hides it does the same here.
    virtual void FermerParLeSkin() { Fermer(); }

    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    // The skin's title buttons act on release.
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    Messages& messages_;

private:
    cls_Skin& SkinCree();
    bool FermetureRefusee() const { return FermetureSystemeRefusee() && !fermetureAutorisee_; }

    std::unique_ptr<cls_Skin> skin_;
    QCursor curseurDeplacement_;
    bool curseurCharge_ = false;
    bool fermetureAutorisee_ = false;
    QHash<const QObject*, std::function<void()>> clics_;
};
