#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"

THMENSAJETACTIL::THMENSAJETACTIL(QWidget* parent) : QDialog(parent) {}
THMENSAJETACTIL::~THMENSAJETACTIL() = default;
void THMENSAJETACTIL::PreguntaSiNo(const QString&) {}
void THMENSAJETACTIL::Aviso(const QString&) {}
void THMENSAJETACTIL::PreguntaImpresion(const QString&) {}
int THMENSAJETACTIL::Pregunta(QWidget*, const QString&) { return -1; }
int THMENSAJETACTIL::Avisa(QWidget*, const QString&) { return -1; }
int THMENSAJETACTIL::PideImpresion(QWidget*, const QString&) { return -1; }
