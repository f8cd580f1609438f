#!/usr/bin/env bash
# Writes into folder <corpus> the inputs fuzz target <cible> starts from, taken from the
# repository's own models; a target without any gets an empty folder. <cible> is the target's path
# in the fuzz build (a bare name means build-fuzz/fuzz/), where some find their seed writers.
#   bash fuzz/graines.sh fuzz_code_tableau corpus
set -euo pipefail
cible=$(basename "$1")
mkdir -p "$2"
corpus=$(cd "$2" && pwd)
construction=build-fuzz/fuzz
[ "$1" != "$cible" ] && construction=$(cd "$(dirname "$1")" && pwd)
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
fuzz_bibliotheque_graphique)
    # Libraries of whole records: the graph codes of each demo and golden model, added as the
    # program adds a graph, one library per model, then one per code.
    codes=$(mktemp -d)
    perl -e '
        my ($codes, @modeles) = @ARGV;
        my ($i, @tous) = (0);
        for my $modele (@modeles) {
            open(my $entree, "<:raw", $modele) or die "$modele : $!\n";
            my $texte = do { local $/; <$entree> };
            my @trouves;
            while ($texte =~ /#zqv\(gph\((.*?)\)\)#/sg) {
                (my $code = $1) =~ s/\\\x27([0-9a-fA-F]{2})/chr(hex($1))/ge;
                $code =~ s/[\r\n]//g;
                push @trouves, $code;
            }
            next unless @trouves;
            push @tous, @trouves;
            open(my $sortie, ">:raw", sprintf("%s/%03d", $codes, $i++)) or die "$codes : $!\n";
            print $sortie join("\n", @trouves), "\n";
        }
        die "aucun code de graphique trouvé\n" unless @tous;
        for my $code (@tous) {
            open(my $sortie, ">:raw", sprintf("%s/%03d", $codes, $i++)) or die "$codes : $!\n";
            print $sortie $code, "\n";
        }
    ' "$codes" tools/demo/modeles/*.QVT tests/data/*/*/modele.QVT
    ASAN_OPTIONS=detect_leaks=0 "$construction/graines_bibliotheque_graphique" "$corpus" "$codes"/*
    rm -rf "$codes"
    ;;
fuzz_bibliotheque_tableaux)
    # The demo's starter table library, as installed: Windows-1252 with CR LF.
    perl -pe 's/\n/\r\n/' tools/demo/modeles/tableaux.txt | iconv -f UTF-8 -t WINDOWS-1252 >"$corpus/graine0"
    ;;
esac
