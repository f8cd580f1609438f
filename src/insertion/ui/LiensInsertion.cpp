#include "LiensInsertion.h"

#include "generator/ui/GenerationFenetres.h"

insertion::LiaisonInsertion LiaisonFenetres(fondation::Messages& messages) {
    return {PilotesFenetres(messages, QuestionsPilotes()), messages};
}
