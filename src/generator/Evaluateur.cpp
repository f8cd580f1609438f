/*
 * Computes an arithmetic text in one pass from left to right, with one method per level of
 * precedence. Tout starts Somme, which goes down through Produit, Puissance and Signe to Terme,
 * and Terme comes back to Somme for what stands in parentheses or between a function's separators.
 * They share position_, which only moves forward, so each method starts where the last one
 * stopped. An empty optional means the text cannot be read; callers pass it up at once, and
 * EvaluerExpression turns it into 0.
 */
#include "Evaluateur.h"

#include "foundation/OutilsTexte.h"
#include "foundation/Regional.h"

#include <QString>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace generateur {

namespace {

// Deep enough for any formula a person writes; deeper nesting is refused rather than risking
// the stack.
constexpr int ProfondeurMax = 200;

// Serves for one expression: position_ and profondeur_ are not reset. It holds a view, so the text
// must outlive it.
class Analyseur {
public:
    explicit Analyseur(QStringView texte) : texte_(texte) {}

    // The whole text must be used up. In "2 3", Somme stops after the 2, the 3 is left over and
    // the expression is refused.
    std::optional<double> Tout() {
        const std::optional<double> valeur = Somme();
        Blancs();
        if (!valeur || position_ != texte_.size()) return std::nullopt;
        return valeur;
    }

private:
    void Blancs() {
        while (position_ < texte_.size() && texte_[position_].isSpace())
            ++position_;
    }

