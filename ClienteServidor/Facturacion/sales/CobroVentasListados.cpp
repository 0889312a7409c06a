// The lists of invoices and uninvoiced delivery notes of the period not yet marked collected.
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CobrosVentas.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

// Adds one column to the listing, bound to the given source. The width is narrowed to quint16, and
// acumula asks for the column's total.
void Columna(IBQReportGet& l, FuenteDatos* f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho, bool acumula = false) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
    c.Acumula = acumula;
}

}  // namespace

void CobroVentas::ListaPendientesCobro(FuenteDatos* Fuente) {
    TDMFactu& dm = DMFactu();
    TIBDataGet& tem = dm.FTemCabVentas;
    // Invoices are listed first and delivery notes second. Each pass opens, prints and fails on
    // its own.
    for (const bool facturas : {true, false}) {
        try {
            // The pending rows of the period are loaded into FTemCabVentas, which the listing
            // reads through Fuente.
            CobrosVentas::AbrePendientes(dm, tem, facturas, TAp().Periodo);

            IBQReportGet listado;
            listado.DataSource = Fuente;
            listado.Empresa = TAp().NombreEmpresa;
            listado.Periodo = TAp().Periodo;
            listado.TituloListado =
                facturas ? QStringLiteral("FACTURAS PENDIENTES COBRO") : QStringLiteral("ALBARANES PENDIENTES COBRO");
            listado.SeparaLista = u',';
            Columna(listado, Fuente, QStringLiteral("CODIGO"), QStringLiteral("Código"), tpCliPro, 6);
            Columna(listado, Fuente, QStringLiteral("DENOMINACION"), QStringLiteral("Denominación"), tpSinPicture, 40);
            Columna(listado, Fuente, QStringLiteral("Factura"), QStringLiteral("Factura"), tpSinPicture, 7);
            Columna(listado, Fuente, QStringLiteral("ALBARAN"), QStringLiteral("Albarán"), tpSinPicture, 7);
            Columna(listado, Fuente, facturas ? QStringLiteral("FECHAFRA") : QStringLiteral("FECHAALB"),
                    QStringLiteral("Fecha"), tpSinPicture, 9);
            Columna(listado, Fuente, QStringLiteral("FORMAPAGO"), QStringLiteral("F.Pago"), tpSinPicture, 6);
            Columna(listado, Fuente, QStringLiteral("Totales"), QStringLiteral("Totales"), tpEuros, 14, true);
            // The column that does not apply is hidden by its title: Albarán on the invoice list,
            // Factura on the delivery note list.
            listado.OcultaColumna(facturas ? QStringLiteral("Albarán") : QStringLiteral("Factura"));
            // With no output chooser, or on a cancel, this list is skipped and the next one still
            // runs.
            if (!EligeSalida || !EligeSalida(listado)) continue;
            // The dataset is moved to its first row before printing, so every pending row is
            // listed.
            tem.first();
            listado.Imprime();
            if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        } catch (const fb::Error& e) {
            dm.TrataErrorBaseDatos(e.message(), &tem, nullptr);
        }
    }
}
