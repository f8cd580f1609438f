/*
 * Reads a skin's settings file into a ReglagesSkin and answers the geometry questions of a window
 * drawn with that skin. The file is decoded and cut into lines, and many values are stored as text
 * because positions may depend on the window's size. EvaluerPosition, followed by NombreSkin or
 * EntierSkin, turns those texts into numbers at each call, so a resize needs no new reading.
 * Several numeric settings keep their earlier value when their text is unreadable, so defaults
 * belong in the object before the reading. The hit tests, title shortening and look slices compute
 * from their arguments alone.
 */
#include "FichierSkin.h"

#include "foundation/Codec1252.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "foundation/ResolveurFichiers.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace habillage {

namespace {

// The order gives the index into PiecesBoutons, PiecesBoutonsBis and ZonesBoutons, and ZoneBouton
// reads the last one back by the BoutonTitre value: the two orders must change together. The names
// are in lower case because AnalyserSkin lowers the keys.
const std::array<QString, 4> NomsZones = {QStringLiteral("bmenu"), QStringLiteral("bmin"),
                                          QStringLiteral("bmax"), QStringLiteral("bend")};

// The value cut at its first `virgules` commas; nothing when it holds fewer.
std::optional<QStringList> Couper(const QString& valeur, int virgules) {
    QStringList parties;
    qsizetype debut = 0;
    for (int i = 0; i < virgules; ++i) {
        const qsizetype virgule = valeur.indexOf(u',', debut);
        if (virgule < 0) return std::nullopt;
        parties << valeur.mid(debut, virgule - debut);
        debut = virgule + 1;
    }
    // The last part takes everything left, further commas included: "1,2,3" cut at one comma gives
    // "1" and "2,3".
    parties << valeur.mid(debut);
    return parties;
}

std::optional<PieceSkin> LirePiece(const QString& valeur) {
    // Eight values need seven commas. They stay text, since one may name the window's size, until
    // ValeursPiece computes them.
    const auto parties = Couper(valeur, 7);
    if (!parties) return std::nullopt;
    PieceSkin piece;
    for (int i = 0; i < 8; ++i)
        piece.Positions[static_cast<std::size_t>(i)] = parties->at(i);
    return piece;
}

// The image named by "fichier", looked up without regard to case below the skin's folder; the
// plain path (which does not exist) when a part of it is missing or climbs out of the folder.
QString CheminImageSkin(const QString& dossierSkin, const QString& valeur) {
    QString relatif = valeur;
    relatif.replace(u'\\', u'/');
    const QString brut = dossierSkin + relatif;
    const QStringList parties = relatif.split(u'/');
    QString courant = dossierSkin;
    // Each part is resolved inside the folder found for the one before; the last part is the file
    // itself and gets no slash.
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const QString trouve = fondation::ResoudreNomFichier(courant, parties[i]);
        if (trouve.isEmpty()) return brut;
        courant = (i + 1 < parties.size()) ? trouve + u'/' : trouve;
    }
    return courant;
}

// The value has a colour half and a level half around a semicolon, each switched on by "true".
// "true,255;true,128" keys out colour 255 and sets level 128; "false;true,300" has no colour key,
// marked by -10, and a level clamped to 255. With neither half on, Transparence is false and
// CouleurTransparente keeps what it held.
void LireTransparence(const QString& valeur, ReglagesSkin& r) {
    r.NiveauTransparence = 255;
    r.Transparence = false;
    const qsizetype pointVirgule = valeur.indexOf(u';');
    const QString partieCouleur = pointVirgule < 0 ? valeur : valeur.left(pointVirgule);
    const QString partieAlpha = pointVirgule < 0 ? QString() : valeur.mid(pointVirgule + 1);
    if (partieCouleur.startsWith(QStringLiteral("true"))) {
        // A key that is not a number, or a negative one, keys out nothing.
        const qsizetype virgule = partieCouleur.indexOf(u',');
        const auto cle = virgule < 0 ? std::nullopt : EntierSkin(QStringView(partieCouleur).mid(virgule + 1));
        r.CouleurTransparente = (cle && *cle >= 0) ? *cle : -10;
        r.Transparence = true;
    }
    if (partieAlpha.startsWith(QStringLiteral("true"))) {
        if (!r.Transparence) r.CouleurTransparente = -10;
        const qsizetype virgule = partieAlpha.indexOf(u',');
        const auto niveau =
            virgule < 0 ? std::nullopt : EntierSkin(QStringView(partieAlpha).mid(virgule + 1));
        r.NiveauTransparence = niveau ? std::clamp(*niveau, 0, 255) : 255;
        r.Transparence = true;
    }
}

