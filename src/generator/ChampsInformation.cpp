/*
 * Gives the text that replaces an information keyword of a model, and the description of that
 * keyword. Reconnaitre turns a code into a Champ, from the table of fixed keywords or else from
 * the numbered families, and the public functions for information fields all start from it, so
 * they accept the same codes. ChampInformation then computes the value from the case record,
 * mostly as escaped RTF, with helpers for lists of partners, the project description and exercise
 * dates. An empty text means there is nothing to show, while nullopt means no value could be made
 * from the data. ChampOrganisme reads its own kind of code and takes its values from the
 * organisation records instead.
 */
#include "ChampsInformation.h"

#include "CellulesRtf.h"
#include "ContexteGeneration.h"
#include "Dessin.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsTexte.h"
#include "foundation/Regional.h"
#include "rtf/TexteRtf.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace generateur {

namespace {

// One value for each fixed keyword and one for each numbered family. The exercise families have no
// case in ChampInformation: they reach Exercice through its default branch, so a new type without
// a case would be treated as an exercise too.
enum class Type {
    NomExplSoc,
    NomExplJA,
    NomExploit,
    NomSociete,
    NomSocAss,
    SitExplJA,
    AgeExplJA,
    TypeSoc,
    Adresse,
    Commune,
    Tel,
    Fax,
    RegionAgri,
    ActivAutre,
    Banque,
    NumAdh,
    Associes,
    NbAssocies,
    NomAssocies,
    AssNesLe,
    SituAss,
    NbAssJA,
    NomAssJA,
    NomAss, // nomAss1 to nomAss10
    DateDebut,
    NbAnEtude,
    Conseiller,
    DescProjet,
    DescProjet1,
    DescProjet2,
    DescProjet3,
    DescProjet4etFin,
    NomDossier,
    CheminDoss,
    DateDossier,
    MoisTva,
    Devise,
    ModeCom,
    ModeComProduit, // modeCom1 to modeCom6
    // The exercise families, "date0" to "moisCFin9".
    Date,
    An2Deb,
    An2Fin,
    An4Deb,
    An4Fin,
    Mois2Deb,
    Mois2Fin,
    MoisCDeb,
    MoisCFin,
};

// A recognised code. Keywords of the fixed table leave `numero` at 0, which says nothing about
// them; for a family it has already been checked against the family's bounds.
struct Champ {
    Type type;
    int numero = 0; // the partner, product or exercise of a family
};

// What the table holds for a fixed keyword: the type that selects its value, and the French
// sentence DescriptionChamp returns.
struct MotCle {
    Type type;
    QString description;
};

// The table is built on the first call and shared afterwards. Keys are matched exactly, case
// included.
const QHash<QString, MotCle>& MotsCles() {
    static const QHash<QString, MotCle> mots = {
        {QStringLiteral("nomExplSoc"),
         {Type::NomExplSoc, QStringLiteral("le nom de l'exploitant ou de la société.")}},
        {QStringLiteral("nomExplJA"),
         {Type::NomExplJA,
          QStringLiteral("le nom de l'exploitant ou du premier associé JA dans le cas d'une société.")}},
        {QStringLiteral("nomExploit"),
         {Type::NomExploit,
          QStringLiteral("le nom de l'exploitant \r( champ laissé vide dans le cas d'une société ).")}},
        {QStringLiteral("nomSociete"),
         {Type::NomSociete, QStringLiteral("le nom de la société \r( champ laissé vide dans le cas "
                                           "d'une exploitation individuelle ).")}},
        {QStringLiteral("nomSocAss"),
         {Type::NomSocAss, QStringLiteral("le nom de la société avec les différents partenaires ( champ "
                                          "laissé vide si exploit. individuelle ).")}},
        {QStringLiteral("sitExplJA"),
         {Type::SitExplJA, QStringLiteral("la situation familiale de l'exploitant ou du premier associé JA "
                                          "dans le cas d'une société.")}},
        {QStringLiteral("ageExplJA"),
         {Type::AgeExplJA,
          QStringLiteral("l'âge de l'exploitant ou du premier associé JA dans le cas d'une société.")}},
        {QStringLiteral("typeSoc"),
         {Type::TypeSoc, QStringLiteral("le type d'exploitation : individuelle ou société.")}},
        {QStringLiteral("adresse"), {Type::Adresse, QStringLiteral("l'adresse postale de l'exploitation.")}},
        {QStringLiteral("commune"),
         {Type::Commune, QStringLiteral("la commune où se situe l'exploitation.")}},
        {QStringLiteral("tel"), {Type::Tel, QStringLiteral("le numéro de téléphone de l'exploitation.")}},
        {QStringLiteral("fax"), {Type::Fax, QStringLiteral("le numéro de fax de l'exploitation.")}},
        {QStringLiteral("regionAgri"),
         {Type::RegionAgri, QStringLiteral("la région agricole de l'exploitation.")}},
        {QStringLiteral("activAutre"),
         {Type::ActivAutre, QStringLiteral("la ou les autres activités de l'exploitation.")}},
        {QStringLiteral("banque"), {Type::Banque, QStringLiteral("la banque dont dépend l'exploitation.")}},
        {QStringLiteral("numAdh"), {Type::NumAdh, QStringLiteral("le numéro d'adhérent.")}},
        {QStringLiteral("associes"),
         {Type::Associes,
          QStringLiteral("les informations connues pour chaque associé dans le cas d'une société.")}},
        {QStringLiteral("nbAssocies"), {Type::NbAssocies, QStringLiteral("le nombre d'associés.")}},
        {QStringLiteral("nomAssocies"),
         {Type::NomAssocies, QStringLiteral("la liste ( noms ) des associés.")}},
        {QStringLiteral("assNesLe"),
         {Type::AssNesLe, QStringLiteral("la liste des associés et leur date de naissance.")}},
        {QStringLiteral("situAss"),
         {Type::SituAss, QStringLiteral("la liste des associés et leur situation familiale.")}},
        {QStringLiteral("nbAssJA"), {Type::NbAssJA, QStringLiteral("le nombre d'associés JA.")}},
        {QStringLiteral("nomAssJA"),
         {Type::NomAssJA, QStringLiteral("la liste ( nom ) des associés JA dans le cas d'une société.")}},
        {QStringLiteral("dateDebut"),
         {Type::DateDebut, QStringLiteral("la date début de l'étude prévisionnelle.")}},
        {QStringLiteral("nbAnEtude"), {Type::NbAnEtude, QStringLiteral("le nombre d'année d'étude.")}},
        {QStringLiteral("conseiller"),
         {Type::Conseiller, QStringLiteral("le nom du conseiller ayant mené l'étude sur Kalvo.")}},
        {QStringLiteral("descProjet"), {Type::DescProjet, QStringLiteral("la description du projet.")}},
        {QStringLiteral("descProjet1"), {Type::DescProjet1, QStringLiteral("la description du projet.")}},
        {QStringLiteral("descProjet2"), {Type::DescProjet2, QStringLiteral("la description du projet.")}},
        {QStringLiteral("descProjet3"), {Type::DescProjet3, QStringLiteral("la description du projet.")}},
        {QStringLiteral("descProjet4etFin"),
         {Type::DescProjet4etFin, QStringLiteral("la description du projet.")}},
        {QStringLiteral("nomDossier"), {Type::NomDossier, QStringLiteral("le nom du dossier.")}},
        {QStringLiteral("cheminDoss"), {Type::CheminDoss, QStringLiteral("le chemin du dossier.")}},
        {QStringLiteral("dateDossier"),
         {Type::DateDossier, QStringLiteral("la date de création du dossier.")}},
        {QStringLiteral("moisTva"), {Type::MoisTva, QStringLiteral("le mois de remboursement TVA.")}},
        {QStringLiteral("devise"), {Type::Devise, QStringLiteral("la devise.")}},
        {QStringLiteral("modeCom"),
         {Type::ModeCom,
          QStringLiteral("le mode de commercialisation de chaque produit de l'exploitation.")}},
    };
    return mots;
}

// The families of keywords that end with a number: the partners, the products, and the
// exercises 0 to 9.
struct Famille {
    // The keyword without its number; `min` and `max` are both accepted.
    QStringView nom;
    Type type;
    int min, max;
};
// A family name must not end in a digit, since ChampDeFamille takes the digits at the end as the
// number. Digits inside a name do no harm: "an2Deb5" splits into "an2Deb" and 5. The bounds also
// protect the arrays later indexed with the number.
constexpr Famille Familles[] = {
    {u"nomAss", Type::NomAss, 1, 10},    {u"modeCom", Type::ModeComProduit, 1, 6},
    {u"date", Type::Date, 0, 9},         {u"an2Deb", Type::An2Deb, 0, 9},
    {u"an2Fin", Type::An2Fin, 0, 9},     {u"an4Deb", Type::An4Deb, 0, 9},
    {u"an4Fin", Type::An4Fin, 0, 9},     {u"mois2Deb", Type::Mois2Deb, 0, 9},
    {u"mois2Fin", Type::Mois2Fin, 0, 9}, {u"moisCDeb", Type::MoisCDeb, 0, 9},
    {u"moisCFin", Type::MoisCFin, 0, 9},
};

// A family keyword and its number, written in digits without a leading zero and within the
// family's bounds; nothing otherwise. Read in place, without building a text: every code of a
// model is tried here.
std::optional<Champ> ChampDeFamille(QStringView code) {
    // Walks back from the end over the digits: "nomAss10" stops at position 6, which gives the
    // name "nomAss" and the number "10".
    qsizetype debutNumero = code.size();
    while (debutNumero > 0 && code[debutNumero - 1] >= u'0' && code[debutNumero - 1] <= u'9')
        --debutNumero;
    const QStringView numero = code.sliced(debutNumero);
    // "nomAss" has no number and "nomAss01" has a leading zero, so both are refused; "date0"
    // passes because a lone zero is allowed. The limit of two digits also keeps the sum below
    // small.
    if (numero.isEmpty() || numero.size() > 2 || (numero.size() > 1 && numero[0] == u'0'))
        return std::nullopt;
    const QStringView nom = code.first(debutNumero);
    int n = 0;
    for (const QChar c : numero)
        n = n * 10 + (c.unicode() - u'0');
    for (const Famille& famille : Familles)
        if (nom == famille.nom) {
            // The names in the table are distinct, so a number out of bounds settles the matter:
            // "nomAss11" is no field.
            if (n < famille.min || n > famille.max) return std::nullopt;
            return Champ{famille.type, n};
        }
    return std::nullopt;
}

std::optional<Champ> Reconnaitre(const QString& code) {
    // Every keyword is ASCII letters and digits: the codes of other kinds ("INI:…", "date(…") are
    // told at their first sign, without a look in the table.
    if (!std::all_of(code.cbegin(), code.cend(),
                     [](QChar c) { return fondation::EstLettre(c) || fondation::EstChiffre(c); }))
        return std::nullopt;
    // The fixed table comes before the families, so a keyword such as "descProjet1" is found whole
    // and its final digit is not taken for a family number. An empty code passes the test above,
    // but is found neither here nor among the families.
    if (const auto it = MotsCles().constFind(code); it != MotsCles().constEnd()) return Champ{it->type};
    return ChampDeFamille(code);
}

// The blank at the end closes the control word; without it, a following letter would be read as
// part of the word.
const QString Paragraphe = QStringLiteral("\\par ");
// The highest partner index, not a number of entries: the partner arrays are read from 0 to 10.
constexpr int NbAssociesMax = 10;

// Any value other than 1 counts as an individual farm.
bool EstSociete(const fondation::EnregistrementDossier& info) {
    return info.TypeSoc == 1;
}

// The first partner (0 to 10) who is a young farmer.
std::optional<int> PremierJA(const fondation::EnregistrementDossier& info) {
    // Entry 0 is looked at first, and the search covers all the entries whatever NbAssocies says.
    for (int k = 0; k <= NbAssociesMax; ++k)
        if (info.AssocieJA[k] == 1) return k;
    return std::nullopt;
}

// The partner whose birth date and situation stand for the farm: the farmer of an individual
// farm, the first young farmer of a company (0 when there is none).
int PartenaireDeReference(const fondation::EnregistrementDossier& info) {
    // Entry 0 is the farmer of an individual farm and also the fallback for a company, so the
    // result can be used as an index without a check.
    return EstSociete(info) ? PremierJA(info).value_or(0) : 0;
}

// The partners 1 to NbAssocies of a company; nothing when their count goes past the arrays.
std::optional<int> NombrePartenaires(const fondation::EnregistrementDossier& info) {
    // An individual farm has no partners to list, whatever count the record holds.
    if (!EstSociete(info)) return 0;
    // Refused rather than cut to 10, so a list is not silently shortened; a negative count is
    // taken as 0 below.
    if (info.NbAssocies > NbAssociesMax) return std::nullopt;
    return std::max<int>(info.NbAssocies, 0);
}

// Builds a list as its title, a paragraph mark, then what `ligne` returns for each partner.
// `ligne` supplies its own paragraph mark, so it can leave a partner out by returning an empty
// text. The title must already be escaped, as it is added unchanged. For an individual farm the
// result is the title alone.
template <class Ligne>
std::optional<QString> Liste(const fondation::EnregistrementDossier& info, const QString& titre,
                             Ligne ligne) {
    const std::optional<int> n = NombrePartenaires(info);
    if (!n) return std::nullopt;
    QString valeur = titre + Paragraphe;
    // Listed partners start at 1; entry 0 is not among them.
    for (int k = 1; k <= *n; ++k)
        valeur += ligne(k);
    return valeur;
}

// Days between two dates counting 365 days a year and 30 a month, as the age always did.
int JoursConventionnels(const QDate& d) {
    // 15/03/1980 gives 722700 + 90 + 15 = 722805. Only the difference between two such counts has
    // a meaning.
    return d.year() * 365 + d.month() * 30 + d.day();
}

std::optional<QString> Age(const fondation::EnregistrementDossier& info, const QDate& aujourdhui) {
    const QString naissance = fondation::SansBlancs(info.AssNesLe[PartenaireDeReference(info)]);
    // A date left blank, or still showing the mask of asterisks, is shown as unknown. A text that
    // is there but is no date gives nullopt instead.
    if (naissance.isEmpty() || naissance == u"**/**/****") return QStringLiteral("??");
    const QDate date = fondation::LireDate(naissance);
    if (!date.isValid()) return std::nullopt;
    // Counted in full: a 16-bit count of days would refuse anyone older than about 89.
    const int jours = JoursConventionnels(aujourdhui) - JoursConventionnels(date);
    // Born on 15/03/1980 and seen on 10/06/2020: 737490 - 722805 = 14685 days, and the integer
    // division by 365 gives 40.
    return QString::number(jours / 365);
}

// Blanks taken off both ends of `texte`, in place.
void RetirerBlancs(QString& texte) {
    // The end is cut first, so a text made only of blanks is already empty when the start is
    // examined. Only the space character counts: tabs and line feeds stay.
    qsizetype fin = texte.size();
    while (fin > 0 && texte[fin - 1] == u' ')
        --fin;
    texte.truncate(fin);
    qsizetype debut = 0;
    while (debut < texte.size() && texte[debut] == u' ')
        ++debut;
    texte.remove(0, debut);
}

// Paragraphs `depuis` to the last joined by `separateur`, each join made after the text so far
// has lost the blanks at its ends; escaped for RTF.
QString Joindre(const QStringList& parties, qsizetype depuis, const QString& separateur) {
    // `depuis` must be a valid index, as this paragraph is read without a check. Each paragraph is
    // escaped on its own and the separator is added raw, since escaping "\par " would make it
    // visible text.
    QString valeur = rtf::EchapperRtf(parties[depuis]);
    for (qsizetype k = depuis + 1; k < parties.size(); ++k) {
        // This also takes off the blank of a separator that an empty paragraph left at the end.
        // "A", "" and "B" joined with "\par " give "A\par\par B"; joined with a blank, they give
        // "A B". The last paragraph keeps its final blanks.
        RetirerBlancs(valeur);
        valeur += separateur;
        valeur += rtf::EchapperRtf(parties[k]);
    }
    return valeur;
}

// The paragraphs of the description, cut at carriage returns; a line feed after one stays at
// the start of the next paragraph. Paragraphs are joined with "\par " and its blank, or the
// next paragraph's first word would read as part of the control word.
QString DescriptionProjet(const QString& description, Type type) {
    const QStringList parties = description.split(u'\r');
    // A description without a carriage return is a single paragraph: it answers for the whole and
    // for the first part, and the other parts are empty. Past this test there are at least two
    // paragraphs, which makes the index 1 used below valid.
    if (parties.size() == 1)
        return (type == Type::DescProjet || type == Type::DescProjet1) ? rtf::EchapperRtf(description)
                                                                       : QString();
    switch (type) {
    case Type::DescProjet:
        return Joindre(parties, 0, Paragraphe);
    case Type::DescProjet1:
        return rtf::EchapperRtf(parties[0]);
    case Type::DescProjet2:
        return rtf::EchapperRtf(parties[1]);
    case Type::DescProjet3:
        // The index is capped at the last paragraph: 1 when there are two, 2 when there are three
        // or more.
        return rtf::EchapperRtf(parties[std::min<qsizetype>(2, parties.size() - 1)]);
    // Reached for DescProjet4etFin. Four paragraphs give the last one as it is; with six, those at
    // index 3, 4 and 5 are joined.
    default:
        // The fourth paragraph and all that follow, joined by blanks.
        return parties.size() <= 4 ? rtf::EchapperRtf(parties.last())
                                   : Joindre(parties, 3, QStringLiteral(" "));
    }
}

// The date of the case folder's last change, dd/mm/yyyy; empty when the folder Kalvo recorded
// cannot be found.
QString DateDossier(const fondation::EnregistrementDossier& info, const fondation::EtatFondation& etat) {
    // The recorded path is first translated by CheminKalvo, then loses its last character before
    // it is tested as a folder. The fallback path below is treated the same way.
    QString dossier = fondation::CheminKalvo(info.CheminDoss, etat.Dossiers.RepKalvo);
    dossier.chop(1);
    // The path Kalvo recorded is most often a Windows one that does not exist here: the case
    // folder is then the one the case was read from.
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) {
        dossier = fondation::CheminDossierSelection(etat, 0);
        dossier.chop(1);
    }
    const QFileInfo fiche(dossier);
    // The path may be empty after the fallback too, so it is tested along with the folder's
    // existence before the date is read.
    if (dossier.isEmpty() || !fiche.exists()) return {};
    return fondation::FormaterDate(fiche.lastModified().date());
}

