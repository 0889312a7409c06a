#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

THCIERREDIARIOVENTAS::THCIERREDIARIOVENTAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCIERREDIARIOVENTAS"));
    setWindowTitle(QStringLiteral("Cierre Diario Ventas"));
    auto* v = new QVBoxLayout(this);
    PCierreDiarioFacturacion = new QTabWidget(this);
    PCierreDiarioFacturacion->setObjectName(QStringLiteral("PCierreDiarioFacturacion"));
    v->addWidget(PCierreDiarioFacturacion, 1);
    const auto pagina = [this](QWidget*& p, const char* nombre, const char* titulo) {
        p = new QWidget(PCierreDiarioFacturacion);
        p->setObjectName(QString::fromLatin1(nombre));
        PCierreDiarioFacturacion->addTab(p, QString::fromUtf8(titulo));
    };
    pagina(TCierreGeneral, "TCierreGeneral", "Cierre General");
    pagina(TabCuadreCaja, "TabCuadreCaja", "Cuadre Caja");
    pagina(TPendientesCierre, "TPendientesCierre", "Pendientes de Cierre");
    pagina(TabEstadisticaDia, "TabEstadisticaDia", "Estadística Día");
    pagina(TabPagos, "TabPagos", "Pagos");
    PCierreDiarioFacturacion->tabBar()->hide();
    MontaPaginasCaja();
}

THCIERREDIARIOVENTAS::~THCIERREDIARIOVENTAS() = default;

void THCIERREDIARIOVENTAS::CargaPendientesCierre() {}
