#include "TablesInvestissements.h"