// Gives one piece of exercise `i`, counted from the case's start date; exercise 1 is the first and
// 0 the year before it. A start date that cannot be read gives nullopt, since none of the pieces
// can be worked out.
std::optional<QString> Exercice(const fondation::EnregistrementDossier& info, Type type, int i) {
    const QDate debut = fondation::LireDate(fondation::SansBlancs(info.DateDebut));
    if (!debut.isValid()) return std::nullopt;
    // With a start on 01/07/2005, exercise 1 runs from 01/07/2005 to 30/06/2006, the day before
    // the next one starts.
    const QDate debutExercice = debut.addYears(i - 1);
    const QDate finExercice = debut.addYears(i).addDays(-1);
    // The end years of "an2Fin" and "an4Fin" are taken before the day is taken off.
    const int anneeFin = debut.addYears(i).year();
    // Padded with a zero to two digits: 2005 gives "05".
    auto deuxChiffres = [](int annee) { return QStringLiteral("%1").arg(annee % 100, 2, 10, QChar(u'0')); };
    switch (type) {
    case Type::Date:
        // For exercise 1 from 01/07/2005 this reads "Juil. 2005 - Juin 2006". The text is escaped
        // as a whole, because month names can hold accents.
        return rtf::EchapperRtf(NomMoisAbrege(debutExercice.month()) + u' ' +
                                QString::number(debutExercice.year()) + QStringLiteral(" - ") +
                                NomMoisAbrege(finExercice.month()) + u' ' +
                                QString::number(finExercice.year()));
    case Type::An2Deb:
        return deuxChiffres(debutExercice.year());
    case Type::An2Fin:
        return deuxChiffres(anneeFin);
    case Type::An4Deb:
        return QString::number(debutExercice.year());
    case Type::An4Fin:
        return QString::number(anneeFin);
    case Type::Mois2Deb:
        return QString::number(debutExercice.month());
    case Type::Mois2Fin:
        return QString::number(finExercice.month());
    case Type::MoisCDeb:
        return rtf::EchapperRtf(NomMoisAbrege(debutExercice.month()));
    // Reached for MoisCFin, and for any other type without a case above.
    default:
        return rtf::EchapperRtf(NomMoisAbrege(finExercice.month()));
    }
}

