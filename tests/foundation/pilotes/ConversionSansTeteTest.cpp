#include "foundation/pilotes/ConversionSansTete.h"

#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "support/Fixtures.h"
#include "support/ProcessusDeTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A stand-in for soffice: tells its version, and "converts" an RTF file by copying it into the
// output folder; it notes the profile it was given, its address decoded as LibreOffice reads it,
// and whether that profile was seeded.
const QByteArray FauxSoffice = R"sh(#!/bin/sh
if [ "$1" = --version ]; then echo "LibreOffice 7.4.7.2 40(Build:2)"; exit 0; fi
for a in "$@"; do
    case "$a" in -env:UserInstallation=file://*) profil="${a#-env:UserInstallation=file://}" ;; esac
    precedent="$suivant"; suivant="$a"
    [ "$precedent" = --outdir ] && sortie="$a"
done
profil="$(env printf '%b' "$(printf '%s' "$profil" | sed 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g')")"
graine=non
[ -f "$profil/user/registrymodifications.xcu" ] && graine=oui
echo "$profil $graine" >> "$(dirname "$0")/journal"
cp "$suivant" "$sortie/"
)sh";

// The program's temporary folder is the test's own; `ailleurs` lies outside it.
class DossierTemporaire : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ancien = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override { qputenv("TMPDIR", ancien); }
    QStringList Entrees() const {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir tmp;
    QTemporaryDir ailleurs;
    QByteArray ancien;
};

} // namespace

