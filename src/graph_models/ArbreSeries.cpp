#include "ArbreSeries.h"

#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"
#include "foundation/OutilsAffichage.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace modeles_graphiques {

namespace {

// The layout once, for the reader and the writer.
template <typename Acces, typename Cfg> void ChampsCfg(const Acces& a, Cfg& c) {
    a.Texte(0, EnregistrementCfg::LargeurCode, c.Code);
    a.Texte(12, EnregistrementCfg::LargeurLibelle, c.Libelle);
    a.Texte(34, EnregistrementCfg::LargeurGroupe, c.Groupe);
    a.Texte(74, EnregistrementCfg::LargeurSousGroupe, c.SousGroupe);
    a.Entier16(114, c.Actif);
    a.Entier16(116, c.Reserve);
}

const QString CleRacine = QStringLiteral("Racine");
const QString TexteRacineParDefaut = QStringLiteral("Séries proposées");
const QString ImageRacine = QStringLiteral("RepWinKalvo");
const QString ImageSerie = QStringLiteral("puce");
const QString SuffixeCatalogue = QStringLiteral(".CFG");

class Chargement {
public:
    Chargement() { arbre.Vider(CleRacine, TexteRacineParDefaut, ImageRacine); }

    void LireCatalogue(const QDir& dossier, const QString& nom);

    fondation::ArbreCles arbre;

private:
    void AjouterSerie(const QString& nom, const QString& stem, const QString& image,
                      const EnregistrementCfg& serie);

    // Group nodes, which a later catalogue of the same prefix shares, and each sub-group's group:
    // a key taken by another kind of node is not a group to put series under.
    QSet<QString> groupes;
    QHash<QString, QString> sousGroupes;
};

void Chargement::LireCatalogue(const QDir& dossier, const QString& nom) {
    if (nom.compare(u"RESSUP.CFG", Qt::CaseInsensitive) == 0) return;
    const fondation::LectureFichier lu = fondation::LireFichierOrdinaire(dossier.filePath(nom));
    if (!lu.Lu()) return;
    // A length that is not a whole number of records is a catalogue cut short (or not one at
    // all): its records would be read out of step, so it is left out whole.
    const qsizetype taille = lu.octets.size();
    if (taille < EnregistrementCfg::Taille || taille % EnregistrementCfg::Taille != 0) return;
    const fondation::LecteurEnregistrement lecteur(lu.octets);
    const EnregistrementCfg entete = DecoderCfg(lecteur);
    if (entete.Actif == 0) return;
    const QString image = fondation::CodeFichierDonnees(nom);
    if (!arbre.Ajouter(CleRacine, nom, entete.Libelle.trimmed(), image)) return;
    const QString stem = nom.left(nom.size() - SuffixeCatalogue.size());
    const qsizetype n = taille / EnregistrementCfg::Taille;
    for (qsizetype r = 1; r < n; ++r)
        AjouterSerie(nom, stem, image, DecoderCfg(lecteur, r * EnregistrementCfg::Taille));
}

void Chargement::AjouterSerie(const QString& nom, const QString& stem, const QString& image,
                              const EnregistrementCfg& serie) {
    if (serie.Actif != 1) return;
    const QString code = serie.Code.trimmed();
    const qsizetype tiret = code.indexOf(u'-');
    if (tiret < 0) return;
    const QString libelle = serie.Libelle.trimmed();
    if (libelle == u"[ sans nom ]") return;
    const QString cleSerie = stem + QStringLiteral(".DON+") + code;
    if (arbre.Contient(cleSerie)) return;

    const QString groupe = serie.Groupe.trimmed();
    if (groupe.isEmpty()) {
        arbre.Ajouter(nom, cleSerie, libelle, ImageSerie);
        return;
    }
    // Every key is checked before anything is added, so that a series left out leaves no empty
    // group behind.
    const QString prefixe = code.left(tiret + 1);
    const QString cleGroupe = prefixe + groupe + SuffixeCatalogue;
    const bool groupeConnu = groupes.contains(cleGroupe);
    if (cleGroupe == cleSerie || (!groupeConnu && arbre.Contient(cleGroupe))) return;
    const QString sousGroupe = serie.SousGroupe.trimmed();
    QString cleSousGroupe;
    bool sousGroupeConnu = false;
    if (!sousGroupe.isEmpty()) {
        cleSousGroupe = prefixe + groupe + u'-' + sousGroupe + SuffixeCatalogue;
        const auto connu = sousGroupes.constFind(cleSousGroupe);
        sousGroupeConnu = connu != sousGroupes.cend();
        if (sousGroupeConnu ? *connu != cleGroupe
                            : arbre.Contient(cleSousGroupe) || cleSousGroupe == cleSerie)
            return;
    }
    if (!groupeConnu) {
        arbre.Ajouter(nom, cleGroupe, groupe, image);
        groupes.insert(cleGroupe);
    }
    QString parent = cleGroupe;
    if (!cleSousGroupe.isEmpty()) {
        if (!sousGroupeConnu) {
            arbre.Ajouter(cleGroupe, cleSousGroupe, sousGroupe, image);
            sousGroupes.insert(cleSousGroupe, cleGroupe);
        }
        parent = cleSousGroupe;
    }
    arbre.Ajouter(parent, cleSerie, libelle, ImageSerie);
}

} // namespace

