/*
 * Exercises fondation::clsINI on real INI files, written byte by byte into a temporary folder:
 * lookups, lists of sections and entries, saving, deleting and creating. A test writes a file,
 * hands its path to the object and compares the answer, or the bytes read back from disk. A
 * message recorder given to the object at construction shows whether a lookup reported an error.
 * Lookups take key, section, file, whereas SaveKey puts the value first; blank arguments are
 * replaced by the object's own file name, section and key. The last test holds IndexIni to the
 * same answers as the lookups.
 */
#include "foundation/clsINI.h"

#include "support/Interactions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Written as bytes: the file is Windows-1252 ("\xE9" is "é").
const QByteArray FermeCRLF = "; fichier d'essai\r\n"
                             "avant=hors section\r\n"
                             "[FERME]\r\n"
                             "NOM=Dupont\r\n"
                             "taux=1=2\r\n"
                             "; nom=Commentaire\r\n"
                             "ligne sans egal\r\n"
                             "prix =12\r\n"
                             "ville= Rennes \r\n"
                             "\r\n"
                             "[R\xE9gion]\r\n"
                             "Cl\xE9=Valeur accentu\xE9\x65\r\n"
                             "[autre]\r\n"
                             "nom=Martin\r\n";

// GoogleTest builds a new fixture object for each TEST_F, so a test starts with an empty folder,
// no recorded message and no file name, section or key set on the object.
class FichierIni : public ::testing::Test {
protected:
    // Opened without QIODevice::Text, so the line ends reach the disk exactly as given. The QFile
    // closes when the function returns, which flushes the bytes before the caller uses the path.
    // Writing to an existing name replaces its content. The open is checked with EXPECT because a
    // fatal ASSERT cannot be used in a function that returns a value.
    QString Ecrire(const QByteArray& octets, const QString& nom = QStringLiteral("donnees.INI")) {
        const QString chemin = dossier_.path() + u'/' + nom;
        QFile fichier(chemin);
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
        return chemin;
    }

    // Builds a path without creating anything, which suits the tests on missing files. An empty
    // name gives the folder itself, with a trailing "/".
    QString Chemin(const QString& nom) const { return dossier_.path() + u'/' + nom; }

    // A file that cannot be opened and an empty file both give an empty array. A test that needs
    // to tell them apart must check existence as well.
    static QByteArray Lire(const QString& chemin) {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    // Declared before the object that keeps its address, so it is built first and destroyed last.
    MessagesEnregistres messages;
    fondation::clsINI ini{&messages};

private:
    // QTemporaryDir deletes the folder and what the test wrote in it when the fixture is
    // destroyed.
    QTemporaryDir dossier_;
};

// Key first, then value: the tests read them back as first and second.
fondation::EntreeIni E(const QString& cle, const QString& valeur) {
    return {cle, valeur};
}

} // namespace

TEST_F(FichierIni, CleEtSectionSansEgardALaCasse) {
    const QString f = Ecrire(FermeCRLF);
    // Three lines of the sample hold a "nom": NOM=Dupont, the commented one, and the one in
    // [autre]. The section decides which is read, and the comment is passed over.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("Ferme"), f),
              QStringLiteral("Dupont"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("NOM"), QStringLiteral("autre"), f),
              QStringLiteral("Martin"));
    // Only the part before a second "=" is the value; read whole, everything after the key's "=".
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("TAUX"), QStringLiteral("ferme"), f), QStringLiteral("1"));
    // For taux=1=2 the default reading stops at the second "=" and gives "1"; Entiere keeps the
    // rest and gives "1=2".
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("TAUX"), QStringLiteral("ferme"), f,
                                    fondation::LectureValeurIni::Entiere),
              QStringLiteral("1=2"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("ville"), QStringLiteral("FERME"), f,
                                    fondation::LectureValeurIni::Entiere),
              QStringLiteral(" Rennes "));
    // The value comes back as written, blanks included.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("ville"), QStringLiteral("FERME"), f),
              QStringLiteral(" Rennes "));
    EXPECT_TRUE(ini.CheckKey(QStringLiteral("Nom"), QStringLiteral("ferme"), f));
    EXPECT_TRUE(ini.CheckSection(QStringLiteral("fErMe"), f));
    EXPECT_TRUE(messages.bulles.isEmpty());
}

