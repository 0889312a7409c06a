#include "ClienteServidor/Facturacion/tables/THTABLAS.h"

#include <QCloseEvent>
#include <QDialog>

#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"

THTABLAS::THTABLAS(QWidget* parent) : QWidget(parent), comandos_(std::make_unique<ComandosTablas>(*this)) {}
THTABLAS::~THTABLAS() = default;
THTABLAS* THTABLAS::Instancia() { return nullptr; }
QWidget* THTABLAS::PaginaTipo(int) const { return nullptr; }
TIBGridGet* THTABLAS::RejillaTipo(int) const { return nullptr; }
FuenteDatos* THTABLAS::FuenteTipo(int) const { return nullptr; }
TIBDataGet* THTABLAS::ConjuntoTipo(int) const { return nullptr; }
void THTABLAS::MuestraTipo(int) {}
void THTABLAS::CargaTipo(int) {}
QString THTABLAS::TituloTipo(int) const { return {}; }
void THTABLAS::CargaCuentasObsoletas() {}
bool THTABLAS::EjecutaAccion(const QString&) { return false; }
void THTABLAS::AjustaRejillas() {}
int THTABLAS::EjecutaModal(QDialog& v) { return EjecutaDialogo ? EjecutaDialogo(v) : v.exec(); }
int THTABLAS::AbreFicha(const QString&, const std::function<void(QDialog&)>&) { return -1; }
bool THTABLAS::eventFilter(QObject* o, QEvent* e) { return QWidget::eventFilter(o, e); }
void THTABLAS::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }

void RegistraTHTABLAS() {}
