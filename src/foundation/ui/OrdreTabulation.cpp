#include "OrdreTabulation.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace fondation_ui {

namespace {

// The focus policy an option had before its group took its Tab stop away, kept on the option.
constexpr char ProprieteFocusPropre[] = "quiltarFocusPropre";
// Set once the option's group follows its changes.
constexpr char ProprieteGroupeSuivi[] = "quiltarGroupeSuivi";

// An option of a group keeps its place in the order while another option holds the group's stop.
bool PrendTab(const QWidget* controle) {
    const QVariant propre = controle->property(ProprieteFocusPropre);
    const int politique = propre.isValid() ? propre.toInt() : static_cast<int>(controle->focusPolicy());
    return (politique & Qt::TabFocus) == Qt::TabFocus;
}

// The children of `parent` in reading order: rows from the top (a child whose top lies above the
// middle of the row's first child belongs to that row), left to right in a row.
QList<QWidget*> EnOrdreDeLecture(QList<QWidget*> enfants) {
    std::stable_sort(enfants.begin(), enfants.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    QList<QWidget*> ordre;
    for (qsizetype debut = 0; debut < enfants.size();) {
        const QRect premier = enfants[debut]->geometry();
        const int milieu = premier.top() + premier.height() / 2;
        qsizetype fin = debut + 1;
        while (fin < enfants.size() && enfants[fin]->y() < std::max(milieu, premier.top() + 1))
            ++fin;
        QList<QWidget*> rangee(enfants.begin() + debut, enfants.begin() + fin);
        std::stable_sort(rangee.begin(), rangee.end(), [](const QWidget* a, const QWidget* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
        ordre += rangee;
        debut = fin;
    }
    return ordre;
}

QList<QWidget*> EnfantsDirects(const QWidget* parent) {
    QList<QWidget*> enfants;
    for (QObject* objet : parent->children())
        if (auto* enfant = qobject_cast<QWidget*>(objet); enfant && !enfant->isWindow()) enfants << enfant;
    return enfants;
}

void Recueillir(QWidget* conteneur, QList<QWidget*>& chaine);

void RecueillirControle(QWidget* controle, QList<QWidget*>& chaine) {
    if (auto* onglets = qobject_cast<QTabWidget*>(controle)) {
        chaine << onglets->tabBar();
        for (int i = 0; i < onglets->count(); ++i)
            if (QWidget* page = onglets->widget(i)) Recueillir(page, chaine);
        return;
    }
    if (auto* pile = qobject_cast<QStackedWidget*>(controle)) {
        for (int i = 0; i < pile->count(); ++i)
            if (QWidget* page = pile->widget(i)) {
                if (PrendTab(page))
                    RecueillirControle(page, chaine);
                else
                    Recueillir(page, chaine);
            }
        return;
    }
    if (auto* defilement = qobject_cast<QScrollArea*>(controle)) {
        if (PrendTab(defilement)) chaine << defilement;
        if (QWidget* contenu = defilement->widget()) Recueillir(contenu, chaine);
        return;
    }
    if (PrendTab(controle)) {
        // A text box passes Tab on instead of typing it, so that it is no trap.
        if (auto* texte = qobject_cast<QTextEdit*>(controle)) texte->setTabChangesFocus(true);
        if (auto* texte = qobject_cast<QPlainTextEdit*>(controle)) texte->setTabChangesFocus(true);
        // A compound control (a combo, a spin box, a list) orders its own parts.
        chaine << controle;
        return;
    }
    Recueillir(controle, chaine);
}

void Recueillir(QWidget* conteneur, QList<QWidget*>& chaine) {
    for (QWidget* enfant : EnOrdreDeLecture(EnfantsDirects(conteneur)))
        RecueillirControle(enfant, chaine);
}

// The options that exclude one another with `option`: its exclusive button group, even across
// frames, else its auto-exclusive siblings; empty for a button of no such group. Only options
// (auto-exclusive buttons) are taken: Qt's arrows reach those whatever their focus policy, other
// buttons only through their Tab stop.
QList<QAbstractButton*> Groupe(QAbstractButton* option) {
    if (!option->isCheckable() || !option->autoExclusive()) return {};
    if (const QButtonGroup* groupe = option->group()) {
        const QList<QAbstractButton*> membres = groupe->buttons();
        const bool options = std::all_of(membres.begin(), membres.end(),
                                         [](const QAbstractButton* b) { return b->autoExclusive(); });
        return groupe->exclusive() && options ? membres : QList<QAbstractButton*>{};
    }
    if (!option->parentWidget()) return {};
    QList<QAbstractButton*> freres;
    for (QAbstractButton* frere :
         option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (frere->isCheckable() && frere->autoExclusive() && !frere->group()) freres << frere;
    return freres;
}

bool Atteignable(const QAbstractButton* option) {
    return option->isEnabled() && option->isVisibleTo(option->window());
}

// One Tab stop for the group, its checked option; the others keep the click and the arrows.
// While none is checked (or the checked one cannot take the focus), Qt's own rule stands: the
// stop is the option last focused, the first of the group until then.
void PartagerArret(QAbstractButton* option) {
    const QList<QAbstractButton*> groupe = Groupe(option);
    if (groupe.size() < 2) return;
    QAbstractButton* cochee = nullptr;
    for (QAbstractButton* o : groupe)
        if (o->isChecked() && Atteignable(o)) cochee = o;
    const bool arret = std::any_of(groupe.begin(), groupe.end(), [](const QAbstractButton* o) {
        return Atteignable(o) && (o->focusPolicy() & Qt::TabFocus);
    });
    if (!cochee && arret) return;
    for (QAbstractButton* o : groupe) {
        if (!o->property(ProprieteFocusPropre).isValid())
            o->setProperty(ProprieteFocusPropre, static_cast<int>(o->focusPolicy()));
        const int propre = o->property(ProprieteFocusPropre).toInt();
        // As Qt takes the stop from an option: its Tab bit only.
        o->setFocusPolicy(
            static_cast<Qt::FocusPolicy>(!cochee || o == cochee ? propre : propre & ~Qt::TabFocus));
    }
}

// Gives the group's stop back to its checked option when the choice changes, when the focus
// leaves an option (Qt moved the stop to it when it came) and when an option shows or hides.
class SuiviOption : public QObject {
public:
    explicit SuiviOption(QAbstractButton* option) : QObject(option) {
        option->installEventFilter(this);
        connect(option, &QAbstractButton::toggled, this, [option] { PartagerArret(option); });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // An option being destroyed loses the focus as well: by then it is no longer a button, and
        // is left alone. An option hidden or greyed with its frame (a panel shown over it) gives
        // the stop to the others, and takes it back when it shows again.
        switch (evenement->type()) {
        case QEvent::FocusOut:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (auto* option = qobject_cast<QAbstractButton*>(objet)) PartagerArret(option);
            break;
        default:
            break;
        }
        return false;
    }
};

void PartagerArretsDesGroupes(QWidget* fenetre) {
    for (QAbstractButton* option : fenetre->findChildren<QAbstractButton*>()) {
        if (Groupe(option).size() < 2) continue;
        if (!option->property(ProprieteGroupeSuivi).toBool()) {
            option->setProperty(ProprieteGroupeSuivi, true);
            new SuiviOption(option);
        }
        PartagerArret(option);
    }
}

} // namespace

void OrdonnerTabulation(QWidget* fenetre) {
    if (!fenetre) return;
    QList<QWidget*> chaine;
    Recueillir(fenetre, chaine);
    for (qsizetype i = 1; i < chaine.size(); ++i)
        QWidget::setTabOrder(chaine[i - 1], chaine[i]);
    PartagerArretsDesGroupes(fenetre);
}

} // namespace fondation_ui