TEST_F(DossierTemporaire, ProfilPriveFaitSeulementQuandLibreOfficeDemarre) {
    const QString soffice = ailleurs.filePath(u"soffice"_s);
    EcrireFichierTest(soffice, FauxSoffice);
    QFile::setPermissions(soffice, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString source = ailleurs.filePath(u"a.rtf"_s);
    EcrireFichierTest(source, "{\\rtf1 Bonjour}");
    // The program is named: no word processor linked is looked at.
    const fondation::OptionsEditeurSvg options;
    {
        pilotes::LibreOfficePrive libreOffice(options, soffice);
        EXPECT_TRUE(Entrees().isEmpty());
        // A source that cannot be read starts nothing.
        QString erreur;
        EXPECT_FALSE(libreOffice.Convertir(ailleurs.filePath(u"absent.rtf"_s), ailleurs.filePath(u"b.rtf"_s),
                                           pilotes::FormatDocument::Rtf, &erreur));
        EXPECT_TRUE(Entrees().isEmpty());

        ASSERT_TRUE(libreOffice.Convertir(source, ailleurs.filePath(u"b.rtf"_s), pilotes::FormatDocument::Rtf,
                                          &erreur))
            << erreur.toStdString();
        EXPECT_EQ(LireFichier(ailleurs.filePath(u"b.rtf"_s)), QByteArray("{\\rtf1 Bonjour}"));
        // One private folder, named for this process, holding the seeded profile.
        const QStringList entrees = Entrees();
        ASSERT_EQ(entrees.size(), 1);
        EXPECT_TRUE(
            entrees[0].startsWith(u"quiltar-libreoffice-%1-"_s.arg(QCoreApplication::applicationPid())));
        const QString profil = QUrl(libreOffice.ProfilUrl()).toLocalFile();
        EXPECT_TRUE(profil.startsWith(tmp.path() + u'/' + entrees[0] + u'/'));
        EXPECT_EQ(LireFichier(ailleurs.filePath(u"journal"_s)), (profil + u" oui\n"_s).toUtf8());
        // The work copies went with the conversion.
        EXPECT_EQ(QDir(tmp.filePath(entrees[0])).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{u"profil"_s});

        // A folder left by a run that was killed carries its number: it is recognised as such.
        const qint64 mort = ProcessusTermine();
        ASSERT_NE(mort, 0);
        QString abandonne = entrees[0];
        abandonne.replace(QString::number(QCoreApplication::applicationPid()), QString::number(mort));
        ASSERT_TRUE(QDir(tmp.path()).rename(entrees[0], abandonne));
        EXPECT_EQ(pilotes::LibreOfficePrive::SupprimerDossiersAbandonnes(tmp.path()), 1);
        EXPECT_TRUE(Entrees().isEmpty());
    }
    EXPECT_TRUE(Entrees().isEmpty());
}

TEST_F(DossierTemporaire, SeulsLesDossiersPrivesDeProcessusTerminesSontSupprimes) {
    const qint64 mort = ProcessusTermine();
    ASSERT_NE(mort, 0);
    const QString vivant = QString::number(QCoreApplication::applicationPid());
    const auto nom = [](qint64 pid, const QString& fin) {
        return u"quiltar-libreoffice-%1-%2"_s.arg(pid).arg(fin);
    };
    EcrireFichierTest(ailleurs.filePath(u"precieux"_s), "garder");
    const QString dir = tmp.path() + u'/';

    // Left by a killed run: removed, links inside with it but not what they lead to.
    const QString abandonne = dir + nom(mort, u"aB3xZ9"_s);
    ASSERT_TRUE(QDir().mkpath(abandonne + u"/profil/user"_s));
    EcrireFichierTest(abandonne + u"/profil/user/registrymodifications.xcu"_s, "x");
    ASSERT_TRUE(QFile::link(ailleurs.path(), abandonne + u"/lien"_s));
    // Kept: a running process's, a link in a private folder's place, a file, other names.
    const QStringList gardes = {nom(vivant.toLongLong(), u"aB3xZ9"_s),
                                nom(mort, u"lien00"_s),
                                nom(mort, u"fichie"_s),
                                nom(mort, u"trop-long"_s),
                                u"autre-%1-aB3xZ9"_s.arg(mort),
                                nom(0, u"aB3xZ9"_s)};
    ASSERT_TRUE(QDir().mkpath(dir + gardes[0]));
    ASSERT_TRUE(QFile::link(ailleurs.path(), dir + gardes[1]));
    EcrireFichierTest(dir + gardes[2], "fichier");
    for (const QString& g : gardes.mid(3))
        ASSERT_TRUE(QDir().mkpath(dir + g));

    EXPECT_EQ(pilotes::LibreOfficePrive::SupprimerDossiersAbandonnes(tmp.path()), 1);
    QStringList restent = Entrees();
    QStringList attendus = gardes;
    restent.sort();
    attendus.sort();
    EXPECT_EQ(restent, attendus);
    EXPECT_EQ(LireFichier(ailleurs.filePath(u"precieux"_s)), QByteArray("garder"));

    // A folder of another user is never touched, whatever its name.
    if (::getuid() == 0) {
        const QString autreUtilisateur = dir + nom(mort, u"autreU"_s);
        ASSERT_TRUE(QDir().mkpath(autreUtilisateur));
        ASSERT_EQ(::chown(QFile::encodeName(autreUtilisateur).constData(), 65534, 65534), 0);
        EXPECT_EQ(pilotes::LibreOfficePrive::SupprimerDossiersAbandonnes(tmp.path()), 0);
        EXPECT_TRUE(QFileInfo::exists(autreUtilisateur));
    }
}

// The program ends on a signal while LibreOffice converts (here a program that sends the signal
// itself, then would work for half a minute): it is killed at once, with its group, and no other
// is started. A process of its own, since a signal's end is for good.
TEST(ExecutionEnGroupe, LaFinSurSignalArreteLeProgrammeEtNEnLanceAucunAutre) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString numero = dossier.filePath(u"pid"_s);
    const QString lance = dossier.filePath(u"lance"_s);
    EXPECT_EXIT(
        {
            fondation::IntercepterSignauxFin();
            QElapsedTimer duree;
            duree.start();
            const pilotes::ExecutionProgramme e = pilotes::ExecuterEnGroupe(
                u"/bin/sh"_s, {u"-c"_s, u"echo $$ > \"$0\"; kill -TERM $PPID; exec sleep 30"_s, numero},
                60000);
            const qint64 ecoule = duree.elapsed();
            const pid_t pid = LireFichier(numero).trimmed().toInt();
            const pilotes::ExecutionProgramme autre =
                pilotes::ExecuterEnGroupe(u"/bin/sh"_s, {u"-c"_s, u"touch \"$0\""_s, lance}, 60000);
            const bool ok = fondation::FinSurSignalDemandee() && !e.reussie && ecoule < 10000 && pid > 0 &&
                            ::kill(pid, 0) != 0 && !autre.reussie && !QFile::exists(lance);
            if (!ok)
                std::fprintf(stderr, "%s en %lld ms, pid %d ; %s\n", qPrintable(e.sortie),
                             static_cast<long long>(ecoule), static_cast<int>(pid), qPrintable(autre.sortie));
            dossier.remove();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
