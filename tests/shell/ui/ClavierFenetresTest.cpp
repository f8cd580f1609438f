#include "FenetresEnregistrees.h"
#include "foundation/ui/Accessibilite.h"
#include "graph_models/ArbreSeries.h"
#include "shell/habillage/ui/BoutonsTitreSkin.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/frmBarre.h"
#include "support/BarreEtMessages.h"
#include "support/CommandesBarreEssai.h"
#include "support/FocusSuccessifs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>

namespace {

// The captions of the buttons that finish a window and of those that leave it.
const QStringList LegendesDefaut{QStringLiteral("Valider"), QStringLiteral("Insérer"),
                                 QStringLiteral("Créer doc."), QStringLiteral("OK"),
                                 QStringLiteral("Enregistrer")};
const QStringList LegendesAnnulation{QStringLiteral("Annuler"), QStringLiteral("Fermer"),
                                     QStringLiteral("Quitter")};

// Skinned windows that the window system may close (the others refuse it, as only their own
// buttons close them).
const QStringList FermeesParLeSysteme{QStringLiteral("FrmDate"), QStringLiteral("FrmDefDataCells")};

// How many items of a list are double-clicked, at most, to find one whose double click acts.
constexpr int EssaisDoubleClic = 4;

const QString Barre = QStringLiteral("frmBarre");

// A button's caption as the user reads it.
QString Legende(const QWidget* controle) {
    if (const auto* bouton = qobject_cast<const habillage_ui::comSkin*>(controle))
        return bouton->Text().trimmed();
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(controle)) {
        QString texte = bouton->text();
        return texte.remove(u'&').trimmed();
    }
    return controle->accessibleName().trimmed();
}

QString Nom(const QWidget* controle) {
    if (const auto* bouton = qobject_cast<const habillage_ui::comSkin*>(controle))
        return bouton->Text().trimmed();
    if (!controle->accessibleName().isEmpty()) return controle->accessibleName();
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(controle);
        bouton && !Legende(bouton).isEmpty())
        return Legende(bouton);
    if (!controle->objectName().isEmpty()) return controle->objectName();
    return QString::fromLatin1(controle->metaObject()->className());
}

// A control named for a report: its name and its kind.
QString Designer(const QWidget* controle) {
    return QStringLiteral("« %1 » (%2)")
        .arg(Nom(controle), QString::fromLatin1(controle->metaObject()->className()));
}

bool Montre(const QWidget* controle, const QWidget* fenetre) {
    return controle->window() == fenetre && controle->isVisible() && controle->isEnabled();
}

// A control that Qt builds of smaller ones (a drop-down list, a spin box, a tab strip's scroll
// arrows, a calendar, a line edit's icons); its parts are its own.
bool Compose(const QWidget* w) {
    return qobject_cast<const habillage_ui::comSkin*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QScrollBar*>(w);
}

bool PartieDUnCompose(const QWidget* w, const QWidget* fenetre) {
    for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget()) {
        if (Compose(p)) return true;
        // A table's corner button and headers are its own; a control set in its cells is not.
        if (const auto* vue = qobject_cast<const QAbstractItemView*>(p);
            vue && !vue->viewport()->isAncestorOf(w))
            return true;
    }
    return false;
}

// A control the mouse presses: a button of any kind, or a label or picture declared clickable.
bool Pressable(const QWidget* w) {
    return qobject_cast<const habillage_ui::comSkin*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           fondation_ui::EstCliquable(w);
}

// What the mouse can use: a button of any kind, a label or picture that acts on a click, or a
// control that takes the focus when clicked. A label whose text can be selected is no control; the
// parts of a control (a spin box's editor, a list's scroll bars) are its own.
QList<QWidget*> Controles(QWidget* fenetre) {
    QList<QWidget*> controles;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!Montre(w, fenetre)) continue;
        if (Pressable(w)) {
            if (!PartieDUnCompose(w, fenetre)) controles << w;
            continue;
        }
        if (qobject_cast<QLabel*>(w) || !(w->focusPolicy() & Qt::ClickFocus)) continue;
        bool partie = false;
        for (QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
            if (qobject_cast<habillage_ui::comSkin*>(p) ||
                (p->focusPolicy() & Qt::ClickFocus && !qobject_cast<QLabel*>(p)))
                partie = true;
        if (!partie) controles << w;
    }
    return controles;
}

// Buttons of one choice share one Tab stop.
QList<QAbstractButton*> Groupe(QWidget* controle) {
    auto* option = qobject_cast<QRadioButton*>(controle);
    if (!option) return {};
    if (option->group()) return option->group()->buttons();
    QList<QAbstractButton*> freres;
    if (option->autoExclusive() && option->parentWidget())
        for (QRadioButton* autre :
             option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (autre->autoExclusive()) freres << autre;
    return freres;
}

// The child of `ancetre` that holds `controle` (or the control itself).
QWidget* SousAncetre(QWidget* controle, const QWidget* ancetre) {
    while (controle && controle->parentWidget() != ancetre)
        controle = controle->parentWidget();
    return controle;
}

QWidget* AncetreCommun(QWidget* a, QWidget* b) {
    for (QWidget* p = a->parentWidget(); p; p = p->parentWidget())
        if (p->isAncestorOf(b)) return p;
    return nullptr;
}

// True when a Tab stop of the round is the control, a part of it, or its choice's stop.
bool AtteintParTab(QWidget* controle, const QList<QWidget*>& arrets) {
    for (QWidget* arret : arrets)
        if (arret == controle || controle->isAncestorOf(arret) || arret->focusProxy() == controle ||
            controle->focusProxy() == arret)
            return true;
    for (QAbstractButton* membre : Groupe(controle))
        if (arrets.contains(membre)) return true;
    return false;
}

// Whether anything listens to an object's signal: Qt keeps that question to the object itself, a
// member reached here through a pointer that names it public.
struct Ecoute : QObject {
    using QObject::isSignalConnected;
};
constexpr bool (QObject::*SignalEcoute)(const QMetaMethod&) const = &Ecoute::isSignalConnected;

// The signals by which a list, tree or table tells a double click (Qt's doubleClicked,
// itemDoubleClicked, cellDoubleClicked, or a view's own), when something listens to them.
QStringList DoubleClicsEcoutes(const QAbstractItemView* vue) {
    QStringList signaux;
    const QMetaObject* meta = vue->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod methode = meta->method(i);
        if (methode.methodType() != QMetaMethod::Signal) continue;
        const QString nom = QString::fromLatin1(methode.name());
        if ((nom.contains(QStringLiteral("double"), Qt::CaseInsensitive) ||
             nom.contains(QStringLiteral("DblClic"), Qt::CaseInsensitive)) &&
            (vue->*SignalEcoute)(methode))
            signaux << nom;
    }
    return signaux;
}

// The lists, trees and tables of the window whose double click acts, in creation order (the same
// in every copy of the window). A header is none: its handle's double click only fits a column to
// its texts, which nothing needs from the keyboard.
QList<QAbstractItemView*> VuesDoubleClic(QWidget* fenetre) {
    QList<QAbstractItemView*> vues;
    for (QAbstractItemView* vue : fenetre->findChildren<QAbstractItemView*>())
        if (Montre(vue, fenetre) && !qobject_cast<QHeaderView*>(vue) && !DoubleClicsEcoutes(vue).isEmpty())
            vues << vue;
    return vues;
}

// The tab strips of the window that hold more than one tab to choose, in creation order.
QList<QTabBar*> BarresOnglets(QWidget* fenetre) {
    QList<QTabBar*> barres;
    for (QTabBar* onglets : fenetre->findChildren<QTabBar*>()) {
        int actifs = 0;
        for (int i = 0; i < onglets->count(); ++i)
            if (onglets->isTabEnabled(i) && onglets->isTabVisible(i)) ++actifs;
        if (Montre(onglets, fenetre) && actifs > 1) barres << onglets;
    }
    return barres;
}

// Where `controle` stands, when it is outside the page the strip shows: a control the strip's
// page does not start with, a hidden one, or nowhere; empty when it is the strip or in the page.
// A tab widget's page is its current page; a bare strip's is laid out under it, and Ctrl+Tab goes
// to its first control, the first Tab stop after the strip.
QString HorsDeLaPage(QWidget* fenetre, QTabBar* onglets, QWidget* controle) {
    if (controle == onglets) return {};
    if (!controle || controle->window() != fenetre) return QStringLiteral("nulle part");
    if (!Montre(controle, fenetre)) return QStringLiteral("sur %1, caché ou grisé").arg(Designer(controle));
    if (auto* classeur = qobject_cast<QTabWidget*>(onglets->parentWidget())) {
        if (classeur->currentWidget() && classeur->currentWidget()->isAncestorOf(controle)) return {};
        return QStringLiteral("sur ") + Designer(controle);
    }
    for (QWidget* w = onglets->nextInFocusChain(); w && w != onglets; w = w->nextInFocusChain())
        if (Montre(w, fenetre) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            if (w == controle || w->isAncestorOf(controle) || controle->focusProxy() == w) return {};
            return QStringLiteral("sur %1 et non sur le premier contrôle de la page, %2")
                .arg(Designer(controle), Designer(w));
        }
    return QStringLiteral("sur ") + Designer(controle);
}

// Where Ctrl+Tab left the focus, when it is outside the page the strip shows.
QString FocusHorsDeLaPage(QWidget* fenetre, QTabBar* onglets) {
    return HorsDeLaPage(fenetre, onglets, QApplication::focusWidget());
}

