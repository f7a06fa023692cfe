#include "core/b/b.h"
