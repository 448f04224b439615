#include "core/connect.h"
