// Master codes and lookups of the main data module: whether a code is taken, the next code to
// propose and the value behind a code. A proposed code is not reserved: the master screens check
// it again when they save. Every value goes into the statements as a parameter.
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/NumeracionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace {

// The parameter name most lookups bind; each statement that uses it must spell it ":InCodigo".
const QString kInCodigo = QStringLiteral("InCodigo");

}  // namespace

// Binds Codigo as an integer to :InCodigo and returns what ConsultaAuxiliar reports. The value
// read is discarded, so only whether a row came back counts. Every integer-coded Existe* method
// passes its own two-line select here.
bool NumeracionFactu::ExisteCodigo(const QStringList& Lineas, qint32 Codigo) {
    fb::Value valor;
    return ConsultaAuxiliar(PendienteAuxiliar::Ninguno, Lineas, {{kInCodigo, fb::Value(Codigo)}}, valor);
}

// Linea is a single "Select Max(...)" with no parameters. The text of the maximum becomes an
// integer plus one, so a highest code of 41 proposes 42. ConsultaAuxiliar's result is not checked,
// so whatever valor holds after the call is converted.
qint32 NumeracionFactu::GeneraCodigo(const QString& Linea) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno, {Linea}, {}, valor);
    return FuncionesTexto::TextoToEntero(valor.asString()) + 1;
}

// Encontrado gets the selected code cut to LongitudCorta when the lookup reports a row, and the
// empty text otherwise. Callers test Encontrado, as there is no return value.
void NumeracionFactu::BuscaCodigo(const QStringList& Lineas, const QString& Codigo, QString& Encontrado) {
    fb::Value valor;
    const bool hay = ConsultaAuxiliar(PendienteAuxiliar::Ninguno, Lineas, {{kInCodigo, Codigo}}, valor);
    Encontrado = hay ? valor.asString().left(FuncionesTexto::LongitudCorta) : QString();
}

// ---------------------------------------------------------------------------------------------
// Accounts

bool NumeracionFactu::ExisteCuenta(const QString& Cuenta) {
    // Accounts are text codes, so Cuenta is bound as text rather than through ExisteCodigo, which
    // binds an integer.
    fb::Value valor;
    return ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                            {"Select CodigoCuentas From Cuentas", "Where CodigoCuentas = :InCodigo"},
                            {{kInCodigo, Cuenta}}, valor);
}

// Reads the MaestroCuentas row of Mayor. fila receives the whole row in select order, with Masa at
// index 1 and Gasto at index 2. With no row it returns false and leaves Masa and Gasto as they
// were.
bool NumeracionFactu::SacaDatosMaestroCuentas(const QString& Mayor, QString& Masa, QString& Gasto, int LongitudMasa,
                                       int LongitudGasto) {
    fb::Value codigo;
    std::vector<fb::Value> fila;
    const bool hay =
        ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                         {"Select CodigoMaestro, Masa, Gasto From MaestroCuentas", "Where CodigoMaestro = :InMayor"},
                         {{QStringLiteral("InMayor"), Mayor}}, codigo, &fila);
    if (!hay) return false;
    // QString::left returns the whole text for a negative count, so the widths are clamped to 0. A
    // LongitudMasa of -1 gives an empty Masa instead of the full stored value.
    Masa = fila.at(1).asString().left(std::max(LongitudMasa, 0));
    Gasto = fila.at(2).asString().left(std::max(LongitudGasto, 0));
    // The test runs after the cut, so with LongitudGasto 1 a stored "05" also becomes "0" and is
    // cleared.
    if (Gasto == QStringLiteral("0")) Gasto.clear();
    return true;
}

