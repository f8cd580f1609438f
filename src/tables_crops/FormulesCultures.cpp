#include "FormulesCultures.h"

#include "SignalementsCultures.h"
#include "foundation/OutilsAffichage.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/NombresCode.h"

#include <array>
#include <string_view>

namespace tableaux_cultures {

namespace {

constexpr int DerniereColonne = 13;

// The lines of one data file of the crop, read in the cell's column. A line that cannot be read
// marks the whole cell as failed; the formula still runs to its end on 0.
class Lignes {
public:
    Lignes(generateur::ContexteGeneration& contexte, const generateur::FichierDonnees& fichier, int colonne)
        : contexte_(contexte), fichier_(fichier), colonne_(colonne) {}

    float R(int numero) { return Valeur(numero, colonne_); }
    // The same line one column to the left; the first column has none and reads 0.
    float Precedente(int numero) { return colonne_ == 0 ? 0.0f : Valeur(numero, colonne_ - 1); }
    bool Echec() const { return echec_; }

private:
    float Valeur(int numero, int colonne) {
        const std::optional<fondation::EnregistrementDon> ligne = contexte_.donnees.Ligne(fichier_, numero);
        if (!ligne) {
            echec_ = true;
            return 0.0f;
        }
        return ligne->Valeurs[std::size_t(colonne)];
    }

    generateur::ContexteGeneration& contexte_;
    const generateur::FichierDonnees& fichier_;
    int colonne_;
    bool echec_ = false;
};

// Every quotient of the formulas gives 0 for a zero divisor.
float Quotient(float dividende, float diviseur) {
    return diviseur == 0.0f ? 0.0f : dividende / diviseur;
}

// Q: the transformed quantity; S: the transformation divisor. Both 0 unless the key asked for
// them and the transformation file was there.
struct Transformation {
    float q = 0.0f;
    float s = 0.0f;
};

using Calcul = float (*)(Lignes&, const Transformation&);

struct FormuleFixe {
    std::u16string_view formule;
    Calcul calcul;
};

// Formulas that read the same lines whatever the crop. Each intermediate result is a float of
// its own, as Kalvo's figures are single precision.
constexpr FormuleFixe FormulesFixes[] = {
    {u"15+16+17/1",
     [](Lignes& r, const Transformation&) {
         const float somme = r.R(15) + r.R(16);
         return Quotient(somme + r.R(17), r.R(1));
     }},
    {u"28+58+35/1",
     [](Lignes& r, const Transformation&) {
         const float somme = r.R(28) + r.R(58);
         return Quotient(somme + r.R(35), r.R(1));
     }},
    {u"28+58+35",
     [](Lignes& r, const Transformation&) {
         const float somme = r.R(28) + r.R(58);
         return somme + r.R(35);
     }},
    {u"18+19/1", [](Lignes& r, const Transformation&) { return Quotient(r.R(18) + r.R(19), r.R(1)); }},
    {u"20+21/1", [](Lignes& r, const Transformation&) { return Quotient(r.R(20) + r.R(21), r.R(1)); }},
    {u"22/1", [](Lignes& r, const Transformation&) { return Quotient(r.R(22), r.R(1)); }},
    {u"23+24/1", [](Lignes& r, const Transformation&) { return Quotient(r.R(23) + r.R(24), r.R(1)); }},
    {u"5/1", [](Lignes& r, const Transformation&) { return Quotient(r.R(5), r.R(1)); }},
    {u"63+65+67",
     [](Lignes& r, const Transformation&) {
         const float somme = r.R(63) + r.R(65);
         return somme + r.R(67);
     }},
    {u"82a-1", [](Lignes& r, const Transformation&) { return r.Precedente(82); }},
    {u"84a-1", [](Lignes& r, const Transformation&) { return r.Precedente(84); }},
    {u"78x86/100/46",
     [](Lignes& r, const Transformation& t) {
         const float produit = r.R(78) * r.R(86);
         return Quotient(produit / 100.0f, t.q);
     }},
    {u"79x86/100/46",
     [](Lignes& r, const Transformation& t) {
         const float produit = r.R(79) * r.R(86);
         return Quotient(produit / 100.0f, t.q);
     }},
    {u"80+81/46", [](Lignes& r, const Transformation& t) { return Quotient(r.R(80) + r.R(81), t.q); }},
    {u"69x70/46", [](Lignes& r, const Transformation& t) { return Quotient(r.R(69) * r.R(70), t.q); }},
    {u"74/69", [](Lignes& r, const Transformation&) { return Quotient(r.R(74), r.R(69)); }},
    {u"75-85+87/52t+53t+54t",
     [](Lignes& r, const Transformation& t) {
         const float difference = r.R(75) - r.R(85);
         return Quotient(difference + r.R(87), t.s);
     }},
    {u"63+65+67+69",
     [](Lignes& r, const Transformation&) {
         float somme = r.R(63) + r.R(65);
         somme = somme + r.R(67);
         return somme + r.R(69);
     }},
    {u"61+64+67",
     [](Lignes& r, const Transformation&) {
         const float somme = r.R(61) + r.R(64);
         return somme + r.R(67);
     }},
    {u"70/46", [](Lignes& r, const Transformation& t) { return Quotient(r.R(70), t.q); }},
    {u"77/46", [](Lignes& r, const Transformation& t) { return Quotient(r.R(77), t.q); }},
    {u"78/46", [](Lignes& r, const Transformation& t) { return Quotient(r.R(78), t.q); }},
};

// One cell of the table of formulas that follow the kind of crop: a line, or two or three lines
// combined.
enum class Operation { Zero, Ligne, Difference, Produit, ProduitSur, Quotient };

struct Terme {
    Operation operation = Operation::Zero;
    int a = 0, b = 0, c = 0;

