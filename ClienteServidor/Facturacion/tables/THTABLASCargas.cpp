// The tables hub's page loaders: each rebuilds its page's statement from the hand-over fields
// (another screen may have left the shared dataset on any statement) and opens it paged from its
// start value; and the customer name under the production formats.
#include <QLineEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasTablas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/tables/THTABLASPagina.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace {

tablas::InicioTablas Inicio(quint8 ModoGraficos) {
    const TDMFactu& f = DMFactu();
    tablas::InicioTablas in;
    in.Entero = f.EnteroBusqueda;
    in.Cliente = f.ClienteBusqueda;
    in.Gasto = DMConta().GastoBusqueda;
    in.Cuenta = f.CuentaBusqueda;
    in.CodigoCuenta = f.CodigoCuentasBusqueda;
    in.Formato = f.FormatoBusqueda;
    in.Color = f.ColorBusqueda;
    in.Calidad = f.CalidadBusqueda;
    in.Modelo = f.ModeloBusqueda;
    in.Completa = TAp().EdicionCompleta != 0;
    in.Periodo = TAp().Periodo;
    in.Raiz = TAp().RaizArticulo;
    in.ModoGraficos = ModoGraficos;
    return in;
}

// The dataset on a fresh read (what its transaction held is ended by the masters service), its
// statement cleared for the page's own.
void Renueva(TIBDataGet& d) {
    consultas::ReiniciaLectura(d);
    d.selectSql.clear();
}

}  // namespace

void THTABLAS::CargaTipo(int tipo) {
    const Pagina* p = PaginaDe(tipo);
    if (!p) return;
    TIBDataGet& d = *p->Conjunto;
    const SentenciaSQL s = tablas::SentenciaTabla(tipo, Inicio(ModoGraficos));
    if (tipo == 49) {
        // The stored documents are few: opened whole.
        d.NuevaSelect();
        AsignaSentencia(d, s);
        d.Abre();
        return;
    }
    Renueva(d);
    AsignaSentencia(d, s);
    d.AbrePaginado();
    if (p->Tope) d.GuardaTope();
    core::IncluyeAnteriores(d);
}

void THTABLAS::CargaCuentasObsoletas() {
    const Pagina* p = PaginaDe(8);
    TIBDataGet& d = *p->Conjunto;
    Renueva(d);
    AsignaSentencia(d, tablas::SentenciaTabla(8, Inicio(ModoGraficos), true));
    d.AbrePaginado();
    d.GuardaTope();
}

void THTABLAS::PintaClientePro() {
    if (!EClientePro) return;
    const TIBDataGet& formatos = DMProdu().FFormatosPro;
    QString nombre;
    if (formatos.active() && !formatos.isEmpty()) {
        try {
            DMFactu().SacaDenominacionCliente(formatos.fieldByName(QStringLiteral("Cliente")).value().asInteger(),
                                              nombre);
            nombre = nombre.trimmed();
        } catch (const std::exception& e) {
            // Only a name to show: the list itself is sound.
            qCWarning(lcTablas, "Tablas: el nombre del cliente del formato no se pudo leer: %s", e.what());
        }
    }
    EClientePro->setText(nombre);
}
