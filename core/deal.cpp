#include "core/deal.h"
