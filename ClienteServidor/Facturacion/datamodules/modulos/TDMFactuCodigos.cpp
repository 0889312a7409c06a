// Master codes and lookups of the main data module: whether a code is taken, the next code to
// propose and the value behind a code. A proposed code is not reserved: the master screens check
// it again when they save. Every value goes into the statements as a parameter.
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace {

const QString kInCodigo = QStringLiteral("InCodigo");

}  // namespace

// Returns ConsultaAuxiliar's answer directly; the value read is discarded. The statement must name
// its parameter :InCodigo.
bool TDMFactu::ExisteCodigo(const QStringList& Lineas, qint32 Codigo) {
    fb::Value valor;
    return ConsultaAuxiliar(PendienteAuxiliar::Ninguno, Lineas, {{kInCodigo, fb::Value(Codigo)}}, valor);
}

qint32 TDMFactu::GeneraCodigo(const QString& Linea) {
    fb::Value valor;
    // The bool answer is ignored: only the text of Max matters. With codes up to 41, "41" gives
    // 42.
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno, {Linea}, {}, valor);
    return FuncionesTexto::TextoToEntero(valor.asString()) + 1;
}

void TDMFactu::BuscaCodigo(const QStringList& Lineas, const QString& Codigo, QString& Encontrado) {
    fb::Value valor;
    const bool hay = ConsultaAuxiliar(PendienteAuxiliar::Ninguno, Lineas, {{kInCodigo, Codigo}}, valor);
    // A found code is cut to LongitudCorta characters; an unfound one clears Encontrado.
    Encontrado = hay ? valor.asString().left(FuncionesTexto::LongitudCorta) : QString();
}

// ---------------------------------------------------------------------------------------------
// Accounts

bool TDMFactu::ExisteCuenta(const QString& Cuenta) {
    fb::Value valor;
    return ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                            {"Select CodigoCuentas From Cuentas", "Where CodigoCuentas = :InCodigo"},
                            {{kInCodigo, Cuenta}}, valor);
}

// On success Masa and Gasto are filled; when no row matches, both are left as they were and false
// is returned.
bool TDMFactu::SacaDatosMaestroCuentas(const QString& Mayor, QString& Masa, QString& Gasto, int LongitudMasa,
                                       int LongitudGasto) {
    fb::Value codigo;
    std::vector<fb::Value> fila;
    const bool hay =
        ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                         {"Select CodigoMaestro, Masa, Gasto From MaestroCuentas", "Where CodigoMaestro = :InMayor"},
                         {{QStringLiteral("InMayor"), Mayor}}, codigo, &fila);
    // Returns before the row is touched, so fila.at is never reached when nothing was found.
    if (!hay) return false;
    // The row keeps the select's order, so index 0 is CodigoMaestro, 1 Masa and 2 Gasto. The clamp
    // matters because QString::left with a negative length returns the whole text; with the clamp
    // it returns an empty one.
    Masa = fila.at(1).asString().left(std::max(LongitudMasa, 0));
    Gasto = fila.at(2).asString().left(std::max(LongitudGasto, 0));
    // A Gasto of "0" is treated as no expense code and comes back empty.
    if (Gasto == QStringLiteral("0")) Gasto.clear();
    return true;
}

// The numbering runs over accounts that start with Mayor, and takes the highest one as the base.
void TDMFactu::GeneraCodigoCuenta(const QString& Mayor, QString& Cuenta) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Max( CodigoCuentas ) from Cuentas", "Where CodigoCuentas Starting with :InMayor"},
                     {{QStringLiteral("InMayor"), Mayor}}, valor);
    // Only the first nine characters of the highest account are used as the base for the next one.
    const QString maximo = valor.asString().left(9);
    // A counter that is not a number raises a conversion error; the transaction has ended by then.
    Cuenta = maximo.isEmpty() ? Mayor + QStringLiteral("00000") : FuncionesTexto::SiguienteDocumentoSerie(maximo);
    // The final account is cut to LongitudCorta characters, whichever branch produced it.
    Cuenta = Cuenta.left(FuncionesTexto::LongitudCorta);
}

// ---------------------------------------------------------------------------------------------
// Customers and suppliers, numbered by the integer code of their account

bool TDMFactu::ExisteCliente(qint32 Codigo) {
    return ExisteCodigo({"Select Codigo From VClientes", "Where Codigo = :InCodigo"}, Codigo);
}

void TDMFactu::SacaDenominacionCliente(qint32 Codigo, QString& Denominacion) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno, {"Select Denominacion From VClientes", "Where Codigo = :InCodigo"},
                     {{kInCodigo, fb::Value(Codigo)}}, valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

