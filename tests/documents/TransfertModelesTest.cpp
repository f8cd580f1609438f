/*
 * Exercises the transfer of tables, graph models and documents between a folder the user chose and
 * the program's own folders, then the renaming, conversion and selection help that go with
 * documents. A typical test writes files into the temporary folders of a Banc, gets source and
 * destination from Cotes, lists the source with ListerCote and hands those rows to CopierLignes.
 * It then checks the result of each row, the recorded messages and the bytes left on disk. Answers
 * to questions have to be queued before the call that asks them. The graph library gets the
 * closest attention: a copy or a delete must not lose what the file held, even when it is cut
 * short, too large, unreadable or in use by others.
 */
#include "documents/TransfertModeles.h"

#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "graph_models/GestGraph.h"
#include "support/FauxPilotes.h"
#include "support/FichiersAtypiques.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The tests put this between "#zqv(" and ")#" under a "[Bilan][Gestion]" line to make a
// tableaux.txt that holds one table.
const QString CodeTableau =
    u"taba2p1cr0;larg2800;larg6500([300;100][Exercice;5006;10;1;1;0;0;0;0;l;1;1;1;1;16]"
    u"[entete:1:;5006;10;1;1;0;0;0;0;c;1;1;1;1;16]#[300;100][Produit_brut;5006;10;1;0;0;"
    u"0;0;0;l;1;1;1;1;8][serie:RES.DON+RES-1:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8])"_s;

// One library record. A graph.txt is such records end to end, so tests build a library by adding
// the results together. Title and type are the only inputs, so equal arguments give equal bytes
// and a whole file can be compared with a fresh sum of records. Type 2 is listed as "barres 2D",
// type 11 as "secteurs 2D".
QByteArray Graphique(const QString& titre, int type = 2) {
    modeles_graphiques::EnregistrementGraphique g;
    g.Titre = modeles_graphiques::ChampFixe(titre, modeles_graphiques::EnregistrementGraphique::LargeurTitre);
    g.TypeGraphique = static_cast<std::int16_t>(type);
    return modeles_graphiques::EncoderGraphique(g);
}

// Test bench with its own folders, so that nothing written by one test is seen by the next; the
// temporary folder is removed with the bench. `actions` is built from `messages` and `questions`
// and must stay declared after them, since members are initialised in declaration order.
struct Banc {
    QTemporaryDir racine;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    documents::ActionsTransfert actions{messages, questions, true};

    // The folders are made empty, without any library: a test that needs a graph.txt or a
    // tableaux.txt writes it first.
    Banc() {
        for (const char* d : {"prog", "choisi", "graph", "modl", "cas"})
            QDir(racine.path()).mkpath(QString::fromLatin1(d));
    }
    // The final slash lets callers append a file name directly. The folder is not created here, so
    // a name outside the constructor's list needs its own mkpath.
    QString Dossier(const QString& nom) const { return racine.filePath(nom) + u'/'; }
    // The program's side of a transfer. The chosen folder is not part of it: Cotes receives it as
    // a separate argument.
    documents::DossiersTransfert Programme() const {
        return {Dossier(u"prog"_s), Dossier(u"graph"_s), Dossier(u"modl"_s), Dossier(u"cas"_s)};
    }
    void Ecrire(const QString& chemin, const QByteArray& octets) const { EcrireFichierTest(chemin, octets); }
    // Rows as "name|type", in the order listed, for instance "Marges|barres 2D". Names are trimmed
    // so that the padding of a fixed-width title plays no part in the comparison.
    QStringList Noms(documents::OngletTransfert onglet, const QString& dossier) {
        QStringList noms;
        for (const documents::LigneTransfert& l : documents::ListerCote(onglet, dossier, messages))
            noms << l.nom.trimmed() + u'|' + l.type;
        return noms;
    }
};

} // namespace

TEST(TransfertModeles, CotesParOngletEtMode) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    struct Cas {
        documents::OngletTransfert onglet;
        QString cote;
    };
    // Pairs a tab with the one program folder it works on; a wrong pairing would send files of one
    // kind into the folder of another.
    const Cas cas[] = {{documents::OngletTransfert::Tableaux, programme.repQuiltar},
                       {documents::OngletTransfert::Graphiques, programme.repModelGraph},
                       {documents::OngletTransfert::ModelesDocument, programme.repModlDocs},
                       {documents::OngletTransfert::Documents, programme.dossierCas}};
    for (const Cas& c : cas) {
        // An addition goes from the chosen folder to the program, a copy the other way round.
        // Cotes needs no namespace prefix, as it is found through the type of its first argument.
        const documents::CotesTransfert ajout =
            Cotes(c.onglet, documents::ModeTransfert::Ajout, choisi, programme);
        EXPECT_EQ(ajout.source, choisi);
        EXPECT_EQ(ajout.destination, c.cote);
        const documents::CotesTransfert copie =
            Cotes(c.onglet, documents::ModeTransfert::Copie, choisi, programme);
        EXPECT_EQ(copie.source, c.cote);
        EXPECT_EQ(copie.destination, choisi);
    }
    // No current case: the documents tab has no program side, and lists nothing.
    documents::DossiersTransfert sansCas = programme;
    // Only the case folder is emptied, so the other program folders cannot account for the empty
    // destination.
    sansCas.dossierCas.clear();
    EXPECT_TRUE(Cotes(documents::OngletTransfert::Documents, documents::ModeTransfert::Ajout, choisi, sansCas)
                    .destination.isEmpty());
    // Qt's QDir takes an empty path for the working directory, so an empty side needs handling of
    // its own before any listing.
    EXPECT_TRUE(
        documents::ListerCote(documents::OngletTransfert::Documents, QString(), banc.messages).isEmpty());
}

