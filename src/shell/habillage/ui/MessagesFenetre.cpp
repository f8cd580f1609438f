#include "MessagesFenetre.h"

#include "FrmAide.h"
#include "RegistreFenetres.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QWidget* ProprietaireParDefaut() {
    return RegistreFenetres::Trouver(QStringLiteral("frmBarre"));
}

void MessagesFenetre::AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                                    const QString& style) {
    ::AfficherBulle(proprietaire_ ? proprietaire_.data() : ProprietaireParDefaut(), ligne1, ligne2, ligne3,
                    style);
}

namespace {

// A box belongs to the window the user is working in: the modal dialog that asked, else the
// active window. Owned by the docked tool bar instead, a window manager may stack it under the
// dialog that is on top (openbox does when it refuses the box the focus), hiding the message.
QWidget* ProprietaireBoite(QWidget* proprietaire) {
    if (QWidget* modale = QApplication::activeModalWidget()) return modale;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return proprietaire;
}

void MontrerBoite(const QString& texte, const QString& titre, Messages::Icone icone, QWidget* proprietaire) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (icone) {
    case Messages::Icone::Aucune:
        break;
    case Messages::Icone::Information:
        icon = QMessageBox::Information;
        break;
    case Messages::Icone::Exclamation:
        icon = QMessageBox::Warning;
        break;
    case Messages::Icone::Critique:
        icon = QMessageBox::Critical;
        break;
    }
    QMessageBox boite(icon, titre.isEmpty() ? NomProgramme : titre, texte, QMessageBox::Ok,
                      ProprietaireBoite(proprietaire));
    boite.setWindowFlag(Qt::WindowStaysOnTopHint);
    boite.exec();
}

} // namespace

void MessagesFenetre::BoiteMessage(const QString& texte, const QString& titre, Icone icone) {
    MontrerBoite(texte, titre, icone, proprietaire_);
}

void MessagesDemarrage::AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                                      const QString& style) {
    QStringList lignes{ligne2, ligne3};
    lignes.removeAll(QString());
    MontrerBoite(lignes.join(QStringLiteral("\r\r")), ligne1,
                 style.isEmpty() ? Icone::Exclamation : Icone::Information, nullptr);
}

void MessagesDemarrage::BoiteMessage(const QString& texte, const QString& titre, Icone icone) {
    MontrerBoite(texte, titre, icone, nullptr);
}

Reponse QuestionsFenetre::Demander(const QString& texte, const QString& titre, Boutons boutons,
                                   Reponse parDefaut) {
    QMessageBox boite(QMessageBox::Question, titre.isEmpty() ? NomProgramme : titre, texte,
                      QMessageBox::NoButton, ProprietaireBoite(proprietaire_));
    boite.setWindowFlag(Qt::WindowStaysOnTopHint);
    const bool ok = boutons == Boutons::OkAnnuler;
    QPushButton* oui = ok ? boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)
                          : boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* non = ok ? nullptr : boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    QPushButton* annuler = nullptr;
    if (boutons != Boutons::OuiNon)
        annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite.setDefaultButton(parDefaut == Reponse::Oui          ? oui
                           : parDefaut == Reponse::Non && non ? non
                           : annuler                          ? annuler
                                                              : non);
    boite.setEscapeButton(annuler ? annuler : non);
    boite.exec();
    if (boite.clickedButton() == oui) return Reponse::Oui;
    if (annuler && boite.clickedButton() == annuler) return Reponse::Annuler;
    return Reponse::Non;
}
