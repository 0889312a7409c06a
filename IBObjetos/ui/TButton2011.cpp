#include "IBObjetos/ui/TButton2011.h"