// One folder holds files of all four kinds, so each listing also shows that a tab passes over what
// belongs to the others.
TEST(TransfertModeles, ListeChaqueOnglet) {
    Banc banc;
    const QString d = banc.Dossier(u"choisi"_s);
    // The first bracket is listed as the row's name and the second as its type, hence
    // "Bilan|Gestion" below. The text is encoded as ANSI, the form in which the library is stored.
    banc.Ecrire(d + u"tableaux.txt"_s,
                fondation::EncoderAnsi(u"[Bilan][Gestion]\r\n#zqv("_s + CodeTableau + u")#\r\n\r\n"_s));
    banc.Ecrire(d + u"graph.txt"_s, Graphique(u"Marges"_s, 11));
    // Extensions come in both cases, and a.odt is there to be left out: it appears in neither the
    // models nor the documents expected below.
    for (const QString& f : {u"m.QVT"_s, u"a.odt"_s, u"b.RTF"_s, u"c.doc"_s, u"e.lwp"_s})
        banc.Ecrire(d + f, "x");
    // A folder whose name ends like a document must not be listed as one.
    QDir(d).mkdir(u"dossier.rtf"_s);
    EXPECT_EQ(banc.Noms(documents::OngletTransfert::Tableaux, d), QStringList{u"Bilan|Gestion"_s});
    EXPECT_EQ(banc.Noms(documents::OngletTransfert::Graphiques, d), QStringList{u"Marges|secteurs 2D"_s});
    EXPECT_EQ(banc.Noms(documents::OngletTransfert::ModelesDocument, d), QStringList{u"m|Modèle Quiltar"_s});
    QStringList documents = banc.Noms(documents::OngletTransfert::Documents, d);
    // Sorted because the order in which a folder's files are listed is not what is tested here.
    documents.sort();
    EXPECT_EQ(documents,
              (QStringList{u"b|Rich Text Format"_s, u"c|Microsoft Word"_s, u"e|Lotus Word Pro"_s}));
    // Each row keeps its real file name.
    for (const documents::LigneTransfert& l :
         documents::ListerCote(documents::OngletTransfert::Documents, d, banc.messages))
        EXPECT_EQ(l.fichier.chopped(4), l.nom);
    // Passing over a.odt and the folder is silent: no listing above has put up a bubble.
    EXPECT_TRUE(banc.messages.bulles.isEmpty());
}

TEST(TransfertModeles, BibliothequeGraphiquesListeeSansEtreTouchee) {
    Banc banc;
    const QString d = banc.Dossier(u"choisi"_s);
    // Two whole records and a tail of 100 bytes. The tail gives no third row, and it must still be
    // in the file after the listing.
    const QByteArray contenu = Graphique(u"Un"_s) + Graphique(u"Deux"_s) + QByteArray(100, 'z');
    banc.Ecrire(d + u"graph.txt"_s, contenu);
    EXPECT_EQ(banc.Noms(documents::OngletTransfert::Graphiques, d),
              (QStringList{u"Un|barres 2D"_s, u"Deux|barres 2D"_s}));
    // Compared byte for byte: a listing that tidied the library would drop the 100 bytes.
    EXPECT_EQ(LireFichier(d + u"graph.txt"_s), contenu);
    // An absent library lists as empty and is not created, nor is a short one deleted.
    EXPECT_TRUE(
        documents::ListerCote(documents::OngletTransfert::Graphiques, banc.Dossier(u"graph"_s), banc.messages)
            .isEmpty());
    EXPECT_FALSE(QFile::exists(banc.Dossier(u"graph"_s) + u"graph.txt"_s));
    // Five bytes, far less than one record: there is nothing to list, and the file still has to
    // survive the listing.
    banc.Ecrire(d + u"graph.txt"_s, "court");
    EXPECT_TRUE(documents::ListerCote(documents::OngletTransfert::Graphiques, d, banc.messages).isEmpty());
    EXPECT_EQ(LireFichier(d + u"graph.txt"_s), QByteArray("court"));
}

// Tables are copied from the program to the chosen folder, where no tableaux.txt exists yet, so
// the first pass also has to create it.
TEST(TransfertModeles, CopieDeTableauxDeuxFois) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    banc.Ecrire(programme.repQuiltar + u"tableaux.txt"_s,
                fondation::EncoderAnsi(u"[Bilan][Gestion]\r\n#zqv("_s + CodeTableau + u")#\r\n\r\n"_s));
    const documents::CotesTransfert cotes =
        Cotes(documents::OngletTransfert::Tableaux, documents::ModeTransfert::Copie, choisi, programme);
    const auto lignes =
        documents::ListerCote(documents::OngletTransfert::Tableaux, cotes.source, banc.messages);
    // The expected results below hold a single entry, so the test stops here if the listing gave
    // any other number of rows.
    ASSERT_EQ(lignes.size(), 1);
    // The second pass sends the same row again. A table already present is no obstacle, unlike a
    // document of the same name: the copy is appended.
    for (int fois = 0; fois < 2; ++fois)
        EXPECT_EQ(documents::CopierLignes(documents::OngletTransfert::Tableaux, cotes, lignes, banc.actions),
                  std::vector<documents::ResultatCopie>{documents::ResultatCopie::Copie});
    // Two entries show that the second copy did not replace the first. Copies are filed under
    // "Copies - Ajouts", not under the "Gestion" of the source.
    EXPECT_EQ(banc.Noms(documents::OngletTransfert::Tableaux, choisi),
              (QStringList{u"Bilan|Copies - Ajouts"_s, u"Bilan|Copies - Ajouts"_s}));
    // A destination that is gone: nothing is copied, the row stays ticked.
    QDir(choisi).removeRecursively();
    // The rows and sides are those of the earlier passes, so the missing folder has to be noticed
    // when copying, not when listing.
    EXPECT_EQ(documents::CopierLignes(documents::OngletTransfert::Tableaux, cotes, lignes, banc.actions),
              std::vector<documents::ResultatCopie>{documents::ResultatCopie::DossierAbsent});
    // This one is told in a message box, whereas the troubles of the graph library are told in
    // bubbles.
    EXPECT_EQ(banc.messages.boites.last(), u"Le répertoire de destination n'existe pas !"_s);
}