// The first control of the window outside the page the strip shows that took the keyboard on
// the way (assistive tools announced it), and where it stands; empty when there is none. What
// another window took (a message over it) is that window's.
QString PrisHorsDeLaPage(QWidget* fenetre, QTabBar* onglets, const FocusSuccessifs& pris) {
    for (QWidget* w : pris.Pris())
        if (w->window() == fenetre)
            if (const QString ou = HorsDeLaPage(fenetre, onglets, w); !ou.isEmpty()) return ou;
    return {};
}

// The window's Tab stops that show, in its Tab order.
QList<QWidget*> ArretsMontres(QWidget* fenetre) {
    QList<QWidget*> arrets;
    for (QWidget* w = fenetre->nextInFocusChain(); w && w != fenetre; w = w->nextInFocusChain())
        if (Montre(w, fenetre) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) arrets << w;
    return arrets;
}

// The `rang`-th strip of the window that holds more than one tab to choose.
QTabBar* BarreOnglets(QWidget* fenetre, qsizetype rang) {
    const QList<QTabBar*> barres = BarresOnglets(fenetre);
    return rang < barres.size() ? barres[rang] : nullptr;
}

// The property that keeps a control's rank in its window.
constexpr char ProprieteRang[] = "rangEssai";

// A scroll area's bars and what they hold: Qt raises their containers when it shows them, which
// reorders the area's children, so they take no rank.
bool PartieDeQt(const QWidget* w, const QWidget* fenetre) {
    for (; w && w != fenetre; w = w->parentWidget())
        if (w->objectName().startsWith(QStringLiteral("qt_scrollarea_")) &&
            w->objectName().endsWith(QStringLiteral("container")))
            return true;
    return false;
}

// What a window shows, one line per control in creation order: enough to tell what an action
// changed in it.
QMap<QString, QString> EtatFenetre(QWidget* fenetre) {
    QMap<QString, QString> lignes;
    lignes.insert(QStringLiteral("fenêtre"),
                  QStringLiteral("%1 « %2 »")
                      .arg(fenetre->isVisible() ? QStringLiteral("montrée") : QStringLiteral("cachée"),
                           fenetre->windowTitle()));
    int nouveaux = 0;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        // Qt's own parts of a control (a scroll area's bars) follow what the control shows.
        if (w->objectName().startsWith(QStringLiteral("qt_")) || PartieDeQt(w, fenetre)) continue;
        // A control keeps the rank it had when first seen: raising one reorders its parent's
        // children, and controls without a name are told apart by it.
        if (!w->property(ProprieteRang).isValid())
            w->setProperty(ProprieteRang, QStringLiteral("nouveau %1").arg(++nouveaux));
        const QString cle = w->property(ProprieteRang).toString();
        QString ligne = Nom(w);
        if (w->isHidden()) ligne += QStringLiteral(" caché");
        if (!w->isEnabled()) ligne += QStringLiteral(" grisé");
        if (const auto* bouton = qobject_cast<const habillage_ui::comSkin*>(w))
            ligne += u' ' + bouton->Text();
        if (const auto* etiquette = qobject_cast<const QLabel*>(w)) ligne += u' ' + etiquette->text();
        if (const auto* bouton = qobject_cast<const QAbstractButton*>(w)) {
            ligne += u' ' + bouton->text();
            if (bouton->isCheckable())
                ligne += bouton->isChecked() ? QStringLiteral(" coché") : QStringLiteral(" non coché");
        }
        if (const auto* boite = qobject_cast<const QLineEdit*>(w)) ligne += u' ' + boite->text();
        if (const auto* texte = qobject_cast<const QTextEdit*>(w)) ligne += u' ' + texte->toPlainText();
        if (const auto* texte = qobject_cast<const QPlainTextEdit*>(w)) ligne += u' ' + texte->toPlainText();
        if (const auto* liste = qobject_cast<const QComboBox*>(w))
            ligne += QStringLiteral(" %1/%2").arg(liste->currentText()).arg(liste->count());
        if (const auto* onglets = qobject_cast<const QTabBar*>(w))
            ligne += QStringLiteral(" onglet %1").arg(onglets->currentIndex());
        if (const auto* vue = qobject_cast<const QAbstractItemView*>(w); vue && vue->model()) {
            ligne += QStringLiteral(" %1 lignes").arg(vue->model()->rowCount());
            if (vue->currentIndex().isValid())
                ligne += QStringLiteral(", courant ") + vue->currentIndex().data().toString();
        }
        lignes.insert(cle, ligne);
    }
    return lignes;
}

// Gives every control of the window its rank, the same in every copy of it prepared alike.
void NumeroterControles(QWidget* fenetre) {
    int rang = 0;
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (!PartieDeQt(w, fenetre)) w->setProperty(ProprieteRang, QStringLiteral("n° %1").arg(++rang));
}

// What differs between two states of a window, control by control.
QStringList Differences(const QMap<QString, QString>& avant, const QMap<QString, QString>& apres) {
    QStringList changements;
    QStringList cles = avant.keys() + apres.keys();
    cles.removeDuplicates();
    for (const QString& cle : cles)
        if (avant.value(cle) != apres.value(cle))
            changements << QStringLiteral("%1 : %2 → %3")
                               .arg(cle, avant.value(cle, QStringLiteral("absent")),
                                    apres.value(cle, QStringLiteral("absent")));
    return changements;
}

// A double click as the mouse makes it: a click, then the second press told as a double click.
void DoubleCliquer(QWidget* controle, QPoint point) {
    const QPointer<QWidget> garde(controle);
    QTest::mouseClick(controle, Qt::LeftButton, {}, point);
    if (garde) QTest::mouseDClick(controle, Qt::LeftButton, {}, point);
    if (garde) QTest::mouseRelease(controle, Qt::LeftButton, {}, point);
}

// What an action did, for a report.
QString Decrire(const QStringList& changements) {
    return changements.isEmpty() ? QStringLiteral("rien") : changements.join(QStringLiteral(", "));
}

// Lets queued work (a list's deferred signal, a deferred close) run.
void Traiter() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A window that the keyboard cannot enter: the window system never gives it the focus.
bool RefuseLeClavier(const QWidget* fenetre) {
    return fenetre->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) ||
           fenetre->testAttribute(Qt::WA_ShowWithoutActivating);
}

// A window with something the mouse presses in it (a button, a clickable picture).
bool APresser(QWidget* fenetre) {
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (Pressable(w) && w->isVisibleTo(fenetre) && w->isEnabled()) return true;
    return false;
}

// The window's cancel or close button of any kind: a skinned button, a push or tool button, or
// a clickable picture, by its caption; nullptr when there is none.
QWidget* BoutonAnnulation(QWidget* fenetre) {
    for (const QString& legende : LegendesAnnulation) {
        for (QWidget* w : fenetre->findChildren<QWidget*>())
            if ((qobject_cast<habillage_ui::comSkin*>(w) || qobject_cast<QAbstractButton*>(w)) &&
                Montre(w, fenetre) && !PartieDUnCompose(w, fenetre) && Legende(w) == legende)
                return w;
        for (QWidget* w : fenetre->findChildren<QWidget*>())
            if (fondation_ui::EstCliquable(w) && Montre(w, fenetre) && !PartieDUnCompose(w, fenetre) &&
                Legende(w) == legende)
                return w;
    }
    return nullptr;
}

// The windows that show while an action runs, told as they show: a window shown for the time of
// a search may be gone when the action returns. One still there while the action waits in an
// event loop of its own (a search's gauge; modal windows are the guard's) is put away as the user
// would: by Escape when it takes the keyboard, else by a click on its cancel button, again until it
// has gone; one still there once the delay is over is hidden and told.
class FenetresMontrees : public QObject {
public:
    struct Vue {
        QString designation;
        bool refuseClavier = false;
    };
    QList<Vue> vues;
    // Shared with the put-aways still to come, which may outlive this watch.
    std::shared_ptr<bool> actionEnCours = std::make_shared<bool>(true);
    // The windows that nothing put away.
    std::shared_ptr<QStringList> restees = std::make_shared<QStringList>();

    FenetresMontrees() { qApp->installEventFilter(this); }
    ~FenetresMontrees() override { qApp->removeEventFilter(this); }
    FenetresMontrees(const FenetresMontrees&) = delete;
    FenetresMontrees& operator=(const FenetresMontrees&) = delete;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::Show || !objet->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objet);
        if (!w->isWindow() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip ||
            w->property("enEssai").isValid())
            return false;
        const bool refuse = RefuseLeClavier(w) && APresser(w);
        const QString designation =
            QStringLiteral("« %1 » (%2)")
                .arg(w->windowTitle(), QString::fromLatin1(w->metaObject()->className()));
        vues << Vue{designation, refuse};
        auto* rangement = new QTimer(w);
        connect(rangement, &QTimer::timeout, w,
                [enCours = actionEnCours, restees = restees, w, refuse, rangement, designation,
                 limite = QDeadlineTimer(std::chrono::seconds(30))] {
                    if (!*enCours || !w->isVisible() || w->isModal()) {
                        rangement->deleteLater();
                        return;
                    }
                    if (QApplication::activeModalWidget()) return;
                    if (limite.hasExpired()) {
                        *restees << designation;
                        w->hide();
                        return;
                    }
                    if (!refuse) {
                        QWidget* cible = w->focusWidget() ? w->focusWidget() : w;
                        QTest::keyClick(cible, Qt::Key_Escape);
                    } else if (QWidget* annulation = BoutonAnnulation(w)) {
                        fondation_ui::CliquerControle(annulation);
                    } else {
                        w->hide();
                    }
                });
        rangement->start(10);
        return false;
    }
};

