#include "IBObjetos/ui/TIBBoton.h"
