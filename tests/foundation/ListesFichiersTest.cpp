/*
 * Lists real files and folders made in a temporary directory and checks which names come back,
 * what a missing directory reports, and how sizes are rounded to text.
 */
#include "foundation/ListesFichiers.h"

#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reduces a listing to its sorted names, so the checks do not depend on listing order. value()
// throws on an empty optional, so a failed listing fails the test instead of passing as an empty
// list.
QStringList Noms(const std::optional<QList<fondation::ElementListe>>& elements) {
    QStringList noms;
    for (const fondation::ElementListe& e : elements.value())
        noms << e.nom;
    noms.sort();
    return noms;
}

} // namespace

TEST(ListesFichiers, ExtensionsSansCasseEtDossiersKalvo) {
    QTemporaryDir tmp;
    // "c.qvt.bak" and "fqvt" are near misses: the wanted extension must come last and follow a
    // point.
    for (const char* nom : {"A.QVT", "b.qvt", "c.qvt.bak", "d.rtf", "E.Doc", "fqvt", "g.lwp"})
        EcrireFichierTest(tmp.filePath(QString::fromLatin1(nom)), "x");
    for (const char* nom : {"DEMO.ZQV", "martin.zqv", "Autre", "pas.zqv.old"})
        ASSERT_TRUE(QDir(tmp.path()).mkdir(QString::fromLatin1(nom)));
    // A plain file with the folder extension, which the folder listing must leave out.
    EcrireFichierTest(tmp.filePath(QStringLiteral("fichier.ZQV")), "pas un dossier");

    EXPECT_EQ(Noms(fondation::ListerFichiers(tmp.path(), {QStringLiteral("qvt")})),
              (QStringList{QStringLiteral("A.QVT"), QStringLiteral("b.qvt")}));
    // The sort compares character codes, so "E.Doc" comes before "d.rtf".
    EXPECT_EQ(Noms(fondation::ListerFichiers(tmp.path(), {QStringLiteral("rtf"), QStringLiteral("doc")})),
              (QStringList{QStringLiteral("E.Doc"), QStringLiteral("d.rtf")}));
    EXPECT_EQ(Noms(fondation::ListerDossiersKalvo(tmp.path())),
              (QStringList{QStringLiteral("DEMO.ZQV"), QStringLiteral("martin.zqv")}));

    QString cause;
    EXPECT_FALSE(
        fondation::ListerFichiers(tmp.filePath(QStringLiteral("absent")), {QStringLiteral("qvt")}, &cause));
    EXPECT_EQ(cause, QStringLiteral("le dossier n'existe pas"));
}

TEST(ListesFichiers, TailleEnKo) {
    // A ko is 1000 bytes here: 2500 gives 2,5, and 1536 gives 1,5. The pair 49 and 50 pins the
    // rounding step, 0,049 becoming 0,0 and 0,05 becoming 0,1. The whole part gets no thousands
    // separator.
    const struct {
        qint64 octets;
        const char* texte;
    } cas[] = {{0, "0,0 ko"},  {1536, "1,5 ko"}, {2500, "2,5 ko"},
               {49, "0,0 ko"}, {50, "0,1 ko"},   {1234567, "1234,6 ko"}};
    for (const auto& c : cas)
        EXPECT_EQ(fondation::TailleKo(c.octets).toStdString(), std::string(c.texte)) << c.octets;
}
