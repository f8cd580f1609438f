// Models saved by LibreOffice with formatting changed inside the codes. LibreOffice writes each
// change as a group of its own ("}{\rtlch\ab \ltrch\loch\b\loch" and a line break) in the middle
// of the code; the generator must read every code whole, and LibreOffice must read the result.

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One code cut by formatting, with what it must become. The two words delimit the case in the
// model's RTF and in the result's, so neither may occur earlier in the document: Entre takes the
// first match.
struct CasCode {
    const char* nom;
    // Paragraphs in ODF XML: an ASCII word, the code with its formatting, another word.
    const char* paragraphes;
    const char* motAvant;
    const char* motApres;
    // What the result's RTF must hold between the two words.
    QList<QByteArray> rtf;
    // What the result must show from the first word to the last; "\f" is a page break.
    const char* visible;
};

// The order counts. The second test expects the text to open with "Alpha" and a page break, and
// the notes to come as "Voir le bilan" (India) then "Voir l'annexe" (Yankee). A new case goes
// after the first, and one that makes a note must also be added to that list.
const QList<CasCode> Cas = {
    {"SautDePageAvecT2pEnGras",
     R"(<text:p>Alpha</text:p><text:p>#zqv(sau<text:span text:style-name="Gras">t2p</text:span>age)#</text:p><text:p>Bravo</text:p>)",
     "Alpha",
     "Bravo",
     {"\\page"},
     "Alpha\fBravo"},
    {"ChiffreEnGrasApresUnMotDeControleEnFinDeLigne",
     R"(<text:p>Charlie #zqv(date(<text:span text:style-name="Gras">8</text:span>))# Delta</text:p>)",
     "Charlie",
     "Delta",
     {"13/12/2008"},
     "Charlie 13/12/2008 Delta"},
    {"SectionAccentueeEnPartieEnItalique",
     R"(<text:p>Echo #zqv(INI:R<text:span text:style-name="Italique">égion</text:span>:Contact)# Foxtrot</text:p>)",
     "Echo",
     "Foxtrot",
     {"Ren\\'e9e Durand"},
     "Echo Renée Durand Foxtrot"},
    {"TailleDePoliceChangeeDansLaDate",
     R"(<text:p>Golf #zqv(da<text:span text:style-name="Grand">te(</text:span>8))# Hotel</text:p>)",
     "Golf",
     "Hotel",
     {"13/12/2008"},
     "Golf 13/12/2008 Hotel"},
    {"InfoBulleAvecCouleurChangee",
     R"(<text:p>India #zqv(INFO:NB:8:No<text:span text:style-name="Rouge">te:Voir_le_bil</text:span>an:Total)# Juliett</text:p>)",
     "India",
     "Juliett",
     {"{\\*\\atnid NB}", "{\\*\\atnauthor Note }", "{Voir le bilan}", "\\fs16 "},
     "India Total Juliett"},
    {"RetourALaLigneDansLeCode",
     R"(<text:p>Kilo #zqv(INI:Agence:<text:line-break/>Adresse)# Lima</text:p>)",
     "Kilo",
     "Lima",
     {"2 rue Basse, Niort"},
     "Kilo 2 rue Basse, Niort Lima"},
    {"SignetDansLeCode",
     R"(<text:p>Mike</text:p><text:p>#zqv(sa<text:bookmark-start text:name="Signet"/>ut2<text:bookmark-end text:name="Signet"/>page)#</text:p><text:p>November</text:p>)",
     "Mike",
     "November",
     {"\\page"},
     "Mike\fNovember"},
    {"PoliceChangeeSurUneLigature",
     R"(<text:p>Oscar #zqv(INI:Agence:S<text:span text:style-name="Police">œur</text:span>)# Papa</text:p>)",
     "Oscar",
     "Papa",
     {"Th\\'e9r\\'e8se L\\'9cuvre"},
     "Oscar Thérèse Lœuvre Papa"},
    {"LangueChangeeDansLaCle",
     R"(<text:p>Quebec #zqv(INI:G<text:span text:style-name="Allemand">énéral:Télé</text:span>phone)# Romeo</text:p>)",
     "Quebec",
     "Romeo",
     {"05 49 01 02 03"},
     "Quebec 05 49 01 02 03 Romeo"},
    {"SoulignementEtSurlignage",
     R"(<text:p>Sierra #zqv(INI:Agence:<text:span text:style-name="Souligne">Adr</text:span>esse)# Tango</text:p>)",
     "Sierra",
     "Tango",
     {"2 rue Basse, Niort"},
     "Sierra 2 rue Basse, Niort Tango"},
    {"CommentaireDUnRelecteurDansLeCode",
     R"(<text:p>Uniform #zqv(date<office:annotation><dc:creator>Relecteur</dc:creator><dc:date>2008-12-01T10:00:00</dc:date><text:p>Vérifier ce code</text:p></office:annotation>(8))# Victor</text:p>)",
     "Uniform",
     "Victor",
     {"13/12/2008"},
     "Uniform 13/12/2008 Victor"},
    // French autocorrect puts a no-break space before each ":" typed: U+00A0, which LibreOffice
    // writes "\~", or the narrow U+202F, which it writes "\u8239\'3f".
    {"EspacesInsecablesAvantLesDeuxPoints",
     R"(<text:p>Whiskey #zqv(INI&#xA0;:R<text:span text:style-name="Italique">égion</text:span>&#x202F;:Contact)# Xray</text:p>)",
     "Whiskey",
     "Xray",
     {"Ren\\'e9e Durand"},
     "Whiskey Renée Durand Xray"},
    {"InfoBulleAvecEspacesFinesInsecables",
     R"(<text:p>Yankee #zqv(INFO&#x202F;:NA&#x202F;:8&#x202F;:Note&#x202F;:Voir_l'annexe&#x202F;:Total)# Zulu</text:p>)",
     "Yankee",
     "Zulu",
     {"{\\*\\atnid NA}", "{\\*\\atnauthor Note }", "{Voir l'annexe}"},
     "Yankee Total Zulu"},
};

