// One copy of a graph model into a library through the transfer window's operation, as a whole
// process, so that /usr/bin/time -v tells its time and peak memory. Not a benchmark loop: a
// library of any size is made by the caller (a cut one, a huge one).
// Usage: transfert_graphiques SOURCE_FOLDER DESTINATION_FOLDER (each holding "graph.txt"); the
// first model of the source is copied.
#include "documents/TransfertModeles.h"
#include "foundation/Interaction.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE DESTINATION\n", argv[0]);
        return 2;
    }
    fondation::MessagesErreurStandard messages;
    fondation::QuestionsParDefaut questions;
    documents::ActionsTransfert actions{messages, questions, true};
    const QString source = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString destination = QString::fromLocal8Bit(argv[2]) + u'/';
    const QList<documents::LigneTransfert> lignes =
        documents::ListerCote(documents::OngletTransfert::Graphiques, source, messages);
    if (lignes.isEmpty()) return 2;
    const documents::CotesTransfert cotes{source, destination, source};
    const std::vector<documents::ResultatCopie> resultats =
        documents::CopierLignes(documents::OngletTransfert::Graphiques, cotes, {lignes.first()}, actions);
    const bool copie = resultats.size() == 1 && resultats.front() == documents::ResultatCopie::Copie;
    std::printf("%s\n", copie ? "Copie" : "Refuse");
    return copie ? 0 : 1;
}
