/*
 * Lets the word processor drivers run against objects held in memory, whose public members a test
 * sets beforehand or reads afterwards. A driver asks a fake server or bridge for an application or
 * desktop, then for a document, and the effects land in shared state: Word's objects refer back to
 * their application, LibreOffice's to one state object inside the bridge. In both, the last
 * document of the list is the active one. Queries such as counts and names leave no journal entry.
 * The two benches at the end assemble the parts, in an order of declaration that their
 * construction depends on.
 */
#pragma once

// Fakes of the word processors' automation servers: they record every call in a journal, in the
// form "Objet.Membre(arguments)", and keep documents as files.

#include "foundation/Fondation.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PiloteMSWord.h"
#include "foundation/pilotes/PiloteOpenOffice.h"
#include "foundation/pilotes/PiloteWordPro.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QFile>
#include <QQueue>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

// A file that is missing or cannot be opened reads as empty, so a test that must tell it from an
// empty file has to check that it exists.
inline QByteArray LireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content, since opening for writing alone truncates. When the file cannot be
// opened nothing is written and nothing is reported.
inline void EcrireFichierTest(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly)) f.write(octets);
}

// --- Word ---

class FauxApplicationWord;

// Owned by the application's list and tied to that application by reference. The members that use
// the journal or the list are defined further down, where the application's full type is known.
class FauxDocumentWord : public pilotes::DocumentWord {
public:
    FauxDocumentWord(FauxApplicationWord& application, QString nom)
        : application_(application), nom_(std::move(nom)) {}
    QString FullName() override { return nom_; }
    void Save() override;
    void SaveAs(const QString& nom, int format) override;
    void Close(bool saveChanges) override;
    QString texte;

private:
    FauxApplicationWord& application_;
    QString nom_;
};

// The single selection of an application, not one per document: a font set while one document is
// active stays set when another opens. The setters both keep the value for the getters and journal
// it.
class FauxSelectionWord : public pilotes::SelectionWord {
public:
    explicit FauxSelectionWord(FauxApplicationWord& application) : application_(application) {}
    bool FontBold() override { return gras; }
    void SetFontBold(bool v) override;
    bool FontItalic() override { return italique; }
    void SetFontItalic(bool v) override;
    int FontColorIndex() override { return couleur; }
    void SetFontColorIndex(int v) override;
    QString FontName() override { return police; }
    void SetFontName(const QString& v) override;
    double FontSize() override { return taille; }
    void SetFontSize(double v) override;
    void TypeText(const QString& t) override;
    void TypeParagraph() override;
    QString FormattedTextText() override { return selection; }

    bool gras = false;
    bool italique = false;
    int couleur = 0;
    QString police = QStringLiteral("Times New Roman");
    double taille = 12;
    // What FormattedTextText returns. Typing does not change it; a test fills it.
    QString selection;

private:
    FauxApplicationWord& application_;
};

// The selection and each document hold a reference to this object, so it must stay at one address;
// the fake server keeps it behind a shared pointer.
class FauxApplicationWord : public pilotes::WordApplication {
public:
    QStringList journal;
    // In opening order. With A then B open, closing B makes A active again.
    std::vector<std::unique_ptr<FauxDocumentWord>> documents;
    FauxSelectionWord selectionWord{*this};
    // Counts the documents made, not those open: after Document1 is closed, the next one is
    // Document2.
    int nouveaux = 0;
    // Raised by the next member called, once.
    std::optional<pilotes::ErreurAutomation> panne;