// The start of a flat ODF document, left open inside office:text for the cases' paragraphs. A
// style named in a case must be declared here. The opening paragraph is checked word for word by
// the second test, to show that text before the first code is kept.
const char* const Entete = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss"/>
</office:font-face-decls>
<office:automatic-styles>
 <style:style style:name="Gras" style:family="text"><style:text-properties fo:font-weight="bold" style:font-weight-asian="bold" style:font-weight-complex="bold"/></style:style>
 <style:style style:name="Italique" style:family="text"><style:text-properties fo:font-style="italic" style:font-style-asian="italic" style:font-style-complex="italic"/></style:style>
 <style:style style:name="Grand" style:family="text"><style:text-properties fo:font-size="16pt" style:font-size-asian="16pt" style:font-size-complex="16pt"/></style:style>
 <style:style style:name="Rouge" style:family="text"><style:text-properties fo:color="#c00000"/></style:style>
 <style:style style:name="Police" style:family="text"><style:text-properties style:font-name="Liberation Sans" style:font-name-asian="Liberation Sans" style:font-name-complex="Liberation Sans"/></style:style>
 <style:style style:name="Allemand" style:family="text"><style:text-properties fo:language="de" fo:country="DE" style:language-asian="ja" style:country-asian="JP"/></style:style>
 <style:style style:name="Souligne" style:family="text"><style:text-properties style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color" fo:background-color="#ffff00"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p>Début du modèle : rien à interpréter ici.</text:p>
)";
// Closes the elements Entete left open. Its paragraph ends the document, so finding it at the end
// of the PDF shows that nothing after the last code was lost.
const char* const Fin = R"(<text:p>Fin du modèle, après le dernier code.</text:p>
</office:text></office:body></office:document>
)";

// Windows-1252 bytes, as Kalvo's tools write them ("\xE9" is "é", "\x9C" is "œ").
const QByteArray DonneesIni = "[G\xE9n\xE9ral]\r\n"
                              "T\xE9l\xE9phone=05 49 01 02 03\r\n"
                              "[R\xE9gion]\r\n"
                              "Contact=Ren\xE9\x65 Durand\r\n"
                              "[Agence]\r\n"
                              "Adresse=2 rue Basse, Niort\r\n"
                              "S\x9Cur=Th\xE9r\xE8se L\x9Cuvre\r\n";