TEST_F(FichierIni, CeQuiNEstPasUneCleDeLaSection) {
    const QString f = Ecrire(FermeCRLF);
    // A blank before "=" makes another key.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("prix"), QStringLiteral("Ferme"), f), QString());
    // The key is stored as "prix " with its blank, as the list in EntreesDUneSection shows, so
    // "prix" matches nothing.
    EXPECT_FALSE(ini.CheckKey(QStringLiteral("prix"), QStringLiteral("Ferme"), f));
    // Lines before the first section belong to none.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("avant"), QStringLiteral("Ferme"), f), QString());
    // A key of another section, a missing key, a missing section.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("cl\u00E9"), QStringLiteral("Ferme"), f), QString());
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("age"), QStringLiteral("Ferme"), f), QString());
    EXPECT_FALSE(ini.CheckKey(QStringLiteral("age"), QStringLiteral("Ferme"), f));
    // A missing section gives the same empty string as a missing key, and QString's == does not
    // tell null from empty. CheckKey and CheckSection are the calls that separate absence from an
    // empty value.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("Aucune"), f), QString());
    EXPECT_FALSE(ini.CheckKey(QStringLiteral("nom"), QStringLiteral("Aucune"), f));
    EXPECT_FALSE(ini.CheckSection(QStringLiteral("Aucune"), f));
    // A commented key is not a key, even when it is the only one of that name.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("; nom"), QStringLiteral("Ferme"), f), QString());
    // An existing file never gives a message.
    EXPECT_TRUE(messages.bulles.isEmpty());
}

TEST_F(FichierIni, EntreesDUneSection) {
    const QString f = Ecrire(FermeCRLF);
    // Entries come in file order with their keys spelled as in the file. The comment and the blank
    // line are left out, while a line without "=" counts as a key with an empty value. Blanks are
    // kept on both sides of the "=", hence "prix " and " Rennes ".
    EXPECT_EQ(ini.GetAllKeysFromSection(QStringLiteral("ferme"), f),
              (QList<fondation::EntreeIni>{E(QStringLiteral("NOM"), QStringLiteral("Dupont")),
                                           E(QStringLiteral("taux"), QStringLiteral("1")),
                                           E(QStringLiteral("ligne sans egal"), QString()),
                                           E(QStringLiteral("prix "), QStringLiteral("12")),
                                           E(QStringLiteral("ville"), QStringLiteral(" Rennes "))}));
    // With the third argument true, commented lines are listed too and split at "=" like the
    // others: "; nom=Commentaire" becomes the key "; nom". That makes six entries instead of five.
    EXPECT_EQ(ini.GetAllKeysFromSection(QStringLiteral("ferme"), f, true),
              (QList<fondation::EntreeIni>{E(QStringLiteral("NOM"), QStringLiteral("Dupont")),
                                           E(QStringLiteral("taux"), QStringLiteral("1")),
                                           E(QStringLiteral("; nom"), QStringLiteral("Commentaire")),
                                           E(QStringLiteral("ligne sans egal"), QString()),
                                           E(QStringLiteral("prix "), QStringLiteral("12")),
                                           E(QStringLiteral("ville"), QStringLiteral(" Rennes "))}));
    // Sorted on the whole line, without regard to case.
    EXPECT_EQ(ini.GetAllKeysFromSection(QStringLiteral("ferme"), f, false, true),
              (QList<fondation::EntreeIni>{E(QStringLiteral("ligne sans egal"), QString()),
                                           E(QStringLiteral("NOM"), QStringLiteral("Dupont")),
                                           E(QStringLiteral("prix "), QStringLiteral("12")),
                                           E(QStringLiteral("taux"), QStringLiteral("1")),
                                           E(QStringLiteral("ville"), QStringLiteral(" Rennes "))}));
    // A section that does not exist gives an empty list, just as an existing section without
    // entries does.
    EXPECT_TRUE(ini.GetAllKeysFromSection(QStringLiteral("Aucune"), f).isEmpty());
}