    // The error is copied out before the reset, which destroys the stored one, and disarmed before
    // the throw, so the next call succeeds. Members that work on the document list or fetch the
    // selection come through here; caption, visibility, window state, activation and quitting do
    // not, and leave an armed error waiting.
    void Panne() {
        if (panne) {
            const pilotes::ErreurAutomation e = *panne;
            panne.reset();
            throw e;
        }
    }
    void SetCaption(const QString& t) override { journal << QStringLiteral("Caption=") + t; }
    void DocumentsAdd() override {
        Panne();
        journal << QStringLiteral("Documents.Add");
        documents.push_back(
            std::make_unique<FauxDocumentWord>(*this, QStringLiteral("Document%1").arg(++nouveaux)));
    }
    // The file's bytes become the text whole, so a document written by SaveAs and opened again has
    // the format's prefix in its text. A file that cannot be read still gives a document, an empty
    // one.
    void DocumentsOpen(const QString& f, bool lectureSeule) override {
        Panne();
        // Both values go in with one call, so a %2 inside the path is kept as it is.
        journal << QStringLiteral("Documents.Open(%1,%2)").arg(f, lectureSeule ? u"True" : u"False");
        documents.push_back(std::make_unique<FauxDocumentWord>(*this, f));
        documents.back()->texte = QString::fromUtf8(LireFichier(f));
    }
    int DocumentsCount() override {
        Panne();
        return static_cast<int>(documents.size());
    }
    pilotes::DocumentWord& ActiveDocument() override {
        Panne();
        if (documents.empty())
            throw pilotes::ErreurAutomation(pilotes::ErreurSansDocumentWord,
                                            QStringLiteral("Aucun document"));
        return *documents.back();
    }
    // The way to the active document for tests and for typing: null when none is open, and an
    // armed error is left alone.
    FauxDocumentWord* Actif() { return documents.empty() ? nullptr : documents.back().get(); }
    pilotes::SelectionWord& Selection() override {
        Panne();
        return selectionWord;
    }
    void SetVisible(bool v) override { journal << QStringLiteral("Visible=%1").arg(v ? u"True" : u"False"); }
    void SetWindowState(int e) override { journal << QStringLiteral("WindowState=%1").arg(e); }
    void Activate() override { journal << QStringLiteral("Activate"); }
    void Quit() override { journal << QStringLiteral("Quit"); }
};

inline void FauxDocumentWord::Save() {
    application_.journal << QStringLiteral("ActiveDocument.Save");
    EcrireFichierTest(nom_, texte.toUtf8());
}
// The prefix makes the requested format visible in the file: for the text abc, format 6 writes
// {\rtf1 abc and another number writes DOC abc. The document takes the new name, so a later Save
// goes there, without the prefix.
inline void FauxDocumentWord::SaveAs(const QString& nom, int format) {
    application_.journal << QStringLiteral("ActiveDocument.SaveAs(%1,%2)").arg(nom).arg(format);
    nom_ = nom;
    EcrireFichierTest(nom, (format == 6 ? QByteArray("{\\rtf1 ") : QByteArray("DOC ")) + texte.toUtf8());
}
inline void FauxDocumentWord::Close(bool enregistrer) {
    application_.journal << QStringLiteral("ActiveDocument.Close(%1)").arg(enregistrer ? u"True" : u"False");
    if (enregistrer) EcrireFichierTest(nom_, texte.toUtf8());
    auto& docs = application_.documents;
    for (auto it = docs.begin(); it != docs.end(); ++it)
        if (it->get() == this) {
            // Destroys the document that is running this code, so nothing may touch its members
            // from here on, and the iterator is no longer valid either: the return has to follow
            // at once.
            docs.erase(it);
            return;
        }
}
// A bool given to arg counts as a number, so the entry reads Font.Bold=1 or Font.Bold=0, where
// Visible= has True or False.
inline void FauxSelectionWord::SetFontBold(bool v) {
    gras = v;
    application_.journal << QStringLiteral("Font.Bold=%1").arg(v);
}
inline void FauxSelectionWord::SetFontItalic(bool v) {
    italique = v;
    application_.journal << QStringLiteral("Font.Italic=%1").arg(v);
}
inline void FauxSelectionWord::SetFontColorIndex(int v) {
    couleur = v;
    application_.journal << QStringLiteral("Font.ColorIndex=%1").arg(v);
}
inline void FauxSelectionWord::SetFontName(const QString& v) {
    police = v;
    application_.journal << QStringLiteral("Font.Name=") + v;
}
inline void FauxSelectionWord::SetFontSize(double v) {
    taille = v;
    application_.journal << QStringLiteral("Font.Size=%1").arg(v);
}
// The entry carries the font in force at that moment, as in TypeText(abc)[Arial 10]. With no
// document open the call is still recorded, but the text goes nowhere.
inline void FauxSelectionWord::TypeText(const QString& t) {
    application_.journal << QStringLiteral("TypeText(%1)[%2 %3]").arg(t, police).arg(taille);
    if (FauxDocumentWord* d = application_.Actif()) d->texte += t;
}
// A paragraph ends with a lone carriage return in the text, not a line feed.
inline void FauxSelectionWord::TypeParagraph() {
    application_.journal << QStringLiteral("TypeParagraph");
    if (FauxDocumentWord* d = application_.Actif()) d->texte += u'\r';
}

