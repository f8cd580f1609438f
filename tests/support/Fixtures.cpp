/*
 * Builds Kalvo installations in temporary folders and helps compare results with expected files. A
 * test makes the installation first, which resets the program's global state, then writes a case
 * folder and selects it by the path that writing returned. The rest stands apart: a sample record,
 * plain file helpers, two helpers for RTF text and a guard that lowers file capabilities.
 */
#include "Fixtures.h"

#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "kalvo/EcritureKalvo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The system's own temporary folder, whatever TMPDIR says: its path is short.
constexpr QStringView ModeleDossierCourt = u"/tmp/quiltar-kalvo-XXXXXX";

} // namespace

// The global state is replaced whole, so whatever a test sets in it before this constructor is
// lost.
InstallationKalvo::InstallationKalvo(EmplacementInstallation emplacement) {
    fondation::Fondation() = fondation::EtatFondation{};
    if (emplacement == EmplacementInstallation::Court)
        dossier_ = std::make_unique<QTemporaryDir>(ModeleDossierCourt.toString());
    // Serves the ordinary location, and also the short one when its folder could not be made.
    if (!dossier_ || !dossier_->isValid()) dossier_ = std::make_unique<QTemporaryDir>();
    // EXPECT, as the ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(dossier_->isValid());
}

QString InstallationKalvo::Racine() const {
    return dossier_->path() + u'/';
}

void InstallationKalvo::EcrireParamKalvo(
    const std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes>& organismes,
    std::int16_t numOrganisme) const {
    EcrireFichier(Racine() + QStringLiteral("ParamLog/Kalvo.par"),
                  OctetsParamKalvo(organismes, numOrganisme));
}

// The file bears its folder's name: for `nom` A.ZQV the record goes to emplacement/A.ZQV/A.ZQV.
// The path returned ends with a slash, as EcrireDonnees and Selectionner need.
QString InstallationKalvo::EcrireDossier(const QString& nom, const fondation::EnregistrementDossier& identite,
                                         const QString& emplacement) const {
    const QString dossierCas = Racine() + emplacement + u'/' + nom + u'/';
    EcrireFichier(dossierCas + nom, OctetsDossier(identite));
    return dossierCas;
}

void InstallationKalvo::EcrireDonnees(const QString& dossierCas, const QString& nomFichier,
                                      const QList<fondation::EnregistrementDon>& lignes) const {
    EcrireFichier(dossierCas + nomFichier, OctetsDonnees(lignes));
}

// The path must end with a slash, which is cut before the split: /t/Dossiers/A.ZQV/ gives the
// folder /t/Dossiers/ and the name A.ZQV. Slot 0 also has its record read at once, so the file
// must exist by then.
void InstallationKalvo::Selectionner(const QString& dossierCas, int k) const {
    QString chemin = dossierCas;
    chemin.chop(1);
    const qsizetype barre = chemin.lastIndexOf(u'/');
    fondation::Fondation().RepDossier[k] = chemin.left(barre + 1);
    fondation::Fondation().NomDossier[k] = chemin.mid(barre + 1);
    if (k == 0) {
        fondation::MessagesMuets messages;
        EXPECT_TRUE(fondation::LireEnregistrementDossier(messages));
    }
}

// A failed ASSERT leaves this function alone: the caller runs on, with the test marked as failed.
void InstallationKalvo::EcrireFichier(const QString& chemin, const QByteArray& octets) const {
    QString erreur;
    ASSERT_TRUE(EcrireFichierKalvo(chemin, octets, &erreur)) << erreur.toStdString();
}

void InstallationKalvo::AjouterHabillage() const {
    for (const char16_t* sousDossier : {u"Skin", u"Images"}) {
        const QDir source(QStringLiteral(QUILTAR_RESSOURCES "/") + QString::fromUtf16(sousDossier));
        const QString cible = DossierProgramme() + u'/' + QString::fromUtf16(sousDossier) + u'/';
        ASSERT_TRUE(QDir().mkpath(cible));
        const QStringList fichiers = source.entryList(QDir::Files);
        // An empty list would copy nothing and pass, so a wrong resource folder is caught here.
        ASSERT_FALSE(fichiers.isEmpty()) << source.path().toStdString();
        for (const QString& fichier : fichiers) {
            // QFile::copy does not overwrite, so a file already there would make it fail.
            QFile::remove(cible + fichier);
            ASSERT_TRUE(QFile::copy(source.filePath(fichier), cible + fichier)) << fichier.toStdString();
        }
    }
}

