#include "LiensInsertion.h"

#include "generator/ui/GenerationFenetres.h"

insertion::LiaisonInsertion LiaisonFenetres(Messages& messages) {
    return {PilotesFenetres(messages, QuestionsPilotes()), messages};
}
