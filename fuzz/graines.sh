#!/usr/bin/env bash
# Writes into folder <corpus> the inputs fuzz target <cible> starts from, taken from the
# repository's own models; a target without any gets an empty folder.
#   bash fuzz/graines.sh fuzz_code_tableau corpus
set -euo pipefail
cible=$(basename "$1")
mkdir -p "$2"
corpus=$(cd "$2" && pwd)
cd "$(dirname "$0")/.."
case "$cible" in
fuzz_generateur)
    # The golden models, whole.
    i=0
    for m in tests/data/generator/*/modele.QVT; do
        cp "$m" "$corpus/graine$i"
        i=$((i + 1))
    done
    ;;
fuzz_code_tableau)
    # Every table code of the golden and demo models, as the generator hands it over (between
    # "#zqv(" and ")#"), after the first byte that gives four study years.
    perl -e '
        my ($corpus, @modeles) = @ARGV;
        my $i = 0;
        for my $modele (@modeles) {
            open(my $entree, "<:raw", $modele) or die "$modele : $!\n";
            my $texte = do { local $/; <$entree> };
            while ($texte =~ /#zqv\((tab.*?)\)#/sg) {
                open(my $sortie, ">:raw", "$corpus/graine$i") or die "$corpus/graine$i : $!\n";
                print $sortie "\x0a", $1;
                close($sortie);
                $i++;
            }
        }
        die "aucun code de tableau trouvé\n" if $i == 0;
    ' "$corpus" tests/data/tableaux/*/modele.QVT tools/demo/modeles/*.QVT
    ;;
fuzz_bibliotheque_tableaux)
    # The demo's starter table library, as installed: Windows-1252 with CR LF.
    perl -pe 's/\n/\r\n/' tools/demo/modeles/tableaux.txt | iconv -f UTF-8 -t WINDOWS-1252 >"$corpus/graine0"
    ;;
esac
