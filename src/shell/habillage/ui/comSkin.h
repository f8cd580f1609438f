#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;

namespace habillage_ui {

// The push button of every skinned dialog: its released and pressed looks are painted from the
// skin image, the caption stays in the middle, an optional icon sits on the left. Positions of the
// mouse signals are in twips, relative to the part of the button that received the event. Tab
// reaches it, Space (on release) and Return press it, and a dotted frame in the caption's colour
// shows that it has the focus.
class comSkin : public QWidget {
    Q_OBJECT
public:
    explicit comSkin(QWidget* parent = nullptr);

    // "a,b,c,d": left, top, right edge and height of a look in the skin image (twips).
    void Pic1_Info(const QString& New_Info);
    void Pic2_Info(const QString& New_Info);
    // Forces the height, loads the skin image and paints the released look.
    void Make_Skin(const QString& Path_Image);
    // The skin's other settings, which `Make_Skin` then applies. "button.max": a width, kept but
    // never read, and the height the button is held to (twips; 0 leaves it alone).
    void setMaxWidth(const QString& largeur);
    void setMaxHeight(std::int16_t hauteur);
    // "button.lblcolor": the caption's colour in the released and the pressed look, Windows colour
    // numbers as text (anything else leaves the colour alone).
    void setLblColorUp(const QString& couleur);
    void setLblColorDown(const QString& couleur);
    // "button.lblgras": the caption in bold in both looks.
    void setLblGras(bool gras);

    QPixmap Picture() const;
    void setPicture(const QPixmap& image);
    QString Text() const;
    void setText(const QString& texte);
    std::int32_t Fore_Color() const { return couleurTexte_; }
    void setFore_Color(std::int32_t couleur);
    QFont Font() const;
    void setFont(const QFont& police);
    bool FontBold() const;
    void setFontBold(bool valeur);
    bool FontItalic() const;
    void setFontItalic(bool valeur);
    QString FontName() const;
    void setFontName(const QString& nom);
    double FontSize() const;
    void setFontSize(double taille);
    bool FontStrikethru() const;
    void setFontStrikethru(bool valeur);
    bool FontUnderline() const;
    void setFontUnderline(bool valeur);

signals:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int bouton, int shift, double x, double y);
    void MouseMove(int bouton, int shift, double x, double y);
    void MouseUp(int bouton, int shift, double x, double y);
    void Change();
    // The property of that name changed (the container saves it).
    void ProprieteModifiee(const QString& nom);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    enum class Partie { Surface, Icone };
    // One mouse event on the surface, the caption or the icon, handled as the table of the
    // button says.
    void Souris(Partie partie, QMouseEvent* evenement, QPointF positionBouton);
    void PeindreLook(const std::array<QString, 4>& look, const QString& couleurTexte);
    void Centrer();

    QImage PicTmp; // the skin image, source of every look; never shown
    QLabel* lblText;
    QLabel* Img;

    std::int16_t MaxHeight = 0;
    QString MaxWidth;
    QString lblColorUp;
    QString lblColorDown;
    bool lblGras = false;

    std::array<QString, 4> RectEnfonce;
    std::array<QString, 4> RectRelache;
    QPixmap surface_; // what the last look painted; kept until the next one
    std::int32_t couleurTexte_ = 0;
    bool apresDoubleClic_ = false;  // the release that ends a double click raises no Click
    bool enfonceParEspace_ = false; // Space went down on the button and has not come up yet
};

} // namespace habillage_ui