// Row 0 of ModeCom holds the products and row 1 their modes, paired by index. `i` comes from the
// "modeCom" family, so it is 1 to 6.
QString ModeCommercialisation(const fondation::EnregistrementDossier& info, int i) {
    const QString produit = fondation::SansBlancs(info.ModeCom[0][i]);
    const QString mode = fondation::SansBlancs(info.ModeCom[1][i]);
    // No product gives an empty text, whereas a product without a mode gives a single blank; the
    // two results are distinct for the caller.
    if (produit.isEmpty()) return {};
    if (mode.isEmpty()) return QStringLiteral(" ");
    return QStringLiteral("- ") + rtf::EchapperRtf(produit) + QStringLiteral(" : ") + rtf::EchapperRtf(mode) +
           u' ';
}

} // namespace

// Tells only whether the code is recognised. The value may still be empty or nullopt when
// ChampInformation computes it.
bool EstChampInformation(const QString& code) {
    return Reconnaitre(code).has_value();
}

QString DescriptionChamp(const QString& code) {
    const std::optional<Champ> champ = Reconnaitre(code);
    if (!champ) return {};
    // Looked up a second time because a Champ does not carry the description. Codes not found here
    // belong to a numbered family, and their sentence is built around the number below.
    if (const auto it = MotsCles().constFind(code); it != MotsCles().constEnd()) return it->description;
    const QString i = QString::number(champ->numero);
    switch (champ->type) {
    case Type::NomAss:
        return QStringLiteral("le nom de l'associé numéro ") + i +
               QStringLiteral(" dans le cas d'une société.");
    case Type::ModeComProduit:
        return QStringLiteral("le mode de commercialisation du produit numéro ") + i +
               QStringLiteral(" de l'exploitation.");
    case Type::Date:
        return QStringLiteral("la date d'exercice ") + i +
               QStringLiteral(
                   " au format suivant : <mois début/fin en clair> - <année début/fin sur 4 chiffres>.");
    case Type::An2Deb:
        return QStringLiteral("l'année de début d'exercice ") + i + QStringLiteral(" sur 2 chiffres.");
    case Type::An2Fin:
        return QStringLiteral("l'année de fin d'exercice ") + i + QStringLiteral(" sur 2 chiffres.");
    case Type::An4Deb:
        return QStringLiteral("l'année de début d'exercice ") + i + QStringLiteral(" sur 4 chiffres.");
    case Type::An4Fin:
        return QStringLiteral("l'année de fin d'exercice ") + i + QStringLiteral(" sur 4 chiffres.");
    case Type::Mois2Deb:
        return QStringLiteral("le mois de début d'exercice ") + i + QStringLiteral(" écrit en chiffres.");
    case Type::Mois2Fin:
        return QStringLiteral("le mois de fin d'exercice ") + i + QStringLiteral(" écrit en chiffres.");
    case Type::MoisCDeb:
        return QStringLiteral("le mois de début d'exercice ") + i +
               QStringLiteral(" écrit en clair ( abrégé si le mois fait plus de 4 lettres ).");
    case Type::MoisCFin:
        return QStringLiteral("le mois de fin d'exercice ") + i +
               QStringLiteral(" écrit en clair ( abrégé si le mois fait plus de 4 lettres ).");
    // The fixed keywords have already returned and each family has its case, so this serves only a
    // family added to the table without a sentence here.
    default:
        return {};
    }
}

