#include "MessagesFenetre.h"

#include "FrmAide.h"
#include "RegistreFenetres.h"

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

void MessagesFenetre::BoiteMessage(const QString& texte, const QString& titre, Icone icone) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (icone) {
    case Icone::Aucune:
        break;
    case Icone::Information:
        icon = QMessageBox::Information;
        break;
    case Icone::Exclamation:
        icon = QMessageBox::Warning;
        break;
    case Icone::Critique:
        icon = QMessageBox::Critical;
        break;
    }
    QMessageBox boite(icon, titre.isEmpty() ? NomProgramme : titre, texte, QMessageBox::Ok, proprietaire_);
    boite.setWindowFlag(Qt::WindowStaysOnTopHint);
    boite.exec();
}

Reponse QuestionsFenetre::Demander(const QString& texte, const QString& titre, Boutons boutons,
                                   Reponse parDefaut) {
    QMessageBox boite(QMessageBox::Question, titre.isEmpty() ? NomProgramme : titre, texte,
                      QMessageBox::NoButton, proprietaire_);
    boite.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* non = boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    QPushButton* annuler = nullptr;
    if (boutons == Boutons::OuiNonAnnuler)
        annuler = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite.setDefaultButton(parDefaut == Reponse::Oui   ? oui
                           : parDefaut == Reponse::Non ? non
                           : annuler                   ? annuler
                                                       : non);
    boite.setEscapeButton(annuler ? annuler : non);
    boite.exec();
    if (boite.clickedButton() == oui) return Reponse::Oui;
    if (annuler && boite.clickedButton() == annuler) return Reponse::Annuler;
    return Reponse::Non;
}
