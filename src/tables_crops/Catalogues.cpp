/*
 * Fills a keyed tree with fixed lists of captions and keys. The lists are compile-time arrays of
 * Entree, built with small helpers, and one walker, AjouterCatalogue, turns them into nodes. A row
 * does not name its parent: the walker infers it from the rows before it, so the order of an array
 * sets both the order and the nesting of the tree. The public functions only choose which array to
 * walk and below which node. Nothing is kept between calls, and the first node refused ends the
 * walk.
 */
#include "Catalogues.h"

#include "foundation/ArbreCles.h"

#include <span>
#include <string_view>

namespace tableaux_cultures {

namespace {

const QString ImageGroupe = QStringLiteral("rep");
const QString ImageValeur = QStringLiteral("puce");

// The kind of a row, which tells AjouterCatalogue where to hang it and how many nodes it makes:
// ten for a Famille, one for the others. A new kind needs a case in that switch, which has no
// default: an unhandled row would be passed over without an error.
enum class Genre {
    Groupe,     // child of the caller's node
    SousGroupe, // child of the last group
    Valeur,     // child of the last group or sub-group, or of the caller's node before any
    Famille,    // ten values: the text followed by k, the key "@" + (numero + k), k = 1 to 10
};

// One row of a catalogue. The views point into string literals, which live as long as the program,
// so a constexpr array of rows stays valid and copies no text until Texte makes a QString.
struct Entree {
    Genre genre;
    std::u16string_view texte;
    std::u16string_view cle; // a value without a key is keyed "@" + numero
    // The record number of an Enreg row, or for a Famille the number just before its first record;
    // rows that bring their own key leave it at 0 and it is not read.
    int numero = 0;
};

// Genre is a scoped enum, so this helper can bear the same name as the enumerator it sets.
constexpr Entree Groupe(std::u16string_view texte, std::u16string_view cle) {
    return {Genre::Groupe, texte, cle};
}
constexpr Entree SousGroupe(std::u16string_view texte, std::u16string_view cle) {
    return {Genre::SousGroupe, texte, cle};
}
constexpr Entree Valeur(std::u16string_view texte, std::u16string_view cle) {
    return {Genre::Valeur, texte, cle};
}
// A Valeur whose key is left empty, which is what makes AjouterCatalogue build the key from
// `numero`. Enreg(u"UGB", 159) thus gives a node captioned UGB and keyed "@159".
constexpr Entree Enreg(std::u16string_view texte, int numero) {
    return {Genre::Valeur, texte, {}, numero};
}
// `base` is one less than the first record, as k starts at 1. Famille(u"Produit ", 35) covers
// records 36 to 45, captioned Produit 1 to Produit 10; the prefix carries its own trailing space
// because the walker adds none.
constexpr Entree Famille(std::u16string_view prefixe, int base) {
    return {Genre::Famille, prefixe, {}, base};
}

QString Texte(std::u16string_view texte) {
    return QStringView(texte.data(), qsizetype(texte.size())).toString();
}

QString CleEnreg(int numero) {
    return u'@' + QString::number(numero);
}

// Walks the rows once, with two keys as its only memory: `groupe`, the last group, under which
// sub-groups hang, and `dernier`, the last group or sub-group, under which values hang. In
// ValeursActiLibres, "effectif" sets both; "effrepro" then moves only `dernier`, so record 15 goes
// below "effrepro", and "femelles" still finds "effectif" as its parent. An empty list adds
// nothing and returns true.
bool AjouterCatalogue(fondation::ArbreCles& arbre, const QString& cleParent,
                      std::span<const Entree> entrees) {
    QString groupe;
    // Values met before any group go directly below the caller's node, which is how the catalogues
    // made only of values come out flat.
    QString dernier = cleParent;
    for (const Entree& e : entrees) {
        switch (e.genre) {
        case Genre::Groupe:
            // Hung from `cleParent` and not from `dernier`, so a group closes the one before it
            // and all groups are siblings.
            if (!arbre.Ajouter(cleParent, Texte(e.cle), Texte(e.texte), ImageGroupe)) return false;
            // Both keys move, and only once the node has been accepted. Moving `dernier` matters
            // too: without it the values after a new group would land in the previous group or
            // sub-group.
            groupe = dernier = Texte(e.cle);
            break;
        case Genre::SousGroupe:
            if (!arbre.Ajouter(groupe, Texte(e.cle), Texte(e.texte), ImageGroupe)) return false;
            // `groupe` stays as it was, so the next sub-group becomes a sibling, not a child. No
            // row leads back to the group itself, so a group's own direct values have to come
            // before its first sub-group.
            dernier = Texte(e.cle);
            break;
        case Genre::Valeur: {
            const QString cle = e.cle.empty() ? CleEnreg(e.numero) : Texte(e.cle);
            if (!arbre.Ajouter(dernier, cle, Texte(e.texte), ImageValeur)) return false;
            break;
        }
        case Genre::Famille:
            // The same k ends the caption and is added to the base. Famille(u"Achat ani. ", 55)
            // gives "Achat ani. 1" keyed "@56" up to "Achat ani. 10" keyed "@65", which leaves
            // "@66" for the Total Achat row after it. A refusal midway leaves part of the family
            // in the tree.
            for (int k = 1; k <= 10; ++k)
                if (!arbre.Ajouter(dernier, CleEnreg(e.numero + k), Texte(e.texte) + QString::number(k),
                                   ImageValeur))
                    return false;
            break;
        }
    }
    return true;
}

// clang-format off
constexpr Entree LignesTableauCultures[] = {
    Valeur(u"Rendement", u"Rendement"),
    Valeur(u"Assolement", u"Assolement"),
    Valeur(u"Quantité récoltée", u"QteReColte"),
    Valeur(u"Quantité prélevée", u"QtePreleve"),
    Valeur(u"Prix unitaire", u"PrixUnitaire"),
    Valeur(u"Autre produit", u"AutreProduit"),
    Valeur(u"Prime et Divers", u"PrimeEtDiv"),
    Valeur(u"Produit unitaire", u"ProduitUnit"),
    Valeur(u"Charge unitaire", u"ChargeUnit"),
    Valeur(u"Marge brute unitaire", u"MargeUnit"),
    Valeur(u"Marge brute globale", u"MargeGlobale"),
    Valeur(u"Stock fin", u"StockFin"),
    Valeur(u"Quantité vendue", u"QteVendue"),
    Valeur(u"Quantité achat", u"QteAchat"),
    Valeur(u"Variation stock", u"Varstock"),
    Valeur(u"Valeur stock", u"ValeurStock"),
    Valeur(u"Prix moyen", u"PrixMoyen"),
    Valeur(u"Prix vente", u"PrixVente"),
    Valeur(u"Prix achat", u"PrixAchat"),
    Valeur(u"Prix cession", u"PrixCession"),
    Valeur(u"Variation d'inventaire", u"VarInv"),
    Valeur(u"Engrais", u"Engrais"),
    Valeur(u"Semence", u"Semence"),
    Valeur(u"Produits traitements", u"Traitement"),
    Valeur(u"Travaux / entreprise", u"Travaux"),
    Valeur(u"Taxes et cot. prof.", u"Taxe1"),
    Valeur(u"Autres charges", u"AutreCharge"),
    Valeur(u"Créance", u"Creance"),
};

// Keys are compared as whole texts, so "@4" and "@4cession" are separate nodes. The numbers have
// gaps ("@15" is followed by "@18"), so a row's place says nothing of its key.
constexpr Entree ValeursCultureAnnuelle[] = {
    Valeur(u"Surface", u"@1"),
    Valeur(u"Rendement", u"@2"),
    Valeur(u"Quantité récoltée /qx", u"@3"),
    Valeur(u"Prix unitaire", u"@4"),
    Valeur(u"Prix de cession", u"@4cession"),
    Valeur(u"Primes et divers", u"@5"),
    Valeur(u"Produit /ha", u"@6"),
    Valeur(u"Engrais", u"@7"),
    Valeur(u"Semences", u"@8"),
    Valeur(u"Produits traitements", u"@9"),
    Valeur(u"Travaux / entreprise", u"@10"),
    Valeur(u"Taxes et cot. prof.", u"@11"),
    Valeur(u"Autres charges", u"@12"),
    Valeur(u"Charges /ha", u"@13"),
    Valeur(u"Marge ou coût net opé. /ha", u"@14"),
    Valeur(u"Marge globale ou coût net opé.", u"@15"),
    Valeur(u"Prix de stock", u"@18"),
    Valeur(u"Quantité de stock début", u"@19"),
    Valeur(u"Quantité vendue", u"@21"),
    Valeur(u"Prélevé + achat", u"@24"),
    Valeur(u"Variation inventaire", u"@25"),
    Valeur(u"Prix 1", u"@27"),
    Valeur(u"Total primes", u"@65"),
};

// Walked after ValeursCultureAnnuelle into the same tree, so these keys must differ from those
// above: "@65/1" goes in beside "@65". The operators inside a key are only characters here; no sum
// is worked out.
constexpr Entree CalculsCultureAnnuelle[] = {
    Valeur(u"Produit reçu (cession)", u"@17x22/1"),
    Valeur(u"Produit récolte", u"@6-5"),
    Valeur(u"Total Charges proportionnelles", u"@13x1"),
    Valeur(u"Valeur de stock début", u"@18x19"),
    Valeur(u"Primes / divers", u"@65/1"),
};

// Captions repeat in this list, so only the key tells rows apart: Prix 1 is "@64" below "quantite"
// and "@60t" below "transfo", and the charges hold two rows captioned Charges, "@26" and "@27".
// The closing t counts as well: "@63" is Qté au prix 1, while "@63t" is Prix 2 below "transfo". A
// value moved above the first Groupe row would hang from the caller's node instead.
constexpr Entree ValeursCulturePerenne[] = {
    Groupe(u"Caractéristiques", u"caract"),
    Valeur(u"Quantité produite", u"@5"),
    Valeur(u"Rendement /unité", u"@5/1"),
    Valeur(u"Rendement moyen", u"@27t"),
    Valeur(u"Prix moyen", u"@6"),

    Groupe(u"Produits", u"produits"),
    Valeur(u"Production vendue", u"@7"),
    Valeur(u"Quantité vendue", u"@63+65+67"),
    Valeur(u"Production cédée", u"@11"),
    Valeur(u"Variation inventaire", u"@42t"),
    Valeur(u"Primes et sous produits", u"@12"),
    Valeur(u"Produits", u"@13"),
    Valeur(u"Produit", u"@14"),

    Groupe(u"Charges", u"charges"),
    Valeur(u"Engrais amendement", u"@15"),
    Valeur(u"Plants remplacement", u"@16"),
    Valeur(u"Produits traitements", u"@17"),
    Valeur(u"Travaux par tiers", u"@18"),
    Valeur(u"Taxes et cot. prof.", u"@19"),
    Valeur(u"Entretien irrigation", u"@20"),
    Valeur(u"Eau énergie", u"@21"),
    Valeur(u"Assurance", u"@22"),
    Valeur(u"Assurances /Unité", u"@22/1"),
    Valeur(u"Fournitures", u"@23"),
    Valeur(u"Entretien palissage", u"@24"),
    Valeur(u"Fournitures, entretien palissage", u"@23+24/1"),
    Valeur(u"Main d'oeuvre", u"@58"),
    Valeur(u"Amortissements", u"@35"),
    Valeur(u"Charges", u"@26"),
    Valeur(u"Charges", u"@27"),
    Valeur(u"Engrais, amendements, plants, traitements", u"@15+16+17/1"),
    Valeur(u"Travaux par tiers, taxes et cotisations", u"@18+19/1"),
    Valeur(u"Entretien, irrigation, eau, énergie", u"@20+21/1"),

    Groupe(u"Marge", u"marge"),
    Valeur(u"Marge brute unitaire", u"@28+58+35/1"),
    Valeur(u"Marge brute globale", u"@28+58+35"),
    Valeur(u"Marge semi-directe", u"@28"),
    Valeur(u"Marge", u"@29"),

    Groupe(u"Surface", u"surface"),
    Valeur(u"Surface occupée", u"@1"),
    Valeur(u"Augmentation", u"@2"),
    Valeur(u"Diminution", u"@3"),
    Valeur(u"Arrachage", u"@4"),
    Valeur(u"dont propriété", u"@89"),
    Valeur(u"dont métayage gratuit", u"@90"),
    Valeur(u"dont métayage espèce", u"@91"),
    Valeur(u"dont métayage nature", u"@92"),
    Valeur(u"dont fermage gratuit", u"@93"),
    Valeur(u"dont fermage espèce", u"@94"),

    Groupe(u"Quantité", u"quantite"),
    Valeur(u"Quantité utilisable", u"@63+65+67+69"),
    Valeur(u"Qté au prix 1", u"@63"),
    Valeur(u"Prix 1", u"@64"),
    Valeur(u"Vente 1", u"@8"),
    Valeur(u"Qté au prix 2", u"@65"),
    Valeur(u"Prix 2", u"@66"),
    Valeur(u"Vente 2", u"@9"),
    Valeur(u"Qté au prix 3", u"@67"),
    Valeur(u"Prix 3", u"@68"),
    Valeur(u"Vente 3", u"@10"),
    Valeur(u"Qté cédée", u"@69"),
    Valeur(u"Prix cession", u"@70"),

    Groupe(u"Gestion stock", u"gestock"),
    Valeur(u"Qté stock début", u"@31t"),
    Valeur(u"Qté stock fin", u"@39t"),
    Valeur(u"Valeur stock", u"@40t"),
    Valeur(u"Bilan stock", u"@41t"),
    Valeur(u"Stock début (valeur)", u"@82a-1"),

    Groupe(u"Atelier de transformation", u"transfo"),
    Valeur(u"Qté à transformer", u"@43t"),
    Valeur(u"Coef. transformation", u"@44t"),
    Valeur(u"Taux de perte", u"@45t"),
    Valeur(u"Qté transformée", u"@46t"),
    Valeur(u"Qté au prix 1", u"@59t"),
    Valeur(u"Prix 1", u"@60t"),
    Valeur(u"Vente 1", u"@61t"),
    Valeur(u"Qté au prix 2", u"@62t"),
    Valeur(u"Prix 2", u"@63t"),
    Valeur(u"Vente 2", u"@64t"),
    Valeur(u"Qté au prix 3", u"@65t"),
    Valeur(u"Prix 3", u"@66t"),
    Valeur(u"Vente 3", u"@67t"),
    Valeur(u"Total vente", u"@61+64+67t"),
    Valeur(u"Qté cédée", u"@38t"),
    Valeur(u"Total cession", u"@68t"),
    Valeur(u"Qté stock début", u"@50t"),
    Valeur(u"Qté stock fin", u"@55t"),
    Valeur(u"Valeur stock", u"@56t"),
    Valeur(u"Stock début (valeur)", u"@84a-1"),
    Valeur(u"Variation stock (valeur)", u"@85"),
    Valeur(u"Bilan stock", u"@57t"),
    Valeur(u"VI stock", u"@58t"),
    Valeur(u"Rendement moyen /unité", u"@74/69"),
    Valeur(u"Prix de vente moyen", u"@75-85+87/52t+53t+54t"),

    Groupe(u"Charges de transformation", u"CHtransfo"),
    Valeur(u"Matière sèche", u"@76"),
    Valeur(u"Prestation", u"@77"),
    Valeur(u"Commerciale", u"@78x86/100/46t"),
    Valeur(u"Distribution", u"@79x86/100/46t"),
    Valeur(u"Divers", u"@80+81/46t"),
    Valeur(u"Produit reçu (cession)", u"@69x70/46t"),

    Groupe(u"Marge brute de transformation", u"MBtransfo"),
    Valeur(u"VI", u"@69t"),
    Valeur(u"Produit transfo.", u"@70t"),
    Valeur(u"Produit transfo. /U", u"@70/46t"),
    Valeur(u"Charge transfo.", u"@77t"),
    Valeur(u"Charge transfo. /U", u"@77/46t"),
    Valeur(u"Marge", u"@78t"),
    Valeur(u"Marge /U", u"@78/46t"),

    Groupe(u"Investissements", u"Invest"),
    Valeur(u"Implantation", u"@36"),
    Valeur(u"Augmentation", u"@37"),
    Valeur(u"Diminution", u"@38"),
    Valeur(u"Total investissements", u"@40"),

    Groupe(u"Subventions", u"Subv"),
    Valeur(u"Arrachage", u"@39"),
    Valeur(u"Implantation", u"@30"),
    Valeur(u"Subventions", u"@31"),
};

// Record numbers must stay unique over the whole list, counting the ten that each Famille takes.
// Stock +3 ans is record 70 and the Vente ani. family after it has base 70, yet they do not meet:
// the family runs from 71 to 80, and Total Vente takes 81. Likewise the bases 256, 266, 276 and
// 286 give four families back to back, records 257 to 296, just before the 297 that opens
// "divers". Rows stand in tree order, not number order.
constexpr Entree ValeursActiLibres[] = {
    Groupe(u"Valeur d'inventaire", u"inventaire"),
    Enreg(u"Valeur d'inventaire femelle adulte", 24),
    Enreg(u"Valeur d'inventaire mâle adulte", 25),
    Enreg(u"Valeur d'inventaire renouvellement + 2 ans", 26),
    Enreg(u"Valeur d'inventaire renouvellement 1 à 2 ans", 27),
    Enreg(u"Valeur d'inventaire renouvellement - 1 an", 28),
    Enreg(u"Valeur d'inventaire femelle - 1 an", 49),
    Enreg(u"Valeur d'inventaire femelle 1 à 2 ans", 50),
    Enreg(u"Valeur d'inventaire femelle 2 à 3 ans", 51),
    Enreg(u"Valeur d'inventaire femelle + 3 ans", 52),
    Enreg(u"Valeur d'inventaire mâle - 1 ans", 100),
    Enreg(u"Valeur d'inventaire mâle 1 à 2 ans", 101),
    Enreg(u"Valeur d'inventaire mâle 2 à 3 ans", 102),
    Enreg(u"Valeur d'inventaire mâle + 3 ans", 103),

    Groupe(u"Effectifs", u"effectif"),
    SousGroupe(u"Reproducteurs", u"effrepro"),
    Enreg(u"Achat renouvellement", 15),
    Enreg(u"Achat repro femelle", 4),
    Enreg(u"Achat repro mâle", 322),
    Enreg(u"Femelle eff. début", 1),
    Enreg(u"Mâle eff. début", 6),
    Enreg(u"Femelle eff. fin", 5),
    Enreg(u"Mâle eff. fin", 323),
    Enreg(u"Femelle eff. moyen", 16),
    Enreg(u"Stock + 2 ans renouv.", 10),
    Enreg(u"Stock 1 à 2 ans renouv.", 11),
    Enreg(u"Stock 1 an renouv.", 12),
    Enreg(u"Vente renouvellement", 14),
    Enreg(u"Vente repro femelles", 17),
    Enreg(u"Vente repro mâles", 321),
    SousGroupe(u"Femelles", u"femelles"),
    Famille(u"Achat ani. ", 55),
    Enreg(u"Total Achat", 66),
    Enreg(u"Stock -1 an", 67),
    Enreg(u"Stock 1 à 2 ans", 68),
    Enreg(u"Stock 2 à 3 ans", 69),
    Enreg(u"Stock +3 ans", 70),
    Famille(u"Vente ani. ", 70),
    Enreg(u"Total Vente", 81),
    SousGroupe(u"Mâles", u"effmales"),
    Famille(u"Achat ani. ", 106),
    Enreg(u"Total Achat", 117),
    Enreg(u"Stock - 1 an", 118),
    Enreg(u"Stock 1 à 2 ans", 119),
    Enreg(u"Stock 2 à 3 ans", 120),
    Enreg(u"Stock +3 ans", 121),
    Famille(u"Vente ani. ", 121),
    Enreg(u"Total Vente", 132),
    SousGroupe(u"U.G.B", u"ugb"),
    Enreg(u"UGB Reproducteurs", 156),
    Enreg(u"UGB Femelles", 157),
    Enreg(u"UGB Mâles", 158),
    Enreg(u"UGB", 159),

    Groupe(u"Critères techniques", u"criteres"),
    SousGroupe(u"Productions", u"product"),
    Famille(u"Produit ", 35),
    SousGroupe(u"Conso Reproducteurs", u"consorepro"),
    Enreg(u"Céréales kg / femelle", 161),
    Enreg(u"Aliments kg / femelle", 162),
    Enreg(u"Céréales kg / mâle", 163),
    Enreg(u"Aliments kg / mâle", 164),
    SousGroupe(u"Conso Renouvellement", u"consorenou"),
    Enreg(u"Céréales ani. + 3 ans", 332),
    Enreg(u"Céréales ani. 1 à 2 ans", 333),
    Enreg(u"Céréales ani. - 1 an", 334),
    Enreg(u"Aliments 1 (kg)", 341),
    Enreg(u"Aliments 2 (kg)", 345),
    SousGroupe(u"Consommation Femelles", u"consofemel"),
    Enreg(u"Céréales (kg)", 174),
    Enreg(u"Aliments - 1 an (kg)", 175),
    Enreg(u"Aliments Autres (kg)", 176),
    SousGroupe(u"Consommation Mâles", u"consomales"),
    Enreg(u"Céréales (kg)", 177),
    Enreg(u"Aliments - 1 an (kg)", 178),
    Enreg(u"Aliments Autres (kg)", 179),
    SousGroupe(u"Consommation Totale", u"consototal"),
    Enreg(u"Céréales (qx)", 180),
    Enreg(u"Aliments repro (kg)", 181),
    Enreg(u"Aliments 1 (kg)", 182),
    Enreg(u"Aliments 2 (kg)", 183),
    Enreg(u"Aliments - 1 an (kg)", 184),
    Enreg(u"Aliments autres (kg)", 185),

    Groupe(u"Marge", u"marge"),
    SousGroupe(u"Produit", u"produit"),
    Enreg(u"Ventes femelle", 194),
    Enreg(u"Ventes mâle", 195),
    Enreg(u"Achats reproducteurs", 428),
    Enreg(u"Vente femelles renouvellement", 382),
    Enreg(u"Achats femelles renouvellement", 429),
    Enreg(u"Produits - 1 an", 197),
    Enreg(u"Produits 1 à 2 ans", 198),
    Enreg(u"Produits 2 à 3 ans", 199),
    Enreg(u"Produits + 3 ans", 200),
    Enreg(u"Achats femelles", 203),
    Enreg(u"Achats mâles", 204),
    Enreg(u"Produits annexes", 201),
    Enreg(u"Quantité 1", 368),
    Enreg(u"Quantité 2", 371),
    Enreg(u"Quantité 3", 373),
    Enreg(u"Total primes", 377),
    Enreg(u"Produits", 212),
    Enreg(u"Produits / UGB", 213),
    SousGroupe(u"Charges", u"charges"),
    Enreg(u"Céréales", 214),
    Enreg(u"Aliments", 215),
    Enreg(u"Autres aliments (C.M.V)", 216),
    Enreg(u"Total aliments", 217),
    Enreg(u"Frais véto", 218),
    Enreg(u"Frais élevage", 219),
    Enreg(u"Charges", 220),
    Enreg(u"Charges / UGB", 221),
    Enreg(u"Marge", 222),
    Enreg(u"Marge / UGB", 223),

    Groupe(u"Prix", u"prix"),
    SousGroupe(u"Vente", u"vente"),
    Enreg(u"Vente réformes (€)", 247),
    Enreg(u"Vente mâle (€)", 249),
    Enreg(u"Vente - 1 an (€)", 254),
    Enreg(u"Vente 1 à 2 ans (€)", 255),
    Enreg(u"Vente 2 à 3 ans (€)", 256),
    SousGroupe(u"Achat", u"achat"),
    Enreg(u"Achat femelle (€)", 248),
    Enreg(u"Achat mâle (€)", 250),
    Enreg(u"Achat - 1 an (€)", 251),
    Enreg(u"Achat 1 à 2 ans (€)", 252),
    Enreg(u"Achat 2 à 3 ans (€)", 253),
    SousGroupe(u"Vente Produits", u"venteprod"),
    Famille(u"Vente produit ", 305),
    SousGroupe(u"Vente Femelle", u"ventefemel"),
    Famille(u"Vente femelle ", 256),
    SousGroupe(u"Achat Femelle", u"achatfemel"),
    Famille(u"Achat femelle ", 266),
    SousGroupe(u"Vente Mâle", u"ventemale"),
    Famille(u"Vente mâle ", 276),
    SousGroupe(u"Achat Mâle", u"achatmale"),
    Famille(u"Achat mâle ", 286),
    SousGroupe(u"Divers", u"divers"),
    Enreg(u"Frais véto (€/ani)", 297),
    Enreg(u"Frais d'élevage (€/ani)", 298),
    Enreg(u"Autres aliments (CMV) (€/ani)", 299),
    Enreg(u"Aliments", 300),
    Enreg(u"Aliments 1", 301),
    Enreg(u"Aliments 2", 302),
    Enreg(u"Aliments - 1 an", 303),
    Enreg(u"Aliments autres", 304),
};
// clang-format on

} // namespace

bool ListeLignesTableauCultures(fondation::ArbreCles& arbre, const QString& cleParent) {
    return AjouterCatalogue(arbre, cleParent, LignesTableauCultures);
}

bool ListeLignesCultureAnnuelle(fondation::ArbreCles& arbre, const QString& cleParent, bool avecCalculs) {
    if (!AjouterCatalogue(arbre, cleParent, ValeursCultureAnnuelle)) return false;
    // Without `avecCalculs` the test short-circuits: the second list is not walked and the result
    // is true.
    return !avecCalculs || AjouterCatalogue(arbre, cleParent, CalculsCultureAnnuelle);
}

// The group keys "marge" and "charges" also occur in ValeursActiLibres, as does "@1", so the two
// lists cannot both go whole into one tree, where a taken key is refused.
bool ListeLignesCulturePerenne(fondation::ArbreCles& arbre, const QString& cleParent) {
    return AjouterCatalogue(arbre, cleParent, ValeursCulturePerenne);
}

// This is the one list with sub-groups and families, so a change to either case in
// AjouterCatalogue shows only here.
bool AjouterArbreActiLibres(fondation::ArbreCles& arbre, const QString& cleParent) {
    return AjouterCatalogue(arbre, cleParent, ValeursActiLibres);
}

} // namespace tableaux_cultures