// GetObject and CreateObject hand out the same application; the two counters tell which way the
// driver took. Quit is only journalled, so the application can still be read after it.
class FauxServeurWord : public pilotes::ServeurWord {
public:
    // Word's window exists once it runs.
    bool fenetre = true;
    int creations = 0;
    int obtentions = 0;
    std::shared_ptr<FauxApplicationWord> application = std::make_shared<FauxApplicationWord>();

    bool FenetreOpusApp() override { return fenetre; }
    std::shared_ptr<pilotes::WordApplication> GetObject() override {
        ++obtentions;
        return application;
    }
    std::shared_ptr<pilotes::WordApplication> CreateObject() override {
        ++creations;
        return application;
    }
};

// --- Word Pro ---

class FauxApplicationWordPro : public pilotes::WordProApplication {
public:
    QStringList journal;
    // A flag and a name take the place of a document object here. Closing drops the flag and keeps
    // the name, so the name describes an open document only while the flag is up.
    bool documentActif = false;
    QString nomDocument;
    bool texteDisponible = true;

    void NewDocument() override {
        journal << QStringLiteral("NewDocument");
        documentActif = true;
        nomDocument.clear();
    }
    // The file is not read, so the path need not exist.
    void OpenDocument(const QString& c) override {
        journal << QStringLiteral("OpenDocument(%1)").arg(c);
        documentActif = true;
        nomDocument = c;
    }
    void SetVisible(bool v) override { journal << QStringLiteral("Visible=%1").arg(v ? u"True" : u"False"); }
    bool ActiveDocumentPresent() override { return documentActif; }
    QString ActiveDocumentFullName() override { return nomDocument; }
    void Save() override { journal << QStringLiteral("Save"); }
    // The file gets the filter as its content, since no text is kept here: a.doc, /tmp and F write
    // F to /tmp/a.doc, which becomes the document's name.
    void SaveAs(const QString& f, const QString& d, const QString& filtre) override {
        journal << QStringLiteral("SaveAs(%1,%2,%3)").arg(f, d, filtre);
        EcrireFichierTest(d + u'/' + f, filtre.toUtf8());
        nomDocument = d + u'/' + f;
    }
    void Close(bool e) override {
        journal << QStringLiteral("Close(%1)").arg(e ? u"True" : u"False");
        documentActif = false;
    }
    // Writes the file whatever `e` says, while the form with one argument writes none.
    void Close(bool e, const QString& f, const QString& d, const QString& filtre) override {
        journal << QStringLiteral("Close(%1,%2,%3,%4)").arg(e ? u"True" : u"False", f, d, filtre);
        EcrireFichierTest(d + u'/' + f, filtre.toUtf8());
        documentActif = false;
    }
    void Quit() override { journal << QStringLiteral("Quit"); }
    void AnswerMsgBox(int r) override { journal << QStringLiteral("AnswerMsgBox(%1)").arg(r); }
    bool TextPresent() override { return texteDisponible; }
    // The text goes to the journal alone; no member gives it back.
    void TextInsertText(const QString& t, std::int16_t mode) override {
        journal << QStringLiteral("Text.InsertText(%1,%2)").arg(t).arg(mode);
    }
    void CopySelection() override { journal << QStringLiteral("CopySelection"); }
};