void LireEntier(const QString& valeur, std::int32_t& champ) {
    if (const auto n = EntierSkin(valeur)) champ = *n;
}

void LireEntierCourt(const QString& valeur, std::int16_t& champ) {
    const auto n = EntierSkin(valeur);
    // A number outside the 16-bit range, such as 40000, is ignored rather than wrapped, and the
    // field keeps its value.
    if (n && *n >= std::numeric_limits<std::int16_t>::min() && *n <= std::numeric_limits<std::int16_t>::max())
        champ = static_cast<std::int16_t>(*n);
}

void LireTaille(const QString& valeur, float& champ) {
    const auto n = NombreSkin(valeur);
    // Converting a double beyond the range of float is undefined, hence the test first; a NaN
    // fails the comparison too.
    if (n && std::abs(*n) <= std::numeric_limits<float>::max()) champ = static_cast<float>(*n);
}

// One line, key and value already without blanks and in lower case. False when the image of a
// "fichier" line does not exist: the reading stops there.
bool AppliquerLigne(const QString& cle, const QString& valeur, const QString& dossierSkin, ReglagesSkin& r) {
    if (cle == u"fichier") {
        r.Fichier = valeur;
        r.CheminImage = CheminImageSkin(dossierSkin, valeur);
        // Fichier and CheminImage are already set when this fails, so LireFichierSkin can name the
        // image in its message.
        return QFileInfo(r.CheminImage).isFile();
    }
    if (cle == u"backcolor") {
        if (const auto n = EntierSkin(valeur)) r.CouleurFond = *n;
    } else if (cle == u"taillebord") {
        LireEntier(valeur, r.TailleBord);
    } else if (cle == u"heighttitre") {
        LireEntier(valeur, r.LimiteTitre);
    } else if (cle == u"transparence") {
        LireTransparence(valeur, r);
    } else if (cle == u"menucolor") {
        LireEntier(valeur, r.CouleurMenu);
    } else if (cle == u"minwidth") {
        LireTaille(valeur, r.TailleMinX);
    } else if (cle == u"minheight") {
        LireTaille(valeur, r.TailleMinY);
    } else if (cle == u"pos") {
        // Pieces add up in file order, whereas a second readable "posb" line for the same button
        // and table replaces the first.
        if (const auto piece = LirePiece(valeur)) r.Pieces.append(*piece);
    } else if (cle.startsWith(QStringLiteral("posb")) && cle.size() > 4) {
        // "posbmenu1" ends in the digit 1 and, without that digit and the first three letters,
        // names "bmenu", index 0. Digit 1 goes to PiecesBoutons, the other digits to
        // PiecesBoutonsBis. An unknown name gives index 4 and is ignored.
        const QChar chiffre = cle.back();
        const QString nom = cle.chopped(1).mid(3);
        const auto index = std::find(NomsZones.begin(), NomsZones.end(), nom) - NomsZones.begin();
        if (index < 4 && chiffre >= u'0' && chiffre <= u'9') {
            if (const auto piece = LirePiece(valeur))
                (chiffre == u'1' ? r.PiecesBoutons : r.PiecesBoutonsBis)[static_cast<std::size_t>(index)] =
                    *piece;
        }
    } else if (cle == u"lbltitre.forecolor") {
        r.ReglagesTitre[0] = valeur;
    } else if (cle == u"lbltitre.pos") {
        if (const auto p = Couper(valeur, 1)) {
            r.ReglagesTitre[1] = p->at(0);
            r.ReglagesTitre[2] = p->at(1);
        }
    } else if (cle == u"lbltitre.font") {
        if (const auto p = Couper(valeur, 2)) {
            r.ReglagesTitre[3] = p->at(0);
            r.ReglagesTitre[4] = p->at(1);
            // AnalyserSkin removes ordinary spaces from the line, so a value of several words has
            // to be written with non-breaking spaces, turned back into ordinary ones here.
            r.ReglagesTitre[5] = QString(p->at(2)).replace(QChar(0xA0), QChar(u' '));
        }
    } else if (cle == u"button.mdown") {
        r.ReglagesBouton[0] = valeur;
    } else if (cle == u"button.mup") {
        r.ReglagesBouton[1] = valeur;
    } else if (cle == u"button.max") {
        if (const auto p = Couper(valeur, 1)) {
            r.ReglagesBouton[2] = p->at(0);
            r.ReglagesBouton[3] = p->at(1);
        }
    } else if (cle == u"button.lblcolor") {
        if (const auto p = Couper(valeur, 1)) {
            r.ReglagesBouton[4] = p->at(0);
            r.ReglagesBouton[5] = p->at(1);
        }
    } else if (cle == u"button.lblgras") {
        r.ReglagesBouton[6] = valeur;
    } else if (const auto index = std::find(NomsZones.begin(), NomsZones.end(), cle) - NomsZones.begin();
               index < 4) {
        // The number of values is not checked here; ZoneBouton wants at least four.
        r.ZonesBoutons[static_cast<std::size_t>(index)] = valeur.split(u',');
    } else if (cle == u"menu.top") {
        LireEntierCourt(valeur, r.MenuPosition.Haut);
    } else if (cle == u"menu.left") {
        LireEntierCourt(valeur, r.MenuPosition.Gauche);
    }
    // Unknown keys and unreadable values do not stop the reading; only a missing image does.
    return true;
}

} // namespace

