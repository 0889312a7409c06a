#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"

ComandosTablas::ComandosTablas(THTABLAS& hub) : hub_(hub) {}
void ComandosTablas::Edita() {}
void ComandosTablas::Inserta() {}
void ComandosTablas::Busca() {}
void ComandosTablas::Imprime() {}
void ComandosTablas::Borra() {}
void ComandosTablas::ConectaRejillas() {}
QString ComandosTablas::PropuestaBanco(const QString&) { return {}; }