TEST(TransfertModeles, CopieDeFichiers) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    // rapport.rtf exists on both sides with different contents, so that the checks can tell which
    // one is left; bilan.doc is only in the source.
    banc.Ecrire(choisi + u"rapport.rtf"_s, "neuf");
    banc.Ecrire(choisi + u"bilan.doc"_s, "doc");
    banc.Ecrire(programme.dossierCas + u"rapport.rtf"_s, "ancien");
    const documents::CotesTransfert cotes =
        Cotes(documents::OngletTransfert::Documents, documents::ModeTransfert::Ajout, choisi, programme);
    auto lignes = documents::ListerCote(documents::OngletTransfert::Documents, cotes.source, banc.messages);
    // Fixes the row order, on which the rest relies: results come back in the order of the rows,
    // and lignes[0] is bilan and lignes[1] rapport.
    std::sort(lignes.begin(), lignes.end(), [](auto& a, auto& b) { return a.nom < b.nom; });
    // One row's refusal does not spoil the other: bilan is copied, rapport is refused because the
    // case already has one.
    EXPECT_EQ(documents::CopierLignes(documents::OngletTransfert::Documents, cotes, lignes, banc.actions),
              (std::vector<documents::ResultatCopie>{documents::ResultatCopie::Copie,
                                                     documents::ResultatCopie::Refuse}));
    EXPECT_EQ(banc.messages.boites.last(),
              programme.dossierCas + u"rapport.rtf existe déjà ! Le document n'a pas été copié."_s);
    // "ancien" and not "neuf": the case's own document has been left as it was.
    EXPECT_EQ(LireFichier(programme.dossierCas + u"rapport.rtf"_s), QByteArray("ancien"));
    EXPECT_EQ(LireFichier(programme.dossierCas + u"bilan.doc"_s), QByteArray("doc"));
    // A source that went away since the listing.
    QFile::remove(choisi + u"bilan.doc"_s);
    // bilan.doc is by now in the case folder too, from the copy above. The message is nevertheless
    // about the missing source, so that is what gets reported when both conditions hold.
    EXPECT_EQ(
        documents::CopierLignes(documents::OngletTransfert::Documents, cotes, {lignes[0]}, banc.actions),
        std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
    EXPECT_EQ(banc.messages.boites.last(), choisi + u"bilan.doc introuvable !"_s);
}

TEST(TransfertModeles, CopieDeGraphiques) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    // Marges is in both libraries and Charges only in the source, so one row raises the question
    // about titles and the other does not.
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s) + Graphique(u"Charges"_s));
    banc.Ecrire(programme.repModelGraph + u"graph.txt"_s, Graphique(u"Marges"_s));
    const documents::CotesTransfert cotes =
        Cotes(documents::OngletTransfert::Graphiques, documents::ModeTransfert::Ajout, choisi, programme);
    const auto lignes =
        documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
    // The same title: asked; No copies nothing, Yes appends a second one.
    banc.questions.reponses.clear();
    // The queue was cleared first, so this No is the only answer available to the copy that
    // follows.
    for (fondation::Reponse r : {fondation::Reponse::Non})
        banc.questions.reponses.enqueue(r);
    // Declining is reported as Refuse, the same result as a failure; only the question or message
    // tells them apart.
    EXPECT_EQ(
        documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, {lignes[0]}, banc.actions),
        std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
    // The title comes without the padding of its fixed-width field.
    EXPECT_EQ(banc.questions.posees.last(),
              u"Il existe déjà un graphique nommé Marges. Ajouter quand même ?"_s);
    banc.questions.reponses.clear();
    for (fondation::Reponse r : {fondation::Reponse::Oui})
        banc.questions.reponses.enqueue(r);
    // A single Yes is queued for two rows: Marges needs it, while Charges has no namesake in the
    // destination.
    EXPECT_EQ(documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions),
              (std::vector<documents::ResultatCopie>{documents::ResultatCopie::Copie,
                                                     documents::ResultatCopie::Copie}));
    // Copies go after what the library already held, in the order of the rows: the old Marges, the
    // new one, then Charges.
    EXPECT_EQ(banc.Noms(documents::OngletTransfert::Graphiques, cotes.destination),
              (QStringList{u"Marges|barres 2D"_s, u"Marges|barres 2D"_s, u"Charges|barres 2D"_s}));
    // A source changed since it was listed.
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Autre"_s));
    // lignes[1] was Charges, the second record. The source now holds Autre alone, so the row no
    // longer points at its model and nothing else may be copied in its place.
    EXPECT_EQ(
        documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, {lignes[1]}, banc.actions),
        std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
    // A full library takes no more.
    QByteArray pleine;
    // Titles differ from one another and from Nouveau, so the refusal below comes from the count
    // and not from a question about a title.
    for (int i = 0; i < modeles_graphiques::NbGraphiquesMax; ++i)
        pleine += Graphique(u"G"_s + QString::number(i));
    banc.Ecrire(programme.repModelGraph + u"graph.txt"_s, pleine);
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Nouveau"_s));
    // The source has just been rewritten, so the row is made by hand instead of reusing an old
    // one. Its last field is the record's position, counted from 1.
    EXPECT_EQ(documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes,
                                      {{u"Nouveau"_s, QString(), QString(), 1}}, banc.actions),
              std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
    EXPECT_TRUE(banc.messages.bulles.last().ligne2.contains(u"50 modèles"_s));
    // The refusal comes before any write: the 50 models are still there, byte for byte.
    EXPECT_EQ(LireFichier(programme.repModelGraph + u"graph.txt"_s), pleine);
}

TEST(TransfertModeles, SuppressionDeGraphiques) {
    Banc banc;
    const QString d = banc.Dossier(u"choisi"_s);
    // Three records, so that deleting the middle one shows both neighbours kept and closed up.
    banc.Ecrire(d + u"graph.txt"_s, Graphique(u"Un"_s) + Graphique(u"Deux"_s) + Graphique(u"Trois"_s));
    // A row whose title no longer matches deletes nothing.
    EXPECT_FALSE(documents::SupprimerEnregistrementGraphique(2, u"Trois"_s, d, banc.messages));
    banc.questions.reponses.clear();
    // SupprimerLigne asks before it deletes, so it needs an answer.
    // SupprimerEnregistrementGraphique is handed no question object and acts at once.
    for (fondation::Reponse r : {fondation::Reponse::Oui})
        banc.questions.reponses.enqueue(r);
    // Position and title agree here: Deux is record 2. Above, position 2 came with the title Trois
    // and was turned down, which protects against a library that changed after it was listed.
    EXPECT_TRUE(documents::SupprimerLigne(documents::OngletTransfert::Graphiques, d,
                                          {u"Deux"_s, QString(), QString(), 2}, banc.actions));
    EXPECT_EQ(banc.questions.posees.last(), u"Voulez-vous supprimer le modèle Deux ?"_s);
    EXPECT_EQ(LireFichier(d + u"graph.txt"_s), Graphique(u"Un"_s) + Graphique(u"Trois"_s));
    // The only one: no library is left.
    banc.Ecrire(d + u"graph.txt"_s, Graphique(u"Seul"_s));
    // Deleting the last model removes graph.txt itself; an empty file is not left behind.
    EXPECT_TRUE(documents::SupprimerEnregistrementGraphique(1, u"Seul"_s, d, banc.messages));
    EXPECT_FALSE(QFile::exists(d + u"graph.txt"_s));
}

