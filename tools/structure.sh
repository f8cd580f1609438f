#!/usr/bin/env bash
# The structure checks in one command, to run before committing: the layering of the libraries,
# the format of every C++ file and the installed pictures. The same checks as the first stage of
# the continuous integration, which takes seconds where the whole run takes half an hour.
set -euo pipefail
cd "$(dirname "$0")/.."

etat=0
python3 tools/couches.py || etat=1
python3 tools/couches_test.py -q 2>&1 | tail -n 3 || etat=1
bash tools/format.sh --verifier || etat=1
bash tools/ressources.sh --verifier || etat=1
[ "$etat" -eq 0 ] && echo "Structure : couches, format et images vérifiés." || echo "ÉCHEC : structure à revoir (voir ci-dessus)."
exit "$etat"
