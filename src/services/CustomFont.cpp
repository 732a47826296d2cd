#include "services/CustomFont.h"