// True when the eight texts are empty, as a "pos" value made of seven commas alone gives.
bool PieceSkin::Vide() const {
    return std::all_of(Positions.begin(), Positions.end(), [](const QString& p) { return p.isEmpty(); });
}

LectureSkin AnalyserSkin(QStringView texte, const QString& dossierSkin, ReglagesSkin& reglages) {
    // Pieces must be emptied because "pos" lines append: a second reading would add to the first.
    // Other settings that the file does not name keep the values the caller gave.
    reglages.Pieces.clear();
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != u'\n' && texte[fin] != u'\r')
            ++fin;
        const QStringView ligne = texte.mid(debut, fin - debut);
        debut = fin;
        // A carriage return followed by a line feed counts as one break; either one alone also
        // ends a line.
        if (debut < texte.size() && texte[debut] == u'\r') ++debut;
        if (debut < texte.size() && texte[debut] == u'\n') ++debut;

        // Skipped only when the apostrophe is the very first character.
        if (ligne.isEmpty() || ligne.front() == u'\'') continue;
        QString propre = ligne.toString();
        // With spaces gone and letters lowered, the keys and the words "true", "me.width" and
        // "me.height" can be compared exactly further on.
        propre.remove(QChar(u' '));
        propre = propre.toLower();
        // Only the first equals sign separates key from value; later ones belong to the value.
        const qsizetype egal = propre.indexOf(u'=');
        if (egal < 0) continue;
        // Settings from the lines before the missing image stay applied; the lines after it are
        // not read.
        if (!AppliquerLigne(propre.left(egal), propre.mid(egal + 1), dossierSkin, reglages))
            return LectureSkin::ImageIntrouvable;
    }
    return LectureSkin::Complete;
}

LectureSkin LireFichierSkin(const QString& cheminFichierSkin, ReglagesSkin& reglages,
                            fondation::Messages& messages) {
    QString chemin = cheminFichierSkin;
    chemin.replace(u'\\', u'/');
    const qsizetype barre = chemin.lastIndexOf(u'/');
    // The folder keeps its final slash, which CheminImageSkin needs to join names:
    // "skins\bleu\skin.ini" gives "skins/bleu/". A bare file name gives an empty folder, since
    // lastIndexOf then returns -1.
    const QString dossier = chemin.left(barre + 1);
    if (!QFileInfo(chemin).isFile()) {
        // Only the file name is looked up again; the folder is taken as written.
        const QString trouve = fondation::ResoudreNomFichier(
            dossier.isEmpty() ? QStringLiteral(".") : dossier, chemin.mid(barre + 1));
        if (!trouve.isEmpty() && QFileInfo(trouve).isFile()) chemin = trouve;
    }
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly)) {
        messages.BoiteMessage(QStringLiteral("Fichier de configuration du skin introuvable !"),
                              QStringLiteral("Erreur Skin.ini"), fondation::Messages::Icone::Exclamation);
        // The settings are untouched on this return, Pieces included.
        return LectureSkin::FichierIntrouvable;
    }
    const QString texte = fondation::DecoderAnsi(fichier.readAll());
    const LectureSkin lecture = AnalyserSkin(texte, dossier, reglages);
    if (lecture == LectureSkin::ImageIntrouvable)
        messages.BoiteMessage(QStringLiteral("Le Fichier Image du Skin est introuvable !"),
                              QStringLiteral("Erreur ") + reglages.Fichier,
                              fondation::Messages::Icone::Exclamation);
    return lecture;
}