std::optional<QString> ChampInformation(const QString& code, ContexteGeneration& contexte) {
    const std::optional<Champ> champ = Reconnaitre(code);
    // An unknown code gives an empty text, not nullopt; a caller that must tell it from an empty
    // field asks EstChampInformation.
    if (!champ) return QString();
    const fondation::EnregistrementDossier& info = contexte.InfoDossier();
    const bool societe = EstSociete(info);
    auto texte = [](const QString& t) { return rtf::EchapperRtf(t); };
    // The name of partner `k`, ready to be put in RTF. The index is not checked here: callers pass
    // 1 to 10, from Liste or from the "nomAss" family.
    auto nom = [&](int k) { return rtf::EchapperRtf(fondation::SansBlancs(info.NomAss[k])); };

    switch (champ->type) {
    case Type::NomExplSoc:
        return texte(info.NomExplSoc);
    case Type::NomExplJA:
        // NomExplSoc holds the farmer's name or the company's, depending on the farm's type. For a
        // company, the name wanted is that of the first young farmer, and the text is empty if
        // there is none.
        if (!societe) return texte(info.NomExplSoc);
        if (const std::optional<int> k = PremierJA(info)) return texte(info.NomAss[*k]);
        return QString();
    case Type::NomExploit:
        // This field and the next show the same name under opposite conditions, so a model can
        // hold both and have only one filled.
        return societe ? QString() : texte(info.NomExplSoc);
    case Type::NomSociete:
        return societe ? texte(info.NomExplSoc) : QString();
    case Type::NomSocAss:
        // The title carries the company's name, then each partner takes a line. An individual farm
        // gets the title line alone.
        return Liste(info, texte(QStringLiteral("Nom société : ") + fondation::SansBlancs(info.NomExplSoc)),
                     [&](int k) { return QStringLiteral("- ") + nom(k) + Paragraphe; });
    case Type::SitExplJA:
        // Put in lower case before the escape, so that the change of case cannot touch the RTF
        // escape sequences.
        return texte(fondation::SansBlancs(info.SituAss[PartenaireDeReference(info)]).toLower());
    case Type::AgeExplJA:
        // The age is taken at the date of the context's clock rather than read from the system
        // here.
        return Age(info, contexte.horloge().date());
    case Type::TypeSoc:
        return texte(societe ? QStringLiteral("société") : QStringLiteral("individuelle"));
    case Type::Adresse:
        return texte(info.Adresse);
    case Type::Commune:
        return texte(info.Commune);
    case Type::Tel:
        return texte(info.Tel);
    case Type::Fax:
        return texte(info.Fax);
    case Type::RegionAgri:
        return texte(info.RegionAgri);
    case Type::ActivAutre:
        return texte(info.ActivAutre);
    case Type::Banque:
        return texte(info.Banque);
    case Type::NumAdh:
        return texte(info.NumAdh);
    case Type::Associes:
        return Liste(info, texte(QStringLiteral("Liste des associés : ")), [&](int k) {
            QString ligne = QStringLiteral("- ") + nom(k);
            // The birth date is added only when it is filled in. The words go through the escape
            // because of their accents; the words of the next test are plain letters and are added
            // as they are.
            if (const QString ne = fondation::SansBlancs(info.AssNesLe[k]); !ne.isEmpty())
                ligne += texte(QStringLiteral(", né(e) le : ") + ne);
            if (info.AssocieJA[k] == 1) ligne += QStringLiteral(", Jeune Agriculteur");
            return ligne + Paragraphe;
        });
    case Type::NbAssocies:
        // The count as the record holds it, without the limits NombrePartenaires applies to the
        // lists.
        return QString::number(info.NbAssocies);
    case Type::NomAssocies:
        return Liste(info, texte(QStringLiteral("Nom des associés : ")),
                     [&](int k) { return QStringLiteral("- ") + nom(k) + Paragraphe; });
    case Type::AssNesLe:
        return Liste(info, texte(QStringLiteral("Date de naissance des associés : ")), [&](int k) {
            const QString ne = fondation::SansBlancs(info.AssNesLe[k]);
            // An empty date is replaced by words, so the line does not end after its colon. The
            // family situations below do the same.
            return QStringLiteral("- ") + nom(k) + QStringLiteral(" : ") +
                   (ne.isEmpty() ? texte(QStringLiteral("non renseignée")) : texte(ne)) + Paragraphe;
        });
    case Type::SituAss:
        return Liste(info, texte(QStringLiteral("Situation familiale des associés : ")), [&](int k) {
            const QString situation = fondation::SansBlancs(info.SituAss[k]).toLower();
            return QStringLiteral("- ") + nom(k) + QStringLiteral(" : ") +
                   (situation.isEmpty() ? texte(QStringLiteral("non renseignée")) : texte(situation)) +
                   Paragraphe;
        });
    case Type::NbAssJA: {
        // Counts partners from 1, as the lists do, while PremierJA also looks at entry 0. An
        // individual farm gives "0".
        const std::optional<int> n = NombrePartenaires(info);
        if (!n) return std::nullopt;
        int ja = 0;
        for (int k = 1; k <= *n; ++k)
            ja += info.AssocieJA[k] == 1 ? 1 : 0;
        return QString::number(ja);
    }
    case Type::NomAssJA:
        return Liste(info, texte(QStringLiteral("Liste des associés JA : ")), [&](int k) {
            // A partner who is not a young farmer returns an empty text, which leaves no blank
            // paragraph in the list.
            return info.AssocieJA[k] == 1 ? QStringLiteral("- ") + nom(k) + Paragraphe : QString();
        });
    case Type::NomAss:
        if (!societe) return QString();
        // The family's bounds keep the number between 1 and 10, so it is a valid index; it is not
        // compared with NbAssocies.
        return (info.AssocieJA[champ->numero] == 1 ? QStringLiteral("JA : ") : QString()) +
               nom(champ->numero);
    case Type::DateDebut:
        return texte(info.DateDebut);
    case Type::NbAnEtude:
        return QString::number(info.NbAnEtude);
    case Type::Conseiller:
        return texte(info.Conseiller);
    case Type::DescProjet:
    case Type::DescProjet1:
    case Type::DescProjet2:
    case Type::DescProjet3:
    case Type::DescProjet4etFin:
        return DescriptionProjet(info.DescProjet, champ->type);
    case Type::NomDossier:
        return texte(info.NomDuDossier);
    case Type::CheminDoss:
        return texte(info.CheminDoss);
    case Type::DateDossier:
        return DateDossier(info, contexte.etat);
    case Type::MoisTva:
        return QString::number(info.MoisTva);
    case Type::Devise:
        // 0 stands for the franc and any other value for the euro. The euro sign is not ASCII,
        // hence the escape.
        return texte(info.Devise == 0 ? QStringLiteral("Franc") : QStringLiteral("€uro"));
    case Type::ModeCom: {
        QString valeur =
            texte(QStringLiteral("Mode de commercialisation des produits de l'exploitation : ")) + Paragraphe;
        // The same products 1 to 6 as the "modeCom" family.
        for (int i = 1; i <= 6; ++i) {
            const QString produit = fondation::SansBlancs(info.ModeCom[0][i]);
            // Unused product entries are skipped, so gaps between the filled ones leave no empty
            // line.
            if (produit.isEmpty()) continue;
            const QString mode = fondation::SansBlancs(info.ModeCom[1][i]);
            // Here a missing mode is put in words, where the single-product field gives a blank.
            valeur += QStringLiteral("- ") + texte(produit) + QStringLiteral(" : ") +
                      texte(mode.isEmpty() ? QStringLiteral("non renseigné") : mode) + Paragraphe;
        }
        return valeur;
    }
    case Type::ModeComProduit:
        return ModeCommercialisation(info, champ->numero);
    // What is left are the exercise families, whose number is 0 to 9.
    default:
        return Exercice(info, champ->type, champ->numero);
    }
}