// Proposes the next account under Mayor from the highest account that starts with it, compared as
// text.
void NumeracionFactu::GeneraCodigoCuenta(const QString& Mayor, QString& Cuenta) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Max( CodigoCuentas ) from Cuentas", "Where CodigoCuentas Starting with :InMayor"},
                     {{QStringLiteral("InMayor"), Mayor}}, valor);
    // The highest account is cut to 9 characters, the width of an account code. When nothing is
    // found it is empty, and the proposal becomes Mayor plus five zeros: Mayor "4300" gives
    // "430000000".
    const QString maximo = valor.asString().left(9);
    // A counter that is not a number raises a conversion error; the transaction has ended by then.
    Cuenta = maximo.isEmpty() ? Mayor + QStringLiteral("00000") : FuncionesTexto::SiguienteDocumentoSerie(maximo);
    Cuenta = Cuenta.left(FuncionesTexto::LongitudCorta);
}

// ---------------------------------------------------------------------------------------------
// Customers and suppliers, numbered by the integer code of their account

bool NumeracionFactu::ExisteCliente(qint32 Codigo) {
    // Customers are checked through the VClientes view by their integer code, not by account.
    return ExisteCodigo({"Select Codigo From VClientes", "Where Codigo = :InCodigo"}, Codigo);
}

// The lookup's result is not checked: Denominacion is overwritten on every call with whatever text
// valor holds, cut to LongitudCorta.
void NumeracionFactu::SacaDenominacionCliente(qint32 Codigo, QString& Denominacion) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno, {"Select Denominacion From VClientes", "Where Codigo = :InCodigo"},
                     {{kInCodigo, fb::Value(Codigo)}}, valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

// Looks the customer up by account text on the VClientes dataset's own statement rather than the
// auxiliary one. PreparaSQL runs first so that statement is ready, and the code read is converted
// to an integer.
qint32 NumeracionFactu::SacaClienteCuenta(const QString& Cuenta) {
    TIBDataGet& vista = aplicacion_.DMVistas().VClientes;
    vista.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(vista.IBSQLInterno, {"Select Codigo From VClientes", "Where CodigoCuentas = :InCodigo"},
                    {{kInCodigo, Cuenta}}, valor);
    return FuncionesTexto::TextoToEntero(valor.asString());
}

// Max plus one over VClientes, the same view ExisteCliente checks.
qint32 NumeracionFactu::GeneraCodigoCliente() { return GeneraCodigo("Select Max( Codigo ) from VClientes"); }

bool NumeracionFactu::ExisteProveedor(qint32 Codigo) {
    return ExisteCodigo({"Select Codigo From VProveedores", "Where Codigo = :InCodigo"}, Codigo);
}

qint32 NumeracionFactu::GeneraCodigoProveedor() { return GeneraCodigo("Select Max( Codigo ) from VProveedores"); }

// ---------------------------------------------------------------------------------------------
// Integer-coded tables

bool NumeracionFactu::ExisteAgencia(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoAgenciasTTe from AgenciasTTe", "Where CodigoAgenciasTTe = :InCodigo"}, Codigo);
}

qint32 NumeracionFactu::GeneraCodigoAgencia() { return GeneraCodigo("Select Max( CodigoAgenciasTTe ) From AgenciasTTe"); }

bool NumeracionFactu::ExisteAlmacen(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoAlmacenes from Almacenes", "Where CodigoAlmacenes = :InCodigo"}, Codigo);
}

// Unlike the other integer tables, it starts the auxiliary statement itself with
// PendienteAuxiliar::Confirma and reads with ConsultaUnaFila. A failed read therefore reaches the
// caller as an exception instead of a value.
qint32 NumeracionFactu::GeneraCodigoAlmacen() {
    // Must run before ConsultaUnaFila uses sqlAuxiliar_ below.
    IniciaAuxiliar(PendienteAuxiliar::Confirma);
    // A failed read throws: proposing 1 would offer a code that may well be taken.
    fb::Value valor;
    ConsultaUnaFila(sqlAuxiliar_, {"Select Max( CodigoAlmacenes ) From Almacenes"}, {}, valor);
    // A highest warehouse code of 7 proposes 8.
    return FuncionesTexto::TextoToEntero(valor.asString()) + 1;
}

bool NumeracionFactu::ExisteCentroCoste(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoCentrosCoste from CentrosCoste", "Where CodigoCentrosCoste = :InCodigo"},
                        Codigo);
}