// A button that Return presses when it has the focus: a button of any kind but an option or a
// check box, or a clickable picture that takes Tab.
bool BoutonAuClavier(QWidget* w) {
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return false;
    if (qobject_cast<habillage_ui::comSkin*>(w) || qobject_cast<QAbstractButton*>(w)) return true;
    return fondation_ui::EstCliquable(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A click on a control as the mouse makes it.
void Cliquer(QWidget* controle) {
    if (qobject_cast<QAbstractButton*>(controle))
        QTest::mouseClick(controle, Qt::LeftButton, {}, controle->rect().center());
    else
        fondation_ui::CliquerControle(controle);
}

} // namespace

class ClavierFenetresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // A row per window kind, so that each has the test function's delay to itself.
    void ChaqueFenetreAuClavier_data();
    void ChaqueFenetreAuClavier();

private:
    // The window of `nom`, loaded, prepared and shown active; nullptr when it opens nothing.
    QWidget* Ouvrir(const QString& nom);
    void Fermer(const QString& nom);
    // Closes the window of `nom` and whatever an action in it opened.
    void Ranger(const QString& nom);
    // One fault of the window walked: the control, the keyboard path it lacks.
    void Signaler(const QString& controle, const QString& manque);

    // What `action` does to a fresh window of `nom` once `preparer` has set it (false: it could
    // not): the modal windows it opened, the windows it showed, the messages and questions, the
    // tool bar's command and what changed in the window. Empty when it does nothing.
    struct Effet {
        bool prepare = false;
        QStringList changements;
    };
    // `reutilisable`: the two functions hold what they need (no reference to the caller's
    // locals), so that a state they reach can be reached again later.
    Effet Observer(const QString& nom, const std::function<bool(QWidget*)>& preparer,
                   const std::function<void(QWidget*)>& action, bool reutilisable = false);

    // A state an action reached inside a window, and how to reach it again on a fresh one.
    struct Etat {
        QString description;
        std::function<bool(QWidget*)> preparer;
        std::function<void(QWidget*)> action;
    };

    QList<QWidget*> FaireLeTour(QWidget* fenetre, qsizetype controles, const QString& etat);
    QString EmpreinteEtat(const QStringList& montres) const;
    void VerifierEtatAtteint(QWidget* fenetre, const QStringList& montres);
    void VerifierTabulation(const QString& nom);
    void VerifierBoutons(const QString& nom);
    void VerifierCellules(const QString& nom, const Etat* etat = nullptr);
    void VerifierOnglets(const QString& nom, const QList<bool>& arrets);
    void CtrlTabDepuisChaqueArret(QWidget* fenetre, QTabBar* bande);
    void VerifierOngletsDeLEtat(const QString& nom, const Etat& etat);
    void VerifierDoubleClics(const QString& nom);
    void VerifierEntree(const QString& nom);
    void VerifierEchap(const QString& nom);
    void VerifierFermetureSysteme(const QString& nom);
    void VerifierMenu(const QString& nom);

    std::unique_ptr<ProgrammeEssai> programme;
    std::unique_ptr<programme_ui::frmBarre> barre;
    QTimer gardien;
    // The window walked: its opening (none: its own) and its name in the reports.
    Variante variante;
    QString libelle;
    QStringList ecartees; // the modal windows the guard put away
    // What the next observed action is, for the reports; the states already walked.
    QString actionObservee;
    QStringList etatsParcourus;
    QStringList refusantLeClavier; // the windows told as refusing the keyboard
    QList<Etat> etatsAtteints;     // those of the window walked
    QStringList cellulesEssayees;
    QStringList barresParcourues; // the strips walked from every control, with their window
    QStringList fautes;
    QStringList remarques;
};

