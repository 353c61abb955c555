#include "planners/Planners.h"
