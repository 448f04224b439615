#include "core/shift.h"
