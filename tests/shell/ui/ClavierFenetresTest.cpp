#include "FenetresEnregistrees.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/frmBarre.h"
#include "support/BarreEtMessages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>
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

QString Nom(const QWidget* controle) {
    if (const auto* bouton = qobject_cast<const comSkin*>(controle)) return bouton->Text().trimmed();
    if (!controle->accessibleName().isEmpty()) return controle->accessibleName();
    if (!controle->objectName().isEmpty()) return controle->objectName();
    return QString::fromLatin1(controle->metaObject()->className());
}

bool Montre(const QWidget* controle, const QWidget* fenetre) {
    return controle->window() == fenetre && controle->isVisible() && controle->isEnabled();
}

// What the mouse can use: a skinned button, or a control that takes the focus when clicked. A
// label whose text can be selected is no control; the parts of a control (a spin box's editor, a
// list's scroll bars) are its own.
QList<QWidget*> Controles(QWidget* fenetre) {
    QList<QWidget*> controles;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!Montre(w, fenetre) || qobject_cast<QLabel*>(w)) continue;
        const bool controle = qobject_cast<comSkin*>(w) || (w->focusPolicy() & Qt::ClickFocus);
        if (!controle) continue;
        bool partie = false;
        for (QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
            if (qobject_cast<comSkin*>(p) || (p->focusPolicy() & Qt::ClickFocus && !qobject_cast<QLabel*>(p)))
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

} // namespace

class ClavierFenetresTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ChaqueFenetreAuClavier();

private:
    // The window of `nom`, loaded, prepared and shown active; nullptr when it opens nothing.
    QWidget* Ouvrir(const QString& nom);
    void Fermer(const QString& nom);
    void VerifierTabulation(const QString& nom);
    void VerifierEntree(const QString& nom);
    void VerifierEchap(const QString& nom);
    void VerifierFermetureSysteme(const QString& nom);
    void VerifierMenu(const QString& nom);

    std::unique_ptr<ProgrammeEssai> programme;
    std::unique_ptr<frmBarre> barre;
    QTimer gardien;
};

void ClavierFenetresTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
    PreparerInstallationFenetres(*programme);
    barre = std::make_unique<frmBarre>(programme->messages, programme->questions);
    frmBarre* b = barre.get();
    RegistreFenetres::Declarer<frmBarre>([b] { return b; });
    RegistreFenetres::Charger<frmBarre>();
    MinuterieBarre(barre.get())->stop();
    barre->setGeometry(0, 0, 1280, 42);
    barre->show();
    // A window that a pressed button opens modal is put away, as the user would.
    gardien.setInterval(20);
    connect(&gardien, &QTimer::timeout, this, [] {
        if (QWidget* modale = QApplication::activeModalWidget();
            modale && modale->property("enEssai").isNull()) {
            if (auto* dialogue = qobject_cast<QDialog*>(modale))
                dialogue->done(QDialog::Rejected);
            else
                modale->hide();
        }
    });
    gardien.start();
}

void ClavierFenetresTest::cleanup() {
    gardien.stop();
    for (const QString& nom : RegistreFenetres::Noms())
        if (nom != QStringLiteral("frmBarre")) RegistreFenetres::Decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistreFenetres::Declarer<frmBarre>({});
    barre.reset();
    programme.reset();
}

QWidget* ClavierFenetresTest::Ouvrir(const QString& nom) {
    QWidget* fenetre = ChargerFenetrePreparee(nom, *programme);
    if (!fenetre) return nullptr;
    fenetre->setProperty("enEssai", true);
    fenetre->show();
    fenetre->activateWindow();
    if (!QTest::qWaitForWindowActive(fenetre)) return nullptr;
    return fenetre;
}