TEST_F(FichierIni, SectionsDansLOrdreOuTriees) {
    const QString f = Ecrire(FermeCRLF);
    // The result is an optional list, so this comparison also fails if no list comes back. Names
    // keep the file's spelling and order, and the byte E9 is decoded to "é".
    EXPECT_EQ(ini.GetAllSectionsFromInifile(f),
              (QStringList{QStringLiteral("FERME"), QStringLiteral("R\u00E9gion"), QStringLiteral("autre")}));
    EXPECT_EQ(ini.GetAllSectionsFromInifile(f, true),
              (QStringList{QStringLiteral("autre"), QStringLiteral("FERME"), QStringLiteral("R\u00E9gion")}));

    // "[]" has no name and is left out of the list. By character code the order would be B2, C, a,
    // b; ignoring case it is a, b, B2, C, with "b" ahead of "B2" because it is a prefix of it.
    const QString g = Ecrire("[b]\n[]\n[C]\n[a]\n[B2]\n", QStringLiteral("tri.ini"));
    EXPECT_EQ(
        ini.GetAllSectionsFromInifile(g, true),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B2"), QStringLiteral("C")}));
}

TEST_F(FichierIni, FichierSansSectionOuAbsent) {
    const QString sansSection = Ecrire("nom=Dupont\r\n; rien d'autre\r\n", QStringLiteral("plat.ini"));
    // A readable file without sections gives a list that is present but empty, and so does a file
    // of zero bytes. No list at all means that the file could not be read as an INI file, as for
    // the missing one and the folder below.
    const auto sections = ini.GetAllSectionsFromInifile(sansSection);
    ASSERT_TRUE(sections.has_value());
    EXPECT_TRUE(sections->isEmpty());
    EXPECT_TRUE(ini.GetAllSectionsFromInifile(Ecrire(QByteArray(), QStringLiteral("vide.ini"))).has_value());
    EXPECT_TRUE(ini.CheckIniFile(sansSection));

    EXPECT_FALSE(ini.GetAllSectionsFromInifile(Chemin(QStringLiteral("absent.ini"))).has_value());
    EXPECT_FALSE(ini.CheckIniFile(Chemin(QStringLiteral("absent.ini"))));
    // An empty argument falls back to the object's file name, which this test never sets, so there
    // is still no file to find.
    EXPECT_FALSE(ini.CheckIniFile(QString()));
    // A folder is not an INI file.
    EXPECT_FALSE(ini.GetAllSectionsFromInifile(Chemin(QString())).has_value());
}

TEST_F(FichierIni, FichierAbsentSignaleUneSeuleFois) {
    const QString absent = Chemin(QStringLiteral("absent.INI"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("Ferme"), absent), QString());
    // ASSERT stops the test here, because first() below must not be called on an empty list.
    ASSERT_EQ(messages.Nombre(), 1);
    const MessagesEnregistres::Bulle& bulle = messages.bulles.first();
    // The error number sits between the two tested ends of the line and is left free.
    EXPECT_TRUE(bulle.ligne1.startsWith(QStringLiteral("Erreur n\u00B0"))) << qPrintable(bulle.ligne1);
    EXPECT_TRUE(bulle.ligne1.endsWith(QStringLiteral(" lors de la lecture d'un fichier .INI !")));
    EXPECT_EQ(bulle.ligne2, QStringLiteral("Le fichier de donn\u00E9es \"%1\" n'existe pas !").arg(absent));
    // The text names CheckSection although the test called GetKeyFromSection. Changing which
    // function reports the missing file would break this expectation.
    EXPECT_TRUE(bulle.ligne3.startsWith(
        QStringLiteral("Description technique de l'erreur (fonction CheckSection) : ")));
    EXPECT_TRUE(bulle.style == fondation::Messages::Style::Erreur);

    // The other lookups give one message each as well.
    EXPECT_FALSE(ini.CheckKey(QStringLiteral("nom"), QStringLiteral("Ferme"), absent));
    // The recorder is not emptied between the calls, so the count runs 1, 2, 3: one more message
    // for each failed lookup.
    EXPECT_EQ(messages.Nombre(), 2);
    EXPECT_TRUE(ini.GetAllKeysFromSection(QStringLiteral("Ferme"), absent).isEmpty());
    EXPECT_EQ(messages.Nombre(), 3);
}

TEST_F(FichierIni, ArgumentsVidesRemplacesParLesProprietes) {
    const QString f = Ecrire(FermeCRLF);
    // The setter trims the path: the getter returns it without the blanks added here.
    ini.SetFilename(QStringLiteral("  ") + f + QStringLiteral(" "));
    EXPECT_EQ(ini.Filename(), f);
    ini.SetSection(QStringLiteral("Ferme"));
    ini.SetKey(QStringLiteral("taux"));

    // No argument at all: key "taux", section "Ferme" and the file all come from the properties.
    EXPECT_EQ(ini.GetKeyFromSection(), QStringLiteral("1"));
    // Arguments made of blanks count as empty and are replaced in the same way.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("   ")),
              QStringLiteral("1"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom")), QStringLiteral("Dupont"));
    // The properties are filled in one by one: the key becomes "taux" while the section given
    // stays "autre". That section has no such key, so the result is empty and not the value from
    // [FERME].
    EXPECT_EQ(ini.GetKeyFromSection(QString(), QStringLiteral("autre")), QString());
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("autre")),
              QStringLiteral("Martin"));
    // Arguments are trimmed before use.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral(" nom "), QStringLiteral(" autre ")),
              QStringLiteral("Martin"));
    EXPECT_TRUE(ini.CheckIniFile());
    EXPECT_TRUE(ini.CheckSection());
    EXPECT_TRUE(ini.CheckKey());
    EXPECT_EQ(ini.GetAllSectionsFromInifile()->size(), 3);
    EXPECT_EQ(ini.GetAllKeysFromSection().size(), 5);

    // An argument given wins over the property.
    const QString g = Ecrire("[Ferme]\r\ntaux=9\r\n", QStringLiteral("autre.ini"));
    // Key and section come from the properties, the file from the argument: "9" from this file,
    // not "1" from the one set as file name.
    EXPECT_EQ(ini.GetKeyFromSection(QString(), QString(), g), QStringLiteral("9"));
    EXPECT_TRUE(messages.bulles.isEmpty());
}