qint32 TDMFactu::SacaClienteCuenta(const QString& Cuenta) {
    // Reads through the VClientes view's own internal statement rather than the auxiliary one.
    // PreparaSQL has to run before that statement is used, as in every lookup below that does the
    // same.
    TIBDataGet& vista = DMVistas().VClientes;
    vista.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(vista.IBSQLInterno, {"Select Codigo From VClientes", "Where CodigoCuentas = :InCodigo"},
                    {{kInCodigo, Cuenta}}, valor);
    // The account maps back to the customer's integer code. A missing row leaves an empty text for
    // TextoToEntero.
    return FuncionesTexto::TextoToEntero(valor.asString());
}

// Customers and suppliers are numbered by Max over their views, not over the accounts table.
qint32 TDMFactu::GeneraCodigoCliente() { return GeneraCodigo("Select Max( Codigo ) from VClientes"); }

bool TDMFactu::ExisteProveedor(qint32 Codigo) {
    return ExisteCodigo({"Select Codigo From VProveedores", "Where Codigo = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoProveedor() { return GeneraCodigo("Select Max( Codigo ) from VProveedores"); }

// ---------------------------------------------------------------------------------------------
// Integer-coded tables

bool TDMFactu::ExisteAgencia(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoAgenciasTTe from AgenciasTTe", "Where CodigoAgenciasTTe = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoAgencia() { return GeneraCodigo("Select Max( CodigoAgenciasTTe ) From AgenciasTTe"); }

bool TDMFactu::ExisteAlmacen(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoAlmacenes from Almacenes", "Where CodigoAlmacenes = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoAlmacen() {
    // Unlike the GeneraCodigo route, the auxiliary statement is set up here with Confirma pending
    // and then read with ConsultaUnaFila.
    IniciaAuxiliar(PendienteAuxiliar::Confirma);
    // A failed read throws: proposing 1 would offer a code that may well be taken.
    fb::Value valor;
    ConsultaUnaFila(SQLAuxiliar, {"Select Max( CodigoAlmacenes ) From Almacenes"}, {}, valor);
    return FuncionesTexto::TextoToEntero(valor.asString()) + 1;
}

bool TDMFactu::ExisteCentroCoste(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoCentrosCoste from CentrosCoste", "Where CodigoCentrosCoste = :InCodigo"},
                        Codigo);
}

qint32 TDMFactu::GeneraCodigoCentroCoste() {
    return GeneraCodigo("Select Max( CodigoCentrosCoste ) From CentrosCoste");
}

bool TDMFactu::ExisteDivisa(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoDivisas from Divisas", "Where CodigoDivisas = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoDivisa() { return GeneraCodigo("Select Max( CodigoDivisas ) From Divisas"); }

bool TDMFactu::ExisteFormaPago(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoFormasPago From FormasPago", "Where CodigoFormasPago = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoFormaPago() { return GeneraCodigo("Select Max( CodigoFormasPago ) From FormasPago"); }

bool TDMFactu::ExisteReferenciaCliente(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoReferenciasClientes from ReferenciasClientes",
                         "Where CodigoReferenciasClientes = :InCodigo"},
                        Codigo);
}

qint32 TDMFactu::GeneraCodigoReferenciaCliente() {
    return GeneraCodigo("Select Max( CodigoReferenciasClientes ) From ReferenciasClientes");
}

bool TDMFactu::ExisteRepresentante(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoRepresentantes from Representantes", "Where CodigoRepresentantes = :InCodigo"},
                        Codigo);
}

void TDMFactu::SacaDenominacionRepresentante(qint32 Codigo, QString& Denominacion) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Denominacion from Representantes", "Where CodigoRepresentantes = :InCodigo"},
                     {{kInCodigo, fb::Value(Codigo)}}, valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

qint32 TDMFactu::GeneraCodigoRepresentante() {
    return GeneraCodigo("Select Max( CodigoRepresentantes ) From Representantes");
}

bool TDMFactu::ExisteZonaVenta(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoZonasVentas from ZonasVenta", "Where CodigoZonasVentas = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoZonaVenta() { return GeneraCodigo("Select Max( CodigoZonasVentas ) From ZonasVenta"); }

bool TDMFactu::ExisteUsuario(qint32 Codigo) {
    return ExisteCodigo({"Select CodigoUsuarios from Usuarios", "Where CodigoUsuarios = :InCodigo"}, Codigo);
}

qint32 TDMFactu::GeneraCodigoUsuario() { return GeneraCodigo("Select Max( CodigoUsuarios ) From Usuarios"); }

// ---------------------------------------------------------------------------------------------
// Articles

bool TDMFactu::ExisteArticulo(const QString& Codigo) {
    fb::Value valor;
    return ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                            {"Select CodigoArticulos from Articulos", "Where CodigoArticulos = :InCodigo"},
                            {{kInCodigo, Codigo}}, valor);
}

void TDMFactu::SacaDenominacionArticulo(const QString& Codigo, QString& Denominacion) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Denominacion from Articulos", "Where CodigoArticulos = :InCodigo"}, {{kInCodigo, Codigo}},
                     valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

void TDMFactu::GeneraCodigoArticulo(const QString& Raiz, QString& Codigo) {
    fb::Value valor;
    ConsultaAuxiliar(PendienteAuxiliar::Ninguno,
                     {"Select Max( CodigoArticulos ) From Articulos", "Where CodigoArticulos Starting with :InRaiz"},
                     {{QStringLiteral("InRaiz"), Raiz}}, valor);
    const int cadencia = TAp().CadenciaArticulo;
    // The counter starts after RaizArticulo characters, the configured root length, not after
    // Raiz's own length. A Raiz of another length would shift where the counter is read.
    const QString contador = valor.asString().mid(TAp().RaizArticulo, 20);
    // A counter of letters reads as 0, so the next one is 1.
    const QString siguiente = contador.isEmpty()
                                  ? QStringLiteral("00000000000000001")
                                  : QStringLiteral("000000000000000") + FuncionesTexto::SiguienteNumero(contador, 20);
    // The code is Raiz followed by that tail, cut as a whole to LongitudCorta characters.
    Codigo = (Raiz + FuncionesTexto::Derecha(siguiente, cadencia)).left(FuncionesTexto::LongitudCorta);
}

void TDMFactu::BuscaArticulo(const QString& Codigo, QString& Encontrado) {
    BuscaCodigo({"Select CodigoArticulos from Articulos", "Where CodigoArticulos = :InCodigo"}, Codigo, Encontrado);
}

void TDMFactu::SacaFamiliaArticulo(const QString& Articulo, QString& Familia) {
    // Goes through FArticulos' internal statement, so the lookup runs in that dataset's
    // transaction rather than the auxiliary one.
    FArticulos.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(FArticulos.IBSQLInterno,
                    {"select Familia from Articulos", "where CodigoArticulos = :InCodigoArticulos"},
                    {{QStringLiteral("InCodigoArticulos"), Articulo}}, valor);
    Familia = valor.asString().left(FuncionesTexto::LongitudCorta);
}

// ---------------------------------------------------------------------------------------------
// Tile codes

void TDMFactu::BuscaFormato(const QString& Codigo, QString& Encontrado) {
    // The tile format, colour and quality lookups share BuscaCodigo over their views, each keyed
    // on its Codigo column.
    BuscaCodigo({"Select Codigo from VFormato", "Where Codigo = :InCodigo"}, Codigo, Encontrado);
}

void TDMFactu::BuscaColor(const QString& Codigo, QString& Encontrado) {
    BuscaCodigo({"Select Codigo from VColor", "Where Codigo = :InCodigo"}, Codigo, Encontrado);
}

void TDMFactu::BuscaCalidad(const QString& Codigo, QString& Encontrado) {
    BuscaCodigo({"Select Codigo from VCalidad", "Where Codigo = :InCodigo"}, Codigo, Encontrado);
}

// ---------------------------------------------------------------------------------------------
// Lookups on the masters' own datasets: the empty text when no row matches; a failed read throws
// with the text left empty (the lookup's transaction has ended either way).

void TDMFactu::SacaMatriculaVehiculo(qint32 Flota, QString& Matricula) {
    // Cleared first, so the text stays empty if the read throws.
    Matricula.clear();
    TIBDataGet& vehiculos = DMTablas().FVehiculo;
    vehiculos.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(vehiculos.IBSQLInterno, {"Select Matricula from Vehiculo", "Where CodigoFlota = :InCodigoFlota"},
                    {{QStringLiteral("InCodigoFlota"), fb::Value(Flota)}}, valor);
    Matricula = valor.asString().left(FuncionesTexto::LongitudCorta);
}

void TDMFactu::SacaDenominacionRemuneracion(const QString& Cuenta, QString& Denominacion) {
    Denominacion.clear();
    // Uses the VRemuneraciones view's internal statement; the remuneration is looked up by its
    // account code.
    TIBDataGet& vista = DMVistas().VRemuneraciones;
    vista.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(vista.IBSQLInterno, {"select Denominacion from VRemuneraciones", "where CodigoCuentas = :InCodigo"},
                    {{kInCodigo, Cuenta}}, valor);
    Denominacion = valor.asString().left(FuncionesTexto::LongitudCorta);
}

void TDMFactu::SacaTipoIvaCuenta(const QString& Cuenta, QString& TipoIva) {
    TipoIva.clear();
    FCuentas.PreparaSQL();
    fb::Value valor;
    ConsultaUnaFila(FCuentas.IBSQLInterno, {"select TipoIva from Cuentas", "where CodigoCuentas = :InCodigo"},
                    {{kInCodigo, Cuenta}}, valor);
    // The VAT type is taken as text and cut to LongitudCorta; when no row matches, it stays empty
    // from the clear above.
    TipoIva = valor.asString().left(FuncionesTexto::LongitudCorta);
}
