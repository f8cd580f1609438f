#include "ServiceInsertion.h"

EtatInsertion& Insertion() {
    static EtatInsertion etat;
    return etat;
}

void DefinirCode(EtatInsertion& etat, const QString& code) {
    etat.CodeAInserer = code;
}

void DefinirCodeGraphique(EtatInsertion& etat, const QString& code) {
    etat.CodeAInserer = QStringLiteral("gph(") + code + u')';
}

void InsererCode(EtatInsertion&, LiaisonInsertion&) {}

void InsererSautDePage(EtatInsertion& etat, LiaisonInsertion& liaison) {
    DefinirCode(etat, QStringLiteral("saut2page"));
    InsererCode(etat, liaison);
}

void InsererInfoBulle(EtatInsertion&, LiaisonInsertion&, const QString&, const QString&, const QString&,
                      const QString&, int) {}

QString DictionnaireInfosGenerales(EtatInsertion&, QString& libelle, const QString&) {
    libelle = libelle.trimmed();
    return libelle;
}
