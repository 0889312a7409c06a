// The laboratory views: clinics, patients and doctors are accounts told apart by their type;
// materials and products are articles; a product's bill of materials prices it. Each view is one
// statement run on its own, without terminator, so it reads the same whatever terminator is in force.
#include "ClienteServidor/Facturacion/schema/THSCRIPTSKestrima.h"

#include <QStringList>

#include "IBObjetos/db/Script.h"

namespace {

// Empties the script component, then feeds it the view text one line per entry, so the statement
// reaches the engine exactly as built. Nothing is appended after the text, and it runs with a
// single execute.
void Corre(fb::Script& script, const QString& vista) {
    script.clear();
    for (const QString& linea : vista.split(QLatin1Char('\n'))) script.add(linea);
    script.execute();
}

// The columns the three account views share, up to Visible; the code column is named per view.
const char* const kColumnasCuenta =
    "CodigoCuentas, TipoCuenta, %1, Denominacion, Nif, Direccion, Postal,\n"
    "  Poblacion, Provincia, Telefono, Movil, Fax, Web, EMail, Contacto, FormaPago, Banco, CuentaCte,\n"
    "  Entidad, Sucursal, DigitoControl, Obs1, Obs2, Obs3, Obs4, DtoComercial, DtoProntoPago,\n"
    "  VerObservaciones, FormatoFactura, TipoFacturacion, Tarifa, Colegiado, Clinica, DiaFijoA,\n"
    "  DiaFijoB, DiaFijoC, CodigoCliente, Visible";
// The Cuentas columns read for each account view. They pair by position with kColumnasCuenta, and
// both lists hold 38 entries. The third entry, CodigoP, fills the per-view code column. Some
// columns are renamed on the way: NombreBanco becomes Banco, NombreComercial becomes Colegiado,
// Puerta becomes Clinica, and Codigo becomes CodigoCliente.
const char* const kOrigenCuenta =
    "CodigoCuentas, TipoCuenta, CodigoP, Denominacion, Nif, Direccion, Postal,\n"
    "  Poblacion, Provincia, Telefono, Movil, Fax, Web, EMail, Contacto, FormaPago, NombreBanco, CuentaBanco,\n"
    "  EntidadBanco, SucursalBanco, DigitoControl, Obs1, Obs2, Obs3, Obs4, DtoComercial, DtoProntoPago,\n"
    "  VerObservaciones, FormatoFactura, TipoFacturacion, Tarifa, NombreComercial, Puerta, DiaFijoA,\n"
    "  DiaFijoB, DiaFijoC, Codigo, Visible";

// Builds "recreate view <vista>( shared columns, columnasFin ) as select shared sources, origenFin
// from Cuentas where TipoCuenta = '<tipo>'". columnasFin and origenFin must list the same number
// of names in the same order. The code column name goes into kColumnasCuenta's own %1 first, while
// that is evaluated as an argument. The six-argument arg then fills %1 to %6 in one pass. For
// VDoctor, the third view column is CodigoDoctor, the view ends in NotificaViaEMail and Idioma,
// and it keeps rows of type 'DOC'.
QString VistaCuenta(const char* vista, const char* codigo, const char* columnasFin, const char* origenFin,
                    const char* tipo) {
    return QStringLiteral("recreate view %1( %2,\n  %3 )\nas\nselect %4,\n  %5\n  from Cuentas\n where TipoCuenta = '%6'")
        .arg(QString::fromLatin1(vista), QString::fromLatin1(kColumnasCuenta).arg(QString::fromLatin1(codigo)),
             QString::fromLatin1(columnasFin), QString::fromLatin1(kOrigenCuenta), QString::fromLatin1(origenFin),
             QString::fromLatin1(tipo));
}

// A correlated subquery for VProducto. It relies on the outer alias A being Articulos and on a
// product being matched to its composition rows through A.Barras2. For n = 3 it yields sum(
// M.Tarifa3 * E.Unidades ) over that product's materials. A product with no composition rows gets
// null.
QString TarifaMateriales(int n) {
    return QStringLiteral("  ( select sum( M.Tarifa%1 * E.Unidades ) from Escandallos E, Articulos M\n"
                          "     where E.Producto = A.Barras2 and M.CodigoArticulos = E.Articulo )")
        .arg(n);
}

}  // namespace

// Clinics are accounts of type 'ILC'. By position, Divisa fills ISeleccion and FormatoNotaCarga
// fills Color.
void THSCRIPTSKestrima::VClinica(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, VistaCuenta("VClinica", "CodigoClinica", "ISeleccion, NotificaViaEMail, Idioma, Obsoleto, Color",
                              "Divisa, NotificaViaEMail, Idioma, Obsoleto, FormatoNotaCarga", "ILC"));
}

// Patients are accounts of type 'PAC', and DenEnvio is read as Color.
void THSCRIPTSKestrima::VPaciente(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, VistaCuenta("VPaciente", "CodigoPaciente", "Color, NotificaViaEMail, Idioma",
                              "DenEnvio, NotificaViaEMail, Idioma", "PAC"));
}

// Doctors are accounts of type 'DOC' and add only the two columns that keep their names.
void THSCRIPTSKestrima::VDoctor(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script,
          VistaCuenta("VDoctor", "CodigoDoctor", "NotificaViaEMail, Idioma", "NotificaViaEMail, Idioma", "DOC"));
}