TEST_F(FichierIni, SectionEtCleAccentueesEnWindows1252) {
    const QString f = Ecrire(FermeCRLF);
    // The stored byte E9 is "é" and the argument holds "É". They match only if the file is decoded
    // first and case is then ignored for accented letters too.
    EXPECT_TRUE(ini.CheckSection(QStringLiteral("R\u00C9GION"), f));
    // In the sample the last "e" of this value is written as \x65, because a hexadecimal escape
    // takes in every hexadecimal digit that follows: "\xE9e" would be read as one escape.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("CL\u00C9"), QStringLiteral("r\u00E9gion"), f),
              QStringLiteral("Valeur accentu\u00E9e"));
    // Ignoring case does not mean ignoring accents: "e" and "é" stay different letters.
    EXPECT_FALSE(ini.CheckSection(QStringLiteral("Region"), f));
}

TEST_F(FichierIni, FinsDeLigneUnixCommeWindows) {
    QByteArray lf = FermeCRLF;
    // Same content with bare "\n". A reader that splits on "\r\n" alone would see a single line,
    // and one that always drops the last character would damage the values.
    lf.replace("\r\n", "\n");
    const QString f = Ecrire(lf, QStringLiteral("unix.ini"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("Ferme"), f),
              QStringLiteral("Dupont"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("ville"), QStringLiteral("Ferme"), f),
              QStringLiteral(" Rennes "));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("autre"), f),
              QStringLiteral("Martin"));
    // Without a line end after the last line.
    const QString g = Ecrire("[a]\r\nk=v", QStringLiteral("court.ini"));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("k"), QStringLiteral("a"), g), QStringLiteral("v"));
}

TEST_F(FichierIni, SaveKeyCreeLeFichierLaSectionEtLaCle) {
    const QString f = Chemin(QStringLiteral("nouveau.ini"));
    // Arguments are value, key, section, file. Neither the file nor the section exists yet, so
    // this one call has to create both.
    ini.SaveKey(QStringLiteral("Dupont"), QStringLiteral("nom"), QStringLiteral("Ferme"), f);
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("Ferme"), f),
              QStringLiteral("Dupont"));

    // The section is missing from a file that now exists, so it is added after [Ferme] with CRLF
    // line ends. "É" and "é" become the single bytes C9 and E9.
    ini.SaveKey(QStringLiteral("\u00C9t\u00E9"), QStringLiteral("saison"), QStringLiteral("R\u00E9gion"), f);
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("saison"), QStringLiteral("r\u00E9gion"), f),
              QStringLiteral("\u00C9t\u00E9"));
    // Written in Windows-1252.
    EXPECT_TRUE(Lire(f).contains("[R\xE9gion]\r\nsaison=\xC9t\xE9\r\n")) << Lire(f).toStdString();
    EXPECT_EQ(ini.GetAllSectionsFromInifile(f),
              (QStringList{QStringLiteral("Ferme"), QStringLiteral("R\u00E9gion")}));
}

