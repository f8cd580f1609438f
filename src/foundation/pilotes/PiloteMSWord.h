#pragma once

#include "EnregistrementSous.h"
#include "PiloteTraitementTexte.h"

#include <QString>
#include <memory>

namespace pilotes {

// What the Word driver calls on Word's automation server, member for member. Every member may
// throw `ErreurAutomation`.
class DocumentWord {
public:
    virtual ~DocumentWord() = default;
    virtual QString FullName() = 0;
    virtual void Save() = 0;
    // Format by position: 0 Word document, 6 RTF.
    virtual void SaveAs(const QString& nom, int format) = 0;
    virtual void Close(bool saveChanges) = 0;
};

class SelectionWord {
public:
    virtual ~SelectionWord() = default;
    virtual bool FontBold() = 0;
    virtual void SetFontBold(bool valeur) = 0;
    virtual bool FontItalic() = 0;
    virtual void SetFontItalic(bool valeur) = 0;
    virtual int FontColorIndex() = 0;
    virtual void SetFontColorIndex(int valeur) = 0;
    virtual QString FontName() = 0;
    virtual void SetFontName(const QString& valeur) = 0;
    virtual double FontSize() = 0;
    virtual void SetFontSize(double valeur) = 0;
    virtual void TypeText(const QString& texte) = 0;
    virtual void TypeParagraph() = 0;
    virtual QString FormattedTextText() = 0;
};

class WordApplication {
public:
    virtual ~WordApplication() = default;
    virtual void SetCaption(const QString& titre) = 0;
    virtual void DocumentsAdd() = 0;
    virtual void DocumentsOpen(const QString& filename, bool readOnly) = 0;
    virtual int DocumentsCount() = 0;
    // Word raises its error 4248 when no document is open.
    virtual DocumentWord& ActiveDocument() = 0;
    virtual SelectionWord& Selection() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetWindowState(int etat) = 0;
    virtual void Activate() = 0;
    virtual void Quit() = 0;
};

// How Word's server is reached: its top-level window, a running instance, a new instance.
class ServeurWord {
public:
    virtual ~ServeurWord() = default;
    virtual bool FenetreOpusApp() = 0;
    virtual std::shared_ptr<WordApplication> GetObject() = 0;
    virtual std::shared_ptr<WordApplication> CreateObject() = 0;
};

// The program's own: there is no Word automation server on this system.
class ServeurWordAbsent : public ServeurWord {
public:
    bool FenetreOpusApp() override { return false; }
    std::shared_ptr<WordApplication> GetObject() override;
    std::shared_ptr<WordApplication> CreateObject() override;
};

class PiloteMSWord : public PiloteTraitementTexte {
public:
    PiloteMSWord(ServeurWord& serveur, EnvironnementPilotes& environnement)
        : serveur_(serveur), environnement_(environnement) {}

    Editeur Type() const override { return Editeur::Word; }
    void NouveauDocument() override;
    bool OuvrirDocument(const QString& chemin) override;
    void EnregistrerDocument(bool enregistrerSous, bool confirmer) override;
    void FermerDocument(std::int16_t reponse) override;
    bool InsererTexte(const QString& texte, const MiseEnForme& forme = {}) override;
    QString TexteSelection() override;
    bool EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                            bool confirmer) override;
    void FermerSansEnregistrer() override;

    // Types `n` paragraph marks (at most 255).
    void NouveauParagrapheWord(int n = 1);

private:
    bool AttacherWord();
    bool JamaisEnregistre();
    void SignalerSansDocument(const QString& action);

    ServeurWord& serveur_;
    EnvironnementPilotes& environnement_;
    std::shared_ptr<WordApplication> ApplicationWord;
};

} // namespace pilotes
