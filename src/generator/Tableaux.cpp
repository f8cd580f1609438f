#include "Tableaux.h"

#include "CellulesRtf.h"
#include "ContexteGeneration.h"
#include "DonneesKalvo.h"
#include "FluxValeur.h"
#include "Interpreteur.h"
#include "LignesDonnees.h"
#include "MessagesGenerateur.h"
#include "NombresCode.h"
#include "foundation/Codec1252.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"
#include "rtf/TexteRtf.h"
#include "table_models/CodeTableau.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace generateur {

namespace {

const QString FinLigne = QStringLiteral("\\row\\pard\\plain ");

// A table of the run's, cleared: every field is as a new table has it, without making again the
// room its rows took.
void Vider(TableauEnCours& tableau) {
    modeles_tableaux::ModeleTableau modele = std::move(tableau.modele);
    modele.Vider();
    tableau = TableauEnCours{.modele = std::move(modele)};
}

// Makes a table, taken from those the run keeps, the one the rows read while it is written; a
// table written from a cell of another leaves the outer one as it found it.
class TableauActif {
public:
    explicit TableauActif(ContexteGeneration& contexte) : contexte_(contexte), precedent_(contexte.tableau) {
        std::vector<std::unique_ptr<TableauEnCours>>& libres = contexte.tableauxLibres;
        if (libres.empty()) {
            tableau_ = std::make_unique<TableauEnCours>();
        } else {
            tableau_ = std::move(libres.back());
            libres.pop_back();
            Vider(*tableau_);
        }
        contexte.tableau = tableau_.get();
    }
    ~TableauActif() {
        contexte_.tableau = precedent_;
        contexte_.tableauxLibres.push_back(std::move(tableau_));
    }
    TableauActif(const TableauActif&) = delete;
    TableauActif& operator=(const TableauActif&) = delete;

    TableauEnCours& Tableau() { return *tableau_; }

private:
    ContexteGeneration& contexte_;
    TableauEnCours* precedent_;
    std::unique_ptr<TableauEnCours> tableau_;
};

// The closing of a row: its cell definitions and texts, or nothing when it is not to appear.
// The definitions receive the rest, so that the row is not copied once more.
QString FinirLigne(QString& definitions, const QString& textes) {
    if (textes.compare(ValeursNulles, Qt::CaseInsensitive) == 0) return {};
    definitions += textes;
    definitions += FinLigne;
    return std::move(definitions);
}

bool CommencePar(const QString& texte, const char* debut) {
    return texte.startsWith(QLatin1String(debut));
}

// The font of a cell style: fonts below those of tables read as the default one.
QString PoliceStyle(const QString& style) {
    const QString police = style.section(u';', 0, 0);
    return ValeurEnTete(police) < 5000 ? QStringLiteral("5006") : police;
}

// The kinds of rows whose value code holds its decimals after its second ":".
bool PorteDecimales(QStringView genre) {
    for (const char16_t* g : {u"serie", u"totalS", u"totalC", u"scult", u"scltp", u"ALani", u"cultu",
                              u"cultp", u"imemp", u"prime"})
        if (genre == QStringView(g)) return true;
    return false;
}

// Decimals that are not a number would fail the row, or the whole table of a predefined row:
// they become automatic and the code is told once per run.
void ControlerDecimales(modeles_tableaux::ModeleTableau& modele, ContexteGeneration& contexte) {
    const int lignes = std::clamp<int>(modele.NbLignes, 0, modeles_tableaux::NbLignesMax);
    for (int n = 1; n <= lignes; ++n) {
        QString& texte = modele.LigneModifiable(n).Valeur.Texte;
        const qsizetype premier = texte.indexOf(u':');
        if (premier < 0 || !PorteDecimales(QStringView(texte).first(premier))) continue;
        const qsizetype second = texte.indexOf(u':', premier + 1);
        if (second < 0) continue;
        const qsizetype fin = texte.indexOf(u':', second + 1);
        const qsizetype longueur = (fin < 0 ? texte.size() : fin) - second - 1;
        const QString decimales = texte.mid(second + 1, longueur);
        if (Entier16(decimales)) continue;
        if (!contexte.signalesRun.contains(texte)) {
            contexte.signalesRun.insert(texte);
            contexte.messages.AfficherBulle(
                ErreurDansLeModele,
                PortionMalRenseignee(fondation::Abrege(texte)) + QStringLiteral("les décimales ") +
                    EntreGuillemets(fondation::Abrege(decimales)) +
                    QStringLiteral(" ne sont pas un nombre ; les valeurs sont écrites avec des décimales "
                                   "automatiques."),
                ModifierModele, fondation::Messages::Style::Erreur);
        }
        texte.replace(second + 1, longueur, QString::number(fondation::DecimalesAutomatiques));
    }
}

} // namespace