void ClavierFenetresTest::initTestCase() {
    programme = std::make_unique<ProgrammeEssai>();
    PreparerInstallationFenetres(*programme);
    // Series in the trees that offer them, so that their double clicks have something to act on.
    fondation::ArbreCles& maitre = modeles_graphiques::ArbreSeriesMaitre();
    maitre.Vider(QStringLiteral("Racine"), QStringLiteral("Séries proposées"), QStringLiteral("RepWinKalvo"));
    maitre.Ajouter(QStringLiteral("Racine"), QStringLiteral("RES.CFG"), QStringLiteral("Résultats"),
                   QStringLiteral("RES"));
    maitre.Ajouter(QStringLiteral("RES.CFG"), QStringLiteral("RES.DON+RES-3"), QStringLiteral("EBE"),
                   QStringLiteral("puce"));
    maitre.Ajouter(QStringLiteral("RES.CFG"), QStringLiteral("RES.DON+RES-4"),
                   QStringLiteral("Résultat courant"), QStringLiteral("puce"));
    barre = std::make_unique<programme_ui::frmBarre>(programme->messages, programme->questions);
    programme_ui::frmBarre* b = barre.get();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([b] { return b; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    MinuterieBarre(barre.get())->stop();
    barre->setGeometry(0, 0, 1280, 42);
    barre->show();
    // A window that an action opens modal is put away, as the user would, and told.
    gardien.setInterval(20);
    connect(&gardien, &QTimer::timeout, this, [this] {
        if (QWidget* modale = QApplication::activeModalWidget();
            modale && modale->property("enEssai").isNull()) {
            ecartees << QStringLiteral("fenêtre modale %1 « %2 »")
                            .arg(QString::fromLatin1(modale->metaObject()->className()),
                                 modale->windowTitle());
            if (auto* dialogue = qobject_cast<QDialog*>(modale))
                dialogue->done(QDialog::Rejected);
            else
                modale->hide();
        }
    });
    gardien.start();
}

void ClavierFenetresTest::cleanupTestCase() {
    gardien.stop();
    for (const QString& nom : habillage_ui::RegistreFenetres::Noms())
        if (nom != Barre) habillage_ui::RegistreFenetres::Decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>({});
    barre.reset();
    programme.reset();
}

QWidget* ClavierFenetresTest::Ouvrir(const QString& nom) {
    QWidget* fenetre = ChargerFenetrePreparee(nom, *programme, variante.preparation);
    if (!fenetre) return nullptr;
    fenetre->setProperty("enEssai", true);
    fenetre->show();
    fenetre->activateWindow();
    if (!QTest::qWaitForWindowActive(fenetre)) return nullptr;
    if (variante.apresAffichage) {
        variante.apresAffichage(fenetre, *programme);
        Traiter();
    }
    return fenetre;
}

void ClavierFenetresTest::Fermer(const QString& nom) {
    // The tool bar stays for the whole run.
    if (nom != Barre) habillage_ui::RegistreFenetres::Decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ClavierFenetresTest::Ranger(const QString& nom) {
    Fermer(nom);
    for (const QString& autre : habillage_ui::RegistreFenetres::Noms())
        if (autre != Barre) habillage_ui::RegistreFenetres::Decharger(autre);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != barre.get() && w->isVisible()) w->hide();
    habillage::OublierCommandeBarre();
}

void ClavierFenetresTest::Signaler(const QString& controle, const QString& manque) {
    const QString faute = libelle + QStringLiteral(" : ") + controle + QStringLiteral(" : ") + manque;
    if (!fautes.contains(faute)) fautes << faute;
}

ClavierFenetresTest::Effet ClavierFenetresTest::Observer(const QString& nom,
                                                         const std::function<bool(QWidget*)>& preparer,
                                                         const std::function<void(QWidget*)>& action,
                                                         bool reutilisable) {
    Effet effet;
    QPointer<QWidget> fenetre = Ouvrir(nom);
    if (!fenetre || !preparer(fenetre)) {
        actionObservee.clear();
        Ranger(nom);
        return effet;
    }
    effet.prepare = true;
    habillage::OublierCommandeBarre();
    NumeroterControles(fenetre);
    const QMap<QString, QString> avant = EtatFenetre(fenetre);
    QList<QWidget*> ouvertes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ouvertes << w;
    const qsizetype modales = ecartees.size();
    const qsizetype bulles = programme->messages.bulles.size();
    const qsizetype boites = programme->messages.boites.size();
    const qsizetype questions = programme->questions.posees.size();

    // No word processor is started: an action that reaches one is told that none is linked.
    const QString editeur = fondation::Fondation().Options.CheminEditeur;
    fondation::Fondation().Options.CheminEditeur.clear();
    QList<QPointer<QWidget>> dejaMontres;
    for (QWidget* w : Controles(fenetre))
        dejaMontres << w;
    const QString quoi = actionObservee.isEmpty() ? QStringLiteral("une action") : actionObservee;
    {
        FenetresMontrees montrees;
        action(fenetre);
        *montrees.actionEnCours = false;
        Traiter();
        for (const QString& restee : *montrees.restees)
            Signaler(QStringLiteral("fenêtre %1 montrée par %2").arg(restee, quoi),
                     QStringLiteral("restée ouverte : ni Échap ni son bouton d'annulation ne la ferment"));
        // Told once, where the walk first met it.
        for (const FenetresMontrees::Vue& vue : montrees.vues)
            if (vue.refuseClavier && !refusantLeClavier.contains(vue.designation)) {
                refusantLeClavier << vue.designation;
                Signaler(QStringLiteral("fenêtre %1 montrée par %2").arg(vue.designation, quoi),
                         QStringLiteral("refuse le clavier : ses boutons ne s'atteignent qu'à la souris"));
            }
    }
    fondation::Fondation().Options.CheminEditeur = editeur;

    QStringList& c = effet.changements;
    c << ecartees.mid(modales);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !ouvertes.contains(w))
            c << QStringLiteral("fenêtre ouverte %1 « %2 »")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
    for (const auto& bulle : programme->messages.bulles.mid(bulles))
        c << QStringLiteral("bulle « %1 / %2 / %3 »").arg(bulle.ligne1, bulle.ligne2, bulle.ligne3);
    for (const QString& boite : programme->messages.boites.mid(boites))
        c << QStringLiteral("message « %1 »").arg(boite);
    for (const QString& question : programme->questions.posees.mid(questions))
        c << QStringLiteral("question « %1 »").arg(question);
    if (habillage::CommandeBarreDemandee())
        c << QStringLiteral("commande de la barre « %1 »").arg(habillage::TexteCommandeBarre());
    // A window closed, hidden or destroyed, is closed: what it still holds is no longer seen. (A
    // window unloaded under a key that QTest hands straight to a widget is destroyed only when an
    // event loop runs again; under a click sent as an event, at once.)
    if (fenetre && fenetre->isVisible())
        c << Differences(avant, EtatFenetre(fenetre));
    else
        c << QStringLiteral("fenêtre fermée");
    // Controls the action showed in the window, while no other window stands over it, nor an open
    // drop-down list (a cell's list being chosen is no state of the window).
    if (QWidget* modale = QApplication::activeModalWidget(); fenetre && fenetre->isVisible() &&
                                                             (!modale || modale == fenetre) &&
                                                             !QApplication::activePopupWidget()) {
        QStringList montres;
        for (QWidget* w : Controles(fenetre))
            if (!dejaMontres.contains(w)) montres << Designer(w);
        if (!montres.isEmpty()) {
            if (reutilisable && !etatsParcourus.contains(EmpreinteEtat(montres)))
                etatsAtteints << Etat{quoi, preparer, action};
            VerifierEtatAtteint(fenetre, montres);
        }
    }
    actionObservee.clear();
    Ranger(nom);
    return effet;
}

// Tab pressed from where the focus is, once round the window: the stops met. A stop that Tab
// does not leave is told, with `etat` (the state the window was brought to, if any).
QList<QWidget*> ClavierFenetresTest::FaireLeTour(QWidget* fenetre, qsizetype controles, const QString& etat) {
    QWidget* focusInitial = QApplication::focusWidget();
    if (focusInitial && focusInitial->window() != fenetre) focusInitial = nullptr;
    QList<QWidget*> arrets;
    if (!focusInitial) QTest::keyClick(fenetre, Qt::Key_Tab);
    for (qsizetype i = 0; i < 2 * controles + 4; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != fenetre) break;
        if (!arrets.isEmpty() && focus == arrets.first()) break;
        if (arrets.contains(focus)) {
            Signaler(Designer(focus) + etat, QStringLiteral("Tab y reste et ne fait pas le tour"));
            break;
        }
        arrets << focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return arrets;
}

// A state an action reached inside the window (a panel shown, a page chosen) is walked by Tab as
// the window is when it opens: every control it shows is reached. Each state is walked once.
QString ClavierFenetresTest::EmpreinteEtat(const QStringList& montres) const {
    QStringList cle = montres;
    cle.sort();
    cle.prepend(libelle);
    return cle.join(u'|');
}

void ClavierFenetresTest::VerifierEtatAtteint(QWidget* fenetre, const QStringList& montres) {
    const QString empreinte = EmpreinteEtat(montres);
    if (etatsParcourus.contains(empreinte)) return;
    etatsParcourus << empreinte;
    const QString etat = QStringLiteral(", une fois montrés par %1 : %2")
                             .arg(actionObservee.isEmpty() ? QStringLiteral("une action") : actionObservee,
                                  montres.join(QStringLiteral(", ")));
    fenetre->activateWindow();
    QApplication::setActiveWindow(fenetre);
    const QList<QWidget*> controles = Controles(fenetre);
    const QList<QWidget*> arrets = FaireLeTour(fenetre, controles.size(), etat);
    for (QWidget* controle : controles) {
        if (AtteintParTab(controle, arrets)) continue;
        // Pictures are reached through their buttons or options, as the window's walk checks.
        if (!qobject_cast<habillage_ui::comSkin*>(controle) && !qobject_cast<QAbstractButton*>(controle) &&
            fondation_ui::EstCliquable(controle))
            continue;
        Signaler(Designer(controle) + etat, QStringLiteral("Tab ne l'atteint pas"));
    }
}

// Every control the mouse can use has a keyboard path: Tab reaches it once round, frame by frame
// and in reading order inside each; a picture beside a button is reached through that button; a
// tab strip's tabs through Ctrl+Tab or the arrows.
void ClavierFenetresTest::VerifierTabulation(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    if (!fenetre) {
        Signaler(QStringLiteral("fenêtre"), QStringLiteral("ne s'ouvre pas active"));
        Fermer(nom);
        return;
    }
    if (RefuseLeClavier(fenetre) && APresser(fenetre))
        Signaler(QStringLiteral("fenêtre"),
                 QStringLiteral("refuse le clavier : ses boutons ne s'atteignent qu'à la souris"));
    const QList<QWidget*> controles = Controles(fenetre);
    QList<QWidget*> arrets = FaireLeTour(fenetre, controles.size(), QString());
    // Pictures with no button of their name: checked below against the window's options.
    QList<qsizetype> images;
    for (qsizetype k = 0; k < controles.size(); ++k) {
        QWidget* controle = controles[k];
        if (AtteintParTab(controle, arrets)) continue;
        const bool image = fondation_ui::EstCliquable(controle) &&
                           !qobject_cast<habillage_ui::comSkin*>(controle) &&
                           !qobject_cast<QAbstractButton*>(controle);
        if (!image) {
            Signaler(Designer(controle), QStringLiteral("Tab ne l'atteint pas"));
            continue;
        }
        // A picture beside a button of its name is reached through that button.
        bool bouton = false, boutonAtteint = false;
        for (QWidget* autre : controles)
            if (autre != controle && Pressable(autre) && Nom(autre) == Nom(controle) &&
                (qobject_cast<habillage_ui::comSkin*>(autre) || qobject_cast<QAbstractButton*>(autre) ||
                 autre->focusPolicy() & Qt::TabFocus)) {
                bouton = true;
                boutonAtteint = boutonAtteint || AtteintParTab(autre, arrets);
            }
        if (bouton && !boutonAtteint)
            Signaler(Designer(controle),
                     QStringLiteral("image cliquable dont le bouton du même nom n'est pas atteint par Tab"));
        else if (!bouton)
            images << k;
    }
    // The options Tab reaches that are not chosen yet.
    QList<qsizetype> options;
    for (qsizetype k = 0; k < controles.size(); ++k)
        if (auto* option = qobject_cast<QAbstractButton*>(controles[k]);
            option && option->isCheckable() && !option->isChecked() && AtteintParTab(option, arrets))
            options << k;
    // The round starts where the window's chain does.
    for (QWidget* w = fenetre->nextInFocusChain(); w != fenetre; w = w->nextInFocusChain())
        if (const qsizetype i = arrets.indexOf(w); i >= 0) {
            std::rotate(arrets.begin(), arrets.begin() + i, arrets.end());
            break;
        }
    QList<QWidget*> quittes; // frames Tab has left
    for (qsizetype i = 1; i < arrets.size(); ++i) {
        QWidget* a = arrets[i - 1];
        QWidget* b = arrets[i];
        QWidget* commun = AncetreCommun(a, b);
        if (!commun) continue;
        const QRect ga = SousAncetre(a, commun)->geometry();
        const QRect gb = SousAncetre(b, commun)->geometry();
        const QString paire =
            QStringLiteral("ordre de Tab ") + Designer(a) + QStringLiteral(" puis ") + Designer(b);
        if (gb.bottom() < ga.top()) Signaler(paire, QStringLiteral("le second est plus haut"));
        if (std::abs(gb.top() - ga.top()) <= 2 && gb.left() < ga.left())
            Signaler(paire, QStringLiteral("le second est à gauche sur la même ligne"));
        // A frame is gone through in one go.
        for (QWidget* p = a->parentWidget(); p && p != commun; p = p->parentWidget())
            quittes << p;
        for (QWidget* p = b->parentWidget(); p && p != fenetre; p = p->parentWidget())
            if (quittes.contains(p)) {
                Signaler(paire, QStringLiteral("Tab revient dans un cadre déjà quitté"));
                break;
            }
    }
    QList<bool> ongletsAtteints;
    for (QTabBar* onglets : BarresOnglets(fenetre))
        ongletsAtteints << AtteintParTab(onglets, arrets);
    QStringList nomsImages;
    for (qsizetype k : images)
        nomsImages << Designer(controles[k]);
    Fermer(nom);

    // A picture that chooses an option (an illustration of it) is reached through that option:
    // its click and Space on the option do the same.
    const auto ouverte = [](QWidget*) { return true; };
    for (qsizetype i = 0; i < images.size(); ++i) {
        bool option = false;
        const Effet clic = options.isEmpty() ? Effet{} : Observer(nom, ouverte, [k = images[i]](QWidget* f) {
            const QList<QWidget*> c = Controles(f);
            if (k < c.size()) fondation_ui::CliquerControle(c[k]);
        });
        for (qsizetype k : options) {
            if (clic.changements.isEmpty()) break;
            const Effet espace = Observer(nom, ouverte, [k](QWidget* f) {
                const QList<QWidget*> c = Controles(f);
                if (k >= c.size()) return;
                c[k]->setFocus(Qt::TabFocusReason);
                QTest::keyClick(c[k], Qt::Key_Space);
            });
            if ((option = espace.changements == clic.changements)) break;
        }
        if (!option)
            Signaler(
                nomsImages[i],
                QStringLiteral("image cliquable que Tab n'atteint pas, sans bouton du même nom ni option qui "
                               "fasse de même"));
    }
    VerifierOnglets(nom, ongletsAtteints);
}

// Each tab of a strip is reached from the keyboard as its click reaches it: by Ctrl+Tab from the
// strip's page (or from where the window puts the focus, for a strip without pages), or by the
// arrows on the strip when Tab reaches it. `arrets` tells, strip by strip, whether Tab does.
void ClavierFenetresTest::VerifierOnglets(const QString& nom, const QList<bool>& arrets) {
    for (qsizetype b = 0; b < arrets.size(); ++b) {
        QStringList onglets;
        QString designe;
        int courant = -1;
        QList<int> actifs;
        const auto ongletsDe = [b](QWidget* f) { return BarreOnglets(f, b); };
        if (QWidget* fenetre = Ouvrir(nom); QTabBar* o = fenetre ? ongletsDe(fenetre) : nullptr) {
            designe = Designer(o);
            courant = o->currentIndex();
            for (int i = 0; i < o->count(); ++i) {
                onglets << o->tabText(i);
                if (o->isTabEnabled(i) && o->isTabVisible(i) && i != courant) actifs << i;
            }
        }
        Ranger(nom);
        if (QWidget* fenetre = actifs.isEmpty() ? nullptr : Ouvrir(nom))
            if (QTabBar* o = ongletsDe(fenetre)) {
                barresParcourues << libelle + u'|' + Designer(o);
                CtrlTabDepuisChaqueArret(fenetre, o);
            }
        Ranger(nom);
        for (int i : actifs) {
            const auto ouverte = [](QWidget*) { return true; };
            const Effet clic = Observer(nom, ouverte, [&](QWidget* f) {
                if (QTabBar* o = ongletsDe(f))
                    QTest::mouseClick(o, Qt::LeftButton, {}, o->tabRect(i).center());
            });
            // Keys pressed until the tab is the current one, a round at most. Each Ctrl+Tab takes
            // the keyboard into the page shown (to the strip, the current page of a tab widget, or
            // the first control of a bare strip's page), never a control outside it, nor nowhere;
            // it is still there once the window has done what it does later (a queued choice, the
            // previous page's controls hidden, which hands their focus on); and no control outside
            // the page took it on the way.
            QString focusHorsPage;
            const auto jusquA = [&, i](Qt::Key touche, Qt::KeyboardModifiers modificateurs) {
                return [&, i, touche, modificateurs](QWidget* f) {
                    QPointer<QTabBar> o = ongletsDe(f);
                    const QPointer<QWidget> fenetre(f);
                    const QString touches = modificateurs & Qt::ShiftModifier ? QStringLiteral("Ctrl+Maj+Tab")
                                                                              : QStringLiteral("Ctrl+Tab");
                    FocusSuccessifs pris;
                    for (int n = 0; o && n < o->count() && o->currentIndex() != i; ++n) {
                        QWidget* cible = QApplication::focusWidget();
                        const int avant = o->currentIndex();
                        pris.Oublier();
                        QTest::keyClick(cible && cible->window() == f ? cible : f, touche, modificateurs);
                        if (!(modificateurs & Qt::ControlModifier) || !fenetre || !o ||
                            o->currentIndex() == avant)
                            continue;
                        if (const QString ou = FocusHorsDeLaPage(f, o); !ou.isEmpty()) {
                            focusHorsPage = QStringLiteral("%1 laisse le focus %2, hors de la page montrée")
                                                .arg(touches, ou);
                            return;
                        }
                        Traiter();
                        if (!fenetre || !o || !fenetre->isVisible()) return;
                        if (const QString ou = FocusHorsDeLaPage(f, o); !ou.isEmpty()) {
                            focusHorsPage = QStringLiteral("%1 met le focus dans la page, puis il glisse %2, "
                                                           "hors de la page montrée")
                                                .arg(touches, ou);
                            return;
                        }
                        if (const QString ou = PrisHorsDeLaPage(f, o, pris); !ou.isEmpty()) {
                            focusHorsPage =
                                QStringLiteral(
                                    "%1 fait passer le focus %2, hors de la page montrée, avant la page")
                                    .arg(touches, ou);
                            return;
                        }
                    }
                };
            };
            const auto depuisLaPage = [&](QWidget* f) {
                QTabBar* o = ongletsDe(f);
                if (!o) return false;
                // From a control of the current page; for a strip without pages, from where
                // the window puts the focus.
                if (auto* classeur = qobject_cast<QTabWidget*>(o->parentWidget())) {
                    QWidget* depart = o;
                    if (QWidget* page = classeur->currentWidget())
                        for (QWidget* w : page->findChildren<QWidget*>())
                            if (Montre(w, f) && w->focusPolicy() & Qt::TabFocus) {
                                depart = w;
                                break;
                            }
                    depart->setFocus(Qt::TabFocusReason);
                } else if (QApplication::focusWidget() == o || !QApplication::focusWidget()) {
                    f->setFocus(Qt::TabFocusReason);
                }
                return true;
            };
            const QString onglet = QStringLiteral("onglet « %1 » de %2").arg(onglets.value(i), designe);
            // Ctrl+Shift+Tab once, onto the tab before the current one.
            if (actifs.last() == i) {
                actionObservee = QStringLiteral("Ctrl+Maj+Tab jusqu'à l'") + onglet;
                Observer(nom, depuisLaPage, jusquA(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier));
                if (!focusHorsPage.isEmpty()) Signaler(onglet, focusHorsPage);
                focusHorsPage.clear();
            }
            actionObservee = QStringLiteral("Ctrl+Tab jusqu'à l'") + onglet;
            const Effet ctrlTab = Observer(nom, depuisLaPage, jusquA(Qt::Key_Tab, Qt::ControlModifier));
            if (!focusHorsPage.isEmpty()) Signaler(onglet, focusHorsPage);
            if (ctrlTab.changements == clic.changements) continue;
            if (arrets[b]) {
                const Effet fleches = Observer(
                    nom,
                    [&](QWidget* f) {
                        QTabBar* o = ongletsDe(f);
                        if (o) o->setFocus(Qt::TabFocusReason);
                        return o != nullptr;
                    },
                    jusquA(i > courant ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier));
                if (fleches.changements == clic.changements) {
                    remarques << libelle + QStringLiteral(" : onglet « ") + onglets.value(i) +
                                     QStringLiteral(" » de ") + designe +
                                     QStringLiteral(" : atteint par les flèches, pas par Ctrl+Tab");
                    continue;
                }
                Signaler(
                    QStringLiteral("onglet « %1 » de %2").arg(onglets.value(i), designe),
                    QStringLiteral("ni Ctrl+Tab ni les flèches sur la barre ne font ce que fait son clic "
                                   "(clic : %1 ; Ctrl+Tab : %2 ; flèches : %3)")
                        .arg(Decrire(clic.changements), Decrire(ctrlTab.changements),
                             Decrire(fleches.changements)));
            } else {
                Signaler(
                    QStringLiteral("onglet « %1 » de %2").arg(onglets.value(i), designe),
                    QStringLiteral("Ctrl+Tab ne fait pas ce que fait son clic et Tab n'atteint pas la barre "
                                   "(clic : %1 ; Ctrl+Tab : %2)")
                        .arg(Decrire(clic.changements), Decrire(ctrlTab.changements)));
            }
        }
    }
}

// Ctrl+Tab and Ctrl+Maj+Tab from every control Tab reaches, on every tab of the strip, chosen as a
// click chooses it: no control outside the page chosen takes the keyboard on the way (a control
// the window hides as it leaves a page, at once or once the event loop runs, hands it on to the
// next one, a delete or close button, which assistive tools announce), and it ends in that page.
void ClavierFenetresTest::CtrlTabDepuisChaqueArret(QWidget* f, QTabBar* bande) {
    const QPointer<QWidget> fenetre(f);
    const QPointer<QTabBar> o(bande);
    const QString designe = Designer(bande);
    const QString apres = actionObservee.isEmpty() ? QString() : QStringLiteral(", après ") + actionObservee;
    FocusSuccessifs pris;
    const auto ouverte = [&] { return fenetre && fenetre->isVisible() && o && o->isVisible(); };
    for (int t = 0; ouverte() && t < o->count(); ++t) {
        if (!o->isTabEnabled(t) || !o->isTabVisible(t)) continue;
        const QString onglet = o->tabText(t);
        for (const Qt::KeyboardModifiers touches :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
            const QString nomTouches =
                touches & Qt::ShiftModifier ? QStringLiteral("Ctrl+Maj+Tab") : QStringLiteral("Ctrl+Tab");
            for (qsizetype k = 0; ouverte(); ++k) {
                if (o->currentIndex() != t) {
                    QTest::mouseClick(o, Qt::LeftButton, {}, o->tabRect(t).center());
                    Traiter();
                }
                // A tab the window refuses, or a window gone.
                if (!ouverte() || o->currentIndex() != t) break;
                fenetre->activateWindow();
                QApplication::setActiveWindow(fenetre);
                const QList<QWidget*> arrets = ArretsMontres(fenetre);
                if (k >= arrets.size()) break;
                const QString depart = Designer(arrets[k]);
                arrets[k]->setFocus(Qt::TabFocusReason);
                Traiter();
                QWidget* focus = QApplication::focusWidget();
                if (!ouverte() || !focus || focus->window() != fenetre) continue;
                pris.Oublier();
                QTest::keyClick(focus, Qt::Key_Tab, touches);
                Traiter();
                if (!ouverte()) break;
                QString ou = PrisHorsDeLaPage(fenetre, o, pris);
                if (ou.isEmpty() && o->currentIndex() != t) ou = FocusHorsDeLaPage(fenetre, o);
                if (!ou.isEmpty())
                    Signaler(QStringLiteral("%1 depuis %2 sur l'onglet « %3 » de %4%5")
                                 .arg(nomTouches, depart, onglet, designe, apres),
                             QStringLiteral("le focus passe %1, hors de la page montrée").arg(ou));
            }
        }
    }
}

// The strips a state shows that the window's walk has not met yet (a model's page once chosen in
// a tree), walked from every control as the fresh window's are.
void ClavierFenetresTest::VerifierOngletsDeLEtat(const QString& nom, const Etat& etat) {
    QWidget* fenetre = Ouvrir(nom);
    if (fenetre && etat.preparer(fenetre)) {
        etat.action(fenetre);
        Traiter();
        QList<QPointer<QTabBar>> barres;
        for (QTabBar* o : BarresOnglets(fenetre))
            barres << o;
        for (const QPointer<QTabBar>& o : barres) {
            const QString cle = libelle + u'|' + (o ? Designer(o) : QString());
            if (!o || !Montre(o, fenetre) || barresParcourues.contains(cle)) continue;
            barresParcourues << cle;
            actionObservee = etat.description;
            CtrlTabDepuisChaqueArret(fenetre, o);
        }
    }
    actionObservee.clear();
    Ranger(nom);
}

// The item at `chemin` in the window's `rang`-th view whose double click acts; with `preparer`,
// made current and focused as the arrows leave it (a tree opened whole, its double click opening
// no node). No view when there is none or the item is out of sight.
namespace {

std::pair<QAbstractItemView*, QModelIndex>
ElementDoubleClic(QWidget* f, qsizetype rang, const QList<QPair<int, int>>& chemin, bool preparer) {
    const QList<QAbstractItemView*> v = VuesDoubleClic(f);
    if (rang >= v.size()) return {};
    QAbstractItemView* vue = v[rang];
    if (auto* arbre = qobject_cast<QTreeView*>(vue); arbre && preparer) {
        arbre->expandAll();
        arbre->setExpandsOnDoubleClick(false);
    }
    QModelIndex i = vue->rootIndex();
    for (const auto& [ligne, colonne] : chemin)
        i = vue->model()->index(ligne, colonne, i);
    if (!i.isValid()) return {};
    if (preparer) {
        vue->setFocus(Qt::TabFocusReason);
        vue->setCurrentIndex(i);
        vue->scrollTo(i);
        Traiter();
    }
    if (vue->visualRect(i).isEmpty()) return {};
    return {vue, i};
}

} // namespace

// Return (or Space) on the current item of a list, tree or table does what a double click on it
// does: the first item whose double click acts is tried both ways, each on a fresh window.
void ClavierFenetresTest::VerifierDoubleClics(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    if (!fenetre) {
        Fermer(nom);
        return;
    }
    struct Cas {
        qsizetype rang;
        QString vue;
        QList<QList<QPair<int, int>>> chemins; // the items to try, each as rows and columns from the root
    };
    QList<Cas> cas;
    const QList<QAbstractItemView*> vues = VuesDoubleClic(fenetre);
    for (qsizetype r = 0; r < vues.size(); ++r) {
        QAbstractItemView* vue = vues[r];
        if (auto* arbre = qobject_cast<QTreeView*>(vue)) arbre->expandAll();
        Cas c{r, Designer(vue), {}};
        QList<QModelIndex> feuilles, noeuds;
        const std::function<void(const QModelIndex&)> parcourir = [&](const QModelIndex& parent) {
            const QAbstractItemModel* modele = vue->model();
            for (int ligne = 0; ligne < modele->rowCount(parent); ++ligne)
                for (int colonne = 0; colonne < modele->columnCount(parent); ++colonne) {
                    const QModelIndex index = modele->index(ligne, colonne, parent);
                    if (vue->visualRect(index).isEmpty() && !qobject_cast<QTreeView*>(vue)) continue;
                    if (colonne == 0 && modele->hasChildren(index)) {
                        noeuds << index;
                        parcourir(index);
                    } else if (!qobject_cast<QTreeView*>(vue) || colonne == 0) {
                        feuilles << index;
                    }
                }
        };
        parcourir(vue->rootIndex());
        for (const QList<QModelIndex>& liste : {feuilles.mid(0, EssaisDoubleClic), noeuds.mid(0, 2)})
            for (QModelIndex index : liste) {
                QList<QPair<int, int>> chemin;
                for (; index.isValid() && index != vue->rootIndex(); index = index.parent())
                    chemin.prepend({index.row(), index.column()});
                c.chemins << chemin;
            }
        cas << c;
    }
    Fermer(nom);

    for (const Cas& c : cas) {
        bool essaye = false;
        for (const auto& chemin : c.chemins) {
            QString element;
            QPointer<QAbstractItemView> vue;
            QModelIndex index;
            // The view of the fresh window, its item current and focused as the arrows leave it.
            const auto preparer = [&](QWidget* f) {
                const QList<QAbstractItemView*> v = VuesDoubleClic(f);
                if (c.rang >= v.size()) return false;
                vue = v[c.rang];
                // A tree's own opening of a node on a double click has its keys (the arrows): only
                // what the window does on it is compared.
                if (auto* arbre = qobject_cast<QTreeView*>(vue.data())) {
                    arbre->expandAll();
                    arbre->setExpandsOnDoubleClick(false);
                }
                QModelIndex i = vue->rootIndex();
                for (const auto& [ligne, colonne] : chemin)
                    i = vue->model()->index(ligne, colonne, i);
                if (!i.isValid()) return false;
                index = i;
                element = i.data().toString();
                vue->setFocus(Qt::TabFocusReason);
                vue->setCurrentIndex(i);
                vue->scrollTo(i);
                Traiter();
                return vue && !vue->visualRect(i).isEmpty();
            };
            // The item chosen as a click chooses it: what a double click does beyond that is what
            // Return (or Space) must do on the item the arrows reach.
            const auto cliquer = [&] {
                if (vue)
                    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
            };
            const auto cliquerPuis = [&](Qt::Key t) {
                return [&, t](QWidget* f) {
                    cliquer();
                    QWidget* cible = QApplication::focusWidget();
                    QTest::keyClick(cible && cible->window() == f ? cible : f, t);
                };
            };
            // The click alone, by functions of their own: the state it reaches may be walked again.
            const Effet clic = Observer(
                nom, [r = c.rang, chemin](QWidget* f) { return ElementDoubleClic(f, r, chemin, true).first; },
                [r = c.rang, chemin](QWidget* f) {
                    if (const auto [v, i] = ElementDoubleClic(f, r, chemin, false); v)
                        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
                },
                true);
            const Effet doubleClic = Observer(nom, preparer, [&](QWidget*) {
                DoubleCliquer(vue->viewport(), vue->visualRect(index).center());
            });
            if (!doubleClic.prepare || doubleClic.changements == clic.changements) continue;
            essaye = true;
            const Effet entree = Observer(nom, preparer, cliquerPuis(Qt::Key_Return));
            if (entree.changements == doubleClic.changements) break;
            const Effet espace = Observer(nom, preparer, cliquerPuis(Qt::Key_Space));
            if (espace.changements == doubleClic.changements) break;
            Signaler(
                QStringLiteral("élément « %1 » de %2").arg(element, c.vue),
                QStringLiteral("ni Entrée ni Espace sur l'élément choisi ne font ce que fait le double clic "
                               "(double clic : %1 ; clic puis Entrée : %2 ; clic puis Espace : %3)")
                    .arg(Decrire(doubleClic.changements), Decrire(entree.changements),
                         Decrire(espace.changements)));
            break;
        }
        if (!essaye)
            remarques
                << libelle + QStringLiteral(" : ") + c.vue +
                       QStringLiteral(
                           " : sur ses premiers éléments, le double clic ne fait rien de plus que le clic");
    }
}

// In a dialog, skinned or plain, Return on a focused button does what its click does, and Return
// on an option or a check box presses none of the window's buttons but its default: each button
// is clicked, then pressed by Return, on a fresh window.
void ClavierFenetresTest::VerifierBoutons(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    if (!qobject_cast<QDialog*>(fenetre)) {
        Fermer(nom);
        return;
    }
    QList<qsizetype> boutons, options;
    QStringList noms;
    QList<bool> parDefaut;
    const QList<QWidget*> controles = Controles(fenetre);
    for (qsizetype k = 0; k < controles.size(); ++k) {
        noms << Designer(controles[k]);
        // A push button the window made its default; Qt's auto-default is no choice of the window.
        const auto* poussoir = qobject_cast<const QPushButton*>(controles[k]);
        parDefaut << (LegendesDefaut.contains(Legende(controles[k])) ||
                      LegendesDefaut.contains(Nom(controles[k])) ||
                      (poussoir && poussoir->isDefault() && !poussoir->autoDefault()));
        if (BoutonAuClavier(controles[k]))
            boutons << k;
        else if (qobject_cast<QCheckBox*>(controles[k]) || qobject_cast<QRadioButton*>(controles[k]))
            options << k;
    }
    Fermer(nom);
    // The control focused as Tab leaves it (a picture shows its focus frame), before what is
    // observed.
    const auto focalise = [](qsizetype k) {
        return [k](QWidget* f) {
            const QList<QWidget*> c = Controles(f);
            if (k >= c.size()) return false;
            c[k]->setFocus(Qt::TabFocusReason);
            Traiter();
            return true;
        };
    };
    const auto auClavier = [](qsizetype k, Qt::Key touche) {
        return [k, touche](QWidget* f) {
            const QList<QWidget*> c = Controles(f);
            if (k < c.size()) QTest::keyClick(c[k], touche);
        };
    };
    QList<QPair<qsizetype, QStringList>> clics;
    for (qsizetype k : boutons) {
        actionObservee = QStringLiteral("un clic sur ") + noms[k];
        const Effet clic = Observer(
            nom, focalise(k),
            [k](QWidget* f) {
                const QList<QWidget*> c = Controles(f);
                if (k < c.size()) Cliquer(c[k]);
            },
            true);
        if (clic.changements.isEmpty()) continue;
        clics << qMakePair(k, clic.changements);
        actionObservee = QStringLiteral("Entrée sur ") + noms[k];
        const Effet entree = Observer(nom, focalise(k), auClavier(k, Qt::Key_Return));
        if (entree.changements != clic.changements)
            Signaler(noms[k], QStringLiteral("Entrée, quand il a le focus, ne fait pas ce que fait son clic "
                                             "(clic : %1 ; Entrée : %2)")
                                  .arg(Decrire(clic.changements), Decrire(entree.changements)));
    }
    for (qsizetype k : options) {
        actionObservee = QStringLiteral("Entrée sur ") + noms[k];
        const Effet entree = Observer(nom, focalise(k), auClavier(k, Qt::Key_Return));
        if (entree.changements.isEmpty()) continue;
        // What the default button does as well (close the window, say) is the default's.
        bool commeLeDefaut = false;
        for (const auto& [bouton, effet] : clics)
            commeLeDefaut = commeLeDefaut || (parDefaut[bouton] && effet == entree.changements);
        for (const auto& [bouton, effet] : clics)
            if (effet == entree.changements && !parDefaut[bouton] && !commeLeDefaut)
                Signaler(noms[k], QStringLiteral("Entrée presse %1, qui n'est pas le bouton par défaut (%2)")
                                      .arg(noms[bouton], Decrire(effet)));
    }
}

// A cell (or item) that acts on one click acts from the keyboard: reached by the arrows, Return
// acts on it, and Space or Return does what the click does. Every column of the first rows of
// tables and the first items of lists and trees are tried, each on a fresh window; a cell whose
// click opens its editor is left to the view's own keys.
void ClavierFenetresTest::VerifierCellules(const QString& nom, const Etat* etat) {
    // The window as the state leaves it: fresh, or brought there again.
    const auto amener = [etat](QWidget* f) {
        if (!etat) return true;
        if (!etat->preparer(f)) return false;
        etat->action(f);
        Traiter();
        return f->isVisible();
    };
    const auto vuesDe = [](QWidget* f) {
        QList<QAbstractItemView*> v;
        for (QAbstractItemView* w : f->findChildren<QAbstractItemView*>())
            if (Montre(w, f) && !qobject_cast<QHeaderView*>(w) && !PartieDUnCompose(w, f) && w->model())
                v << w;
        return v;
    };
    QWidget* fenetre = Ouvrir(nom);
    if (!fenetre || !amener(fenetre)) {
        Ranger(nom);
        return;
    }
    struct Cas {
        qsizetype rang;
        QString vue;
        QList<QPair<int, int>> cellules;
    };
    QList<Cas> cas;
    const QList<QAbstractItemView*> vues = vuesDe(fenetre);
    for (qsizetype r = 0; r < vues.size(); ++r) {
        QAbstractItemView* vue = vues[r];
        Cas c{r, Designer(vue), {}};
        const QAbstractItemModel* modele = vue->model();
        const bool table = !qobject_cast<QTreeView*>(vue) && modele->columnCount(vue->rootIndex()) > 1;
        for (int ligne = 0; ligne < std::min(modele->rowCount(vue->rootIndex()), table ? 1 : 2); ++ligne)
            for (int colonne = 0; colonne < (table ? std::min(modele->columnCount(vue->rootIndex()), 12) : 1);
                 ++colonne) {
                const QModelIndex index = modele->index(ligne, colonne, vue->rootIndex());
                // Each cell once in the window's walk, whatever state showed it.
                const QString cle = QStringLiteral("%1|%2|%3,%4").arg(libelle, c.vue).arg(ligne).arg(colonne);
                if (vue->visualRect(index).isEmpty() || cellulesEssayees.contains(cle)) continue;
                cellulesEssayees << cle;
                c.cellules << QPair<int, int>{ligne, colonne};
            }
        if (!c.cellules.isEmpty()) cas << c;
    }
    Ranger(nom);
    for (const Cas& c : cas)
        for (const auto& [ligne, colonne] : c.cellules) {
            QPointer<QAbstractItemView> vue;
            QModelIndex index;
            QString element;
            bool edite = false;
            // The cell reached as the arrows reach it: current and focused.
            const auto preparer = [&](QWidget* f) {
                if (!amener(f)) return false;
                const QList<QAbstractItemView*> v = vuesDe(f);
                if (c.rang >= v.size()) return false;
                vue = v[c.rang];
                index = vue->model()->index(ligne, colonne, vue->rootIndex());
                if (!index.isValid()) return false;
                element = index.data().toString();
                vue->setFocus(Qt::TabFocusReason);
                vue->setCurrentIndex(index);
                vue->scrollTo(index);
                Traiter();
                return vue && !vue->visualRect(index).isEmpty();
            };
            const auto touche = [&](Qt::Key t) {
                return [&, t](QWidget* f) {
                    QWidget* cible = QApplication::focusWidget();
                    QTest::keyClick(cible && cible->window() == f ? cible : f, t);
                };
            };
            actionObservee = QStringLiteral("un clic sur une cellule de ") + c.vue;
            const Effet clic = Observer(nom, preparer, [&](QWidget*) {
                if (!vue) return;
                QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
                // An editor opened over the cell takes the focus.
                QWidget* focus = QApplication::focusWidget();
                edite = vue && focus && focus != vue.data() && focus->window() == vue->window();
            });
            if (!clic.prepare || clic.changements.isEmpty() || edite) continue;
            actionObservee = QStringLiteral("Entrée sur une cellule de ") + c.vue;
            const Effet entree = Observer(nom, preparer, touche(Qt::Key_Return));
            actionObservee = QStringLiteral("Espace sur une cellule de ") + c.vue;
            const Effet espace = Observer(nom, preparer, touche(Qt::Key_Space));
            const QString designe =
                QStringLiteral("cellule %1,%2 « %3 » de %4%5")
                    .arg(ligne + 1)
                    .arg(colonne + 1)
                    .arg(element, c.vue,
                         etat ? QStringLiteral(", une fois montrée par ") + etat->description : QString());
            const QString constat =
                QStringLiteral("(clic : %1 ; Entrée : %2 ; Espace : %3)")
                    .arg(Decrire(clic.changements), Decrire(entree.changements), Decrire(espace.changements));
            if (entree.changements.isEmpty())
                Signaler(designe, QStringLiteral("son clic agit, Entrée n'y fait rien ") + constat);
            else if (entree.changements != clic.changements && espace.changements != clic.changements)
                Signaler(designe,
                         QStringLiteral("ni Entrée ni Espace ne font ce que fait son clic ") + constat);
        }
}

void ClavierFenetresTest::VerifierEntree(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    if (!fenetre) {
        Fermer(nom);
        return;
    }
    habillage_ui::comSkin* defaut = nullptr;
    for (const QString& legende : LegendesDefaut)
        for (habillage_ui::comSkin* bouton : fenetre->findChildren<habillage_ui::comSkin*>())
            if (!defaut && Montre(bouton, fenetre) && bouton->Text().trimmed() == legende) defaut = bouton;
    if (defaut) {
        // Return from a field that does nothing with it, or from the window itself.
        QWidget* depart = fenetre;
        for (QWidget* w : Controles(fenetre))
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                qobject_cast<QRadioButton*>(w)) {
                depart = w;
                break;
            }
        depart->setFocus(Qt::TabFocusReason);
        QSignalSpy clics(defaut, &habillage_ui::comSkin::Click);
        QTest::keyClick(depart, Qt::Key_Return);
        if (clics.size() != 1) Signaler(Designer(defaut), QStringLiteral("Entrée ne le presse pas"));
    }
    Fermer(nom);
}

