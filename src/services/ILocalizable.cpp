#include "services/ILocalizable.h"