QString DefinitionCellule(const QString& texte, const modeles_tableaux::CelluleTableau& cellule) {
    return texte + u';' + cellule.Style + u';' + cellule.Bordure;
}

std::optional<QString> FinirLigneValeurs(const QString& definition, LigneEnCalcul& calcul,
                                         modeles_tableaux::ModeleTableau& modele,
                                         ContexteGeneration& contexte) {
    calcul.libelle = false;
    const bool ok = CalculerLigneTableau(definition, calcul, contexte);
    modele.ChoixAnnees = static_cast<std::int16_t>(calcul.choixAnnees);
    if (!ok) return std::nullopt;
    return FinirLigne(calcul.definitions, calcul.textes);
}

QString InterpreterCodesCellule(const QString& texte, ContexteGeneration& contexte) {
    // Without a code the text is only escaped, which leaves it ASCII: no round trip through bytes.
    if (!texte.contains(u'%')) return rtf::EchapperRtf(texte);
    QByteArray rtf;
    qsizetype position = 0;
    for (;;) {
        const qsizetype debut = texte.indexOf(QStringLiteral("%zqv("), position, Qt::CaseInsensitive);
        if (debut < 0) break;
        const qsizetype fin = texte.indexOf(QStringLiteral(")%"), debut + 5);
        if (fin < 0) break;
        rtf += fondation::EncoderAnsi(rtf::EchapperRtf(texte.mid(position, debut - position)));
        const QByteArray balise = fondation::EncoderAnsi(texte.mid(debut, fin + 2 - debut));
        QByteArray valeur = balise;
        qsizetype debutCode = LongueurDebutBalise;
        InterpreterCode(valeur, 0, debutCode, valeur.size() - 2, false, true, contexte);
        // A code left in place is kept as the text it was.
        rtf += valeur == balise ? fondation::EncoderAnsi(rtf::EchapperRtf(texte.mid(debut, fin + 2 - debut)))
                                : valeur;
        position = fin + 2;
        // A value ending with a control word must not swallow the text that follows it.
        if (position < texte.size() && rtf::FinitParMotDeControle(rtf)) {
            const QChar suivant = texte[position];
            if (suivant.unicode() < 128 && (suivant.isLetterOrNumber() || suivant == u'-' || suivant == u' '))
                rtf += ' ';
        }
    }
    rtf += fondation::EncoderAnsi(rtf::EchapperRtf(texte.mid(position)));
    return fondation::DecoderAnsi(rtf);
}

void SelectionnerDossiersTableau(modeles_tableaux::ModeleTableau& modele, ContexteGeneration& contexte) {
    if (modele.MultiDossiers != 1 || contexte.Abandonne()) return;
    if (contexte.NbDossiersComparaison != 0 && contexte.NbDossiersComparaison == modele.NbDossiers) return;
    if (!contexte.choixDossiers->ChoisirDossiers(modele.NbDossiers, contexte.NbDossiersComparaison))
        contexte.choixAbandonne = true;
}

QString DebutLigneTableau(const modeles_tableaux::ModeleTableau& modele, int numLigne) {
    const modeles_tableaux::LigneTableau& ligne =
        modele.Ligne(std::clamp(numLigne, 0, modeles_tableaux::NbLignesMax));
    QString debut = QStringLiteral("\\plain \\trowd");
    if (ligne.EspacementCellules > 10)
        debut += QStringLiteral("\\trgaph") + QString::number(ligne.EspacementCellules);
    if (ligne.HauteurLigne > 10) debut += QStringLiteral("\\trrh") + QString::number(ligne.HauteurLigne);
    debut += modele.Centrer == 1 ? QStringLiteral("\\trqc") : QStringLiteral("\\trleft0");
    return debut;
}

QString ConstruireTableau(const QString& code, ContexteGeneration& contexte, std::int16_t typeTableau,
                          std::int16_t typeEntete) {
    FluxValeur valeur;
    ConstruireTableau(code, valeur, contexte, typeTableau, typeEntete);
    return valeur.Terminer();
}