std::optional<double> NombreSkin(QStringView texte) {
    const QStringView t = texte.trimmed();
    if (t.startsWith(u"&h", Qt::CaseInsensitive)) {
        const QStringView chiffres = t.mid(2);
        if (chiffres.isEmpty() || chiffres.size() > 8) return std::nullopt;
        bool ok = false;
        // Read as 32 unsigned bits, then taken as signed, so system colours come out negative:
        // "&hffffffff" is -1 and "&h80000005" is -2147483643, while "&hffff" stays 65535.
        const quint32 n = chiffres.toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return static_cast<double>(static_cast<std::int32_t>(n));
    }
    // The comma separates values in the skin file: decimals are written with a point.
    if (t.contains(u',')) return std::nullopt;
    return fondation::LireNombre(t);
}

std::optional<std::int32_t> EntierSkin(QStringView texte) {
    const auto n = NombreSkin(texte);
    if (!n) return std::nullopt;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested before the cast, which is undefined outside it.
    const double arrondi = std::nearbyint(*n);
    if (arrondi < std::numeric_limits<std::int32_t>::min() ||
        arrondi > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(arrondi);
}

std::optional<bool> BooleenSkin(QStringView texte) {
    const QStringView t = texte.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"vrai", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"faux", Qt::CaseInsensitive) == 0)
        return false;
    // A number other than zero counts as true, -1 included.
    if (const auto n = NombreSkin(t)) return *n != 0;
    return std::nullopt;
}

QColor CouleurWindows(std::int32_t couleur, const QPalette& palette) {
    if (couleur >= 0) return fondation::CouleurWindows(static_cast<std::uint32_t>(couleur));
    // Windows system colours by number, each with the palette role of the same use.
    static const std::array<QPalette::ColorRole, 25> roles = {QPalette::Button,
                                                              QPalette::Window,
                                                              QPalette::Highlight,
                                                              QPalette::Mid,
                                                              QPalette::Window,
                                                              QPalette::Base,
                                                              QPalette::Shadow,
                                                              QPalette::WindowText,
                                                              QPalette::Text,
                                                              QPalette::HighlightedText,
                                                              QPalette::Button,
                                                              QPalette::Button,
                                                              QPalette::Dark,
                                                              QPalette::Highlight,
                                                              QPalette::HighlightedText,
                                                              QPalette::Button,
                                                              QPalette::Mid,
                                                              QPalette::PlaceholderText,
                                                              QPalette::ButtonText,
                                                              QPalette::WindowText,
                                                              QPalette::Light,
                                                              QPalette::Shadow,
                                                              QPalette::Midlight,
                                                              QPalette::ToolTipText,
                                                              QPalette::ToolTipBase};
    // Only the low byte of a negative colour is used: "&h80000005" gives 5, hence QPalette::Base.
    // A role's place in the table is therefore its colour number, and numbers from 25 up fall back
    // to Window.
    const auto index = static_cast<std::size_t>(couleur & 0xFF);
    return palette.color(index < roles.size() ? roles[index] : QPalette::Window);
}

