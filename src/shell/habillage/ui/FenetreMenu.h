#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QLabel;

// A drop-down window of the tool bar: borderless, made visible at height 0 and rolled down and up
// by the tool bar's menu timer; it never closes itself. Each item is one or more labels with a
// picture beside it: passing over an item underlines it, clicking the picture does what clicking
// the label does.
class FenetreMenu : public QDialog {
    Q_OBJECT
public:
    // `motFermeture`: the word its closing item writes into the mailbox.
    FenetreMenu(const QString& motFermeture, int largeurTwips, QWidget* parent = nullptr);

    // Removes the underline of every item.
    virtual void InitSoulign();

    // The height the rolls work on, in twips (the window itself is at least one pixel high).
    int HauteurTwips() const { return hauteurTwips_; }
    void DefinirHauteurTwips(int twips);
    void PlacerTwips(int leftTwips, int topTwips);
    int LeftTwips() const;
    int TopTwips() const;
    int LargeurTwips() const { return largeurTwips_; }
    void DefinirLargeurTwips(int twips);

    const QString& MotFermeture() const { return motFermeture_; }
    // What the closing item does: its word into the mailbox.
    void DemanderFermeture();

    // An item: its labels (one caption in several labels), its picture, its action.
    void AjouterElement(const QList<QLabel*>& etiquettes, QLabel* image, std::function<void()> action);
    // A label placed in twips, with the menu's item font.
    QLabel* CreerEtiquette(const QString& texte, int left, int top, const QString& bulle = QString(),
                           QWidget* parent = nullptr);
    // A picture of RepImages placed in twips (nothing shown when the file is missing).
    QLabel* CreerImage(const QString& fichier, int left, int top, const QString& bulle = QString(),
                       QWidget* parent = nullptr);
    // The closing item, "FERMER" or "ANNULER" with its picture: it writes the closing word.
    struct Fermeture {
        QLabel* etiquette;
        QLabel* image;
    };
    Fermeture AjouterFermeture(const QString& texte, const QString& bulle, int left, int top,
                               QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    struct Element {
        QList<QLabel*> etiquettes;
        QLabel* image = nullptr;
        std::function<void()> action;
    };
    const Element* ElementDe(QObject* objet) const;
    void Souligner(const Element& element);

    QString motFermeture_;
    int largeurTwips_ = 0;
    int hauteurTwips_ = 0;
    QList<Element> elements_;
};

// Underlines a label or removes its underline.
void SoulignerEtiquette(QLabel* etiquette, bool souligner);