class FauxServeurWordPro : public pilotes::ServeurWordPro {
public:
    // Makes CreateObject return null, the case of a server that yields no application.
    bool vide = false;
    std::shared_ptr<FauxApplicationWordPro> application = std::make_shared<FauxApplicationWordPro>();
    // Set by the test: CopySelection journals the call and puts nothing here.
    QString pressePapiers;
    std::shared_ptr<pilotes::WordProApplication> CreateObject() override {
        if (vide) return nullptr;
        return application;
    }
    QString TextePressePapiers() override { return pressePapiers; }
};

// --- OpenOffice ---

struct FauxLibreOffice;

// Shared between the list of frames and whoever loaded it, so a driver may still hold it once
// closed. Its calls go through Verifier first, so a broken link shows on whichever comes next;
// EstFerme alone answers without the link.
class FauxDocumentOOo : public pilotes::DocumentOpenOffice {
public:
    FauxDocumentOOo(FauxLibreOffice& lo, QString adresse) : url(std::move(adresse)), lo_(lo) {}
    bool isReadonly() override;
    bool hasLocation() override;
    bool isModified() override;
    void store() override;
    void storeAsURL(const QString& u, const QString& filtre) override;
    void InsererAuCurseur(const QString& t, const QString& police, int taille) override;
    QString TexteCurseur() override;
    void FermerCadre(bool proprietaire) override;
    bool EstFerme() override { return ferme; }

    // Empty for a document never saved, which is what hasLocation goes by; otherwise an address,
    // turned into a local path for the journal and the files.
    QString url;
    QString texte;
    QString selection;
    bool lectureSeule = false;
    bool modifie = false;
    bool ferme = false;

private:
    FauxLibreOffice& lo_;
};

// The state shared by a bridge, its desktops and its documents. Tests switch the flags to choose
// which step fails.
struct FauxLibreOffice {
    QStringList journal;
    std::vector<std::shared_ptr<FauxDocumentOOo>> cadres;
    bool parti = false;
    // Making a desktop then throws, while joining one gives null.
    bool injoignable = false;
    // Started by a bridge, of this run or of an earlier one.
    bool enMarche = false;
    // Desktops made by CreerBureau; those merely joined are counted apart.
    int liens = 0;
    // Desktops of a LibreOffice already running, taken without starting it.
    int rejoint = 0;

    // Closed and started again by the user: the link made before fails once, a new one answers.
    bool relance = false;
    // Every "save as" fails (a full disk, a refused folder); every closing fails.
    bool enregistrementRefuse = false;
    bool fermetureRefusee = false;
    // Run while a document loads (a signal that comes meanwhile); none: nothing.
    std::function<void()> pendantChargement;

    // With `relance` set, the call that fails also clears both flags, so of two calls in a row the
    // first throws and the second passes. Without it the break lasts until CreerBureau clears
    // `parti`.
    void Verifier() {
        if (!parti) return;
        if (relance) parti = relance = false;
        throw pilotes::ErreurAutomation(pilotes::ErreurServeurIndisponible, QStringLiteral("pont fermé"));
    }
    std::shared_ptr<FauxDocumentOOo> Actif() { return cadres.empty() ? nullptr : cadres.back(); }
};

