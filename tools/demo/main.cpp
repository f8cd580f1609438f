// Writes the demo Kalvo installation: Kalvo's parameter file, the series catalogue folder and
// the demo case folders, from the readable description kalvo-demo.json.

#include "CulturesDemo.h"
#include "InvestissementsDemo.h"
#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "kalvo/EcritureKalvo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        erreurs << "Usage : quiltar_demo <dossier Kalvo à écrire> [description.json]\n";
        return 2;
    }
    const QString racine = QDir(arguments[1]).absolutePath();
    QFile fichier(arguments.size() == 3 ? arguments[2] : QStringLiteral(":/demo/kalvo-demo.json"));
    if (!fichier.open(QIODevice::ReadOnly)) {
        erreurs << "Description illisible : " << fichier.fileName() << " (" << fichier.errorString() << ")\n";
        return 1;
    }
    QJsonParseError analyse;
    const QJsonDocument description = QJsonDocument::fromJson(fichier.readAll(), &analyse);
    if (description.isNull() || !description.isObject()) {
        erreurs << "Description mal formée : " << analyse.errorString() << '\n';
        return 1;
    }
    QString erreur;
    if (!EcrireInstallationKalvo(racine, description.object(), &erreur) ||
        !EcrireInvestissementsDemo(racine, description.object(), &erreur) ||
        !EcrireCulturesDemo(racine, description.object(), &erreur)) {
        erreurs << "Écriture de l'installation Kalvo impossible : " << erreur << '\n';
        return 1;
    }
    // The program's demo files: "donnees.INI" (kept readable here, Windows-1252 on disk) and the
    // demo document models.
    const QString quiltar = racine + QStringLiteral("/Quiltar/");
    const struct {
        const char* source;
        QString cible;
        bool ansi;
    } fichiers[] = {
        {":/demo/donnees.INI", quiltar + QStringLiteral("donnees.INI"), true},
        {":/demo/modeles/Etude.QVT", quiltar + QStringLiteral("ModlDocs/Etude.QVT"), false},
        {":/demo/modeles/Donnees.QVT", quiltar + QStringLiteral("ModlDocs/Donnees.QVT"), false},
        {":/demo/modeles/Tableaux.QVT", quiltar + QStringLiteral("ModlDocs/Tableaux.QVT"), false},
        {":/demo/modeles/Graphiques.QVT", quiltar + QStringLiteral("ModlDocs/Graphiques.QVT"), false},
        {":/demo/modeles/Investissements.QVT", quiltar + QStringLiteral("ModlDocs/Investissements.QVT"),
         false},
        {":/demo/modeles/Cultures.QVT", quiltar + QStringLiteral("ModlDocs/Cultures.QVT"), false}};
    // The PDE Cerfa form's models: the whole form, with and without the company sheets, and its
    // fifteen pages.
    QStringList pagesPde = {QStringLiteral("PDECerfa"), QStringLiteral("PDECerfasoc")};
    for (int page = 1; page <= 15; ++page)
        pagesPde << QStringLiteral("PDE") + QString::number(page);
    for (const auto& f : fichiers) {
        QFile source(QString::fromLatin1(f.source));
        if (!source.open(QIODevice::ReadOnly)) return 1;
        const QByteArray octets =
            f.ansi ? fondation::EncoderAnsi(QString::fromUtf8(source.readAll())) : source.readAll();
        if (!EcrireFichierKalvo(f.cible, octets, &erreur)) {
            erreurs << "Écriture impossible : " << erreur << '\n';
            return 1;
        }
    }
    // The starter table library: readable here, Windows-1252 with CR LF on disk as the program
    // writes it.
    {
        QFile source(QStringLiteral(":/demo/modeles/tableaux.txt"));
        if (!source.open(QIODevice::ReadOnly)) return 1;
        QString texte = QString::fromUtf8(source.readAll());
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        if (!EcrireFichierKalvo(quiltar + QStringLiteral("tableaux.txt"), fondation::EncoderAnsi(texte),
                                &erreur)) {
            erreurs << "Écriture impossible : " << erreur << '\n';
            return 1;
        }
    }
    for (const QString& page : pagesPde) {
        QFile source(QStringLiteral(":/demo/modeles/PDE/") + page + QStringLiteral(".qvt"));
        if (!source.open(QIODevice::ReadOnly)) return 1;
        const QString cible = quiltar + QStringLiteral("PDE/") + page + QStringLiteral(".qvt");
        if (!EcrireFichierKalvo(cible, source.readAll(), &erreur)) {
            erreurs << "Écriture impossible : " << erreur << '\n';
            return 1;
        }
    }

    // The first demo case becomes Quiltar's current case; the other options stay as they are.
    const QJsonObject premier =
        description.object().value(QLatin1String("dossiers")).toArray().first().toObject();
    fondation::EtatFondation& etat = fondation::Fondation();
    etat.Dossiers.RepKalvo = racine + u'/';
    etat.Dossiers.RepQuiltar = quiltar;
    fondation::MessagesErreurStandard messages;
    if (!fondation::LireOptions(messages)) return 1;
    // Written as Quiltar writes it on Windows, where Kalvo lies in C:\Kalvo\: read under this
    // installation's own folder wherever it is moved.
    etat.RepDossier[0] = QStringLiteral("C:\\Kalvo\\") +
                         premier.value(QLatin1String("emplacement")).toString().replace(u'/', u'\\') + u'\\';
    etat.NomDossier[0] = premier.value(QLatin1String("nom")).toString();
    // The demo workstation comes with LibreOffice Writer linked, as an installer would leave it.
    if (etat.Options.CheminEditeur.trimmed().isEmpty())
        etat.Options.CheminEditeur = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!fondation::EcrireOptions(messages)) return 1;

    sortie << "Installation Kalvo de démonstration écrite dans " << racine << '\n'
           << "Dossier courant de Quiltar : " << fondation::CheminDossierSelection(etat, 0) << '\n'
           << "Modèles de démonstration dans " << quiltar
           << "ModlDocs : Etude.QVT, Donnees.QVT, Tableaux.QVT, Graphiques.QVT, Investissements.QVT et "
              "Cultures.QVT"
           << '\n'
           << "Modèles du PDE Cerfa dans " << quiltar << "PDE" << '\n';
    return 0;
}
