#include "EditionGraphique.h"

#include "RenduGraphique.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsFichiers.h"

#include <algorithm>

namespace {

const QString CleRacine = QStringLiteral("Racine");

QString SansBlancsGauche(const QString& texte) {
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i) == u' ')
        ++i;
    return texte.mid(i);
}

// A fixed-width field written again from its first character.
void Recaler(QString& champ, int largeur) {
    champ = ChampFixe(SansBlancsGauche(champ), largeur);
}

} // namespace

EnregistrementGraphique NouveauModeleGraphique() {
    EnregistrementGraphique m;
    m.Titre = ChampFixe(QStringLiteral("Sans titre"), EnregistrementGraphique::LargeurTitre);
    m.TypeGraphique = 4;
    m.Note = ChampFixe(QString(), EnregistrementGraphique::LargeurNote);
    m.FormatTitre = {1, 1, 0};
    m.FormatNote = {1, 1, 0};
    m.EspaceAnnees = 2;
    m.EspaceBarres = 0;
    m.EspaceSeries = 5;
    for (AxeGraphique& axe : m.Axes)
        axe = {ChampFixe(QString(), AxeGraphique::LargeurTitre), 12, 30};
    m.TaillePoliceTitre = 16;
    return m;
}

int AjouterGraphique(EtatGraphiques& etat, Messages& messages) {
    if (etat.NbGraphiques >= NbGraphiquesMax) {
        messages.AfficherBulle(QStringLiteral("Edition - Insertion des Graphiques"),
                               QStringLiteral("La bibliothèque contient déjà 50 modèles de graphiques : "
                                              "aucun autre ne peut y être ajouté."),
                               QStringLiteral("Supprimez un modèle avant d'en créer un nouveau."), QString());
        return 0;
    }
    ++etat.NbGraphiques;
    etat.ModelesGraphiques[etat.NbGraphiques] = NouveauModeleGraphique();
    etat.GraphiqueCourant = etat.NbGraphiques;
    return etat.NbGraphiques;
}

bool SupprimerGraphique(EtatGraphiques& etat, int numero) {
    if (numero < 1 || numero > etat.NbGraphiques) return false;
    for (int i = numero; i < etat.NbGraphiques; ++i)
        etat.ModelesGraphiques[i] = etat.ModelesGraphiques[i + 1];
    --etat.NbGraphiques;
    return true;
}

ArbreCles ArbreGraphiques(EtatGraphiques& etat) {
    ArbreCles arbre;
    arbre.Vider(CleRacine, QStringLiteral("Graphiques"), QStringLiteral("RepWinKalvo"));
    for (int n = 1; n <= etat.NbGraphiques; ++n) {
        EnregistrementGraphique& m = etat.ModelesGraphiques[n];
        Recaler(m.Titre, EnregistrementGraphique::LargeurTitre);
        const QString titre = SansBlancs(m.Titre);
        arbre.Ajouter(CleRacine, QStringLiteral("graph") + QString::number(n),
                      titre.isEmpty() ? QStringLiteral("Sans titre") : titre,
                      QStringLiteral("graph") + QString::number(m.TypeGraphique));
    }
    if (etat.NbGraphiques == 0)
        arbre.Ajouter(CleRacine, QStringLiteral("graph0"), QStringLiteral("Aucun enregistrement"),
                      QStringLiteral("Vide"));
    return arbre;
}

int NumeroDeCleGraphique(const QString& cle) {
    if (!cle.startsWith(u"graph")) return 0;
    bool ok = false;
    const int n = cle.mid(5).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

ArbreCles ArbreSeriesModele(EnregistrementGraphique& modele) {
    ArbreCles arbre;
    arbre.Vider(CleRacine, QStringLiteral("Séries du graphique"), QStringLiteral("RepWinKalvo"));
    for (int s = 0; s < modele.NbSeriesUtiles(); ++s) {
        SerieGraphique& serie = modele.Series[s];
        Recaler(serie.Fichier, SerieGraphique::LargeurFichier);
        Recaler(serie.Code, SerieGraphique::LargeurCode);
        Recaler(serie.Legende, SerieGraphique::LargeurLegende);
        // A damaged model may hold one series twice: its second node gets a key of its own.
        QString cle = SansBlancs(serie.Fichier) + u'+' + SansBlancs(serie.Code);
        if (arbre.Contient(cle)) cle += QStringLiteral("#") + QString::number(s + 1);
        arbre.Ajouter(CleRacine, cle, SansBlancs(serie.Legende), QStringLiteral("puce"));
    }
    if (modele.NbSeriesUtiles() == 0)
        arbre.Ajouter(CleRacine, QStringLiteral("vide"), QStringLiteral("Aucune série sélectionnée"),
                      QStringLiteral("graph12"));
    return arbre;
}

AjoutSerie AjouterSerie(EnregistrementGraphique& modele, const QString& cle, const QString& texte) {
    if (cle == CleRacine || cle.right(4).toUpper() == u".CFG" || !cle.contains(u'+'))
        return AjoutSerie::PasUneSerie;
    const int n = modele.NbSeriesUtiles();
    if (n >= NbSeriesMax) return AjoutSerie::Limite;
    for (int s = 0; s < n; ++s) {
        const SerieGraphique& serie = modele.Series[s];
        if (SansBlancs(serie.Fichier) + u'+' + SansBlancs(serie.Code) == cle) return AjoutSerie::Doublon;
    }
    const qsizetype plus = cle.indexOf(u'+');
    SerieGraphique& serie = modele.Series[n];
    serie.Code = ChampFixe(cle.mid(plus + 1), SerieGraphique::LargeurCode);
    serie.Legende = ChampFixe(texte, SerieGraphique::LargeurLegende);
    serie.Fichier = ChampFixe(cle.left(plus), SerieGraphique::LargeurFichier);
    serie.TypeSerie = 1;
    serie.Brosse = 1;
    serie.EpaisseurTrait = 30;
    modele.NbSeries = static_cast<std::int16_t>(n + 1);
    // The slot's colour is kept unless another series has it (a series moved down leaves its
    // colour behind): black, the drawing then gives it one of its own.
    if (CouleurPrise(modele, n + 1)) serie.Rouge = serie.Vert = serie.Bleu = 0;
    return AjoutSerie::Ajoutee;
}

bool RetirerSerie(EnregistrementGraphique& modele, int position) {
    const int n = modele.NbSeriesUtiles();
    if (position < 1 || position > n) return false;
    for (int j = position; j < n; ++j)
        modele.Series[j - 1] = modele.Series[j];
    modele.NbSeries = static_cast<std::int16_t>(n - 1);
    return true;
}

QString ControlerTaille(const QString& texte, int defaut) {
    QString t = texte.trimmed();
    if (t.isEmpty()) return QString::number(defaut);
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (ok && v > 99) t = t.right(2);
    if (t == u"00") t = QStringLiteral("0");
    return t;
}

QString ControlerEcart(const QString& texte) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    return QString::number(ValeurBoite(t, 0));
}

int ValeurBoite(const QString& texte, int defaut, int min, int max) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return defaut;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) {
        // Digits beyond what a number holds: the largest value.
        const bool chiffres = std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        return chiffres ? max : defaut;
    }
    return static_cast<int>(std::clamp<qlonglong>(v, min, max));
}