TEST_F(FichierIni, SaveKeyRemplaceOuAjouteDansLaBonneSection) {
    const QString f = Ecrire(FermeCRLF);
    // "nom" replaces the line NOM=Dupont where it stands. The commented "; nom" and the "nom" of
    // [autre] must stay untouched.
    ini.SaveKey(QStringLiteral("Durand"), QStringLiteral("nom"), QStringLiteral("ferme"), f);
    // A new key goes to the end of its own section, not to the end of the file, where it would
    // fall under [autre].
    ini.SaveKey(QStringLiteral("35000"), QStringLiteral("cp"), QStringLiteral("FERME"), f);
    ini.SaveKey(QStringLiteral("2"), QStringLiteral("niveau"), QStringLiteral("r\u00E9gion"), f);

    // Comments are asked for here so that the list also proves the "; nom" line has survived the
    // replacement.
    QList<fondation::EntreeIni> ferme = ini.GetAllKeysFromSection(QStringLiteral("Ferme"), f, true);
    ASSERT_FALSE(ferme.isEmpty());
    // The line replaced stays first, whatever the case its key is written with.
    EXPECT_EQ(ferme.first().first.toUpper(), QStringLiteral("NOM"));
    // takeFirst removes the entry, which leaves the rest of the section to be compared as one list
    // below.
    EXPECT_EQ(ferme.takeFirst().second, QStringLiteral("Durand"));
    EXPECT_EQ(ferme, (QList<fondation::EntreeIni>{E(QStringLiteral("taux"), QStringLiteral("1")),
                                                  E(QStringLiteral("; nom"), QStringLiteral("Commentaire")),
                                                  E(QStringLiteral("ligne sans egal"), QString()),
                                                  E(QStringLiteral("prix "), QStringLiteral("12")),
                                                  E(QStringLiteral("ville"), QStringLiteral(" Rennes ")),
                                                  E(QStringLiteral("cp"), QStringLiteral("35000"))}));
    EXPECT_EQ(
        ini.GetAllKeysFromSection(QStringLiteral("R\u00E9gion"), f),
        (QList<fondation::EntreeIni>{E(QStringLiteral("Cl\u00E9"), QStringLiteral("Valeur accentu\u00E9e")),
                                     E(QStringLiteral("niveau"), QStringLiteral("2"))}));
    EXPECT_EQ(ini.GetAllKeysFromSection(QStringLiteral("autre"), f),
              (QList<fondation::EntreeIni>{E(QStringLiteral("nom"), QStringLiteral("Martin"))}));
    // What stands before the first section stays.
    EXPECT_TRUE(Lire(f).startsWith("; fichier d'essai\r\navant=hors section\r\n[FERME]\r\n"));
}

TEST_F(FichierIni, SuppressionsEtCreationDeSection) {
    const QString f = Ecrire(FermeCRLF);
    ini.DeleteKeyFromSection(QStringLiteral("NOM"), QStringLiteral("ferme"), f);
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("Ferme"), f), QString());
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("taux"), QStringLiteral("Ferme"), f), QStringLiteral("1"));
    // The key of another section and the comment of that name stay.
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("autre"), f),
              QStringLiteral("Martin"));
    // With comments the section had six entries; without NOM five are left.
    EXPECT_EQ(ini.GetAllKeysFromSection(QStringLiteral("Ferme"), f, true).size(), 5);
    // Deleting what is not there changes nothing.
    const QByteArray avant = Lire(f);
    ini.DeleteKeyFromSection(QStringLiteral("age"), QStringLiteral("ferme"), f);
    ini.DeleteSectionFromInifile(QStringLiteral("Aucune"), f);
    // Compared byte for byte, so a rewrite that merely changed line ends or blank lines would fail
    // too.
    EXPECT_EQ(Lire(f), avant);

    ini.DeleteSectionFromInifile(QStringLiteral("R\u00C9GION"), f);
    EXPECT_EQ(ini.GetAllSectionsFromInifile(f),
              (QStringList{QStringLiteral("FERME"), QStringLiteral("autre")}));
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("nom"), QStringLiteral("autre"), f),
              QStringLiteral("Martin"));
    // "Valeur" occurs in the sample in the entry of the deleted section alone, so its absence
    // shows that the entries went with the header instead of passing to the section before.
    EXPECT_FALSE(Lire(f).contains("Valeur"));

    // The second call differs in case only and the third names an existing section, so neither
    // adds anything: the list keeps one "Vide", in its first spelling, after the existing
    // sections.
    ini.CreateSection(QStringLiteral("Vide"), f);
    ini.CreateSection(QStringLiteral("VIDE"), f);
    ini.CreateSection(QStringLiteral("autre"), f);
    EXPECT_EQ(ini.GetAllSectionsFromInifile(f),
              (QStringList{QStringLiteral("FERME"), QStringLiteral("autre"), QStringLiteral("Vide")}));
    EXPECT_TRUE(ini.GetAllKeysFromSection(QStringLiteral("vide"), f).isEmpty());
    // An existing empty section is filled in under a name that differs in case.
    ini.SaveKey(QStringLiteral("1"), QStringLiteral("k"), QStringLiteral("vide"), f);
    EXPECT_EQ(ini.GetKeyFromSection(QStringLiteral("k"), QStringLiteral("Vide"), f), QStringLiteral("1"));
    EXPECT_TRUE(messages.bulles.isEmpty());
}

