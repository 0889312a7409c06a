#include "IBObjetos/print/THAGRUPAPDF.h"

THAGRUPAPDF::THAGRUPAPDF(QWidget* parent) : QDialog(parent) {}

bool THAGRUPAPDF::GeneraPDF() { return false; }