inline bool FauxDocumentOOo::isReadonly() {
    lo_.Verifier();
    return lectureSeule;
}
inline bool FauxDocumentOOo::hasLocation() {
    lo_.Verifier();
    return !url.isEmpty();
}
inline bool FauxDocumentOOo::isModified() {
    lo_.Verifier();
    return modifie;
}
// Writes the bare text, with no filter in front as storeAsURL does. The refusal flag is not looked
// at: it concerns "save as" alone.
inline void FauxDocumentOOo::store() {
    lo_.Verifier();
    // Named by its path, as the other entries: the address's spelling is the driver's.
    lo_.journal << QStringLiteral("store(%1)").arg(QUrl(url).toLocalFile());
    EcrireFichierTest(QUrl(url).toLocalFile(), texte.toUtf8());
    modifie = false;
}
// The attempt is journalled before the refusal, so a failed one can be seen; the address and the
// modified flag then stay as they were. On success the file holds the filter, a colon and the
// text, as F:abc.
inline void FauxDocumentOOo::storeAsURL(const QString& u, const QString& filtre) {
    lo_.Verifier();
    lo_.journal << QStringLiteral("storeAsURL(%1,%2)").arg(QUrl(u).toLocalFile(), filtre);
    if (lo_.enregistrementRefuse)
        throw pilotes::ErreurAutomation(pilotes::ErreurAutomationGenerale,
                                        QStringLiteral("écriture refusée"));
    EcrireFichierTest(QUrl(u).toLocalFile(), filtre.toUtf8() + ':' + texte.toUtf8());
    url = u;
    modifie = false;
}
// The cursor stands at the end: text is appended, and `selection` stays as the test set it.
inline void FauxDocumentOOo::InsererAuCurseur(const QString& t, const QString& police, int taille) {
    lo_.Verifier();
    lo_.journal << QStringLiteral("insertString(%1)[%2 %3]").arg(t, police).arg(taille);
    texte += t;
    modifie = true;
}
inline QString FauxDocumentOOo::TexteCurseur() {
    lo_.Verifier();
    return selection;
}
// A refused closing leaves no entry, unlike a refused "save as", and the frame stays in the list.
inline void FauxDocumentOOo::FermerCadre(bool proprietaire) {
    lo_.Verifier();
    if (lo_.fermetureRefusee)
        throw pilotes::ErreurAutomation(pilotes::ErreurAutomationGenerale,
                                        QStringLiteral("fermeture refusée"));
    lo_.journal
        << QStringLiteral("close(%1,%2)").arg(QUrl(url).toLocalFile(), proprietaire ? u"True" : u"False");
    // Set before the frame is dropped, as the list may hold the last reference to this document. A
    // driver that holds another learns of the closing from EstFerme.
    ferme = true;
    std::erase_if(lo_.cadres, [this](const std::shared_ptr<FauxDocumentOOo>& d) { return d.get() == this; });
}

class FauxBureauOOo : public pilotes::BureauOpenOffice {
public:
    explicit FauxBureauOOo(FauxLibreOffice& lo) : lo_(lo) {}
    int NombreCadres() override {
        lo_.Verifier();
        return static_cast<int>(lo_.cadres.size());
    }
    std::shared_ptr<pilotes::DocumentOpenOffice> CurrentComponent() override {
        lo_.Verifier();
        return lo_.Actif();
    }
    std::shared_ptr<pilotes::DocumentOpenOffice> loadComponentFromURL(const QString& url) override {
        lo_.Verifier();
        lo_.journal
            << QStringLiteral("load(%1)").arg(url.startsWith(u"private:") ? url : QUrl(url).toLocalFile());
        auto document = std::make_shared<FauxDocumentOOo>(lo_, url.startsWith(u"private:") ? QString() : url);
        if (!document->url.isEmpty())
            document->texte = QString::fromUtf8(LireFichier(QUrl(url).toLocalFile()));
        // In the list before the hook runs, so code called there finds it as the current document.
        // Should the hook close it, the local pointer keeps it alive until it is returned.
        lo_.cadres.push_back(document);
        if (lo_.pendantChargement) lo_.pendantChargement();
        return document;
    }

private:
    FauxLibreOffice& lo_;
};

class FauxPontOOo : public pilotes::PontOpenOffice {
public:
    // The desktops refer to this member, so the bridge must outlive them.
    FauxLibreOffice lo;
    // A new desktop is what mends a broken link: `parti` is cleared here, and documents still in
    // the list remain open.
    std::unique_ptr<pilotes::BureauOpenOffice> CreerBureau() override {
        if (lo.injoignable)
            throw pilotes::ErreurAutomation(pilotes::ErreurAutomationGenerale,
                                            QStringLiteral("LibreOffice ne répond pas"));
        lo.parti = false;
        lo.enMarche = true;
        ++lo.liens;
        return std::make_unique<FauxBureauOOo>(lo);
    }
    // Only a LibreOffice started earlier, and still there, answers.
    std::unique_ptr<pilotes::BureauOpenOffice> RejoindreBureau() override {
        // A broken link counts as nothing to join, and is not mended here.
        if (lo.injoignable || lo.parti || !lo.enMarche) return nullptr;
        ++lo.rejoint;
        return std::make_unique<FauxBureauOOo>(lo);
    }
};