void ClavierFenetresTest::VerifierEchap(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    if (!fenetre) {
        Fermer(nom);
        return;
    }
    // A menu's Escape runs its closing item (VerifierMenu); on the bar it gives the keyboard back.
    if (qobject_cast<habillage_ui::FenetreMenu*>(fenetre) || nom == Barre) {
        Fermer(nom);
        return;
    }
    QWidget* annulation = BoutonAnnulation(fenetre);
    QWidget* depart = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre;
    if (auto* bouton = qobject_cast<habillage_ui::comSkin*>(annulation)) {
        // The cancel button's own click, with its questions; nothing more.
        QSignalSpy clics(bouton, &habillage_ui::comSkin::Click);
        const qsizetype questions = programme->questions.posees.size();
        QTest::keyClick(depart, Qt::Key_Escape);
        if (clics.size() != 1) Signaler(Designer(bouton), QStringLiteral("Échap ne le presse pas"));
        const qsizetype apresEchap = programme->questions.posees.size() - questions;
        const QString legende = Nom(bouton);
        const QString designe = Designer(bouton);
        Ranger(nom);
        if (QWidget* seconde = Ouvrir(nom))
            for (habillage_ui::comSkin* autre : seconde->findChildren<habillage_ui::comSkin*>())
                if (Montre(autre, seconde) && autre->Text().trimmed() == legende) {
                    const qsizetype avant = programme->questions.posees.size();
                    emit autre->Click();
                    if (programme->questions.posees.size() - avant != apresEchap)
                        Signaler(designe, QStringLiteral("Échap ne pose pas les questions du bouton"));
                    break;
                }
    } else if (annulation) {
        // Any other kind: Escape does what a click on it does, each on a fresh window.
        const QString designe = Designer(annulation);
        Ranger(nom);
        const auto ouverte = [](QWidget*) { return true; };
        const Effet echap = Observer(nom, ouverte, [](QWidget* f) {
            QWidget* cible = QApplication::focusWidget();
            QTest::keyClick(cible && cible->window() == f ? cible : f, Qt::Key_Escape);
        });
        const Effet clic = Observer(nom, ouverte, [](QWidget* f) {
            QWidget* cible = BoutonAnnulation(f);
            if (!cible) return;
            if (qobject_cast<QAbstractButton*>(cible))
                QTest::mouseClick(cible, Qt::LeftButton, {}, cible->rect().center());
            else
                fondation_ui::CliquerControle(cible);
        });
        if (echap.changements != clic.changements)
            Signaler(designe,
                     QStringLiteral("Échap ne fait pas ce que fait ce bouton (Échap : %1 ; clic : %2)")
                         .arg(Decrire(echap.changements), Decrire(clic.changements)));
    } else if (qobject_cast<habillage_ui::FenetreHabillee*>(fenetre)) {
        // Without a cancel button, Escape does what the close button the skin paints on the title
        // band does, each on a fresh window; without that either, what the window system's close
        // asks.
        const auto fermetureSkin = [](QWidget* f) -> habillage_ui::BoutonTitreSkin* {
            for (habillage_ui::BoutonTitreSkin* b : f->findChildren<habillage_ui::BoutonTitreSkin*>())
                if (b->Bouton() == habillage::BoutonFin && b->Zone()) return b;
            return nullptr;
        };
        if (fermetureSkin(fenetre)) {
            Ranger(nom);
            const auto ouverte = [](QWidget*) { return true; };
            const Effet echap = Observer(nom, ouverte, [](QWidget* f) {
                QWidget* cible = QApplication::focusWidget();
                QTest::keyClick(cible && cible->window() == f ? cible : f, Qt::Key_Escape);
            });
            const Effet clic = Observer(nom, ouverte, [&fermetureSkin](QWidget* f) {
                if (habillage_ui::BoutonTitreSkin* b = fermetureSkin(f)) b->Presser();
            });
            if (echap.changements != clic.changements)
                Signaler(QStringLiteral("fenêtre sans bouton d'annulation"),
                         QStringLiteral("Échap ne fait pas ce que fait la fermeture de l'habillage (Échap : "
                                        "%1 ; fermeture : %2)")
                             .arg(Decrire(echap.changements), Decrire(clic.changements)));
        } else {
            QTest::keyClick(depart, Qt::Key_Escape);
            if (fenetre->isVisible() != !FermeesParLeSysteme.contains(nom))
                Signaler(QStringLiteral("fenêtre sans bouton d'annulation"),
                         QStringLiteral("Échap ne fait pas ce que fait la fermeture par le système"));
        }
    }
    Ranger(nom);
}