QString EvaluerPosition(const QString& expression, double largeur, double hauteur) {
    const QString hauteurFenetre = QStringLiteral("me.height");
    const QString largeurFenetre = QStringLiteral("me.width");
    // A plain value goes back unchanged, neither rounded nor range-checked here.
    if (!expression.contains(hauteurFenetre) && !expression.contains(largeurFenetre)) return expression;
    // The size is rounded, one operator and one number are applied, and the result is rounded
    // again: with a width of 400.6, "me.width-30" is 401 - 30 = 371; with 401, "me.width*0.5" is
    // 200.5, rounded to 200.
    double valeur = 0;
    QString reste;
    if (expression.startsWith(hauteurFenetre)) {
        valeur = std::nearbyint(hauteur);
        reste = expression.mid(hauteurFenetre.size()).trimmed();
    } else if (expression.startsWith(largeurFenetre)) {
        valeur = std::nearbyint(largeur);
        reste = expression.mid(largeurFenetre.size()).trimmed();
    } else {
        // The window's size must come first: "30+me.width" gives an empty text.
        return {};
    }
    if (!reste.isEmpty() && QStringLiteral("+-*/").contains(reste.front())) {
        const auto operande = NombreSkin(QStringView(reste).mid(1));
        if (!operande) return {};
        switch (reste.front().unicode()) {
        case u'+':
            valeur += *operande;
            break;
        case u'-':
            valeur -= *operande;
            break;
        case u'*':
            valeur *= *operande;
            break;
        default:
            if (*operande == 0) return {};
            valeur /= *operande;
        }
        valeur = std::nearbyint(valeur);
    }
    // The finite test is needed because a NaN would pass both range comparisons and reach the cast
    // to int.
    if (!std::isfinite(valeur) || valeur < std::numeric_limits<std::int16_t>::min() ||
        valeur > std::numeric_limits<std::int16_t>::max())
        return {};
    return QString::number(static_cast<int>(valeur));
}

std::array<int, 8> ValeursPiece(const PieceSkin& piece, double largeur, double hauteur,
                                const std::array<int, 8>& precedentes) {
    // Each value starts from its earlier one and keeps it when its position gives no whole number,
    // so one bad position does not cost the other seven.
    std::array<int, 8> valeurs = precedentes;
    for (std::size_t i = 0; i < 8; ++i)
        if (const auto n = EntierSkin(EvaluerPosition(piece.Positions[i], largeur, hauteur))) valeurs[i] = *n;
    return valeurs;
}

std::optional<QString> CouperTitre(const QString& titre, double x, double limite,
                                   const std::function<double(const QString&)>& mesurer) {
    if (limite >= x + mesurer(titre) + 50) return titre;
    const qsizetype longueur = titre.size();
    // Characters go from the end one at a time until the rest is narrower than the room, which
    // leaves a margin of 50; three more then give way to the dots. At 10 per character, with x =
    // 10 and limite = 200, the room is 140: a title of 20 characters is cut to 13, then returned
    // as its first 10 plus "...".
    for (qsizetype k = 1; k < longueur; ++k) {
        if (mesurer(titre.left(longueur - k)) < limite - x - 50) {
            // Fewer than three characters cannot make way for the dots, so no title is returned.
            if (longueur - k < 3) return std::nullopt;
            return titre.left(longueur - k - 3) + QStringLiteral("...");
        }
    }
    return std::nullopt;
}

std::optional<RectangleBouton> ZoneBouton(const ReglagesSkin& reglages, BoutonTitre bouton, double largeur,
                                          double hauteur) {
    // The button's value becomes an array index below, so others are turned away first.
    if (bouton < BoutonMenu || bouton > BoutonFin) return std::nullopt;
    const QStringList& zone = reglages.ZonesBoutons[static_cast<std::size_t>(bouton)];
    if (zone.size() < 4) return std::nullopt;
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i) {
        const auto n = NombreSkin(EvaluerPosition(zone[i], largeur, hauteur));
        // One unreadable value drops the whole zone, and BoutonSousPoint then cannot return that
        // button.
        if (!n) return std::nullopt;
        v[static_cast<std::size_t>(i)] = *n;
    }
    return RectangleBouton{v[0], v[1], v[2], v[3]};
}

BoutonTitre BoutonSousPoint(const ReglagesSkin& reglages, double x, double y, double largeur,
                            double hauteur) {
    // Where zones overlap, the first button in this order wins.
    for (const BoutonTitre bouton : {BoutonFin, BoutonMin, BoutonMax, BoutonMenu}) {
        const auto zone = ZoneBouton(reglages, bouton, largeur, hauteur);
        if (zone && zone->Contient(x, y)) return bouton;
    }
    return BoutonAucun;
}