// A company with three members, who fill the first three places of NomAss; what is not set keeps
// its default. The values include accents, a carriage return between two lines and a birth date
// made of asterisks. The two rows of ModeCom go together by column.
fondation::EnregistrementDossier IdentiteSociete() {
    fondation::EnregistrementDossier d;
    d.CheminDoss = QStringLiteral("C:\\Kalvo\\Dossiers\\FERME.ZQV\\");
    d.NomDuDossier = QStringLiteral("Étude GAEC du Moulin");
    d.NomExplSoc = QStringLiteral("GAEC du Moulin");
    d.Adresse = QStringLiteral("Le Moulin");
    d.Commune = QStringLiteral("86000 Poitiers");
    d.PremiereAnnee = 2025;
    d.NbAnEtude = 5;
    d.TypeSoc = 1;
    d.DescProjet = QStringLiteral("Ligne un\rLigne deux");
    d.DateDebut = QStringLiteral("01/07/2025");
    d.Conseiller = QStringLiteral("Claire Fournier");
    d.NbAssocies = 3;
    d.NomAss[0] = QStringLiteral("Jean Moreau");
    d.NomAss[1] = QStringLiteral("Hélène Moreau");
    d.NomAss[2] = QStringLiteral("Lucas Moreau");
    d.AssocieJA[2] = 1;
    d.AssNesLe[0] = QStringLiteral("14/03/1968");
    d.AssNesLe[1] = QStringLiteral("**/**/****");
    d.AssNesLe[2] = QStringLiteral("27/05/2001");
    d.SituAss[0] = QStringLiteral("Marié");
    d.RegionAgri = QStringLiteral("Gâtine");
    d.ModeCom[0][1] = QStringLiteral("Lait");
    d.ModeCom[1][1] = QStringLiteral("Laiterie");
    d.ModeCom[0][6] = QStringLiteral("Veaux");
    d.ModeCom[1][6] = QStringLiteral("Négociant");
    d.MoisTva = 6;
    d.Devise = 1;
    d.Tel = QStringLiteral("05 49 00 00 01");
    d.Fax = QStringLiteral("05 49 00 00 02");
    return d;
}

QByteArray LireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireFichierTest(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// With the variable set, the expected file is rewritten first, so the comparison reads back what
// was just produced.
void ComparerAuFichierAttendu(const QString& attendu, const QByteArray& obtenu) {
    if (qEnvironmentVariableIsSet("QUILTAR_REGENERER_ATTENDUS")) EcrireFichierTest(attendu, obtenu);
    EXPECT_EQ(obtenu.toStdString(), LireFichier(attendu).toStdString()) << attendu.toStdString();
}

// Sorted by name, so the order does not depend on the file system.
std::vector<QString> DossiersDeCas(const QString& dossier) {
    const QStringList cas = QDir(dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return {cas.begin(), cas.end()};
}

// True when the group opened by the first brace closes on the last character: {a{b}} does, {a}b
// closes too soon, and {a never closes. White space around the text is ignored.
bool DocumentRtfEntier(const QByteArray& rtf) {
    const QByteArray texte = rtf.trimmed();
    if (!texte.startsWith('{')) return false;
    int profondeur = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // Skips the character after a backslash, so \{ and \} do not count as braces.
        if (texte[i] == '\\')
            ++i;
        else if (texte[i] == '{')
            ++profondeur;
        else if (texte[i] == '}' && --profondeur == 0)
            return i == texte.size() - 1;
    }
    return false;
}

namespace {

constexpr std::uint32_t CapacitesDroitsFichiers = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Capacites(__user_cap_data_struct (&donnees)[_LINUX_CAPABILITY_U32S_3], bool ecrire) {
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(ecrire ? SYS_capset : SYS_capget, &entete, donnees) == 0;
}

} // namespace

DroitsOrdinaires::DroitsOrdinaires() {
    __user_cap_data_struct donnees[_LINUX_CAPABILITY_U32S_3]{};
    // Goes by the capabilities and not by the user: with neither in force there is nothing to
    // lower, nor to restore later.
    if (!Capacites(donnees, false) || (donnees[0].effective & CapacitesDroitsFichiers) == 0) return;
    donnees[0].effective &= ~CapacitesDroitsFichiers;
    restaurer_ = Capacites(donnees, true);
}

DroitsOrdinaires::~DroitsOrdinaires() {
    __user_cap_data_struct donnees[_LINUX_CAPABILITY_U32S_3]{};
    if (!restaurer_ || !Capacites(donnees, false)) return;
    // Asking for a capability outside the permitted set would make the whole call fail, hence the
    // mask.
    donnees[0].effective |= donnees[0].permitted & CapacitesDroitsFichiers;
    Capacites(donnees, true);
}

// Breaks the text after each \plain and its space, so a difference shows on a short line.
// Characters outside Latin-1 do not survive the conversion.
QByteArray RtfLisible(QString rtf) {
    rtf.replace(QStringLiteral("\\plain "), QStringLiteral("\\plain \n"));
    return rtf.toLatin1();
}