// A graph library that does not end on a whole model (a copy cut short, a file that is no
// library) loses no byte through a copy or a delete: the file is kept whole beside itself and the
// user told before it is rewritten, as the editor does.
TEST(TransfertModeles, BibliothequeCoupeeOuEtrangereRienNeSePerd) {
    // Ten whole models, well under the limit of 50, so the copies below can only be affected by
    // the stray bytes.
    QByteArray dix;
    for (int i = 0; i < 10; ++i)
        dix += Graphique(u"G"_s + QString::number(i));
    const QByteArray trois = Graphique(u"Un"_s) + Graphique(u"Deux"_s) + Graphique(u"Trois"_s);
    const int taille = modeles_graphiques::EnregistrementGraphique::Taille;
    // `contenu` is the library before the operation and `ecrit` what must remain of it afterwards;
    // `reste` is the number of stray bytes as worded in the message. A copy drops the tail: ten
    // models and 600 bytes become ten models plus Marges. A delete keeps a tail long enough to be
    // read as a model: of Un, Deux, Trois and 700 bytes there remain Un, Trois and the tail
    // written out as a full record.
    const struct {
        const char* nom;
        QByteArray contenu;
        bool suppression;
        QByteArray ecrit; // what the library holds after, but the copied model
        QString reste;
    } cas[] = {
        {"10 modèles et 600 octets", dix + QByteArray(600, 'a'), false, dix, u"600"_s},
        {"400 octets étrangers", QByteArray(400, '\x9c'), false, QByteArray(), u"400"_s},
        // 700 bytes count as a model, read with zeros and blanks.
        {"suppression, 3 modèles et 700 octets", trois + Graphique(u"Quatre"_s).left(700), true,
         Graphique(u"Un"_s) + Graphique(u"Trois"_s) +
             modeles_graphiques::EncoderGraphique(
                 modeles_graphiques::DecoderGraphique(Graphique(u"Quatre"_s).left(700))),
         u"700"_s},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new bench for each case, so the count of bubbles starts from zero and no .sauve file
        // is left from the case before.
        Banc banc;
        const documents::DossiersTransfert programme = banc.Programme();
        const QString choisi = banc.Dossier(u"choisi"_s);
        const QString bibliotheque = programme.repModelGraph + u"graph.txt"_s;
        banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s));
        banc.Ecrire(bibliotheque, c.contenu);
        if (c.suppression) {
            const auto lignes = documents::ListerCote(documents::OngletTransfert::Graphiques,
                                                      programme.repModelGraph, banc.messages);
            // Three whole models and the 700-byte tail, which the listing shows as a fourth row.
            ASSERT_EQ(lignes.size(), 4);
            banc.questions.reponses.enqueue(fondation::Reponse::Oui);
            // lignes[1] is Deux. The tail sits after it, so the library has to be rewritten past
            // the deleted record with the tail included.
            EXPECT_TRUE(documents::SupprimerLigne(documents::OngletTransfert::Graphiques,
                                                  programme.repModelGraph, lignes[1], banc.actions));
            // The last record is longer than the 700 bytes it came from: decoding and encoding it
            // again fills it up to full size.
            EXPECT_EQ(LireFichier(bibliotheque), c.ecrit);
        } else {
            const documents::CotesTransfert cotes = Cotes(documents::OngletTransfert::Graphiques,
                                                          documents::ModeTransfert::Ajout, choisi, programme);
            const auto lignes =
                documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
            EXPECT_EQ(
                documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions),
                std::vector<documents::ResultatCopie>{documents::ResultatCopie::Copie});
            // Marges directly follows the last whole model. For the library of 400 foreign bytes,
            // `ecrit` is empty and the file ends up holding Marges alone.
            EXPECT_EQ(LireFichier(bibliotheque), c.ecrit + Graphique(u"Marges"_s));
        }
        // Whichever way it was rewritten, the library is a whole number of records again, so the
        // next operation has no tail to tell about.
        EXPECT_EQ(LireFichier(bibliotheque).size() % taille, 0);
        // Every byte the library held is kept beside it, and the user is told where.
        EXPECT_EQ(LireFichier(bibliotheque + u".sauve"_s), c.contenu);
        // Exactly one message per operation. In the delete case the library was also listed
        // beforehand, which shows that listing a cut library says nothing.
        ASSERT_EQ(banc.messages.bulles.size(), 1);
        EXPECT_EQ(banc.messages.bulles[0].ligne1, u"Bibliothèque de graphiques incomplète"_s);
        // The path and the byte count are those of this case, for example 600 for ten models
        // followed by 600 bytes.
        EXPECT_EQ(banc.messages.bulles[0].ligne2,
                  u"Le fichier \""_s + bibliotheque + u"\" se termine par "_s + c.reste +
                      u" octets qui ne forment pas un modèle de graphique entier "
                      u"(une copie interrompue, ou un fichier qui n'est pas une "
                      u"bibliothèque de graphiques)."_s);
        EXPECT_EQ(banc.messages.bulles[0].ligne3,
                  u"Le fichier complet a été copié sous le nom \"graph.txt.sauve\" dans le même dossier ; la "
                  u"bibliothèque sera enregistrée sans ce que Quiltar n'a pas pu lire."_s);
    }
}