bool DansZoneTitre(const ReglagesSkin& reglages, double x, double y, double largeurExterieure) {
    const double tb = reglages.TailleBord;
    // The left, right and top borders are excluded, while LimiteTitre itself is included: with a
    // border of 4, a width of 300 and a limit of 25, whole x values run from 5 to 295 and y from 5
    // to 25.
    return tb < x && x < largeurExterieure - tb && tb < y && y <= reglages.LimiteTitre;
}

ZoneBordure ZoneBordurePoint(double x, double y, double tb, double sw, double sh) {
    // A side needs the other coordinate between the borders, so corners fall through to the later
    // tests. With tb = 5, sw = 200 and sh = 100, (2, 50) is Gauche, (2, 2) is HautGauche and (5,
    // 50) is Aucune.
    const bool milieuY = tb <= y && y <= sh - tb;
    const bool milieuX = tb <= x && x <= sw - tb;
    if (x < tb && milieuY) return ZoneBordure::Gauche;
    if (y < tb && milieuX) return ZoneBordure::Haut;
    if (x > sw - tb && milieuY) return ZoneBordure::Droite;
    if (y > sh - tb && milieuX) return ZoneBordure::Bas;
    if (x < tb && y < tb) return ZoneBordure::HautGauche;
    if (x < tb && y > sh - tb) return ZoneBordure::BasGauche;
    if (x > sw - tb && y < tb) return ZoneBordure::HautDroite;
    if (x > sw - tb && y > sh - tb) return ZoneBordure::BasDroite;
    return ZoneBordure::Aucune;
}

PointeurBordure PointeurPoint(double x, double y, double tb, double sw, double sh) {
    // Later tests overwrite earlier ones, so their order sets the priority: with tb = 20 in a
    // window of 200 by 100, the point (100, 10) is first NordSud, then Deplacement.
    PointeurBordure pointeur = PointeurBordure::Defaut;
    if ((x < tb || x > sw - tb) && tb <= y && y <= sh - tb) pointeur = PointeurBordure::OuestEst;
    if ((y < tb || y > sh - tb) && tb <= x && x <= sw - tb) pointeur = PointeurBordure::NordSud;
    if ((x > sw - tb && y > sh - tb) || (x < tb && y < tb)) pointeur = PointeurBordure::NordOuestSudEst;
    if ((x > sw - tb && y < tb) || (x < tb && y > sh - tb)) pointeur = PointeurBordure::NordEstSudOuest;
    // Fixed values, not the skin's border.
    if (5 < x && x < sw - 5 && 5 < y && y < 15) pointeur = PointeurBordure::Deplacement;
    return pointeur;
}

std::array<QString, 4> DecouperLook(const QString& texte) {
    std::array<QString, 4> look;
    qsizetype debut = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const qsizetype virgule = texte.indexOf(u',', debut);
        if (virgule < 0) {
            look[i] = texte.mid(debut);
            return look; // the later values stay empty
        }
        look[i] = texte.mid(debut, virgule - debut);
        debut = virgule + 1;
    }
    // The fourth value keeps any further commas: "1,2,3,4,5" ends with "4,5", which NombreSkin
    // refuses, so RectangleLook then gives nothing.
    look[3] = texte.mid(debut);
    return look;
}

std::optional<std::array<double, 4>> RectangleLook(const std::array<QString, 4>& look) {
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = NombreSkin(look[i]);
        // The four numbers are needed together; one that cannot be read leaves no rectangle.
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return v;
}

std::array<TrancheLook, 3> TranchesLook(const std::array<double, 4>& look, double largeur) {
    // The third value is a right edge, not a width. In each pair the first rectangle is laid out
    // across largeur and the second is taken from the look. The ends stay 100 wide and the middle
    // stretches: for 0, 50, 400, 30 and a largeur of 500, the strips at x = 0, 100 and 300 go to
    // 0, 100 and 400, the middle one widened from 100 to 300. A largeur of at least 200 keeps the
    // middle width from going negative.
    const auto [a, b, c, d] = look;
    return {TrancheLook{QRectF(0, 0, 100, d), QRectF(a, b, 100, d)},
            TrancheLook{QRectF(100, 0, largeur - 200, d), QRectF(a + 100, b, 100, d)},
            TrancheLook{QRectF(largeur - 100, 0, 100, d), QRectF(c - 100, b, 100, d)}};
}

} // namespace habillage