    float Valeur(Lignes& r) const {
        switch (operation) {
        case Operation::Zero:
            return 0.0f;
        case Operation::Ligne:
            return r.R(a);
        case Operation::Difference:
            return r.R(a) - r.R(b);
        case Operation::Produit:
            return r.R(a) * r.R(b);
        case Operation::ProduitSur: {
            const float produit = r.R(a) * r.R(b);
            return Quotient(produit, r.R(c));
        }
        case Operation::Quotient:
            return Quotient(r.R(a), r.R(b));
        }
        return 0.0f;
    }
};

constexpr Terme Zero{};
constexpr Terme L(int a) {
    return {Operation::Ligne, a};
}
constexpr Terme Moins(int a, int b) {
    return {Operation::Difference, a, b};
}
constexpr Terme Fois(int a, int b) {
    return {Operation::Produit, a, b};
}
constexpr Terme FoisSur(int a, int b, int c) {
    return {Operation::ProduitSur, a, b, c};
}
constexpr Terme Sur(int a, int b) {
    return {Operation::Quotient, a, b};
}

// Annual crops by line type (1 sale crop, 2 sale crop fed from, 3 forage, 4 market garden), then
// perennial crops.
struct FormuleTypee {
    std::u16string_view formule;
    std::array<Terme, 5> termes;
};

constexpr int ColonnePerenne = 4;

constexpr FormuleTypee FormulesTypees[] = {
    {u"4cession", {Zero, L(4), Zero, Zero, L(4)}},
    {u"6-5", {Moins(6, 5), Moins(6, 5), Moins(6, 5), Moins(6, 5), Zero}},
    {u"13x1", {Fois(13, 1), Fois(13, 1), Fois(13, 1), Fois(13, 1), Zero}},
    {u"17x22/1", {Zero, FoisSur(17, 22, 1), FoisSur(17, 22, 1), Zero, Zero}},
    {u"18", {L(17), L(18), L(18), L(17), L(18)}},
    {u"19", {L(18), L(19), L(19), L(18), L(19)}},
    {u"18x19", {Fois(18, 17), Fois(18, 19), Fois(18, 19), Fois(18, 17), Zero}},
    {u"21", {L(20), L(21), L(21), L(20), L(21)}},
    {u"24", {Zero, L(24), Zero, Zero, L(24)}},
    {u"25", {L(24), L(25), L(26), L(24), L(25)}},
    {u"65", {L(71), L(65), L(66), L(71), L(65)}},
    {u"65/1", {Sur(65, 1), Sur(65, 1), Sur(65, 1), Sur(65, 1), Zero}},
};

// The column of the table above for the current crop: an annual crop of an unknown line type
// reads as one of type 2.
int ColonneTypee(bool annuelle, const EtatCultures& etat) {
    if (!annuelle) return ColonnePerenne;
    const int type = etat.CultureCourante.TypeLigne;
    return type >= 1 && type <= 4 ? type - 1 : 1;
}

// The number in the annual crop's data file name, written as the crop's data codes write it.
QString NumeroFichierCulture(const EtatCultures& etat) {
    const QString nom = NomFichierCulture(etat); // "Cult" + number + ".don"
    return nom.mid(4, nom.size() - 8);
}

struct FichierChoisi {
    generateur::FichierDonnees fichier;
    bool present = false;
};

FichierChoisi Ouvrir(const QString& nom, generateur::ContexteGeneration& contexte) {
    FichierChoisi choisi{generateur::FichierDonneesDossier(0, nom, contexte)};
    choisi.present = !choisi.fichier.chemin.isEmpty();
    return choisi;
}

// The value of the formula read from `fichier`; nothing when a line cannot be read or the
// formula is neither a known one nor a line number.
std::optional<float> Calculer(const QString& formule, bool annuelle, const EtatCultures& etat,
                              const generateur::FichierDonnees& fichier, int colonne, const Transformation& t,
                              generateur::ContexteGeneration& contexte) {
    Lignes lignes(contexte, fichier, colonne);
    const std::u16string_view texte(reinterpret_cast<const char16_t*>(formule.utf16()),
                                    std::size_t(formule.size()));
    float valeur = 0.0f;
    bool connue = false;
    for (const FormuleFixe& f : FormulesFixes)
        if (f.formule == texte) {
            valeur = f.calcul(lignes, t);
            connue = true;
            break;
        }
    if (!connue)
        for (const FormuleTypee& f : FormulesTypees)
            if (f.formule == texte) {
                valeur = f.termes[std::size_t(ColonneTypee(annuelle, etat))].Valeur(lignes);
                connue = true;
                break;
            }
    if (!connue) {
        // Any other formula names a line, except that a transformed quantity read for the key
        // ("@46t") stands in for it.
        if (t.q != 0.0f) return t.q;
        const std::optional<int> numero = generateur::Entier32(formule);
        if (!numero) return std::nullopt;
        valeur = lignes.R(*numero);
    }
    if (lignes.Echec()) return std::nullopt;
    return valeur;
}

} // namespace

std::optional<QString> ValeurCodeCulture(const QString& code, int colonne, const QString& racine,
                                         const EtatCultures& etat, generateur::ContexteGeneration& contexte) {
    // "@" + formula + ":" + decimals; the first character is not looked at.
    const qsizetype deuxPoints = code.indexOf(u':');
    if (deuxPoints < 1) return std::nullopt;
    const std::optional<int> decimales = generateur::Entier16(QStringView(code).mid(deuxPoints + 1));
    if (!decimales) return std::nullopt;
    if (colonne < 0) return std::nullopt;
    if (colonne > DerniereColonne) {
        SignalerAnneesAuDela(QStringLiteral("données des cultures"), DerniereColonne, contexte);
        return QString();
    }
    QString formule = code.mid(1, deuxPoints - 1);

    const bool annuelle = racine.compare(u"cult", Qt::CaseInsensitive) == 0;
    Transformation t;
    FichierChoisi choisi;
    if (annuelle) {
        choisi = Ouvrir(racine + NumeroFichierCulture(etat) + QStringLiteral(".don"), contexte);
    } else {
        const QString numero = QString::number(etat.CulturePerenneCourante.Numero);
        // The transformation file is looked for only by the keys that read it.
        auto transformation = [&] {
            return Ouvrir(racine + u't' + numero + QStringLiteral(".don"), contexte);
        };
        if (formule.endsWith(u"46t")) {
            const FichierChoisi quantite = transformation();
            if (quantite.present) {
                Lignes lignes(contexte, quantite.fichier, colonne);
                t.q = lignes.R(46);
                if (lignes.Echec()) return std::nullopt;
            }
            // "78/46t" keeps its "t": its numerator comes from the transformation file too.
            if (formule != u"78/46t") formule.chop(1);
        }
        if (formule.endsWith(u"75-85+87/52t+53t+54t")) {
            // Without the transformation file the value is 0, even when the crop file is there.
            choisi = transformation();
            if (choisi.present) {
                {
                    Lignes lignes(contexte, choisi.fichier, colonne);
                    const float somme = lignes.R(52) + lignes.R(53);
                    t.s = somme + lignes.R(54);
                    if (lignes.Echec()) return std::nullopt;
                }
                choisi = Ouvrir(racine + numero + QStringLiteral(".don"), contexte);
            }
        } else if (formule.endsWith(u't')) {
            formule.chop(1);
            choisi = transformation();
        } else {
            choisi = Ouvrir(racine + numero + QStringLiteral(".don"), contexte);
        }
    }

    float valeur = 0.0f;
    if (choisi.present) {
        const std::optional<float> calculee =
            Calculer(formule, annuelle, etat, choisi.fichier, colonne, t, contexte);
        if (!calculee) return std::nullopt;
        valeur = *calculee;
    }
    return fondation::FormaterNombre(valeur, *decimales, false);
}

} // namespace tableaux_cultures
