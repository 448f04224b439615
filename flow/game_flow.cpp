#include "flow/game_flow.h"