void ConstruireTableau(const QString& code, FluxValeur& valeur, ContexteGeneration& contexte,
                       std::int16_t typeTableau, std::int16_t typeEntete) {
    QString texte = rtf::SupprimerMotif(code, QStringLiteral(" "));
    rtf::DecoderAccentsRtf(texte);
    TableauActif actif(contexte);
    TableauEnCours& tableau = actif.Tableau();
    tableau.flux = &valeur;
    contexte.ValeursLignes.Effacer();
    // A header or a row that cannot be read ends that reading; the table is written with what
    // was read.
    // A code without the "(" that opens its rows is no table of the editor.
    const bool sansLignes = !texte.contains(u'(');
    if (!modeles_tableaux::LireEnteteTableau(texte, tableau.modele) || sansLignes)
        contexte.SignalerSourceIllisible(QStringLiteral("Le code de tableau ") +
                                         EntreGuillemets(fondation::Abrege(code)) +
                                         QStringLiteral(" ne peut pas être lu."));
    tableau.modele.TypeTableau = typeTableau;
    tableau.modele.TypeEntete = typeEntete;
    SelectionnerDossiersTableau(tableau.modele, contexte);
    // Its folders were never chosen: no row is worth reading.
    if (contexte.Abandonne()) return;
    modeles_tableaux::LireLignesTableau(texte, tableau.modele);
    ControlerDecimales(tableau.modele, contexte);

    const int lignes = std::clamp<int>(tableau.modele.NbLignes, 0, modeles_tableaux::NbLignesMax);
    // A comparison's rows each read every compared case: an end asked meanwhile is seen between them.
    for (int n = 1; n <= lignes && !contexte.Abandonne(); ++n) {
        tableau.LigneGeneree = n;
        const std::optional<QString> ligne = LigneTableauVersRtf(contexte);
        if (ligne && ligne->compare(ValeursNulles, Qt::CaseInsensitive) != 0) {
            valeur.Texte() += *ligne;
            valeur.Livrer();
        }
    }
}

void LivrerLignesEnCours(QString& texte, ContexteGeneration& contexte) {
    TableauEnCours* tableau = contexte.tableau;
    if (!tableau || !tableau->flux || texte.size() < FluxValeur::TaillePiece) return;
    tableau->flux->Texte() += texte;
    texte.clear();
    tableau->flux->Livrer();
}

std::optional<QString> LigneTableauVersRtf(ContexteGeneration& contexte) {
    TableauEnCours* tableau = contexte.tableau;
    if (!tableau || tableau->LigneGeneree < 1 || tableau->LigneGeneree > modeles_tableaux::NbLignesMax)
        return std::nullopt;
    const int n = tableau->LigneGeneree;
    const QString debut = DebutLigneTableau(tableau->modele, n);
    const QString& valeur = tableau->modele.Ligne(n).Valeur.Texte;
    if (CommencePar(valeur, "espac")) return LigneParagrapheVersRtf(n, contexte);
    if (CommencePar(valeur, "cultu")) return contexte.cultures.TableauCultures(n, debut, contexte);
    if (CommencePar(valeur, "cultp")) return contexte.cultures.TableauCulturesPerennes(n, debut, contexte);
    if (CommencePar(valeur, "imemp")) return contexte.investissements.TableauImmoEmpr(n, debut, contexte);
    if (CommencePar(valeur, "prime")) return LignesPrixVersRtf(n, debut, contexte);
    // A paragraph of its own holding the break, opened by ending the one the last row left: a
    // break written straight after a row is lost on LibreOffice, and closing a group here would
    // close the document when the table stands at its top level.
    if (CommencePar(valeur, "newpg")) return QStringLiteral("\\par\\page\\par ");
    return LigneDonneesVersRtf(n, debut, contexte);
}

std::optional<QString> LigneDonneesVersRtf(int numLigne, const QString& debutLigne,
                                           ContexteGeneration& contexte) {
    TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    modeles_tableaux::ModeleTableau& modele = tableau->modele;
    const modeles_tableaux::LigneTableau& ligne = modele.Ligne(numLigne);
    LigneEnCalcul calcul{.definitions = debutLigne, .choixAnnees = modele.ChoixAnnees};
    // Room for a row of sixteen cells and its closing.
    calcul.definitions.reserve(4096);
    calcul.textes.reserve(2048);
    const int colonnes = std::clamp<int>(modele.NbColLibelles, 0, modeles_tableaux::NbColLibellesMax);
    for (int c = 1; c <= colonnes; ++c) {
        QString libelle = ligne.Libelles[c].Texte;
        while (libelle.endsWith(u' '))
            libelle.chop(1);
        if (c == 1 && CommencePar(ligne.Valeur.Texte, "scult") && modele.TypeEntete == 1)
            if (const std::optional<QString> culture =
                    contexte.cultures.LibelleLigneCulture(numLigne, contexte))
                libelle = *culture;
        calcul.bordDroit += modele.LargeurLibelles[c];
        if (!CalculerLigneTableau(DefinitionCellule(libelle, ligne.Libelles[c]), calcul, contexte))
            return std::nullopt;
    }
    return FinirLigneValeurs(DefinitionCellule(ligne.Valeur.Texte, ligne.Valeur), calcul, modele, contexte);
}