// When the whole library cannot be kept beside it (a full disk), it is not rewritten: the copy
// and the delete are refused and told, and the library stays as it was.
TEST(TransfertModeles, BibliothequeCoupeeQuiNePeutEtreGardeeNestPasRemplacee) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    const QString bibliotheque = programme.repModelGraph + u"graph.txt"_s;
    QByteArray contenu;
    for (int i = 0; i < 10; ++i)
        contenu += Graphique(u"G"_s + QString::number(i));
    // A record is longer than 700 bytes, the length used for a cut one in these tests, so ten of
    // them and 600 bytes come to more than 7600, above the limit of 4096 set below. The copy to be
    // kept beside the library therefore cannot be completed.
    contenu += QByteArray(600, 'a');
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s));
    banc.Ecrire(bibliotheque, contenu);
    const documents::CotesTransfert cotes =
        Cotes(documents::OngletTransfert::Graphiques, documents::ModeTransfert::Ajout, choisi, programme);
    // Listed before the limit applies: the source is read normally and only the writes are
    // hindered.
    const auto lignes =
        documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
    {
        // Room for the lock, not for a copy of the library.
        const LimiteTailleFichiers limite(4096);
        // The block ends the limit's life before the checks, and covers both operations because
        // either one would rewrite the library.
        EXPECT_EQ(
            documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions),
            std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
        // The question is put before the library is touched, so even a delete that is bound to
        // fail uses up an answer.
        banc.questions.reponses.enqueue(fondation::Reponse::Oui);
        // Titles start at G0 and positions at 1, so G1 is record 2.
        EXPECT_FALSE(documents::SupprimerLigne(documents::OngletTransfert::Graphiques,
                                               programme.repModelGraph, {u"G1"_s, QString(), QString(), 2},
                                               banc.actions));
    }
    // Neither attempt has written to it: the ten models and the 600 stray bytes are all there.
    EXPECT_EQ(LireFichier(bibliotheque), contenu);
    // One bubble per refusal, the copy's first and the delete's second.
    ASSERT_EQ(banc.messages.bulles.size(), 2);
    EXPECT_EQ(banc.messages.bulles[0].ligne1, u"Bibliothèque de graphiques incomplète"_s);
    // Only the start and the end are compared. Between the brackets stands the reason for the
    // failure, whose wording the test leaves open.
    EXPECT_TRUE(banc.messages.bulles[0].ligne3.startsWith(u"La copie du fichier complet a échoué ("_s))
        << banc.messages.bulles[0].ligne3.toStdString();
    EXPECT_TRUE(banc.messages.bulles[0].ligne3.endsWith(
        u") : la bibliothèque ne sera pas enregistrée, pour ne rien perdre de ce fichier. Le modèle Marges "
        u"n'a pas été copié."_s))
        << banc.messages.bulles[0].ligne3.toStdString();
    // The same explanation serves both operations; its last sentence names the model and says
    // which operation was not done.
    EXPECT_TRUE(banc.messages.bulles[1].ligne3.endsWith(u" Le modèle G1 n'a pas été supprimé."_s));
}

// A library of more models than Quiltar keeps is read no further than 50 models: it lists 50, and
// a copy into it is refused, told, and writes nothing.
TEST(TransfertModeles, BibliothequeTropGrandeLueSurCinquanteModeles) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    QByteArray soixante;
    // Ten models beyond the 50 kept, all of them whole: the refusal owes nothing to a cut tail.
    for (int i = 0; i < 60; ++i)
        soixante += Graphique(u"G"_s + QString::number(i));
    const QString bibliotheque = programme.repModelGraph + u"graph.txt"_s;
    banc.Ecrire(bibliotheque, soixante);
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s));
    // G50 to G59 are left out of the listing.
    EXPECT_EQ(
        documents::ListerCote(documents::OngletTransfert::Graphiques, programme.repModelGraph, banc.messages)
            .size(),
        modeles_graphiques::NbGraphiquesMax);
    const documents::CotesTransfert cotes =
        Cotes(documents::OngletTransfert::Graphiques, documents::ModeTransfert::Ajout, choisi, programme);
    const auto lignes =
        documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
    EXPECT_EQ(documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions),
              std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
    ASSERT_EQ(banc.messages.bulles.size(), 1);
    // The message says 60 although only 50 rows are listed, so the count has to come from the file
    // and not from the models read.
    EXPECT_EQ(
        banc.messages.bulles[0].ligne2,
        u"La bibliothèque de destination contient 60 modèles de graphique, plus que les 50 que Quiltar gère."_s);
    EXPECT_EQ(banc.messages.bulles[0].ligne3, u"Le modèle Marges n'a pas été copié."_s);
    EXPECT_EQ(LireFichier(bibliotheque), soixante);
    // A refused copy rewrites nothing, so there is no need to keep the library beside itself.
    EXPECT_FALSE(QFile::exists(bibliotheque + u".sauve"_s));
}

// A destination cut short (a copy interrupted) holds its whole models and a tail: the tail is no
// model, neither in the count told nor against the 50 a library keeps. A copy it takes is written
// after the whole models, the file as it was kept beside it and told.
TEST(TransfertModeles, CopieSelonLesModelesEntiersDeLaDestination) {
    // A library of `n` whole models titled G0 to G(n-1); none is called Marges, so no question
    // about a title arises.
    const auto modeles = [](int n) {
        QByteArray octets;
        for (int i = 0; i < n; ++i)
            octets += Graphique(u"G"_s + QString::number(i));
        return octets;
    };
    // The first 700 bytes of a record. It is long enough for a listing to show it as a model,
    // which makes it a good test that a copy does not count it.
    const QByteArray queue = Graphique(u"Coupé"_s).left(700);
    const QString incomplete = u"Bibliothèque de graphiques incomplète"_s;
    const QString pleine =
        u"La bibliothèque de destination contient déjà 50 modèles de graphique, le maximum."_s;
    // The cases sit around the limit. With 49 models and a tail, counting the tail would give 50
    // and refuse the copy, yet it must go through. With 50 or 51 and a tail, the copy is refused
    // and the message must say 50 or 51, not one more. `ecrit` is left empty for refusals, where
    // the library is compared with `contenu` instead.
    const struct {
        const char* nom;
        QByteArray contenu;
        bool copie;
        // The message's first line (the model copied) or second line (the copy refused).
        QString dit;
        QByteArray ecrit; // what the library holds after, but the copied model
    } cas[] = {
        {"50 modèles", modeles(50), false, pleine, {}},
        {"50 modèles et 700 octets", modeles(50) + queue, false, pleine, {}},
        {"51 modèles et 700 octets",
         modeles(51) + queue,
         false,
         u"La bibliothèque de destination contient 51 modèles de graphique, plus que les 50 que Quiltar gère."_s,
         {}},
        {"49 modèles", modeles(49), true, QString(), modeles(49)},
        {"49 modèles et 700 octets", modeles(49) + queue, true, incomplete, modeles(49)},
        {"48 modèles et 700 octets", modeles(48) + queue, true, incomplete, modeles(48)},
    };
    // A separate bench per case keeps the messages and the .sauve file of one from being taken for
    // those of another.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc banc;
        const documents::DossiersTransfert programme = banc.Programme();
        const QString choisi = banc.Dossier(u"choisi"_s);
        const QString bibliotheque = programme.repModelGraph + u"graph.txt"_s;
        banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s));
        banc.Ecrire(bibliotheque, c.contenu);
        const documents::CotesTransfert cotes =
            Cotes(documents::OngletTransfert::Graphiques, documents::ModeTransfert::Ajout, choisi, programme);
        const auto lignes =
            documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
        EXPECT_EQ(
            documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions),
            std::vector<documents::ResultatCopie>{c.copie ? documents::ResultatCopie::Copie
                                                          : documents::ResultatCopie::Refuse});
        if (c.copie) {
            // The new model takes the place of the tail, directly after the whole ones: 49 models
            // and 700 bytes become 50 models.
            EXPECT_EQ(LireFichier(bibliotheque), c.ecrit + Graphique(u"Marges"_s));
            // An empty `dit` marks a library without a tail: the copy is made without a word, and
            // the checks on the message and the kept file do not apply.
            if (c.dit.isEmpty()) {
                EXPECT_TRUE(banc.messages.bulles.isEmpty());
                continue;
            }
            ASSERT_EQ(banc.messages.bulles.size(), 1);
            EXPECT_EQ(banc.messages.bulles[0].ligne1, c.dit);
            // The tail is counted in bytes beyond the last whole model, so it is 700 whether 48 or
            // 49 models come before it.
            EXPECT_TRUE(banc.messages.bulles[0].ligne2.contains(u" se termine par 700 octets "_s))
                << banc.messages.bulles[0].ligne2.toStdString();
            // The kept file is the library as it was before the copy, tail included and without
            // Marges.
            EXPECT_EQ(LireFichier(bibliotheque + u".sauve"_s), c.contenu);
        } else {
            ASSERT_EQ(banc.messages.bulles.size(), 1);
            // A refusal over the count is explained in the second line, while the cut library
            // above is announced in the first. A tail adds no second bubble when nothing is
            // written.
            EXPECT_EQ(banc.messages.bulles[0].ligne2, c.dit);
            EXPECT_EQ(banc.messages.bulles[0].ligne3, u"Le modèle Marges n'a pas été copié."_s);
            EXPECT_EQ(LireFichier(bibliotheque), c.contenu);
            // With the library left alone, keeping a second copy of it would serve no purpose.
            EXPECT_FALSE(QFile::exists(bibliotheque + u".sauve"_s));
        }
    }
}

