#pragma once

#include "foundation/ui/Accessibilite.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

// What assistive tools are told while a `FocusSuccessifs` lives: a control announced as having the
// keyboard (Qt's own focus events, a control's own through `fondation_ui::Annoncer`), or a window
// announced active. Seen as the tool sees it then: its name, its extent, whether it showed.
struct Annonce {
    enum class Genre { Focus, FenetreActive };
    Genre genre = Genre::Focus;
    QPointer<QObject> objet;
    int element = -1; // the item inside the control (a tree's row), -1 for the control itself
    QString nom;
    QRect etendue;
    bool montre = false;
    bool aLeClavier = true; // the control had the keyboard as it was told

    // Why assistive tools were told of something the keyboard does not reach; empty when it does:
    // a control hidden or without extent, a window that takes no keyboard.
    QString Faute() const {
        if (genre == Genre::FenetreActive) {
            const auto* fenetre = qobject_cast<const QWidget*>(objet.data());
            if (!montre) return QStringLiteral("fenêtre cachée « %1 » annoncée active").arg(nom);
            if (fenetre && fenetre->windowHandle() &&
                fenetre->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
                return QStringLiteral("fenêtre « %1 », qui ne prend pas le clavier, annoncée active")
                    .arg(nom);
            return {};
        }
        if (!montre) return QStringLiteral("« %1 », caché, annoncé").arg(nom);
        if (etendue.isEmpty()) return QStringLiteral("« %1 » annoncé sans étendue").arg(nom);
        if (!aLeClavier) return QStringLiteral("« %1 » annoncé sans avoir le clavier").arg(nom);
        return {};
    }
    QString Decrite() const {
        return (genre == Genre::FenetreActive ? QStringLiteral("fenêtre ") : QString()) + nom +
               (montre ? QString() : QStringLiteral(" (cachée)"));
    }
};

// The controls that take the keyboard while it lives, one after the other, and what assistive tools
// are told meanwhile: each control that takes it is announced, where reading the focus once an
// action has ended sees only the last; a control Qt announces without giving it the keyboard (one
// that lets it go) counts too.
class FocusSuccessifs {
public:
    FocusSuccessifs()
        : precedent_(Courant()), connexion_(QObject::connect(qApp, &QApplication::focusChanged,
                                                             [this](QWidget*, QWidget* nouveau) {
                                                                 if (nouveau) pris_ << nouveau;
                                                             })),
          connexionFenetre_(QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this](QWindow* w) {
              if (!w) return;
              for (QWidget* fenetre : QApplication::topLevelWidgets())
                  if (fenetre->windowHandle() == w) NoterFenetre(fenetre);
          })) {
        qApp->installEventFilter(&activations_);
        // Run where Qt tells assistive tools anything (a desktop with the accessibility bus), a
        // test that hears nothing of it would pass for nothing. Qt's bridge may not have reached
        // the bus yet as a test starts.
        if (qEnvironmentVariableIsSet("QUILTAR_ANNONCES_QT") &&
            !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            qFatal("Qt ne dit rien aux outils d'accessibilité ici : les annonces ne s'entendent pas");
        Courant() = this;
        // The program's filter hands its listener what it lets through to the tools: Qt's notices
        // and the controls' own.
        avant_ = fondation_ui::EcouterAnnonces([](QAccessibleEvent& avis) {
            if (FocusSuccessifs* courant = Courant()) courant->Noter(avis);
        });
    }
    ~FocusSuccessifs() {
        qApp->removeEventFilter(&activations_);
        fondation_ui::EcouterAnnonces(avant_);
        Courant() = precedent_;
        QObject::disconnect(connexion_);
        QObject::disconnect(connexionFenetre_);
    }
    FocusSuccessifs(const FocusSuccessifs&) = delete;
    FocusSuccessifs& operator=(const FocusSuccessifs&) = delete;

    // Those that took the keyboard, or were announced as taking it while they could not, since the
    // last `Oublier`, in order; a control gone since is left out.
    QList<QWidget*> Pris() const {
        QList<QWidget*> pris;
        for (const QPointer<QWidget>& w : pris_)
            if (w) pris << w;
        return pris;
    }
    // What assistive tools were told, in order.
    const QList<Annonce>& Annonces() const { return annonces_; }
    // What they were told of something the keyboard does not reach, one line each.
    QStringList Fautes() const {
        QStringList fautes;
        for (const Annonce& a : annonces_)
            if (const QString f = a.Faute(); !f.isEmpty()) fautes << f;
        return fautes;
    }
    // The announcements, as a reader would list them.
    QStringList Decrites() const {
        QStringList decrites;
        for (const Annonce& a : annonces_)
            decrites << a.Decrite();
        return decrites;
    }
    void Oublier() {
        pris_.clear();
        annonces_.clear();
    }

private:
    // Each window Qt tells it is the active one.
    class Activations : public QObject {
    public:
        explicit Activations(FocusSuccessifs& suivi) : suivi_(suivi) {}

    protected:
        bool eventFilter(QObject* objet, QEvent* evenement) override {
            if (evenement->type() == QEvent::WindowActivate)
                if (auto* w = qobject_cast<QWidget*>(objet); w && w->isWindow()) suivi_.NoterFenetre(w);
            return false;
        }

    private:
        FocusSuccessifs& suivi_;
    };

    static FocusSuccessifs*& Courant() {
        static FocusSuccessifs* courant = nullptr;
        return courant;
    }
    static QString Nom(QAccessibleEvent& avis, QObject* objet) {
        if (QAccessibleInterface* face = avis.accessibleInterface())
            if (const QString nom = face->text(QAccessible::Name); !nom.isEmpty()) return nom;
        if (auto* w = qobject_cast<QWidget*>(objet); w && !w->accessibleName().isEmpty())
            return w->accessibleName();
        return objet ? objet->objectName() : QString();
    }

    // A window told active again, by another of Qt's ways, is one activation.
    void NoterFenetre(QWidget* fenetre) {
        for (auto a = annonces_.crbegin(); a != annonces_.crend(); ++a)
            if (a->genre == Annonce::Genre::FenetreActive) {
                if (a->objet == fenetre) return;
                break;
            }
        annonces_ << Annonce{
            Annonce::Genre::FenetreActive, fenetre, -1, fenetre->windowTitle(), fenetre->frameGeometry(),
            fenetre->isVisible()};
    }

    void Noter(QAccessibleEvent& avis) {
        QObject* objet = avis.object();
        auto* controle = qobject_cast<QWidget*>(objet);
        if (avis.type() == QAccessible::StateChanged) {
            // A window told active: what the window system gave the keyboard to.
            const auto& changement = static_cast<QAccessibleStateChangeEvent&>(avis);
            if (changement.changedStates().active && controle && controle->isWindow() &&
                controle->isActiveWindow())
                NoterFenetre(controle);
            return;
        }
        if (avis.type() != QAccessible::Focus) return;
        QAccessibleInterface* face = avis.accessibleInterface();
        annonces_ << Annonce{Annonce::Genre::Focus,
                             objet,
                             avis.child(),
                             Nom(avis, objet),
                             face ? face->rect() : QRect(),
                             controle ? controle->isVisible() : true,
                             !controle || controle->hasFocus()};
        // Qt tells a control that takes the keyboard right after it took it, and an item of the
        // control that has it as it becomes current: no other step. One told without having it
        // (one that lets it go, a view given its current item) is a step of its own.
        if (!controle) return;
        if (annonces_.back().Faute().isEmpty()) return;
        pris_ << controle;
    }

    FocusSuccessifs* precedent_;
    fondation_ui::EcouteurAnnonces avant_;
    QList<QPointer<QWidget>> pris_;
    QList<Annonce> annonces_;
    Activations activations_{*this};
    QMetaObject::Connection connexion_;
    QMetaObject::Connection connexionFenetre_;
};