TEST_F(FichierIni, CreationEtSuppressionDuFichier) {
    const QString f = Ecrire(FermeCRLF);
    // Creating over an existing file empties it. CheckIniFile comes before the content check
    // because Lire also gives an empty array for a file that is gone.
    ini.CreateIniFile(f);
    EXPECT_TRUE(ini.CheckIniFile(f));
    EXPECT_TRUE(Lire(f).isEmpty());
    ini.DeleteIniFile(f);
    EXPECT_FALSE(QFile::exists(f));
    // Deleting a missing file is no error.
    ini.DeleteIniFile(f);
    EXPECT_TRUE(messages.bulles.isEmpty());
}

// The index a generation run answers INI codes from gives what GetKeyFromSection gives.
TEST_F(FichierIni, IndexDeValeursCommeLaLecture) {
    // Two more sections named like [FERME] are appended, one with a second "nom" and one with an
    // "AGE" found nowhere else, to test how repeated names are handled.
    const QString f = Ecrire(FermeCRLF + "[ferme]\r\nnom=Seconde section\r\n[FERME]\r\nAGE=40\r\n");
    const fondation::IndexIni index(fondation::LireLignesIni(f).value());
    // No expected values are listed: the two readers are compared with each other. The cases cover
    // differences of case, a blank before "=", a line outside sections, a comment, a line without
    // "=" and an empty section name.
    const struct {
        const char16_t* section;
        const char16_t* cle;
    } cas[] = {{u"ferme", u"nom"},   {u"Ferme", u"taux"}, {u"FERME", u"ville"},          {u"Ferme", u"prix"},
               {u"Ferme", u"avant"}, {u"Ferme", u"age"},  {u"r\u00E9gion", u"CL\u00C9"}, {u"Ferme", u"; nom"},
               {u"", u"nom"},        {u"Aucune", u"nom"}, {u"Ferme", u"ligne sans egal"}};
    for (const auto& c : cas) {
        const QString section = QString::fromUtf16(c.section), cle = QString::fromUtf16(c.cle);
        // Valeur takes the section first, GetKeyFromSection the key first. For the empty section
        // name the object has no section property to fall back on in this test, so both must give
        // nothing.
        EXPECT_EQ(index.Valeur(section, cle), ini.GetKeyFromSection(cle, section, f))
            << section.toStdString() << " " << cle.toStdString();
    }
    // The first section of a name and the first key of a name are the ones read.
    EXPECT_EQ(index.Valeur(QStringLiteral("ferme"), QStringLiteral("nom")), QStringLiteral("Dupont"));
    // AGE=40 stands in a later [FERME]. Sections of the same name are not merged: the first one
    // has no "age", so the answer is empty.
    EXPECT_EQ(index.Valeur(QStringLiteral("ferme"), QStringLiteral("age")), QString());
    EXPECT_EQ(index.Valeur(QStringLiteral("R\u00C9GION"), QStringLiteral("cl\u00E9")),
              QStringLiteral("Valeur accentu\u00E9e"));
}