// While the graph editor's save tells the user that the library was changed elsewhere, the
// library's lock is free: a transfer's copy into it goes through at once.
TEST(TransfertModeles, CopiePendantUnMessageDeLEditeur) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    // The editor's read and save take only a message sink and find their library through global
    // state. The folder has to point at this bench and the graph state has to be fresh before they
    // are called.
    fondation::Fondation().Dossiers.RepModelGraph = programme.repModelGraph;
    modeles_graphiques::Graphiques() = modeles_graphiques::EtatGraphiques{};
    const QString bibliotheque = programme.repModelGraph + u"graph.txt"_s;
    banc.Ecrire(bibliotheque, Graphique(u"Un"_s));
    const QString choisi = banc.Dossier(u"choisi"_s);
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s));
    // Records bubbles like its base, then runs `pendant` while the caller is still inside
    // AfficherBulle. That places the transfer's copy at the very moment the editor is showing its
    // message.
    struct MessagesQuiCopient : MessagesEnregistres {
        std::function<void()> pendant;
        void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
            MessagesEnregistres::AfficherBulle(l1, l2, l3, style);
            // The function is taken out before it is run, so a further bubble would not start a
            // second copy.
            if (pendant) std::exchange(pendant, {})();
        }
    } editeur;
    std::vector<documents::ResultatCopie> copie;
    // The editor waits in join until the copy is finished. If the library's lock were held while
    // the message is shown, the copy could not get it, and the editor would not release it before
    // the copy ended.
    editeur.pendant = [&] {
        // The transfer window of another run: a thread of its own, as the lock sees it.
        std::thread([&] {
            const documents::CotesTransfert cotes = Cotes(documents::OngletTransfert::Graphiques,
                                                          documents::ModeTransfert::Ajout, choisi, programme);
            const auto lignes =
                documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
            // Uses the bench's recorders from another thread. That works because the main thread
            // is stopped in join meanwhile, and join also makes `copie` visible to it.
            copie =
                documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions);
        }).join();
    };
    // The editor takes in the library with Un alone; this is the state its save will compare with.
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(editeur));
    // Rewritten behind the editor's back, which is what makes the save put up its message and so
    // start the copy.
    banc.Ecrire(bibliotheque, Graphique(u"Un"_s) + Graphique(u"Ailleurs"_s));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(editeur));
    ASSERT_EQ(editeur.bulles.size(), 1);
    EXPECT_EQ(editeur.bulles[0].ligne1, u"Bibliothèque de graphiques modifiée ailleurs"_s);
    // Checked after the save has returned: the copy ran during the message and was accepted at the
    // first attempt.
    EXPECT_EQ(copie, std::vector<documents::ResultatCopie>{documents::ResultatCopie::Copie});
    // The editor's bubble went to `editeur`; this recorder belongs to the transfer, which had
    // nothing to report.
    EXPECT_TRUE(banc.messages.bulles.isEmpty());
    // Nothing is lost on either side: the save has kept Ailleurs, added from outside, and Marges,
    // copied while the message was showing.
    EXPECT_EQ(LireFichier(bibliotheque),
              Graphique(u"Un"_s) + Graphique(u"Ailleurs"_s) + Graphique(u"Marges"_s));
}

