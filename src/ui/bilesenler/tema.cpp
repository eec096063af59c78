#include "tema.h"