// Materials are the articles with Producto = 'No'. By position, Obs1 is shown as UltimoLote, Peso
// as Merma and Metros as Coste.
void THSCRIPTSKestrima::VMaterial(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, QStringLiteral(R"(recreate view VMaterial( CodigoMaterial, Denominacion, Familia, Referencia, UltimoLote,
  Merma, Visible, Obsoleto, Iva, Producto, GeneraHistorico, Tarifa1, Tarifa2, Tarifa3, Tarifa4,
  Tarifa5, Tarifa6, Periodo, Obs2, Obs3, Obs4, VerObservaciones, Imprimir, Coste, DenIngles,
  DenFrances )
as
select CodigoArticulos, Denominacion, Familia, Referencia, Obs1,
  Peso, Visible, Obsoleto, Iva, Producto, GeneraHistorico, Tarifa1, Tarifa2, Tarifa3, Tarifa4,
  Tarifa5, Tarifa6, Periodo, Obs2, Obs3, Obs4, VerObservaciones, Imprimir, Metros, DenIngles,
  DenFrances
  from Articulos
 where Producto = 'No')"));
}

void THSCRIPTSKestrima::VProducto(fb::Attachment&, const QString&, fb::Script& script) {
    QStringList tarifas;
    // Six subqueries, one per price column, joined with ",\n" into %1. They fill MTarifa1 to
    // MTarifa6 in that order.
    for (int n = 1; n <= 6; ++n) tarifas << TarifaMateriales(n);
    // Products are the articles with Producto = 'Si' and are keyed by Barras2. Obs1 is read as
    // Terapeutica and Metros as Coste.
    Corre(script, QStringLiteral(R"(recreate view VProducto( CodigoProducto, Denominacion, Tarifa1, Tarifa2, Tarifa3, Tarifa4,
  Tarifa5, Tarifa6, GeneraHistorico, Visible, Obsoleto, Terapeutica, CodigoArticulos, Periodo,
  MTarifa1, MTarifa2, MTarifa3, MTarifa4, MTarifa5, MTarifa6, Familia, Obs2, Obs3, Obs4,
  VerObservaciones, Imprimir, Coste, DenFrances, DenIngles )
as
select A.Barras2, A.Denominacion, A.Tarifa1, A.Tarifa2, A.Tarifa3, A.Tarifa4,
  A.Tarifa5, A.Tarifa6, A.GeneraHistorico, A.Visible, A.Obsoleto, A.Obs1, A.CodigoArticulos, A.Periodo,
%1,
  A.Familia, A.Obs2, A.Obs3, A.Obs4,
  A.VerObservaciones, A.Imprimir, A.Metros, A.DenFrances, A.DenIngles
  from Articulos A
 where A.Producto = 'Si')")
                      .arg(tarifas.join(QStringLiteral(",\n"))));
}

void THSCRIPTSKestrima::VEscandallo(fb::Attachment&, const QString&, fb::Script& script) {
    // Composition rows as stored: Articulo is shown as Material and Idioma as Operario.
    Corre(script, QStringLiteral(R"(recreate view VEscandallo( Primario, Producto, Material, Denominacion, Unidades, Visible,
  Operario )
as
select Primario, Producto, Articulo, Denominacion, Unidades, Visible,
  Idioma
  from Escandallos)"));
}

void THSCRIPTSKestrima::VAlbPendiente(fb::Attachment&, const QString&, fb::Script& script) {
    // Joins the views VPaciente, VClinica and VDoctor, so those must already exist when this runs.
    // The left joins keep a note that has no totals row or no matching account, and its names and
    // amounts then come out null. Ticket and FechaTic are shown as Orden and FechaOrd.
    Corre(script, QStringLiteral(R"(recreate view VAlbPendiente( Documento, Orden, FechaOrd, Albaran, FechaAlb, Factura,
  FechaFra, Codigo, Denominacion, Paciente, NombrePaciente, Clinica, NombreClinica, Doctor,
  NombreDoctor, Importe, Seleccion, DocumentoCerrado, Periodo, Hora, FechaA, Fase )
as
select C.Documento, C.Ticket, C.FechaTic, C.Albaran, C.FechaAlb, C.Factura,
  C.FechaFra, C.Codigo, C.Denominacion, C.Paciente, P.Denominacion, C.Clinica, L.Denominacion, C.Doctor,
  D.Denominacion, T.Totales, C.Seleccion, T.DocumentoCerrado, C.Periodo, C.Hora, C.FechaA, C.Fase
  from CabVentas C
  left join TotVentas T on T.Documento = C.Documento
  left join VPaciente P on P.CodigoPaciente = C.Paciente
  left join VClinica L on L.CodigoClinica = C.Clinica
  left join VDoctor D on D.CodigoDoctor = C.Doctor)"));
}

void THSCRIPTSKestrima::VControlLote(fb::Attachment&, const QString&, fb::Script& script) {
    // Built on VAlbPendiente, VProducto and VMaterial, which must exist first. The inner join with
    // LinVentas gives one row per sale line, so a note with no lines does not appear.
    Corre(script, QStringLiteral(R"(recreate view VControlLote( Documento, Orden, FechaOrd, Albaran, FechaAlb, Factura,
  FechaFra, Codigo, Denominacion, Paciente, NombrePaciente, Clinica, NombreClinica, Doctor,
  NombreDoctor, Importe, Seleccion, Periodo, FechaA, Producto, Material, Lote, NombreProducto,
  NombreMaterial )
as
select V.Documento, V.Orden, V.FechaOrd, V.Albaran, V.FechaAlb, V.Factura,
  V.FechaFra, V.Codigo, V.Denominacion, V.Paciente, V.NombrePaciente, V.Clinica, V.NombreClinica, V.Doctor,
  V.NombreDoctor, V.Importe, V.Seleccion, V.Periodo, V.FechaA, L.Producto, L.Articulo, L.Lote, P.Denominacion,
  M.Denominacion
  from VAlbPendiente V
  join LinVentas L on L.Documento = V.Documento
  left join VProducto P on P.CodigoProducto = L.Producto
  left join VMaterial M on M.CodigoMaterial = L.Articulo)"));
}