TEST(TransfertModeles, RenommageRefuse) {
    Banc banc;
    const QString d = banc.Dossier(u"cas"_s);
    banc.Ecrire(d + u"rapport.doc"_s, "r");
    // The target of the name clash; its content "b" differs from "r" so that an overwrite would
    // show.
    banc.Ecrire(d + u"bilan.doc"_s, "b");
    struct Cas {
        QString nom;
        QString message;
    };
    // The new name is given without extension, and the document keeps its own: "bilan" clashes
    // with bilan.doc. A name made of spaces counts as empty. Separators and ".." are refused
    // because they would take the document out of its folder.
    const Cas refus[] = {{u"  "_s, u"Vous devez d'abord indiquer un nouveau nom."_s},
                         {u"bilan"_s, u"Le document "_s + d + u"bilan.doc existe déjà !"_s},
                         {u"../x"_s, u"Le nouveau nom ne peut contenir ni \"/\", ni \"\\\", ni \"..\"."_s},
                         {u"a\\b"_s, u"Le nouveau nom ne peut contenir ni \"/\", ni \"\\\", ni \"..\"."_s}};
    // All four attempts name the same rapport.doc, so it has to survive a refusal for the next one
    // to mean anything.
    for (const Cas& c : refus) {
        EXPECT_FALSE(documents::RenommerDocument(d, u"rapport.doc"_s, c.nom, banc.messages))
            << c.nom.toStdString();
        EXPECT_EQ(banc.messages.boites.last(), c.message);
    }
    EXPECT_EQ(LireFichier(d + u"bilan.doc"_s), QByteArray("b"));
    // The successful rename comes last and shows that the refusals left rapport.doc in place; the
    // accented letter checks that the name reaches the disk intact.
    EXPECT_TRUE(documents::RenommerDocument(d, u"rapport.doc"_s, u"étude"_s, banc.messages));
    EXPECT_EQ(LireFichier(d + u"étude.doc"_s), QByteArray("r"));
}

TEST(TransfertModeles, Conversion) {
    Banc banc;
    ConvertisseurEnregistre convertisseur;
    const QString rtf = banc.Dossier(u"cas"_s) + u"rapport.rtf"_s;
    banc.Ecrire(rtf, "{\\rtf1}");
    // No answer is queued: a document already in the requested format is turned down with a
    // message alone.
    EXPECT_FALSE(documents::ConvertirDocument(rtf, u"rtf"_s, banc.messages, banc.questions, convertisseur));
    EXPECT_EQ(banc.messages.boites.last(), u"Le document est déjà au format Rich Text Format (.RTF) !"_s);
    banc.questions.reponses.clear();
    for (fondation::Reponse r : {fondation::Reponse::Oui})
        banc.questions.reponses.enqueue(r);
    // Converting to a format that does not exist yet beside the document takes a single
    // confirmation.
    EXPECT_TRUE(documents::ConvertirDocument(rtf, u"doc"_s, banc.messages, banc.questions, convertisseur));
    // The conversion adds a file; the original stays.
    EXPECT_TRUE(QFile::exists(rtf));
    // Dropping the last three letters leaves "rapport." to which "doc" is added. The "DOC:" in
    // front of the source's content is the mark of the test converter, and shows that the file
    // came from it.
    EXPECT_EQ(LireFichier(rtf.chopped(3) + u"doc"_s), QByteArray("DOC:{\\rtf1}"));
    // An existing target is asked about; No leaves it.
    banc.questions.reponses.clear();
    // Order matters: Yes confirms the conversion, then No answers the question about replacing the
    // rapport.doc made above.
    for (fondation::Reponse r : {fondation::Reponse::Oui, fondation::Reponse::Non})
        banc.questions.reponses.enqueue(r);
    EXPECT_FALSE(documents::ConvertirDocument(rtf, u"doc"_s, banc.messages, banc.questions, convertisseur));
    EXPECT_TRUE(banc.questions.posees.last().endsWith(u"existe déjà. Le remplacer ?"_s));
    // Still the one call from the first conversion: the refusal came before the converter was
    // started.
    EXPECT_EQ(convertisseur.appels.size(), 1);
    // LWP cannot be written here.
    banc.questions.reponses.clear();
    for (fondation::Reponse r : {fondation::Reponse::Oui})
        banc.questions.reponses.enqueue(r);
    // Confirmed with a Yes and still refused, so the format is what stops it.
    EXPECT_FALSE(documents::ConvertirDocument(rtf, u"lwp"_s, banc.messages, banc.questions, convertisseur));
    EXPECT_EQ(banc.messages.bulles.last().ligne1, u"Sauvegarde impossible dans le format demandé"_s);
    // The converter is not called for a format that cannot be written, so the count has not moved.
    EXPECT_EQ(convertisseur.appels.size(), 1);
}

TEST(ExplicationSelection, EditeurParChemin) {
    struct Cas {
        QString chemin;
        pilotes::Editeur editeur;
    };
    // The last part of the path decides, in any letter case and with or without a final separator
    // of either kind. It is compared as a whole name: notepadwinword.exe ends in winword.exe and
    // is still not Word. An empty path means no word processor.
    const Cas cas[] = {{u"C:\\Office\\WINWORD.EXE"_s, pilotes::Editeur::Word},
                       {u"c:\\office\\WinWord.Exe\\"_s, pilotes::Editeur::Word},
                       {u"C:\\Lotus\\wordpro.exe"_s, pilotes::Editeur::WordPro},
                       {u"/usr/lib/libreoffice/program/soffice"_s, pilotes::Editeur::OpenOffice},
                       {u"/usr/bin/libreoffice/"_s, pilotes::Editeur::OpenOffice},
                       {u"/opt/x/soffice.bin"_s, pilotes::Editeur::OpenOffice},
                       {u"/usr/bin/notepadwinword.exe"_s, pilotes::Editeur::Aucun},
                       {u""_s, pilotes::Editeur::Aucun},
                       {u"/usr/bin/gedit"_s, pilotes::Editeur::Aucun}};
    for (const Cas& c : cas)
        EXPECT_EQ(documents::EditeurDuChemin(c.chemin), c.editeur) << c.chemin.toStdString();
}

TEST(ExplicationSelection, CodesDeLaSelection) {
    BancLiaison banc;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), banc.messages, banc.questions,
                                            progression);
    // The selection set on the next line belongs to the active document, so one has to be open
    // first.
    banc.openOffice.NouveauDocument();
    // Two codes with ordinary words around them: the words must be passed over, and the inner
    // brackets of tabd3p1() must not end the code too early.
    banc.pont.lo.Actif()->selection = u"Page #zqv(numPage2)# et #zqv(tabd3p1())# fin"_s;
    EXPECT_TRUE(
        documents::ExpliquerSelection(u"/usr/lib/libreoffice/program/soffice"_s, banc.pilotes, contexte));
    // One bubble per code, in the order of the selection. The test stops here otherwise, since
    // both are read by index below.
    ASSERT_EQ(banc.messages.bulles.size(), 2);
    EXPECT_TRUE(banc.messages.bulles[0].ligne2.startsWith(u"#zqv(numPage2)# est le code"_s));
    EXPECT_EQ(
        banc.messages.bulles[1].ligne2,
        u"#zqv(tabd3p1())# est le code d'un tableau permettant de comparer les données de 3 dossiers."_s);
    // Nothing linked: said, and the word processor is not asked.
    EXPECT_FALSE(documents::ExpliquerSelection(u"/usr/bin/gedit"_s, banc.pilotes, contexte));
    // Read with last(), as the bubbles of the first call are still in the recorder.
    EXPECT_EQ(banc.messages.bulles.last().ligne2,
              u"Aucun traitement de texte n'est actuellement lié à Quiltar !"_s);
}

