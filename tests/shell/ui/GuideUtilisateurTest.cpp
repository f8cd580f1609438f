// The user guide the program installs describes the program as it is: every item of the tool bar's
// menus, no menu said to be missing, and command lines that do what they say.

#include "ProgrammeEssai.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/habillage/ui/FenetreMenu.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

// The guide's text as a browser shows it: tags left out, entities decoded, blanks made single.
QString TexteDuGuide() {
    QFile fichier(QStringLiteral(QUILTAR_GUIDE));
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    QString texte = QString::fromUtf8(fichier.readAll());
    texte.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    texte.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return texte;
}

} // namespace

class GuideUtilisateurTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        programme = std::make_unique<ProgrammeEssai>();
        programme->installation.AjouterHabillage();
    }
    void cleanup() { programme.reset(); }
    void ChaqueElementDesMenusEstDecrit();
    void LignesDeCommandeDuGuide();

private:
    std::unique_ptr<ProgrammeEssai> programme;
};

void GuideUtilisateurTest::ChaqueElementDesMenusEstDecrit() {
    const QString guide = TexteDuGuide();
    QVERIFY(!guide.isEmpty());
    QString plat = guide;
    plat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QVERIFY(!plat.contains(QStringLiteral("pas encore disponible")));
    int elements = 0;
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants()) {
        if (menu.onglet < 0) continue;
        auto* fenetre =
            qobject_cast<habillage_ui::FenetreMenu*>(habillage_ui::RegistreFenetres::Charger(menu.Nom()));
        QVERIFY2(fenetre, qPrintable(menu.Nom()));
        // The items, as assistive tools name them.
        QSet<QString> noms;
        for (const QLabel* etiquette : fenetre->findChildren<QLabel*>())
            if (fondation_ui::EstCliquable(etiquette) && !etiquette->accessibleName().isEmpty())
                noms.insert(etiquette->accessibleName());
        QVERIFY2(!noms.isEmpty(), qPrintable(menu.Nom()));
        for (const QString& nom : std::as_const(noms)) {
            ++elements;
            QVERIFY2(plat.contains(nom), qPrintable(menu.Nom() + QStringLiteral(" : ") + nom));
        }
    }
    QVERIFY(elements >= 25);
}

void GuideUtilisateurTest::LignesDeCommandeDuGuide() {
    const QStringList lignes = TexteDuGuide().split(u'\n');
    bool generation = false;
    for (const QString& ligne : lignes) {
        const QStringList mots = ligne.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (mots.size() < 2 || mots[0] != u"quiltar") continue;
        QVERIFY2(QStringList({QStringLiteral("INI"), QStringLiteral("CREER"), QStringLiteral("CERFA"),
                              QStringLiteral("GRAPH"), QStringLiteral("OUVRIR")})
                     .contains(mots[1]),
                 qPrintable(ligne));
        if (mots[1] != u"INI") continue;
        generation = true;
        // A generation as the program reads it: the model and the result, then the words that
        // count by their place, any word fourth ("ouvrir" opens the result; "remplacer" there would
        // not replace) and "remplacer" fifth.
        const auto motDePlace = [](const QString& mot) {
            return mot == u"ouvrir" || mot == u"remplacer" || mot == u"-";
        };
        QVERIFY2(mots.size() >= 4 && mots.size() <= 6 && !motDePlace(mots[2]) && !motDePlace(mots[3]),
                 qPrintable(ligne));
        QVERIFY2(mots.value(4) != u"remplacer", qPrintable(ligne));
        QVERIFY2(mots.size() < 6 || mots[5] == u"remplacer", qPrintable(ligne));
        QVERIFY2(mots.filter(QRegularExpression(QStringLiteral("^\\["))).isEmpty(), qPrintable(ligne));
    }
    QVERIFY(generation);
}

QTEST_MAIN(GuideUtilisateurTest)
#include "GuideUtilisateurTest.moc"
