// Placeholder bodies so that the library links while the window is written.
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador2011.h"

THBUSCARGENERAL::THBUSCARGENERAL(QWidget* parent) : QDialog(parent) {}
THBUSCARGENERAL::~THBUSCARGENERAL() = default;
int THBUSCARGENERAL::Ejecuta(QWidget*, const std::function<void(THBUSCARGENERAL&)>&) { return 2; }
QWidget* THBUSCARGENERAL::Pagina(const QString&) { return nullptr; }
RejillaBusqueda* THBUSCARGENERAL::Rejilla(const QString&) { return nullptr; }
TIBDataGet& THBUSCARGENERAL::Conjunto(const QString& n) {
    auto& c = conjuntos_[n];
    if (!c) c = std::make_unique<TIBDataGet>();
    return *c;
}
TPaginador2011& THBUSCARGENERAL::Fuente(const QString& n) {
    auto& f = fuentes_[n];
    if (!f) f = std::make_unique<TPaginador2011>();
    return *f;
}
bool THBUSCARGENERAL::Existe(const QString&) const { return false; }
void THBUSCARGENERAL::MuestraPestana(const QString&) {}
QString THBUSCARGENERAL::PestanaActual() const { return {}; }
void THBUSCARGENERAL::ApuntaSGeneral(const QString&) {}
void THBUSCARGENERAL::PonCampos(const QStringList&) {}
void THBUSCARGENERAL::SeleccionaCampo(int) {}
void THBUSCARGENERAL::SeleccionaCampo(const QString&) {}
int THBUSCARGENERAL::CampoActual() const { return -1; }
QString THBUSCARGENERAL::TextoCampo() const { return {}; }
void THBUSCARGENERAL::PreparaComun(const QString&, const QStringList&, int, const QString&) {}
void THBUSCARGENERAL::PreparaPestana(const QString&) {}
EntradaConsulta THBUSCARGENERAL::Entrada() const { return {}; }
bool THBUSCARGENERAL::Consulta(const QString&) { return false; }
bool THBUSCARGENERAL::AbreConsulta(const QString&, const SentenciaSQL&, bool) { return false; }
void THBUSCARGENERAL::FormCreate() {}
void THBUSCARGENERAL::FormActivate() {}
void THBUSCARGENERAL::FormClose() {}
void THBUSCARGENERAL::CBuscarExit() {}
void THBUSCARGENERAL::EBuscarExit() {}
void THBUSCARGENERAL::Devuelve() {}
void THBUSCARGENERAL::LimpiaResultados() {}
void THBUSCARGENERAL::showEvent(QShowEvent* e) { QDialog::showEvent(e); }
void THBUSCARGENERAL::changeEvent(QEvent* e) { QDialog::changeEvent(e); }
void THBUSCARGENERAL::keyPressEvent(QKeyEvent* e) { QDialog::keyPressEvent(e); }
void THBUSCARGENERAL::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }
bool THBUSCARGENERAL::eventFilter(QObject* o, QEvent* e) { return QDialog::eventFilter(o, e); }
void THBUSCARGENERAL::CreaPestana(const PestanaBusqueda&) {}
void THBUSCARGENERAL::GridKeyDown(RejillaBusqueda*, int) {}
