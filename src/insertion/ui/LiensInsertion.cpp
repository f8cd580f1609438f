#include "LiensInsertion.h"

#include "generator/ui/GenerationFenetres.h"

LiaisonInsertion LiaisonFenetres(Messages& messages) {
    return {PilotesFenetres(messages, QuestionsPilotes()), messages};
}
