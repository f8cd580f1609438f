#include "Interactions.h"
