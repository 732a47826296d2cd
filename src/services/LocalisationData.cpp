#include "services/LocalisationData.h"