void ClavierFenetresTest::Fermer(const QString& nom) {
    RegistreFenetres::Decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Tab reaches every control once round, frame by frame and in reading order inside each.
void ClavierFenetresTest::VerifierTabulation(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    QVERIFY2(fenetre, qPrintable(nom));
    const QList<QWidget*> controles = Controles(fenetre);
    QList<QWidget*> arrets;
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != fenetre)
        QTest::keyClick(fenetre, Qt::Key_Tab);
    for (int i = 0; i < 2 * controles.size() + 4; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != fenetre) break;
        if (!arrets.isEmpty() && focus == arrets.first()) break;
        QVERIFY2(!arrets.contains(focus), qPrintable(nom + QStringLiteral(" : Tab reste sur ") + Nom(focus)));
        arrets << focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Every control is reached: itself, a part of it, or its choice's stop.
    for (QWidget* controle : controles) {
        bool atteint = false;
        for (QWidget* arret : arrets)
            atteint = atteint || arret == controle || controle->isAncestorOf(arret) ||
                      arret->focusProxy() == controle || controle->focusProxy() == arret;
        for (QAbstractButton* membre : Groupe(controle))
            atteint = atteint || arrets.contains(membre);
        QVERIFY2(atteint, qPrintable(nom + QStringLiteral(" : Tab n'atteint pas ") + Nom(controle)));
    }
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
        const QString paire = nom + QStringLiteral(" : ") + Nom(a) + QStringLiteral(" puis ") + Nom(b);
        QVERIFY2(gb.bottom() >= ga.top(), qPrintable(paire + QStringLiteral(" (plus haut)")));
        if (std::abs(gb.top() - ga.top()) <= 2)
            QVERIFY2(gb.left() >= ga.left(), qPrintable(paire + QStringLiteral(" (à gauche)")));
        // A frame is gone through in one go.
        for (QWidget* p = a->parentWidget(); p && p != commun; p = p->parentWidget())
            quittes << p;
        for (QWidget* p = b->parentWidget(); p && p != fenetre; p = p->parentWidget())
            QVERIFY2(!quittes.contains(p), qPrintable(paire + QStringLiteral(" (cadre repris)")));
    }
    Fermer(nom);
}

void ClavierFenetresTest::VerifierEntree(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    QVERIFY2(fenetre, qPrintable(nom));
    comSkin* defaut = nullptr;
    for (const QString& legende : LegendesDefaut)
        for (comSkin* bouton : fenetre->findChildren<comSkin*>())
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
        QSignalSpy clics(defaut, &comSkin::Click);
        QTest::keyClick(depart, Qt::Key_Return);
        QVERIFY2(clics.size() == 1,
                 qPrintable(nom + QStringLiteral(" : Entrée ne presse pas ") + Nom(defaut)));
    }
    Fermer(nom);
}

void ClavierFenetresTest::VerifierEchap(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    QVERIFY2(fenetre, qPrintable(nom));
    comSkin* annulation = nullptr;
    for (const QString& legende : LegendesAnnulation)
        for (comSkin* bouton : fenetre->findChildren<comSkin*>())
            if (!annulation && Montre(bouton, fenetre) && bouton->Text().trimmed() == legende)
                annulation = bouton;
    QWidget* depart = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre;
    if (annulation) {
        // The cancel button's own click, with its questions; nothing more.
        QSignalSpy clics(annulation, &comSkin::Click);
        const qsizetype questions = programme->questions.posees.size();
        QTest::keyClick(depart, Qt::Key_Escape);
        QVERIFY2(clics.size() == 1,
                 qPrintable(nom + QStringLiteral(" : Échap ne presse pas ") + Nom(annulation)));
        const qsizetype apresEchap = programme->questions.posees.size() - questions;
        const QString legende = Nom(annulation);
        Fermer(nom);
        QWidget* seconde = Ouvrir(nom);
        QVERIFY(seconde);
        for (comSkin* bouton : seconde->findChildren<comSkin*>())
            if (Montre(bouton, seconde) && bouton->Text().trimmed() == legende) {
                const qsizetype avant = programme->questions.posees.size();
                emit bouton->Click();
                QVERIFY2(programme->questions.posees.size() - avant == apresEchap,
                         qPrintable(nom + QStringLiteral(" : Échap ne pose pas les questions du bouton")));
                break;
            }
    } else if (qobject_cast<FenetreHabillee*>(fenetre)) {
        // Without a cancel button, Escape asks what the window system's close asks.
        QTest::keyClick(depart, Qt::Key_Escape);
        QVERIFY2(fenetre->isVisible() == !FermeesParLeSysteme.contains(nom),
                 qPrintable(nom + QStringLiteral(" : Échap sans bouton d'annulation")));
    }
    Fermer(nom);
}

