/*
 * Converts a chart model to and from a one-line text code, and checks its texts for forbidden
 * characters. The code is 45 general fields each ended by ";", then one bracketed group per
 * series: nine such fields, a brush digit and "]". The templates `ChampsGeneraux` and
 * `ChampsSerie` list the fields once and are run with either a reader or a writer, which keeps
 * both directions in the same order. Reading fills a copy of the model and stores it only on
 * success or, when the caller accepts it, with series missing.
 */
#include "CodeGraphique.h"

#include "GestGraph.h"
#include "foundation/CaracteresInterdits.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"
#include "foundation/Regional.h"
#include "generator/MessagesGraphiques.h"

#include <cfloat>
#include <cmath>
#include <optional>

namespace modeles_graphiques {

namespace {

const QString& TitreErreur = generateur::GraphiqueErrone;

QString LigneGraphiqueErrone(const EnregistrementGraphique& modele) {
    return generateur::GraphiqueComporteDesErreurs(fondation::SansBlancs(modele.Titre));
}

std::optional<std::int16_t> LireEntier(const QString& champ) {
    const std::optional<double> valeur = fondation::LireNombre(champ);
    if (!valeur) return std::nullopt;
    // Halves go to the even neighbour.
    const double arrondi = std::nearbyint(*valeur);
    // Tested after rounding and before the cast, which would be undefined out of range: 32767.4
    // becomes 32767 and passes, 32767.5 becomes 32768 and is refused.
    if (arrondi < -32768.0 || arrondi > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(arrondi);
}

std::optional<float> LireSimple(const QString& champ) {
    const std::optional<double> valeur = fondation::LireNombre(champ);
    // A double beyond the range of a float cannot be converted with a defined result, so its size
    // is checked first.
    if (!valeur || std::fabs(*valeur) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(*valeur);
}

// Reads fields ended by ";" from the front of the code, stopping quietly when none is left or
// the count is reached; the first field that is not a number stops it with a fault.
class LecteurChamps {
public:
    // The caller's string is held by reference and shortened as fields are taken: what remains
    // afterwards is where the next reader starts.
    LecteurChamps(QString& reste, int limite) : reste_(reste), limite_(limite) {}

    // Text is cut to the record's width. When no field is left, the member keeps the value it
    // already had, and the same goes for the numbers below.
    void Texte(QString& champ, int largeur) {
        if (const auto t = Suivant()) champ = t->left(largeur);
    }
    void Entier(std::int16_t& champ) {
        if (const auto t = Suivant()) {
            if (const auto v = LireEntier(*t))
                champ = *v;
            else
                Refuser(*t);
        }
    }
    void Simple(float& champ) {
        if (const auto t = Suivant()) {
            if (const auto v = LireSimple(*t))
                champ = *v;
            else
                Refuser(*t);
        }
    }
    // Any 16-bit count is taken here; `LireCodeGraphique` checks its range once the general fields
    // are read.
    void NombreSeries(std::int16_t& champ) { Entier(champ); }
    void Zone(ZoneGraphique& z) {
        Simple(z.MinX);
        Simple(z.MaxX);
        Simple(z.MinY);
        Simple(z.MaxY);
    }

    bool EnFaute() const { return faute_.has_value(); }
    int NumeroFaute() const { return numeroFaute_; }
    // To be called only when `EnFaute()` is true: the optional is empty otherwise.
    const QString& Faute() const { return *faute_; }

private:
    std::optional<QString> Suivant() {
        if (arrete_ || faute_ || lus_ >= limite_) return std::nullopt;
        const qsizetype p = reste_.indexOf(u';');
        // Text without a closing ";" is not a field and stays in the string. From "12;7;x" the
        // reader takes "12" and "7", then stops with "x" left, which is how a "[" after the last
        // field would remain for the caller.
        if (p < 0) {
            arrete_ = true;
            return std::nullopt;
        }
        QString champ = reste_.left(p);
        reste_.remove(0, p + 1);
        ++lus_;
        return champ;
    }
    void Refuser(const QString& texte) {
        faute_ = texte;
        // `Suivant` has already counted the refused field, so this number starts at 1, as the
        // message shows it.
        numeroFaute_ = lus_;
    }

    QString& reste_;
    int limite_;
    int lus_ = 0;
    bool arrete_ = false;
    std::optional<QString> faute_;
    int numeroFaute_ = 0;
};

// Writes each field followed by ";".
class EcrivainChamps {
public:
    explicit EcrivainChamps(QString& code) : code_(code) {}
    void Texte(QString& champ, int) {
        // The cleaned text is put back in the model, so writing a code also changes the record;
        // this is why the fields are passed by non-const reference. The width is not applied here.
        champ = fondation::SansBlancs(champ);
        Ajouter(champ);
    }
    void Entier(std::int16_t& champ) { Ajouter(QString::number(champ)); }
    void Simple(float& champ) { Ajouter(fondation::TexteSimple(champ)); }
    // The count written is the count of the groups that follow.
    void NombreSeries(std::int16_t& champ) {
        // Only the written text is bounded, the model's own count is not changed: a count of -1 is
        // written as "0".
        Ajouter(QString::number(std::clamp<int>(champ, 0, NbSeriesMax)));
    }
    void Zone(ZoneGraphique& z) {
        Simple(z.MinX);
        Simple(z.MaxX);
        Simple(z.MinY);
        Simple(z.MaxY);
    }

private:
    void Ajouter(const QString& texte) {
        code_ += texte;
        code_ += u';';
    }
    QString& code_;
};

// The 45 general fields, in the order of the code.
template <class Champs> void ChampsGeneraux(Champs& c, EnregistrementGraphique& m) {
    // Order and number of these calls are the format itself. A field added here also changes the
    // limit of 45 given to the reader in `LireCodeGraphique`, and codes already written would be
    // read out of step.
    c.Texte(m.Titre, EnregistrementGraphique::LargeurTitre);
    c.Entier(m.TypeGraphique);
    c.Entier(m.AfficherLegende);
    c.NombreSeries(m.NbSeries);
    c.Entier(m.Empilement);
    c.Texte(m.Note, EnregistrementGraphique::LargeurNote);
    c.Entier(m.InversionSeries);
    c.Entier(m.EspaceBarres);
    c.Entier(m.EspaceAnnees);
    c.Entier(m.EspaceSeries);
    c.Zone(m.ZoneTitre);
    c.Zone(m.ZoneTrace);
    c.Zone(m.ZoneLegende);
    c.Zone(m.ZoneNote);
    c.Simple(m.Elevation3D);
    c.Simple(m.Rotation3D);
    c.Entier(m.FormatTitre.RetourLigne);
    c.Entier(m.FormatTitre.Orientation);
    c.Entier(m.FormatNote.RetourLigne);
    c.Entier(m.FormatNote.Orientation);
    // The 32 fields before this loop, three for each of the four axes and the title's font size
    // after it make up the 45.
    for (AxeGraphique& axe : m.Axes) {
        c.Texte(axe.Titre, AxeGraphique::LargeurTitre);
        c.Entier(axe.TaillePolice);
        c.Entier(axe.Epaisseur);
    }
    c.Entier(m.TaillePoliceTitre);
}

// The nine fields of a series group that end with ";" (the brush follows without one).
template <class Champs> void ChampsSerie(Champs& c, SerieGraphique& s) {
    // These nine calls match the limit given to the reader of each group; with another number, the
    // brush digit would be looked for in the wrong place.
    c.Texte(s.Code, SerieGraphique::LargeurCode);
    c.Texte(s.Legende, SerieGraphique::LargeurLegende);
    c.Entier(s.TypeSerie);
    c.Texte(s.Fichier, SerieGraphique::LargeurFichier);
    c.Entier(s.AxeSecondaire);
    c.Entier(s.Rouge);
    c.Entier(s.Vert);
    c.Entier(s.Bleu);
    c.Entier(s.EpaisseurTrait);
}

// Callers pass the working copy, so the title shown is the one just read from the refused code,
// not the one still held by the stored model.
void Refuser(fondation::Messages& messages, const EnregistrementGraphique& modele, const QString& detail) {
    messages.AfficherBulle(TitreErreur, LigneGraphiqueErrone(modele),
                           QStringLiteral("Description technique de l'erreur : ") + detail +
                               QStringLiteral(" Le graphique n'a donc pas été récupéré."),
                           fondation::Messages::Style::Erreur);
}

QString PasUnNombre(const QString& texte) {
    return QStringLiteral(" vaut ") + fondation::Guillemets(fondation::Abrege(texte)) +
           QStringLiteral(" au lieu d'un nombre entier") +
           QStringLiteral(" ou décimal dans les limites permises.");
}

} // namespace

LectureCodeGraphique LireCodeGraphique(EnregistrementGraphique& modele, const QString& code,
                                       fondation::Messages& messages, LectureGraphique lecture) {
    // Read into a copy: a refused code leaves the model as it was.
    EnregistrementGraphique m = modele;
    // Each reader below consumes the front of this one string, so the general fields must be read
    // before the groups.
    QString reste = code;

    LecteurChamps general(reste, 45);
    ChampsGeneraux(general, m);
    if (general.EnFaute()) {
        Refuser(messages, m,
                QStringLiteral("le champ n°") + QString::number(general.NumeroFaute()) +
                    QStringLiteral(" du code") + PasUnNombre(general.Faute()));
        return LectureCodeGraphique::Refuse;
    }
    // Must precede the loop, which uses the count to index `Series`. A code too short to reach
    // this field leaves the model's former count in place.
    if (m.NbSeries < 0 || m.NbSeries > NbSeriesMax) {
        Refuser(messages, m,
                QStringLiteral("le nombre de séries de données vaut ") + QString::number(m.NbSeries) +
                    QStringLiteral(" alors qu'il doit être compris entre 0 et 10."));
        return LectureCodeGraphique::Refuse;
    }

    for (int s = 1; s <= m.NbSeries; ++s) {
        // An entire reading refuses the code at the first missing bracket. Otherwise the block
        // below keeps what has been read so far.
        if (!reste.startsWith(u'[') && lecture == LectureGraphique::Entiere) {
            Refuser(messages, m,
                    QStringLiteral("le crochet ") + fondation::Guillemets(QStringLiteral("[")) +
                        QStringLiteral(", annonçant la série de données n°") + QString::number(s) +
                        QStringLiteral(", n'apparaît pas à l'endroit demandé."));
            return LectureCodeGraphique::Refuse;
        }
        if (!reste.startsWith(u'[')) {
            m.Titre = fondation::SansBlancs(m.Titre);
            // Stored although incomplete. If three series are announced and only one group is
            // present, the first is updated, the second and third keep what the model held, and
            // `NbSeries` stays at 3.
            modele = m;
            messages.AfficherBulle(
                TitreErreur, LigneGraphiqueErrone(m),
                QStringLiteral("Description technique de l'erreur :") + QStringLiteral(" Le crochet ") +
                    fondation::Guillemets(QStringLiteral("[")) +
                    QStringLiteral(", annonçant une série de données pour le graphique, n'apparaît pas à") +
                    QStringLiteral(" l'endroit demandé.") + QChar(13) +
                    QStringLiteral("La série de données n°") + QString::number(s) +
                    QStringLiteral(" (et suivante(s) s'il y en a) n'a (n'ont) donc pas été correctement "
                                   "récupérée(s)."),
                fondation::Messages::Style::Erreur);
            return LectureCodeGraphique::SeriesIncompletes;
        }
        reste.remove(0, 1);
        SerieGraphique& serie = m.Series[s - 1];
        // A new reader for each group restarts both the limit and the field numbers, so a fault is
        // reported as field 1 to 9 of its series.
        LecteurChamps champs(reste, 9);
        ChampsSerie(champs, serie);
        if (champs.EnFaute()) {
            Refuser(messages, m,
                    QStringLiteral("le champ n°") + QString::number(champs.NumeroFaute()) +
                        QStringLiteral(" de la série de données n°") + QString::number(s) +
                        PasUnNombre(champs.Faute()));
            return LectureCodeGraphique::Refuse;
        }
        // The brush is one digit, then its closing bracket.
        if (!reste.isEmpty()) {
            const QChar brosse = reste[0];
            if (brosse < u'0' || brosse > u'9') {
                Refuser(messages, m,
                        QStringLiteral("le style de remplissage de la série de données n°") +
                            QString::number(s) + QStringLiteral(" vaut ") +
                            fondation::Guillemets(QString(brosse)) +
                            QStringLiteral(" au lieu d'un chiffre."));
                return LectureCodeGraphique::Refuse;
            }
            serie.Brosse = static_cast<std::int16_t>(brosse.unicode() - u'0');
            // Drops the digit and the bracket together: from "3][A;" the brush is 3 and "[A;" is
            // left, ready for the next turn's test.
            reste.remove(0, 2);
        }
    }
    // Reached only when no group was refused or missing; the refusals above return before this
    // line and leave the caller's model untouched.
    modele = m;
    return LectureCodeGraphique::Lu;
}

LectureCodeGraphique LireCodeGraphique(int index, const QString& code, fondation::Messages& messages,
                                       LectureGraphique lecture) {
    // Slots are numbered from 1 and index the table directly, without a shift, so 0 is refused
    // along with numbers past the end.
    if (index < 1 || index > NbGraphiquesMax) {
        messages.AfficherBulle(TitreErreur,
                               QStringLiteral("Le graphique ne peut pas être rangé à l'emplacement n°") +
                                   QString::number(index) + u'.',
                               QStringLiteral("Description technique de l'erreur : les emplacements des "
                                              "graphiques vont de 1 à 50."),
                               fondation::Messages::Style::Erreur);
        return LectureCodeGraphique::Refuse;
    }
    return LireCodeGraphique(Graphiques().ModelesGraphiques[index], code, messages, lecture);
}

QString CodeDuGraphique(EnregistrementGraphique& modele) {
    QString code;
    // This writer and the one made for each series append to the same string, so the groups follow
    // the general fields directly.
    EcrivainChamps general(code);
    ChampsGeneraux(general, modele);
    for (int s = 1; s <= modele.NbSeriesUtiles(); ++s) {
        SerieGraphique& serie = modele.Series[s - 1];
        code += u'[';
        EcrivainChamps champs(code);
        ChampsSerie(champs, serie);
        // The brush is written without ";" because the reader takes it as a single character after
        // the nine fields.
        code += QString::number(serie.Brosse);
        code += u']';
    }
    return code;
}

QString ConstruireCodeGraphique() {
    EtatGraphiques& etat = Graphiques();
    // An empty code is the answer when the current chart's number designates no slot.
    if (etat.GraphiqueCourant < 1 || etat.GraphiqueCourant > NbGraphiquesMax) return {};
    return CodeDuGraphique(etat.ModelesGraphiques[etat.GraphiqueCourant]);
}

bool RefuserTexteGraphique(const QString& texte, TexteGraphique quoi, int numero,
                           fondation::Messages& messages) {
    static constexpr const char16_t* Axes[] = {u"X", u"Y", u"Y2", u"Z"};
    QString sujet, action;
    switch (quoi) {
    case TexteGraphique::Titre:
        sujet = QStringLiteral("Le titre de votre graphique");
        action = QStringLiteral("intituler votre graphique");
        break;
    case TexteGraphique::Note:
        sujet = QStringLiteral("La note de votre graphique");
        action = QStringLiteral("rédiger la note de votre graphique");
        break;
    case TexteGraphique::Axe: {
        // For an axis, `numero` counts from 0: 0 is X, 1 is Y, 2 is Y2 and 3 is Z, with other
        // values brought back to the nearest end. For a series it is shown as given, so it counts
        // from 1; the title and the note ignore it.
        const QString axe =
            QStringLiteral("l'axe ") + QString::fromUtf16(Axes[std::clamp(numero, 0, NbAxes - 1)]);
        sujet = QStringLiteral("Le libellé de ") + axe;
        action = QStringLiteral("libeller ") + axe;
        break;
    }
    case TexteGraphique::Serie:
        sujet = QStringLiteral("Le nom de la série n°") + QString::number(numero);
        action = QStringLiteral("nommer la série n°") + QString::number(numero);
        break;
    }
    return fondation::RefuserCaracteres(texte, InterditsGraphique, sujet, action, messages);
}

bool RefuserTextesGraphique(const EnregistrementGraphique& modele, fondation::Messages& messages) {
    // Checking stops at the first refused text, in the order title, note, axes, series; the texts
    // after it are not examined.
    if (RefuserTexteGraphique(modele.Titre, TexteGraphique::Titre, 0, messages) ||
        RefuserTexteGraphique(modele.Note, TexteGraphique::Note, 0, messages))
        return true;
    for (int k = 0; k < NbAxes; ++k)
        if (RefuserTexteGraphique(modele.Axes[static_cast<size_t>(k)].Titre, TexteGraphique::Axe, k,
                                  messages))
            return true;
    // Covers the same series as `CodeDuGraphique` writes, so the legend of an unused one cannot
    // block the chart.
    for (int s = 1; s <= modele.NbSeriesUtiles(); ++s)
        if (RefuserTexteGraphique(modele.Series[static_cast<size_t>(s - 1)].Legende, TexteGraphique::Serie, s,
                                  messages))
            return true;
    return false;
}

} // namespace modeles_graphiques
