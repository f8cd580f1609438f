#pragma once

#include "EnregistrementSous.h"
#include "PiloteTraitementTexte.h"

#include <QString>
#include <memory>

namespace pilotes {

// What the OpenOffice driver calls on the automation bridge, member for member. Every member may
// throw `ErreurAutomation`; a bridge whose word processor has gone throws
// `ErreurServeurIndisponible`.
class DocumentOpenOffice {
public:
    virtual ~DocumentOpenOffice() = default;
    virtual bool isReadonly() = 0;
    virtual bool hasLocation() = 0;
    virtual bool isModified() = 0;
    virtual void store() = 0;
    // storeAsURL with the one property "FilterName".
    virtual void storeAsURL(const QString& url, const QString& filtre) = 0;
    // The view cursor's charfontname (when `police` is not empty) and charHeight (when `taille`
    // is not 0), then its text's insertString (view cursor, texte, False). A component without a
    // text view throws `ErreurSansDocumentOpenOffice`.
    virtual void InsererAuCurseur(const QString& texte, const QString& police, int taille) = 0;
    // The String of the view cursor.
    virtual QString TexteCurseur() = 0;
    // Close of the document's own frame (of the desktop's active frame when it has none).
    virtual void FermerCadre(bool proprietaire) = 0;
    // True once the document has been closed.
    virtual bool EstFerme() = 0;
};

class BureauOpenOffice {
public:
    virtual ~BureauOpenOffice() = default;
    // Frames.Count
    virtual int NombreCadres() = 0;
    // CurrentComponent; empty when there is none.
    virtual std::shared_ptr<DocumentOpenOffice> CurrentComponent() = 0;
    // loadComponentFromURL (url, "_blank", 0, no property); empty when nothing was loaded.
    virtual std::shared_ptr<DocumentOpenOffice> loadComponentFromURL(const QString& url) = 0;
};

// The service manager: makes the desktop, attaching to the word processor (or starting it).
class PontOpenOffice {
public:
    virtual ~PontOpenOffice() = default;
    virtual std::unique_ptr<BureauOpenOffice> CreerBureau() = 0;
    // The desktop of a word processor that already answers, none started; empty when none does.
    virtual std::unique_ptr<BureauOpenOffice> RejoindreBureau() = 0;
};

class PiloteOpenOffice : public PiloteTraitementTexte {
public:
    PiloteOpenOffice(PontOpenOffice& pont, EnvironnementPilotes& environnement)
        : pont_(pont), environnement_(environnement) {}

    Editeur Type() const override { return Editeur::OpenOffice; }
    void NouveauDocument() override;
    bool OuvrirDocument(const QString& chemin) override;
    void EnregistrerDocument(bool enregistrerSous, bool confirmer) override;
    void FermerDocument(std::int16_t reponse) override;
    // Bold, italic and colour are not used by this driver.
    bool InsererTexte(const QString& texte, const MiseEnForme& forme = {}) override;
    QString TexteSelection() override;
    bool EcrireDocumentSous(const QString& chemin, FormatDocument format, bool fermer,
                            bool confirmer) override;
    void FermerSansEnregistrer() override;

    // True while the driver holds a desktop (from a new or open operation, or from joining a word
    // processor that answered, until the last frame it knows of is closed).
    bool BureauPresent() const { return BureauOOo != nullptr; }

private:
    bool DemarrerPont(const QString& phraseErreur);
    // Without a desktop of its own (the program started after the word processor, or the last
    // document it knew of closed), the driver joins the word processor that still answers; false
    // when none does.
    bool Rejoindre();
    // The word processor has gone: nothing of it is kept.
    void Relacher();
    void Bulle(const QString& ligne1, const QString& ligne2, const QString& ligne3 = QString());

    PontOpenOffice& pont_;
    EnvironnementPilotes& environnement_;
    std::unique_ptr<BureauOpenOffice> BureauOOo;
    std::shared_ptr<DocumentOpenOffice> DocumentOOo;
};

// The filters LibreOffice writes the two formats with.
inline const QString FiltreOpenOfficeRtf = QStringLiteral("Rich Text Format");
inline const QString FiltreOpenOfficeWord = QStringLiteral("MS Word 97");

} // namespace pilotes