EnregistrementCfg DecoderCfg(const fondation::LecteurEnregistrement& lecteur, qsizetype position) {
    EnregistrementCfg cfg;
    ChampsCfg(fondation::LectureChamps{lecteur, position}, cfg);
    return cfg;
}

void EncoderCfg(fondation::EcrivainEnregistrement& ecrivain, const EnregistrementCfg& cfg,
                qsizetype position) {
    ChampsCfg(fondation::EcritureChamps{ecrivain, position}, cfg);
}

fondation::ArbreCles ChargerArbreSeries(const QString& repDatacfg, const std::function<void(int)>& avancer) {
    const auto progression = [&avancer](int pourcentage) {
        if (avancer) avancer(pourcentage);
    };
    progression(5);
    Chargement chargement;
    // Read only: a missing folder is not created, and gives the root alone.
    const QDir dossier(repDatacfg);
    if (!repDatacfg.isEmpty() && dossier.exists()) {
        // Name order, so that the tree does not depend on how the file system lists the folder.
        QStringList noms = dossier.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        std::sort(noms.begin(), noms.end());
        int compteur = 0;
        for (const QString& nom : noms) {
            if (nom.endsWith(SuffixeCatalogue, Qt::CaseInsensitive)) chargement.LireCatalogue(dossier, nom);
            if (compteur < 95) {
                ++compteur;
                if (compteur > 10) progression(compteur);
            }
        }
    }
    progression(100);
    return std::move(chargement.arbre);
}

fondation::ArbreCles CopierArbreSeries(const fondation::ArbreCles& maitre, const QString& texteRacine,
                                       bool sansCopie) {
    fondation::ArbreCles copie;
    copie.Vider(CleRacine, texteRacine.isEmpty() ? TexteRacineParDefaut : texteRacine, ImageRacine);
    if (sansCopie) return copie;
    // The master's root is replaced by the copy's own: its children land under "Racine".
    QString racineMaitre;
    for (const fondation::NoeudArbre& noeud : maitre.Noeuds()) {
        if (noeud.parent.isEmpty()) {
            if (racineMaitre.isEmpty()) racineMaitre = noeud.cle;
            continue;
        }
        copie.Ajouter(noeud.parent == racineMaitre ? CleRacine : noeud.parent, noeud.cle, noeud.texte,
                      noeud.image);
    }
    return copie;
}

fondation::ArbreCles& ArbreSeriesMaitre() {
    static fondation::ArbreCles arbre;
    return arbre;
}

} // namespace modeles_graphiques
