#include "ui/b/b.h"