qint32 NumeracionFactu::GeneraCodigoCentroCoste() {
    return GeneraCodigo("Select Max( CodigoCentrosCoste ) From CentrosCoste");
}

bool NumeracionFactu::ExisteDivisa(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoDivisas from Divisas", "Where CodigoDivisas = :InCodigo"}, Codigo);
}

qint32 NumeracionFactu::GeneraCodigoDivisa() { return GeneraCodigo("Select Max( CodigoDivisas ) From Divisas"); }

bool NumeracionFactu::ExisteFormaPago(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoFormasPago From FormasPago", "Where CodigoFormasPago = :InCodigo"}, Codigo);
}

qint32 NumeracionFactu::GeneraCodigoFormaPago() { return GeneraCodigo("Select Max( CodigoFormasPago ) From FormasPago"); }

bool NumeracionFactu::ExisteReferenciaCliente(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoReferenciasClientes from ReferenciasClientes",
                         "Where CodigoReferenciasClientes = :InCodigo"},
                        Codigo);
}

qint32 NumeracionFactu::GeneraCodigoReferenciaCliente() {
    return GeneraCodigo("Select Max( CodigoReferenciasClientes ) From ReferenciasClientes");
}

bool NumeracionFactu::ExisteRepresentante(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoRepresentantes from Representantes", "Where CodigoRepresentantes = :InCodigo"},
                        Codigo);
}

// As with customers, the result is not checked: Denominacion always takes the text read, cut to
// LongitudCorta.
void NumeracionFactu::SacaDenominacionRepresentante(qint32 Codigo, QString& Denominacion) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Denominacion from Representantes", "Where CodigoRepresentantes = :InCodigo"},
                     {{kInCodigo, fb::Value(Codigo)}}, valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

qint32 NumeracionFactu::GeneraCodigoRepresentante() {
    return GeneraCodigo("Select Max( CodigoRepresentantes ) From Representantes");
}

bool NumeracionFactu::ExisteZonaVenta(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoZonasVentas from ZonasVenta", "Where CodigoZonasVentas = :InCodigo"}, Codigo);
}

qint32 NumeracionFactu::GeneraCodigoZonaVenta() { return GeneraCodigo("Select Max( CodigoZonasVentas ) From ZonasVenta"); }

bool NumeracionFactu::ExisteUsuario(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoUsuarios from Usuarios", "Where CodigoUsuarios = :InCodigo"}, Codigo);
}

qint32 NumeracionFactu::GeneraCodigoUsuario() { return GeneraCodigo("Select Max( CodigoUsuarios ) From Usuarios"); }

// ---------------------------------------------------------------------------------------------
// Articles

bool NumeracionFactu::ExisteArticulo(const QString& Codigo) {
    // Article codes are text, so Codigo is bound as text here instead of going through
    // ExisteCodigo.
    fb::Value valor;
    return ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                            {"Select CodigoArticulos from Articulos", "Where CodigoArticulos = :InCodigo"},
                            {{kInCodigo, Codigo}}, valor);
}

void NumeracionFactu::SacaDenominacionArticulo(const QString& Codigo, QString& Denominacion) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Denominacion from Articulos", "Where CodigoArticulos = :InCodigo"}, {{kInCodigo, Codigo}},
                     valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

// Proposes the next article code under Raiz. It reads the highest code that starts with Raiz,
// takes the counter after the first TAp().RaizArticulo characters and advances it. It then appends
// to Raiz the part of it that Derecha keeps for CadenciaArticulo.
void NumeracionFactu::GeneraCodigoArticulo(const QString& Raiz, QString& Codigo) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Max( CodigoArticulos ) From Articulos", "Where CodigoArticulos Starting with :InRaiz"},
                     {{QStringLiteral("InRaiz"), Raiz}}, valor);
    const int cadencia = TAp().CadenciaArticulo;
    // The counter starts at the configured root length, not at Raiz's own length, and is read for
    // up to 20 characters. If the highest code is just the root, say "AZ" with RaizArticulo 2, the
    // counter is empty and the next one is the 17-character text ending in 1.
    const QString contador = valor.asString().mid(TAp().RaizArticulo, 20);
    // A counter of letters reads as 0, so the next one is 1.
    const QString siguiente = contador.isEmpty()
                                  ? QStringLiteral("00000000000000001")
                                  : QStringLiteral("000000000000000") + FuncionesTexto::SiguienteNumero(contador, 20);
    Codigo = (Raiz + FuncionesTexto::Derecha(siguiente, cadencia)).left(FuncionesTexto::LongitudCorta);
}