// A library that cannot be read is never replaced by one holding the copied model alone.
TEST(TransfertModeles, CopieVersUneBibliothequeIllisibleRefusee) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    const QString choisi = banc.Dossier(u"choisi"_s);
    banc.Ecrire(choisi + u"graph.txt"_s, Graphique(u"Marges"_s));
    QByteArray dix;
    // Ten models leave plenty of room, so a refusal cannot come from the limit of 50.
    for (int i = 0; i < 10; ++i)
        dix += Graphique(u"G"_s + QString::number(i));
    const QString bibliotheque = programme.repModelGraph + u"graph.txt"_s;
    banc.Ecrire(bibliotheque, dix);
    const documents::CotesTransfert cotes =
        Cotes(documents::OngletTransfert::Graphiques, documents::ModeTransfert::Ajout, choisi, programme);
    const auto lignes =
        documents::ListerCote(documents::OngletTransfert::Graphiques, cotes.source, banc.messages);
    // Done after the rows were listed, and on the destination only: the source remains readable.
    RendreIllisible(bibliotheque);
    {
        const SansPassePartout sansPassePartout;
        // Root reads files whatever their permissions, so the refusal can only be observed once
        // those rights are given up. Where that is impossible the test is skipped, as the copy
        // would simply succeed.
        if (!sansPassePartout.Efficace()) GTEST_SKIP() << "root ne peut pas abandonner ses droits ici";
        EXPECT_EQ(
            documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, lignes, banc.actions),
            std::vector<documents::ResultatCopie>{documents::ResultatCopie::Refuse});
    }
    // last() needs at least one bubble, so the test stops here when nothing was told.
    ASSERT_FALSE(banc.messages.bulles.isEmpty());
    EXPECT_EQ(banc.messages.bulles.last().ligne2,
              u"Le fichier \""_s + bibliotheque + u"\" ne peut pas être lu : accès refusé."_s);
    EXPECT_EQ(banc.messages.bulles.last().ligne3, u"Le modèle Marges n'a pas été copié."_s);
    // Permissions come back before the comparison, since the test itself could not read the file
    // otherwise.
    QFile::setPermissions(bibliotheque, QFile::ReadOwner | QFile::WriteOwner);
    // Taking an unreadable library for an empty one would have left Marges alone in it.
    EXPECT_EQ(LireFichier(bibliotheque), dix);
}

// Copies made at once into one library each keep their model.
TEST(TransfertModeles, CopiesSimultaneesToutesGardees) {
    Banc banc;
    const documents::DossiersTransfert programme = banc.Programme();
    QByteArray dix;
    for (int i = 0; i < 10; ++i)
        dix += Graphique(u"G"_s + QString::number(i));
    banc.Ecrire(programme.repModelGraph + u"graph.txt"_s, dix);
    // The same table is the source for all threads, while their graph models differ.
    banc.Ecrire(programme.repQuiltar + u"tableaux.txt"_s,
                fondation::EncoderAnsi(u"[Bilan][Gestion]\r\n#zqv("_s + CodeTableau + u")#\r\n\r\n"_s));
    constexpr int Nombre = 10;
    std::vector<std::thread> fils;
    std::atomic<int> copies{0};
    // A source folder per thread with a title of its own: no copy meets a namesake, so no question
    // is asked, and a lost model would show in the count.
    for (int i = 0; i < Nombre; ++i) {
        const QString source = banc.Dossier(u"source"_s + QString::number(i));
        QDir().mkpath(source);
        banc.Ecrire(source + u"graph.txt"_s, Graphique(u"Copie"_s + QString::number(i)));
        // `source` is captured by value because it ends with the loop's turn, while the thread may
        // still be running. What is captured by reference is declared outside the loop and
        // outlives the join below.
        fils.emplace_back([&, source] {
            // Recorders of its own for each thread: the bench's are shared, and the threads would
            // write to them at the same time.
            MessagesEnregistres messages;
            QuestionsScriptees questions;
            documents::ActionsTransfert actions{messages, questions, true};
            for (const documents::OngletTransfert onglet :
                 {documents::OngletTransfert::Graphiques, documents::OngletTransfert::Tableaux}) {
                const bool graphiques = onglet == documents::OngletTransfert::Graphiques;
                // The two kinds run in opposite directions so that both have one shared
                // destination: graph models are added to the program's library, tables are copied
                // into the chosen folder.
                const documents::CotesTransfert cotes =
                    graphiques ? Cotes(onglet, documents::ModeTransfert::Ajout, source, programme)
                               : Cotes(onglet, documents::ModeTransfert::Copie, banc.Dossier(u"choisi"_s),
                                       programme);
                const auto lignes = documents::ListerCote(onglet, cotes.source, messages);
                // Counted only on success, in an atomic because the threads increment it together.
                if (documents::CopierLignes(onglet, cotes, lignes, actions) ==
                    std::vector<documents::ResultatCopie>{documents::ResultatCopie::Copie})
                    ++copies;
            }
        });
    }
    // Joining has to come before the checks, which read what the threads wrote.
    for (std::thread& f : fils)
        f.join();
    // Ten threads with two copies each make 20; a copy refused because another was under way would
    // lower the figure.
    EXPECT_EQ(copies, 2 * Nombre);
    // 10 models at the start and 10 copied make 20, well within the limit of 50. Two copies that
    // read the library at the same time and wrote it back in turn would leave fewer.
    EXPECT_EQ(
        documents::ListerCote(documents::OngletTransfert::Graphiques, programme.repModelGraph, banc.messages)
            .size(),
        10 + Nombre);
    // The chosen folder started without a tableaux.txt, so creating the file is also done under
    // competition and must not wipe out a table just added.
    EXPECT_EQ(
        documents::ListerCote(documents::OngletTransfert::Tableaux, banc.Dossier(u"choisi"_s), banc.messages)
            .size(),
        Nombre);
}
