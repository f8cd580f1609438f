/*
 * Checks that a question box and a message box open wide enough for a title longer than their
 * text. Voir has a pilot catch the modal box, copy its width and title, then reject it; the test
 * compares that width with LargeurTitre's estimate.
 */
#include "shell/habillage/ui/MessagesFenetre.h"
#include "support/Modales.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The width of a box shown by `montrer`, and its title, read while it is open.
struct BoiteVue {
    int largeur = 0;
    QString titre;
};

BoiteVue Voir(const std::function<void()>& montrer) {
    BoiteVue vue;
    // The pilot must be alive before montrer() runs, because the box is closed from this callback
    // and nothing else here would dismiss it.
    const PiloteModales lecture([&vue](QWidget* modale) {
        auto* boite = qobject_cast<QMessageBox*>(modale);
        // Any other modal widget is left alone; if no message box is seen, the width stays 0 and
        // the title empty, so the comparisons fail.
        if (!boite) return;
        vue = {boite->width(), boite->windowTitle()};
        boite->reject();
    });
    montrer();
    return vue;
}

// What a window manager needs for a title: drawn bold, with its buttons beside it.
int LargeurTitre(const QString& titre) {
    QFont police = QApplication::font();
    police.setBold(true);
    return QFontMetrics(police).horizontalAdvance(titre) + 100;
}

} // namespace

class TitresBoitesTest : public QObject {
    Q_OBJECT
private slots:
    void TitreLongEntierAuDessusDUnTexteCourt();
};

void TitresBoitesTest::TitreLongEntierAuDessusDUnTexteCourt() {
    const QString titre = u"Tableau des investissements et de leurs sous-financements"_s;
    habillage_ui::QuestionsFenetre questions;
    const BoiteVue question = Voir([&] {
        questions.Demander(u"Supprimer ?"_s, titre, fondation::Questions::Boutons::OuiNon,
                           fondation::Reponse::Non, fondation::Messages::Icone::Exclamation);
    });
    QCOMPARE(question.titre, titre);
    QVERIFY2(question.largeur >= LargeurTitre(titre), qPrintable(QString::number(question.largeur)));

    habillage_ui::MessagesFenetre messages;
    const BoiteVue message =
        Voir([&] { messages.BoiteMessage(u"Fait."_s, titre, fondation::Messages::Icone::Information); });
    QCOMPARE(message.titre, titre);
    QVERIFY2(message.largeur >= LargeurTitre(titre), qPrintable(QString::number(message.largeur)));
}

QTEST_MAIN(TitresBoitesTest)
#include "TitresBoitesTest.moc"