// Alt+F4 and the title bar's close box: refused where only the window's buttons close it.
void ClavierFenetresTest::VerifierFermetureSysteme(const QString& nom) {
    QWidget* fenetre = Ouvrir(nom);
    QVERIFY2(fenetre, qPrintable(nom));
    if (qobject_cast<FenetreHabillee*>(fenetre) || qobject_cast<FenetreMenu*>(fenetre)) {
        fenetre->windowHandle()->close();
        QCoreApplication::processEvents();
        QVERIFY2(fenetre->isVisible() == !FermeesParLeSysteme.contains(nom),
                 qPrintable(nom + QStringLiteral(" : fermeture par le système")));
    }
    Fermer(nom);
}

// A menu of the tool bar rolled down from the keyboard: its first item has the focus, underlined;
// Down goes through every item once and round; Escape runs its closing item.
void ClavierFenetresTest::VerifierMenu(const QString& nom) {
    auto* menu = qobject_cast<FenetreMenu*>(Ouvrir(nom));
    if (!menu) {
        Fermer(nom);
        return;
    }
    QList<QWidget*> elements;
    for (QLabel* etiquette : menu->findChildren<QLabel*>())
        if (EstCliquable(etiquette) && etiquette->focusPolicy() & Qt::TabFocus && Montre(etiquette, menu))
            elements << etiquette;
    QVERIFY2(!elements.isEmpty(), qPrintable(nom + QStringLiteral(" : aucun élément au clavier")));
    menu->EntrerAuClavier();
    QWidget* premier = QApplication::focusWidget();
    QVERIFY2(elements.contains(premier),
             qPrintable(nom + QStringLiteral(" : le premier élément n'a pas le focus")));
    QVERIFY(static_cast<QLabel*>(premier)->font().underline());
    QList<QWidget*> vus;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        vus << QApplication::focusWidget();
    }
    QVERIFY2(vus.last() == premier,
             qPrintable(nom + QStringLiteral(" : Bas ne revient pas au premier élément")));
    for (QWidget* element : elements)
        QVERIFY2(vus.count(element) == 1,
                 qPrintable(nom + QStringLiteral(" : Bas n'atteint pas ") + Nom(element)));
    MotCommandeBarre().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY2(MotCommandeBarre() == menu->MotFermeture(),
             qPrintable(nom + QStringLiteral(" : Échap ne ferme pas le menu (") + MotCommandeBarre() + u')'));
    MotCommandeBarre().clear();
    Fermer(nom);
}

void ClavierFenetresTest::ChaqueFenetreAuClavier() {
    const QStringList noms = RegistreFenetres::Noms();
    QVERIFY(noms.contains(QStringLiteral("FrmInserVal")));
    for (const QString& nom : noms) {
        if (nom == QStringLiteral("frmBarre")) continue;
        VerifierTabulation(nom);
        VerifierEntree(nom);
        VerifierEchap(nom);
        VerifierFermetureSysteme(nom);
        VerifierMenu(nom);
        if (QTest::currentTestFailed()) return;
    }
}

QTEST_MAIN(ClavierFenetresTest)
#include "ClavierFenetresTest.moc"
