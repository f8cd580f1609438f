#pragma once

#include "EnregistrementSous.h"
#include "PiloteTraitementTexte.h"

#include <QString>
#include <memory>

namespace pilotes {

// What the Word Pro driver calls on Word Pro's automation server, member for member; all of it
// goes to the application object. Every member may throw `ErreurAutomation`.
class WordProApplication {
public:
    virtual ~WordProApplication() = default;
    virtual void NewDocument() = 0;
    virtual void OpenDocument(const QString& chemin) = 0;
    virtual void SetVisible(bool visible) = 0;
    // ActiveDocument is empty when no document is open.
    virtual bool ActiveDocumentPresent() = 0;
    virtual QString ActiveDocumentFullName() = 0;
    virtual void Save() = 0;
    virtual void SaveAs(const QString& fichier, const QString& dossier, const QString& filtre) = 0;
    virtual void Close(bool enregistrer) = 0;
    virtual void Close(bool enregistrer, const QString& fichier, const QString& dossier,
                       const QString& filtre) = 0;
    virtual void Quit() = 0;
    virtual void AnswerMsgBox(int reponse) = 0;
    // The Text object of the active document is empty when it cannot take text.
    virtual bool TextPresent() = 0;
    virtual void TextInsertText(const QString& texte, std::int16_t modeInsertion) = 0;
    virtual void CopySelection() = 0;
};

// How Word Pro's server is reached, and the clipboard its selection goes through.
class ServeurWordPro {
public:
    virtual ~ServeurWordPro() = default;
    // May give an empty object without an error.
    virtual std::shared_ptr<WordProApplication> CreateObject() = 0;
    virtual QString TextePressePapiers() = 0;
};

// The program's own: there is no Word Pro automation server on this system.
class ServeurWordProAbsent : public ServeurWordPro {
public:
    std::shared_ptr<WordProApplication> CreateObject() override;
    QString TextePressePapiers() override;
};

class PiloteWordPro : public PiloteTraitementTexte {
public:
    PiloteWordPro(ServeurWordPro& serveur, EnvironnementPilotes& environnement)
        : serveur_(serveur), environnement_(environnement) {}

    Editeur Type() const override { return Editeur::WordPro; }
    void NouveauDocument() override;
    bool OuvrirDocument(const QString& chemin) override;
    void EnregistrerDocument(bool enregistrerSous, bool confirmer) override;
    // Word Pro always asks: the answer passed in is not used.
    void FermerDocument(std::int16_t reponse = ReponseDemander) override;
    // Word Pro takes the text only.
    bool InsererTexte(const QString& texte, const MiseEnForme& forme = {}) override;
    QString TexteSelection() override;
    bool EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                            bool confirmer) override;
    void FermerSansEnregistrer() override;

private:
    bool AttacherWordPro();
    void Erreur(const QString& phrase, const ErreurAutomation& e);

    ServeurWordPro& serveur_;
    EnvironnementPilotes& environnement_;
    std::shared_ptr<WordProApplication> ApplicationWordPro;
};

} // namespace pilotes