// --- Around the drivers ---

class DialogueScripte : public pilotes::DialogueDocument {
public:
    // Used up in the order the dialog is asked for; once they run out, each further question gets
    // an empty name.
    QQueue<QString> reponses;
    struct Appel {
        QString dossier, filtre;
        int mode;
    };
    QList<Appel> appels;
    QString ChoisirFichierDocument(const QString& dossier, const QString& filtre, int mode) override {
        appels.append({dossier, filtre, mode});
        return reponses.isEmpty() ? QString() : reponses.dequeue();
    }
};

// Writes the target with the format's name in front of the source's bytes.
class ConvertisseurEnregistre : public pilotes::ConvertisseurDocuments {
public:
    QStringList appels;
    bool echec = false;
    // The entry comes before the refusal, which leaves the target untouched and needs `erreur` to
    // point to a string. A source that cannot be read still converts, to the format's name and a
    // colon alone.
    bool Convertir(const QString& source, const QString& cible, pilotes::FormatDocument format,
                   QString* erreur) override {
        const QString nom =
            format == pilotes::FormatDocument::Rtf ? QStringLiteral("RTF") : QStringLiteral("DOC");
        appels << QStringLiteral("%1->%2:%3").arg(source, cible, nom);
        if (echec) {
            *erreur = QStringLiteral("conversion refusée");
            return false;
        }
        const QByteArray octets = LireFichier(source);
        EcrireFichierTest(cible, nom.toUtf8() + ':' + octets);
        return true;
    }
};

// One list for the four kinds of event, so a test can check their order as well as their values:
// Avancer with 3 and 10 gives 3/10.
class AffichageEnregistre : public majdoc::AffichageMiseAJour {
public:
    QStringList evenements;
    void Afficher(const QString& infos) override { evenements << QStringLiteral("Afficher:") + infos; }
    void Avancer(const QString& p, int largeur) override {
        evenements << QStringLiteral("%1/%2").arg(p).arg(largeur);
    }
    void Terminer(const QString& legende) override { evenements << QStringLiteral("Terminer:") + legende; }
    void Fermer() override { evenements << QStringLiteral("Fermer"); }
};

class FenetreEnregistree : public pilotes::FenetreEditeur {
public:
    // The starting value tells a name never shown from an empty one that was.
    QString lblEditeur = QStringLiteral("(vide)");
    void AfficherNomEditeur(const QString& nom) override { lblEditeur = nom; }
};

// What every driver test sets up: a Kalvo installation, the user's scripted answers and file
// dialog, and the drivers' environment over them.
struct BancPilotes {
    // First, since its constructor replaces the whole global state that `environnement` is built
    // from.
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    DialogueScripte dialogue;
    // Members are built in the order they are declared, so this has to stay below the messages,
    // questions and dialogue it is given.
    pilotes::EnvironnementPilotes environnement{messages, questions, dialogue, fondation::Fondation().Options,
                                                fondation::Fondation().Dossiers};

    QString Chemin(const QString& nom) const { return installation.Racine() + nom; }
};

// The three drivers behind fakes of their servers, and the link with them that a run ends with,
// its conversions recorded.
struct BancLiaison : BancPilotes {
    // Servers, then the drivers over them, then the set of drivers and the link: each is built
    // from those above it, and the base has already made `environnement`.
    FauxServeurWord serveurWord;
    FauxServeurWordPro serveurWordPro;
    FauxPontOOo pont;
    pilotes::PiloteMSWord word{serveurWord, environnement};
    pilotes::PiloteWordPro wordPro{serveurWordPro, environnement};
    pilotes::PiloteOpenOffice openOffice{pont, environnement};
    pilotes::PilotesTraitementTexte pilotes{word, wordPro, openOffice, environnement};
    ConvertisseurEnregistre convertisseur;
    majdoc::LiaisonTraitementTexte liaison{pilotes, convertisseur, true};
};
