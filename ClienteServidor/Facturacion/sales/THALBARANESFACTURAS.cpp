#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

#include <QCloseEvent>

#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"

namespace {
THALBARANESFACTURAS* instancia = nullptr;
}

THALBARANESFACTURAS::THALBARANESFACTURAS(QWidget* parent) : QWidget(parent) {
    instancia = this;
    Ventana = this;
    cabecera_ = std::make_unique<CabeceraVentasPantalla>(*this);
    lineas_ = std::make_unique<LineasVentasPantalla>(*this, *cabecera_);
    comandos_ = std::make_unique<ComandosVentasPantalla>(*this, *cabecera_, *lineas_);
    FormCreate();
}

THALBARANESFACTURAS::~THALBARANESFACTURAS() {
    if (instancia == this) instancia = nullptr;
}

THALBARANESFACTURAS* THALBARANESFACTURAS::Instancia() { return instancia; }

void THALBARANESFACTURAS::FormCreate() {}
bool THALBARANESFACTURAS::FormClose() { return true; }
bool THALBARANESFACTURAS::FormKeyDown(int, Qt::KeyboardModifiers) { return false; }
void THALBARANESFACTURAS::PLineasChange() {}
void THALBARANESFACTURAS::AjustaPantalla() {}
void THALBARANESFACTURAS::ModoEstudios() { Estado.ModoEstudiosActivo = true; }
void THALBARANESFACTURAS::CargaSeriesTPV() {}
void THALBARANESFACTURAS::RefrescaTotales() {}
void THALBARANESFACTURAS::AbreCabecerasFactura() {}
void THALBARANESFACTURAS::AbreCabecerasAlbaran() {}
void THALBARANESFACTURAS::AbreCabecerasTicket() {}
void THALBARANESFACTURAS::NDocumentosAlDesHacerFiltro() {}
bool THALBARANESFACTURAS::AltaClienteInexistente() { return false; }
bool THALBARANESFACTURAS::AltaArticuloInexistente(QString&) { return false; }
void THALBARANESFACTURAS::MuestraObservacionesCliente() {}
void THALBARANESFACTURAS::PintaEstadoDocumento() {}
void THALBARANESFACTURAS::DesactivaPrecioB() {}
void THALBARANESFACTURAS::AtenuaPie() {}
void THALBARANESFACTURAS::RestauraPie() {}
void THALBARANESFACTURAS::MuestraLineas() {}

void THALBARANESFACTURAS::closeEvent(QCloseEvent* e) {
    if (!FormClose()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void RegistraTHALBARANESFACTURAS() {}