// True only when the whole of octets was accepted: write returns the number of bytes taken, or -1
// on error. An existing file is replaced, but a missing folder is not created.
bool EcrireFichier(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// Blanks made single, pages kept apart by a bare form feed.
QString TexteNormalise(QString texte) {
    // The double negative reads "a blank that is not a form feed", so page breaks survive this
    // first step.
    static const QRegularExpression blancs(QStringLiteral("[^\\S\\f]+"));
    // Takes the blanks left around a page break. "Alpha\n\n\f  Bravo" first becomes "Alpha \f
    // Bravo", then "Alpha\fBravo", the form used in CasCode::visible. Several breaks in a row
    // become one.
    static const QRegularExpression sautDePage(QStringLiteral("\\s*\\f\\s*"));
    // The final trim also removes a form feed closing the last page, without which the endsWith
    // check of the second test would fail.
    return texte.replace(blancs, QStringLiteral(" ")).replace(sautDePage, QStringLiteral("\f")).trimmed();
}

// The model saved by LibreOffice and what the generator made of it, once for all the tests of
// the process: LibreOffice starts once for the model.
struct Generation {
    // Declared first, so destroyed last, after the members that may still be working with files in
    // it.
    QTemporaryDir dossier;
    LibreOfficeSansTete libreOffice;
    InstallationKalvo installation;
    // Empty when each step before the generation succeeded. Otherwise it says which one stopped
    // the constructor, and the members after that step keep their initial values.
    QString erreur;
    QByteArray modele;
    QString cheminResultat;
    QByteArray resultat;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    // Starts as a failure, so a constructor that returns early can't pass for a written document.
    majdoc::ResultatGeneration issue = majdoc::ResultatGeneration::Echec;

    // Writes the cases as flat ODF, has LibreOffice save them as RTF, then runs the generator on
    // that RTF. A constructor returns nothing, so a failure is left in erreur for SetUp to report.
    Generation() {
        // All the cases share a single document, so one conversion and one generation serve them
        // all.
        QByteArray fodt = Entete;
        for (const CasCode& cas : Cas)
            fodt += QByteArray(cas.paragraphes) + "\n";
        fodt += Fin;
        const QString source = dossier.filePath(QStringLiteral("Modele.fodt"));
        if (!EcrireFichier(source, fodt)) {
            erreur = QStringLiteral("Écriture impossible : ") + source;
            return;
        }
        const QString rtf = libreOffice.Convertir(source, QStringLiteral("rtf"), dossier.path(), &erreur);
        if (rtf.isEmpty()) return;
        // Read before the rename, after which this path no longer exists. The first test needs
        // these bytes to compare each code with its result.
        modele = LireFichier(rtf);
        const QString cheminModele = dossier.filePath(QStringLiteral("Modele.QVT"));
        if (!QFile::rename(rtf, cheminModele)) {
            erreur = QStringLiteral("Renommage impossible : ") + rtf;
            return;
        }

        const QString programme = installation.DossierProgramme() + u'/';
        // The folder has to exist before the INI file is written, as opening a file does not
        // create its parents.
        QDir().mkpath(programme);
        if (!EcrireFichier(programme + QStringLiteral("donnees.INI"), DonneesIni)) {
            erreur = QStringLiteral("Écriture impossible : donnees.INI");
            return;
        }
        // Set before the generation: the values the INI codes must give, such as "2 rue Basse,
        // Niort", are those of the donnees.INI just written in this folder.
        fondation::Fondation().Dossiers.RepQuiltar = programme;
        // The clock is fixed at 13 December 2008, 14:07:09, so the date codes give 13/12/2008
        // whatever the day of the run. No table or graph services are passed, as the cases use
        // none.
        generateur::ContexteGeneration contexte(
            fondation::Fondation(), messages, questions, progression, {},
            [] { return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9)); });
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = cheminModele;
        // The path is also kept in the member, since the second test converts the same file again.
        parametres.cheminResultat = cheminResultat = dossier.filePath(QStringLiteral("Resultat.rtf"));
        issue = generateur::GenererDocument(parametres, contexte);
        // Read whatever the outcome; SetUp stops the test before its contents are used if nothing
        // was written.
        resultat = LireFichier(cheminResultat);
    }
};

// Shares one Generation between the tests. The first SetUp builds it and the end of the suite
// releases it, so either test can run alone or first. Tests should leave the shared files and
// results as they are.
class ModeleEnregistreParLibreOffice : public ::testing::Test {
protected:
    // Released here rather than at process exit, so the temporary folder goes as soon as the suite
    // ends.
    static void TearDownTestSuite() { generation_.reset(); }

    void SetUp() override {
        // A Generation that failed is kept too: the next test reports the same error without
        // starting LibreOffice again.
        if (!generation_) generation_ = std::make_unique<Generation>();
        // Checked before the outcome: after an early return issue is still Echec, which alone
        // would hide the reason. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(generation_->erreur.isEmpty()) << generation_->erreur.toStdString();
        ASSERT_EQ(generation_->issue, majdoc::ResultatGeneration::Ecrit);
    }

    // Valid only once SetUp has run, as the pointer is null before.
    static Generation& G() { return *generation_; }

    // The text of `texte` from the first word of a case to its last.
    static QByteArray Entre(const QByteArray& texte, const CasCode& cas) {
        // Both words are part of the text returned. In "x Alpha ab Bravo y" they start at 2 and
        // 11, so mid(2, 11 + 5 - 2) takes the 14 bytes "Alpha ab Bravo".
        const qsizetype debut = texte.indexOf(cas.motAvant);
        const qsizetype fin = texte.indexOf(cas.motApres, debut);
        // A missing word gives an empty array, which the callers' checks turn into a failure.
        return debut < 0 || fin < 0 ? QByteArray() : texte.mid(debut, fin + qstrlen(cas.motApres) - debut);
    }

private:
    static inline std::unique_ptr<Generation> generation_;
};

} // namespace