std::optional<QString> ChampOrganisme(const QString& code, ContexteGeneration& contexte) {
    // The shortest code has four leading characters and a final digit; the length passed to mid()
    // below would be negative for a shorter one.
    if (code.size() < 5) return std::nullopt;
    // The organisation's number is the last character, with a "1" before it for 10 to 19.
    QString index = code.right(1);
    // The first four characters are dropped without being examined, so the caller must have
    // recognised the kind of code. After them, "SIGLE2" gives the field "SIGLE" and index "2".
    QString champ = code.mid(4, code.size() - 5);
    // "SIGLE12" first gives "SIGLE1" and "2"; the "1" then moves over, leaving "SIGLE" and "12". A
    // field name therefore cannot itself end in "1".
    if (champ.endsWith(u'1')) {
        index.prepend(u'1');
        champ.chop(1);
    }
    int numero = 0;
    for (const QChar c : index) {
        // A last character that is not a digit stops the reading; with no "1" before it, the
        // number stays 0.
        if (c < u'0' || c > u'9') break;
        numero = numero * 10 + (c.unicode() - u'0');
    }
    // Checked before the array is indexed. The number is built from digits alone, so it cannot be
    // negative.
    if (numero >= fondation::NbOrganismes) return std::nullopt;
    const fondation::EnregistrementOrganisme& organisme = contexte.etat.Organismes[numero];

    // Field names are accepted in either case.
    champ = champ.toUpper();
    if (champ == u"SIGLE") return rtf::EchapperRtf(organisme.Sigle);
    if (champ == u"NOM") return rtf::EchapperRtf(organisme.Nom);
    if (champ == u"RUE") return rtf::EchapperRtf(organisme.Rue);
    if (champ == u"VILLE") return rtf::EchapperRtf(organisme.Ville);
    if (champ == u"TEL") return rtf::EchapperRtf(organisme.Tel);
    if (champ == u"FAX") return rtf::EchapperRtf(organisme.Fax);
    if (champ != u"LOGO") return QStringLiteral("??");

    // The logo path is a Windows path of Kalvo's parameters; its file name is found without
    // regard to case.
    const QString logo = fondation::SansBlancs(organisme.Logo);
    // An organisation without a logo is normal: the field is left empty and nothing is reported.
    if (logo.isEmpty()) return QString();
    QString chemin = fondation::CheminKalvo(logo, contexte.etat.Dossiers.RepKalvo);
    if (!fondation::FichierExiste(chemin, fondation::AttributDossier)) {
        const qsizetype barre = chemin.lastIndexOf(u'/');
        // The folder keeps its final slash. Without a slash, `barre` is -1: the current folder is
        // searched, and mid(0) gives the whole path as the file name.
        const QString dossier = barre < 0 ? QStringLiteral("./") : chemin.left(barre + 1);
        chemin = contexte.fichiers.Resoudre(dossier, chemin.mid(barre + 1));
        // Resoudre returns an empty path when it finds no match, and the logo is then left out as
        // if none were set.
        if (chemin.isEmpty()) return QString();
    }
    const ImageRtf lue = DessinProgramme(contexte.messages).ImageFichier(chemin);
    switch (lue.etat) {
    case EtatImage::Lue:
        // Already RTF, so it is returned without the escape the text fields get.
        return lue.groupe;
    case EtatImage::Absente:
        return QString();
    case EtatImage::Illisible:
    case EtatImage::TropGrande:
        // Told, then left out as a missing logo.
        contexte.donnees.SignalerIllisible(contexte.messages, chemin, lue.cause,
                                           QStringLiteral("Le logo n'est pas inséré dans le document."));
        return QString();
    case EtatImage::PasUneImage:
        // Leaves the switch for the nullopt below: unlike a missing or unreadable logo, a file
        // that is not a picture is not turned into an empty text.
        break;
    }
    return std::nullopt;
}

} // namespace generateur