std::optional<QString> LignesPrixVersRtf(int numLigne, const QString& debutLigne,
                                         ContexteGeneration& contexte) {
    const TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    const QString variante = tableau->modele.Ligne(numLigne).Valeur.Texte.mid(6, 5);
    int premier = 0;
    if (variante == u"pricv")
        premier = 1;
    else if (variante == u"pricf")
        premier = 23;
    else if (variante == u"pricm")
        premier = 45;
    else
        return QString();
    QString resultat;
    for (int k = premier; k <= premier + 20; ++k) {
        const std::optional<QString> ligne = LignePrixVersRtf(numLigne, k, debutLigne, contexte);
        if (!ligne) return std::nullopt;
        resultat += *ligne;
    }
    return resultat;
}

std::optional<QString> LignePrixVersRtf(int numLigne, int numEnreg, const QString& debutLigne,
                                        ContexteGeneration& contexte) {
    TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    modeles_tableaux::ModeleTableau& modele = tableau->modele;
    const modeles_tableaux::LigneTableau& ligne = modele.Ligne(numLigne);
    // After "prime", its separator and the variant: a separator, the decimals, the null-row mode.
    const QString suffixe = ligne.Valeur.Texte.mid(11);
    const std::optional<int> decimales = Entier16(QStringView(suffixe).mid(1, 1));
    if (!decimales) return std::nullopt;

    LigneEnCalcul calcul{.definitions = debutLigne, .choixAnnees = modele.ChoixAnnees};
    const QString fichier = QStringLiteral("pricult.don+pricult-");
    const int colonnes = std::clamp<int>(modele.NbColLibelles, 0, modeles_tableaux::NbColLibellesMax);
    for (int c = 1; c <= colonnes; ++c) {
        calcul.bordDroit += modele.LargeurLibelles[c];
        QString code = fichier + u'i' + QString::number(numEnreg);
        int annee = -1;
        int d = *decimales;
        const std::optional<QString> libelle =
            LireDonneeDossier(code, fichier.size() - 1, annee, d, 0, contexte);
        if (!libelle) return std::nullopt;
        if (!CalculerLigneTableau(DefinitionCellule(libelle->trimmed(), ligne.Libelles[c]), calcul, contexte))
            return std::nullopt;
    }
    const QString valeur = QStringLiteral("serie:") + fichier + QString::number(numEnreg) + suffixe;
    return FinirLigneValeurs(DefinitionCellule(valeur, ligne.Valeur), calcul, modele, contexte);
}

QString PoliceTableau(const QString& code) {
    QString texte = code;
    modeles_tableaux::ModeleTableau modele;
    modeles_tableaux::LireEnteteTableau(texte, modele);
    modeles_tableaux::LireLignesTableau(texte, modele);
    return PoliceStyle(modele.NbLignes >= 1 ? modele.Ligne(1).Libelles[1].Style : QString());
}

QString LigneParagrapheVersRtf(int numLigne, ContexteGeneration& contexte) {
    const TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return {};
    const modeles_tableaux::CelluleTableau& cellule = tableau->modele.Ligne(numLigne).Libelles[1];
    QStringList champs = cellule.Style.split(u';');
    while (champs.size() < 9)
        champs << QString();
    const QString police = PoliceStyle(cellule.Style);
    const int demiPoints = 2 * static_cast<int>(std::clamp(std::floor(ValeurEnTete(champs[1])), -1e6, 1e6));
    const int couleur = static_cast<int>(std::clamp(std::floor(ValeurEnTete(champs[2])), -1e6, 1e6));
    QString format = QStringLiteral("\\q") + champs[8] + QStringLiteral("\\f") + police +
                     QStringLiteral("\\fs") + QString::number(demiPoints) + QStringLiteral("\\cf") +
                     QString::number(couleur + contexte.NbCouleursRTF);
    const char* attributs[] = {"\\b", "\\i", "\\ul", "\\strike", "\\shad"};
    for (int i = 0; i < 5; ++i)
        if (ValeurEnTete(champs[3 + i]) == 1) format += QLatin1String(attributs[i]);

    QString texte = cellule.Texte;
    while (texte.endsWith(u' '))
        texte.chop(1);
    texte = InterpreterCodesCellule(fondation::Remplacer(texte, QStringLiteral("_"), QStringLiteral(" ")),
                                    contexte);
    return format + u' ' + texte + QStringLiteral("\\par\\plain ");
}

} // namespace generateur