    // Takes `c` if it comes next, after any blanks. On a mismatch the blanks stay skipped but
    // nothing else is consumed, so callers can try one operator after another.
    bool Lire(QChar c) {
        Blancs();
        if (position_ < texte_.size() && texte_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    // Every nesting, by parentheses or by function arguments, comes back through here, so counting
    // depth here alone bounds the whole recursion. The outermost sum counts as 1, which leaves 199
    // levels inside it.
    std::optional<double> Somme() {
        if (++profondeur_ > ProfondeurMax) return std::nullopt;
        std::optional<double> gauche = Produit();
        while (gauche) {
            if (Lire(u'+')) {
                const std::optional<double> droite = Produit();
                if (!droite) return std::nullopt;
                *gauche += *droite;
            } else if (Lire(u'-')) {
                const std::optional<double> droite = Produit();
                if (!droite) return std::nullopt;
                *gauche -= *droite;
            } else {
                break;
            }
        }
        // The early returns above skip this step without harm: an empty result ends the whole
        // analysis, so the count is not used again.
        --profondeur_;
        return gauche;
    }

    std::optional<double> Produit() {
        std::optional<double> gauche = Puissance();
        while (gauche) {
            if (Lire(u'*')) {
                const std::optional<double> droite = Puissance();
                if (!droite) return std::nullopt;
                *gauche *= *droite;
            } else if (Lire(u'/')) {
                const std::optional<double> droite = Puissance();
                if (!droite) return std::nullopt;
                *gauche /= *droite;
            } else {
                break;
            }
        }
        return gauche;
    }

    // Both operands come from Signe, so a signed exponent needs no parentheses: 2^-1 gives 0.5.
    // The loop, rather than a recursive call on the right, makes the reading go from left to
    // right.
    std::optional<double> Puissance() {
        std::optional<double> gauche = Signe();
        while (gauche && Lire(u'^')) {
            const std::optional<double> droite = Signe();
            if (!droite) return std::nullopt;
            *gauche = std::pow(*gauche, *droite);
        }
        return gauche;
    }

    // Any run of signs, counted rather than nested.
    std::optional<double> Signe() {
        bool negatif = false;
        for (;;) {
            if (Lire(u'-'))
                negatif = !negatif;
            else if (!Lire(u'+'))
                break;
        }
        const std::optional<double> valeur = Terme();
        if (!valeur) return std::nullopt;
        return negatif ? -*valeur : *valeur;
    }

    std::optional<double> Terme() {
        Blancs();
        if (position_ >= texte_.size()) return std::nullopt;
        const QChar c = texte_[position_];
        if (c == u'(') {
            ++position_;
            const std::optional<double> valeur = Somme();
            if (!valeur || !Lire(u')')) return std::nullopt;
            return valeur;
        }
        if (c.isDigit() || c == u'.') return Nombre();
        if (fondation::EstLettre(c)) return Fonction();
        return std::nullopt;
    }

    std::optional<double> Nombre() {
        // Characters are looked at directly, not through Lire, so a blank ends the number: "1 000"
        // is read as 1 and the rest makes Tout refuse the text.
        const qsizetype debut = position_;
        auto chiffres = [&] {
            const qsizetype avant = position_;
            while (position_ < texte_.size() && fondation::EstChiffre(texte_[position_]))
                ++position_;
            return position_ > avant;
        };
        bool entiers = chiffres();
        bool decimales = false;
        if (position_ < texte_.size() && texte_[position_] == u'.') {
            ++position_;
            decimales = chiffres();
        }
        // Digits on one side of the point are enough, as in ".5"; a lone "." is refused.
        if (!entiers && !decimales) return std::nullopt;
        // An exponent only when digits follow the "E" and its sign.
        if (position_ < texte_.size() && (texte_[position_] == u'E' || texte_[position_] == u'e')) {
            // `p` looks ahead while position_ stays on the "E". For "2E+" the number is 2 and the
            // "E" stays unread, which Tout then refuses.
            qsizetype p = position_ + 1;
            if (p < texte_.size() && (texte_[p] == u'+' || texte_[p] == u'-')) ++p;
            if (p < texte_.size() && fondation::EstChiffre(texte_[p])) {
                position_ = p;
                chiffres();
            }
        }
        return fondation::LireNombrePoint(texte_.sliced(debut, position_ - debut));
    }

    std::optional<double> Fonction() {
        const qsizetype debut = position_;
        while (position_ < texte_.size() &&
               (fondation::EstLettre(texte_[position_]) || fondation::EstChiffre(texte_[position_])))
            ++position_;
        // Digits belong to the name, so "LOG10(5)" asks for a function LOG10, which Appliquer does
        // not know, and not for LOG.
        const QString nom = texte_.sliced(debut, position_ - debut).toString().toUpper();
        if (nom == u"PI") {
            // "PI()" as in a spreadsheet, "PI" alone as well.
            if (Lire(u'(') && !Lire(u')')) return std::nullopt;
            return std::numbers::pi;
        }
        if (!Lire(u'(')) return std::nullopt;
        std::vector<double> arguments;
        // Empty parentheses give an empty list; Appliquer decides whether that is acceptable.
        if (!Lire(u')')) {
            do {
                const std::optional<double> argument = Somme();
                if (!argument) return std::nullopt;
                arguments.push_back(*argument);
            } while (Lire(u';'));
            if (!Lire(u')')) return std::nullopt;
        }
        return Appliquer(nom, arguments);
    }

    static std::optional<double> Appliquer(const QString& nom, const std::vector<double>& a) {
        const std::size_t n = a.size();
        // Applies a function of exactly one argument; any other count is a fault.
        auto un = [&](double (*f)(double)) -> std::optional<double> {
            if (n != 1) return std::nullopt;
            return f(a[0]);
        };
        if (nom == u"ABS") return un([](double x) { return std::fabs(x); });
        // Rounds toward minus infinity, not toward zero: INT(-2.5) is -3.
        if (nom == u"INT") return un([](double x) { return std::floor(x); });
        if (nom == u"SQRT") return un([](double x) { return std::sqrt(x); });
        if (nom == u"EXP") return un([](double x) { return std::exp(x); });
        if (nom == u"LN") return un([](double x) { return std::log(x); });
        if (nom == u"SIN") return un([](double x) { return std::sin(x); });
        if (nom == u"COS") return un([](double x) { return std::cos(x); });
        if (nom == u"TAN") return un([](double x) { return std::tan(x); });
        if (nom == u"LOG") {
            if (n == 1) return std::log10(a[0]);
            // The second argument is the base: LOG(8;2) is 3.
            if (n == 2) return std::log(a[0]) / std::log(a[1]);
            return std::nullopt;
        }
        if (nom == u"ROUND") {
            // Halves away from zero, as a spreadsheet rounds.
            if (n < 1 || n > 2) return std::nullopt;
            // A negative count rounds left of the point: ROUND(1234;-2) scales by 0.01 to 12.34,
            // rounds to 12 and gives 1200.
            const double chiffres = n == 2 ? std::trunc(a[1]) : 0.0;
            // Keeps the power of ten within what a double can hold, neither infinite nor zero.
            if (std::fabs(chiffres) > 300) return std::nullopt;
            const double echelle = std::pow(10.0, chiffres);
            return std::round(a[0] * echelle) / echelle;
        }
        if (nom == u"MIN" || nom == u"MAX" || nom == u"SUM") {
            if (n == 0) return std::nullopt;
            double resultat = a[0];
            for (std::size_t i = 1; i < n; ++i) {
                // Comparisons with a NaN are false, so MIN and MAX would pass over it; returning
                // it makes the result not computable. A NaN in a[0] stays in `resultat` by the
                // same rule.
                if (std::isnan(a[i])) return a[i];
                if (nom == u"SUM")
                    resultat += a[i];
                else if (nom == u"MIN" ? a[i] < resultat : a[i] > resultat)
                    resultat = a[i];
            }
            return resultat;
        }
        return std::nullopt;
    }

    QStringView texte_;
    qsizetype position_ = 0;
    int profondeur_ = 0;
};

} // namespace

double EvaluerExpression(QStringView expression) {
    const std::optional<double> valeur = Analyseur(expression).Tout();
    // Domain faults are not stopped where they occur: 1/0 gives an infinity and SQRT(-1) a NaN,
    // and both become 0 here.
    return valeur && std::isfinite(*valeur) ? *valeur : 0.0;
}

} // namespace generateur
