#!/usr/bin/env bash
# Installs what is needed, builds Quiltar, writes the demo Kalvo installation into
# build/kalvo-demo with Quiltar installed in its "Quiltar" folder, and generates the demo
# document from the demo model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/dependances.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTAR_TESTS=OFF
cmake --build build
echo "Effacement de $(pwd)/build/kalvo-demo, réécrit ensuite : ce qui y avait été enregistré est perdu."
rm -rf build/kalvo-demo
cmake --install build --prefix build/kalvo-demo
build/tools/quiltar_demo build/kalvo-demo
demo="$(pwd)/build/kalvo-demo"
"$demo/Quiltar/quiltar" INI "$demo/Quiltar/ModlDocs/Etude.QVT" "$demo/Etude.rtf" x remplacer
echo "Installation de démonstration (effacée et réécrite à chaque lancement de tools/demo.sh) : $demo"
echo "Document généré depuis le modèle Quiltar/ModlDocs/Etude.QVT : $demo/Etude.rtf"
# On a desktop, the tool bar starts on the demo installation; "FERMER QUILTAR" ends it.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Démarrage de la barre d'outils Quiltar (« FERMER QUILTAR » la retire)."
    "$demo/Quiltar/quiltar"
fi