// Alt+F4 and the title bar's close box: refused where only the window's buttons close it.
void ClavierFenetresTest::VerifierFermetureSysteme(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    if (fenetre && (qobject_cast<habillage_ui::FenetreHabillee*>(fenetre) ||
                    qobject_cast<habillage_ui::FenetreMenu*>(fenetre))) {
        fenetre->windowHandle()->close();
        QCoreApplication::processEvents();
        if (fenetre->isVisible() != !FermeesParLeSysteme.contains(nom))
            Signaler(QStringLiteral("fenêtre"),
                     fenetre->isVisible() ? QStringLiteral("la fermeture par le système ne la ferme pas")
                                          : QStringLiteral("la fermeture par le système la ferme"));
    }
    Fermer(nom);
}

// A menu of the tool bar rolled down from the keyboard: its first item has the focus, underlined;
// Down goes through every item once and round; Escape runs its closing item.
void ClavierFenetresTest::VerifierMenu(const QString& nom) {
    auto* menu = qobject_cast<habillage_ui::FenetreMenu*>(Ouvrir(nom));
    if (!menu) {
        Fermer(nom);
        return;
    }
    QList<QWidget*> elements;
    for (QLabel* etiquette : menu->findChildren<QLabel*>())
        if (fondation_ui::EstCliquable(etiquette) && etiquette->focusPolicy() & Qt::TabFocus &&
            Montre(etiquette, menu))
            elements << etiquette;
    if (elements.isEmpty()) {
        Signaler(QStringLiteral("menu"), QStringLiteral("aucun élément au clavier"));
        Fermer(nom);
        return;
    }
    menu->EntrerAuClavier();
    QWidget* premier = QApplication::focusWidget();
    if (!elements.contains(premier)) {
        Signaler(QStringLiteral("menu"), QStringLiteral("le premier élément n'a pas le focus"));
        Fermer(nom);
        return;
    }
    if (!static_cast<QLabel*>(premier)->font().underline())
        Signaler(Designer(premier), QStringLiteral("pas souligné quand il a le focus"));
    QList<QWidget*> vus;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        vus << QApplication::focusWidget();
    }
    if (vus.last() != premier)
        Signaler(QStringLiteral("menu"), QStringLiteral("Bas ne revient pas au premier élément"));
    for (QWidget* element : elements)
        if (vus.count(element) != 1)
            Signaler(Designer(element), QStringLiteral("Bas ne l'atteint pas une fois"));
    habillage::OublierCommandeBarre();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (habillage::CommandeBarreDemandee() != menu->CommandeFermeture())
        Signaler(QStringLiteral("menu"), QStringLiteral("Échap ne lance pas l'élément de fermeture (") +
                                             habillage::TexteCommandeBarre() + u')');
    habillage::OublierCommandeBarre();
    Fermer(nom);
}

