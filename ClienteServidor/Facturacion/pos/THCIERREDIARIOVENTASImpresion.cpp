// The daily closing's printout of the cash count on the counter's ticket printer.
#include <QDateEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"

#include <stdexcept>

// Loads the company data into DatosEmpresa. ImprimeCuadreCaja copies whatever DatosEmpresa holds
// at print time into the printout's data, so this must have run first for the count to carry the
// company data.
void THCIERREDIARIOVENTAS::CargaDatosEmpresa() {
    DatosEmpresa = ImpresionCierreCaja::CargaDatosEmpresa(DMFactu().DataFactu, TAp().NombreEmpresa);
}

// Computes the meal totals and then prints, both inside one command under the given label. The
// exception ImprimeCuadreCaja throws when nothing printed leaves through that command.
void THCIERREDIARIOVENTAS::BitBtn2Click() {
    shell::EjecutaComando(lcPos, "Impresión del cuadre de caja", [&] {
        TotalesComidas();
        ImprimeCuadreCaja();
    });
}

// Fills a DatosCierreCaja from the company data, the application registry, the cash parameters and
// several option flags, and lets LeeDatosDia add the day's figures. It then picks the printer and
// port into a SalidaCierre and hands both to Imprime.
void THCIERREDIARIOVENTAS::ImprimeCuadreCaja() {
    fb::Attachment& db = DMFactu().DataFactu;
    const TRegistroAp& ap = TAp();
    const ParametrosArqueo p = ParametrosCaja();
    DatosCierreCaja d;
    d.Empresa = DatosEmpresa;
    // Any nonzero store count sets this, while the flag given to LeeDatosDia needs more than one:
    // with NumeroAlmacenes 1 this is true and that one is false.
    d.VariosAlmacenes = ap.NumeroAlmacenes != 0;
    d.NombreAlmacen = ap.NombreAlmacen;
    d.Caja = ap.CajaUsuario;
    d.Dia = p.Dia;
    d.Hora = core::Reloj::ahora().time();
    d.Figura = Figura();
    d.Comidas = {TotalAlmuerzo, TotalComida, TotalCena};
    d.VerComidas =
        OpVentas().PantallaTactilCV.texto() == QLatin1String("Si") && ap.Peluqueria.texto() != QLatin1String("Si");
    // Only the first two characters are compared, so any value beginning with "Si" turns the
    // summary on.
    d.ResumenBases = ImpresionCierreCaja::ItemSysdba(db, QStringLiteral("BasculaTPV")).left(2) == QLatin1String("Si");
    d.TiposIva = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    d.ResumenExtra = OpModulos().TextilTX.texto() != QLatin1String("Si");
    d.Fuente = ImpresionCierreCaja::ItemSysdba(db, QStringLiteral("NombreFuenteTPV"));
    // A store number that converts to 0 reads the day of store 1.
    const int almacen = TIBFunciones::TextoToEntero(ap.AlmacenUsuario);
    ImpresionCierreCaja::LeeDatosDia(db, p, almacen == 0 ? 1 : almacen, ap.NumeroAlmacenes > 1,
                                     OpVentas().ArticuloAbonoLV, d);

    SalidaCierre s;
    TDMProcesos& procesos = DMProcesos();
    // The workstation's printers and its current one, unless the processes layer names others.
    SistemaImpresoras& sistema = EntornoImp().Impresoras();
    s.Impresoras = procesos.ImpresorasInstaladas ? procesos.ImpresorasInstaladas() : sistema.Impresoras();
    s.Impresora = procesos.ImpresoraSeleccionada ? procesos.ImpresoraSeleccionada() : sistema.NombreActual();
    // Unlike the two lines above, the port override is this window's own PuertoImpresora, not one
    // from the processes layer.
    s.Puerto = PuertoImpresora ? PuertoImpresora() : sistema.Puerto(sistema.Actual());
    // Only an exact "USB" selects the graphic output; the error text below then names
    // r.ImpresoraGrafica instead of r.Destino.Salida.
    s.Grafica = ImpresionCierreCaja::ItemSysdba(db, QStringLiteral("PuertoCajonCV")) == QLatin1String("USB");
    s.CortePapel = ImpresionCierreCaja::ItemSysdba(db, QStringLiteral("CortePapelTPV")) == QLatin1String("Si");
    const ResultadoCierre r = ImpresionCierreCaja::Imprime(d, s, &procesos);
    // A count that did not reach the printer is said, with where it went and why.
    if (!r.Impreso)
        throw std::runtime_error((QStringLiteral("Error al Imprimir Caja en ") +
                                  (s.Grafica ? r.ImpresoraGrafica : r.Destino.Salida) + QStringLiteral(" ...\n") +
                                  r.Error)
                                     .toStdString());
}