TEST_F(ModeleEnregistreParLibreOffice, ChaqueCodeSortEntierSansMessage) {
    // LibreOffice's own RTF, with its line ends.
    EXPECT_TRUE(G().modele.contains("\\rtlch") && G().modele.contains("\\hich") &&
                G().modele.contains("\\dbch"));
    // The model has bare line feeds as line ends, so a code can be cut by "\n" alone.
    EXPECT_FALSE(G().modele.contains('\r'));
    for (const CasCode& cas : Cas) {
        SCOPED_TRACE(cas.nom);
        const QByteArray source = Entre(G().modele, cas);
        // The case holds what it claims: formatting inside the code, markers left whole.
        ASSERT_TRUE(source.contains("#zqv(") && source.contains(")#")) << source.toStdString();
        // 5 is the length of "#zqv(". From "#zqv(date({\b 8}))#" this leaves "date({\b 8})" before
        // the closing marker, and the backslash shows that RTF markup lies inside the code.
        const QByteArray code = source.mid(source.indexOf("#zqv(") + 5);
        EXPECT_TRUE(code.left(code.indexOf(")#")).contains('\\')) << source.toStdString();

        // The same two words are looked up in the result. If one was swallowed with the code the
        // range is empty, and the test stops at this case.
        const QByteArray valeur = Entre(G().resultat, cas);
        ASSERT_FALSE(valeur.isEmpty()) << source.toStdString();
        for (const QByteArray& attendu : cas.rtf)
            EXPECT_TRUE(valeur.contains(attendu))
                << attendu.toStdString() << " absent de : " << valeur.toStdString();
        EXPECT_FALSE(valeur.toLower().contains("zqv")) << valeur.toStdString();
    }
    // Covers the whole result, including what lies outside the ranges of the cases.
    EXPECT_FALSE(G().resultat.toLower().contains("#zqv("));
    EXPECT_EQ(G().messages.Nombre(), 0)
        << (G().messages.bulles.isEmpty() ? G().messages.boites.value(0).toStdString()
                                          : G().messages.bulles[0].ligne2.toStdString() + " " +
                                                G().messages.bulles[0].ligne3.toStdString());
    EXPECT_TRUE(G().questions.posees.isEmpty());
    // Groups the codes cut through are closed as often as they are opened.
    EXPECT_TRUE(DocumentRtfEntier(G().resultat));
}

TEST_F(ModeleEnregistreParLibreOffice, LibreOfficeRelitLeResultat) {
    LibreOfficeSansTete& libreOffice = G().libreOffice;
    // The exports go to a folder of this test's own, leaving the shared one as Generation made it.
    QTemporaryDir sortie;
    QString erreur;
    const QString pdf =
        libreOffice.Convertir(G().cheminResultat, QStringLiteral("pdf"), sortie.path(), &erreur);
    ASSERT_FALSE(pdf.isEmpty()) << erreur.toStdString();
    // Page breaks are kept as form feeds, so "Alpha\fBravo" proves that the words stand on
    // different pages and not merely on different lines.
    const QString texte = TexteNormalise(TexteDuPdf(pdf, &erreur));
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();

    EXPECT_TRUE(texte.startsWith(QStringLiteral("Début du modèle : rien à interpréter ici. Alpha\f")))
        << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("Fin du modèle, après le dernier code.")))
        << texte.toStdString();
    for (const CasCode& cas : Cas) {
        SCOPED_TRACE(cas.nom);
        // visible holds the source's UTF-8 bytes and is decoded before the search, unlike
        // CasCode::rtf, which is compared byte for byte with its "\'e9" escapes.
        EXPECT_TRUE(texte.contains(QString::fromUtf8(cas.visible))) << texte.toStdString();
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("zqv"))) << texte.toStdString();

    // The information bubble is a comment for LibreOffice, with its author and text.
    const QString plat =
        libreOffice.Convertir(G().cheminResultat, QStringLiteral("fodt"), sortie.path(), &erreur);
    ASSERT_FALSE(plat.isEmpty()) << erreur.toStdString();
    const QList<NoteDocument> notes = NotesDuDocumentPlat(plat, &erreur);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    QStringList textes;
    // Filtering on the author leaves out any comment by "Relecteur", the annotation placed inside
    // the Uniform case. The trim is needed because the RTF writes the author as "Note ", with a
    // trailing space.
    for (const NoteDocument& note : notes)
        if (note.auteur.trimmed() == u"Note") textes << note.texte;
    // Comparing whole lists checks the number and order of the notes as well as their text, with
    // "_" turned into a space: "Voir_le_bilan" reads "Voir le bilan".
    EXPECT_EQ(textes, QStringList({QStringLiteral("Voir le bilan"), QStringLiteral("Voir l'annexe")}));
}
