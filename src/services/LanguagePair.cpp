#include "services/LanguagePair.h"
