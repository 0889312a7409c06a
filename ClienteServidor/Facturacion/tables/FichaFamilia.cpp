#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "IBObjetos/core/TIBDataGet.h"

FichaFamilia::FichaFamilia(TIBDataGet& conjunto, const QString& objeto, QWidget* parent)
    : QDialog(parent), conjunto_(conjunto) {
    setObjectName(objeto);
}
FichaFamilia::~FichaFamilia() = default;
bool FichaFamilia::Insertando() const { return false; }
bool FichaFamilia::Editando() const { return false; }
void FichaFamilia::Grabar() {}
TIBGet* FichaFamilia::CampoPanel(const char*, const QString&, const QString&, int) { return nullptr; }
QWidget* FichaFamilia::Pagina(const char*, const QString&) { return nullptr; }
QGridLayout* FichaFamilia::Rejilla(QWidget*) const { return nullptr; }
TIBGet* FichaFamilia::Campo(QWidget*, const char*, const QString&, const QString&, int, int, int) { return nullptr; }
void FichaFamilia::CreaFin(const QString&, bool) {}
void FichaFamilia::CreaMenu(const QString&, const QList<EntradaMenu>&) {}
void FichaFamilia::Termina() {}
bool FichaFamilia::Rehusa(const QString&, QWidget*, QWidget*, bool) { return false; }
void FichaFamilia::MuestraPagina(QWidget*, QWidget*) {}
bool FichaFamilia::eventFilter(QObject* o, QEvent* e) { return QDialog::eventFilter(o, e); }
void FichaFamilia::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }
void FichaFamilia::reject() { QDialog::reject(); }
void FichaFamilia::CancelaPendiente() {}