void NumeracionFactu::BuscaArticulo(const QString& Codigo, QString& Encontrado) {
    BuscaCodigo({"Select CodigoArticulos from Articulos", "Where CodigoArticulos = :InCodigo"}, Codigo, Encontrado);
}

// Reads on the FArticulos dataset's own statement, prepared first; that statement binds
// :InCodigoArticulos, not kInCodigo.
void NumeracionFactu::SacaFamiliaArticulo(const QString& Articulo, QString& Familia) {
    conjuntos_.FArticulos.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(conjuntos_.FArticulos.IBSQLInterno,
                    {"select Familia from Articulos", "where CodigoArticulos = :InCodigoArticulos"},
                    {{QStringLiteral("InCodigoArticulos"), Articulo}}, valor);
    Familia = valor.asString().left(FuncionesTexto::LongitudCorta);
}

// ---------------------------------------------------------------------------------------------
// Tile codes

void NumeracionFactu::BuscaFormato(const QString& Codigo, QString& Encontrado) {
    // The three tile views share a Codigo column, so these lookups differ only in the view they
    // name.
    BuscaCodigo({"Select Codigo from VFormato", "Where Codigo = :InCodigo"}, Codigo, Encontrado);
}

void NumeracionFactu::BuscaColor(const QString& Codigo, QString& Encontrado) {
    BuscaCodigo({"Select Codigo from VColor", "Where Codigo = :InCodigo"}, Codigo, Encontrado);
}

void NumeracionFactu::BuscaCalidad(const QString& Codigo, QString& Encontrado) {
    BuscaCodigo({"Select Codigo from VCalidad", "Where Codigo = :InCodigo"}, Codigo, Encontrado);
}

// ---------------------------------------------------------------------------------------------
// Lookups on the masters' own datasets: the empty text when no row matches; a failed read throws
// with the text left empty (the lookup's transaction has ended either way).

void NumeracionFactu::SacaMatriculaVehiculo(qint32 Flota, QString& Matricula) {
    // Cleared before the read, so nothing from an earlier call survives when ConsultaUnaFila
    // throws.
    Matricula.clear();
    TIBDataGet& vehiculos = aplicacion_.DMTablas().FVehiculo;
    // Readies the vehicle dataset's own statement, which then runs with the fleet number bound as
    // an integer.
    vehiculos.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(vehiculos.IBSQLInterno, {"Select Matricula from Vehiculo", "Where CodigoFlota = :InCodigoFlota"},
                    {{QStringLiteral("InCodigoFlota"), fb::Value(Flota)}}, valor);
    Matricula = valor.asString().left(FuncionesTexto::LongitudCorta);
}

void NumeracionFactu::SacaDenominacionRemuneracion(const QString& Cuenta, QString& Denominacion) {
    Denominacion.clear();
    TIBDataGet& vista = aplicacion_.DMVistas().VRemuneraciones;
    vista.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(vista.IBSQLInterno, {"select Denominacion from VRemuneraciones", "where CodigoCuentas = :InCodigo"},
                    {{kInCodigo, Cuenta}}, valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

void NumeracionFactu::SacaTipoIvaCuenta(const QString& Cuenta, QString& TipoIva) {
    TipoIva.clear();
    // The VAT type is read from Cuentas on the FCuentas dataset's statement, prepared before the
    // read.
    conjuntos_.FCuentas.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(conjuntos_.FCuentas.IBSQLInterno, {"select TipoIva from Cuentas", "where CodigoCuentas = :InCodigo"},
                    {{kInCodigo, Cuenta}}, valor);
    TipoIva = valor.asString().left(FuncionesTexto::LongitudCorta);
}