// Every registered window, the tool bar included, walked with every check; the faults of all of
// them are told together.
void ClavierFenetresTest::ChaqueFenetreAuClavier_data() {
    QTest::addColumn<QString>("nom");
    const QStringList noms = habillage_ui::RegistreFenetres::Noms();
    QVERIFY(noms.contains(QStringLiteral("FrmInserVal")));
    // In the registry's order: the windows walked after the bar meet it as it started.
    for (const QString& nom : noms)
        QTest::newRow(qPrintable(nom)) << nom;
}

void ClavierFenetresTest::ChaqueFenetreAuClavier() {
    QFETCH(QString, nom);
    fautes.clear();
    remarques.clear();
    QList<Variante> ouvertures{{}};
    ouvertures << Variantes().value(nom);
    for (const Variante& ouverture : ouvertures) {
        variante = ouverture;
        libelle = ouverture.nom.isEmpty() ? nom : nom + QStringLiteral(" (") + ouverture.nom + u')';
        VerifierTabulation(nom);
        etatsAtteints.clear();
        VerifierDoubleClics(nom);
        VerifierCellules(nom);
        VerifierBoutons(nom);
        // The cells of what the actions showed inside the window (a model's grid, a page).
        for (qsizetype e = 0; e < etatsAtteints.size(); ++e) {
            const Etat etat = etatsAtteints[e];
            VerifierCellules(nom, &etat);
            VerifierOngletsDeLEtat(nom, etat);
        }
        VerifierEntree(nom);
        VerifierEchap(nom);
        VerifierFermetureSysteme(nom);
        VerifierMenu(nom);
    }
    if (nom == Barre) barre->setGeometry(0, 0, 1280, 42);
    for (const QString& remarque : remarques)
        qInfo().noquote() << remarque;
    if (!fautes.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 chemin(s) clavier manquant(s) :\n").arg(fautes.size()) +
                         fautes.join(u'\n')));
}

QTEST_MAIN(ClavierFenetresTest)
#include "ClavierFenetresTest.moc"
