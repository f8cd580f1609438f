#include "DialoguePolice.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>

namespace modeles_tableaux_ui {

namespace {

// Qt's captions in the dialog, as its translations know them, and their French names.
struct NomQt {
    const char* source;
    const char16_t* nom;
};
constexpr NomQt NomsQt[] = {
    {"&Font", u"Police"},     {"Font st&yle", u"Style de police"},
    {"&Size", u"Taille"},     {"Wr&iting System", u"Système d'écriture"},
    {"Stri&keout", u"Barré"}, {"&Underline", u"Souligné"},
    {"Sample", u"Exemple"},
};

// The French name of a caption the dialog shows, whatever language it shows it in; a caption Qt
// no longer writes so keeps its own words.
QString NomFrancais(const QString& legende) {
    for (const NomQt& n : NomsQt)
        if (legende == QCoreApplication::translate("QFontDialog", n.source)) return QString::fromUtf16(n.nom);
    QString nom = legende;
    return nom.remove(u'&').simplified();
}

bool ChampOuListe(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

} // namespace

// Qt ties the dialog's captions to its lists only, which assistive tools do not read there, and
// leaves its family and style fields without one: each field, list and drop-down list takes the
// caption just over it in its column. The writing systems' list lies in the families' column,
// under a caption of its own.
void NommerDialoguePolice(QFontDialog& dialogue) {
    // Its columns are where its layout puts them.
    dialogue.ensurePolished();
    if (QLayout* disposition = dialogue.layout()) disposition->activate();
    QList<const QLabel*> legendes;
    for (const QLabel* libelle : dialogue.findChildren<QLabel*>())
        if (libelle->buddy() && !NomFrancais(libelle->text()).isEmpty()) legendes << libelle;
    for (QWidget* w : dialogue.findChildren<QWidget*>()) {
        if (!ChampOuListe(w)) continue;
        const QLabel* dessus = nullptr;
        for (const QLabel* legende : legendes)
            if (w->parentWidget() == legende->parentWidget() && w->x() == legende->x() &&
                w->width() == legende->width() && w->y() > legende->y() &&
                (!dessus || legende->y() > dessus->y()))
                dessus = legende;
        if (dessus) w->setAccessibleName(NomFrancais(dessus->text()));
    }
    // The effects' boxes, and the sample's field by its frame's title.
    for (QCheckBox* effet : dialogue.findChildren<QCheckBox*>())
        effet->setAccessibleName(NomFrancais(effet->text()));
    for (const QGroupBox* cadre : dialogue.findChildren<QGroupBox*>())
        for (QLineEdit* champ : cadre->findChildren<QLineEdit*>())
            if (champ->accessibleName().isEmpty()) champ->setAccessibleName(NomFrancais(cadre->title()));
}

} // namespace modeles_tableaux_ui
