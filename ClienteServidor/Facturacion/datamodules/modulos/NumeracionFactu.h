// Master codes and lookups of the main data module, and the listed mark of a printed ticket. The
// document series are numbered by NumeracionSeries of the business layer, not here. A failed read
// throws: it never answers as an absent code or a free number.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

class ConjuntosFactu;
class ModulosDatos;

class NumeracionFactu {
public:
    // The lookups run on the module's auxiliary statement and its transaction; the ticket mark
    // and some lookups on the statements of the module's datasets; the views and tables of the
    // other modules come from the application object once they exist.
    NumeracionFactu(fb::Transaction& TransaccionAuxiliar, fb::Statement& SQLAuxiliar, ConjuntosFactu& Conjuntos,
                    ModulosDatos& Aplicacion);
    NumeracionFactu(const NumeracionFactu&) = delete;
    NumeracionFactu& operator=(const NumeracionFactu&) = delete;

    // Marks a printed ticket of the period as listed. A database error reaches the caller.
    void MarcaTicketListado(const QString& Ticket, const QString& Periodo);

    // Master codes: Existe... whether a code is taken, Genera... the next code (the highest plus
    // one; gaps are not reused), Saca.../Busca... a value of the record. A database error
    // reaches the caller, with the lookup's transaction already ended.
    bool ExisteCuenta(const QString& Cuenta);
    // Masa and Gasto cut to the lengths given; a Gasto of "0" comes out empty. False, with the
    // outputs untouched, when the ledger does not exist.
    bool SacaDatosMaestroCuentas(const QString& Mayor, QString& Masa, QString& Gasto,
                                 int LongitudMasa = 255, int LongitudGasto = 255);
    // The next account of the ledger, or the ledger followed by "00000" when it has none.
    void GeneraCodigoCuenta(const QString& Mayor, QString& Cuenta);
    bool ExisteCliente(qint32 Codigo);
    void SacaDenominacionCliente(qint32 Codigo, QString& Denominacion);
    qint32 SacaClienteCuenta(const QString& Cuenta);
    qint32 GeneraCodigoCliente();
    bool ExisteProveedor(qint32 Codigo);
    qint32 GeneraCodigoProveedor();
    bool ExisteAgencia(qint32 Codigo);
    qint32 GeneraCodigoAgencia();
    bool ExisteAlmacen(qint32 Codigo);
    qint32 GeneraCodigoAlmacen();
    bool ExisteArticulo(const QString& Codigo);
    void SacaDenominacionArticulo(const QString& Codigo, QString& Denominacion);
    // The next article code under the root: the counter after the first RaizArticulo characters
    // plus one, padded to CadenciaArticulo digits.
    void GeneraCodigoArticulo(const QString& Raiz, QString& Codigo);
    void BuscaArticulo(const QString& Codigo, QString& Encontrado);
    bool ExisteCentroCoste(qint32 Codigo);
    qint32 GeneraCodigoCentroCoste();
    bool ExisteDivisa(qint32 Codigo);
    qint32 GeneraCodigoDivisa();
    bool ExisteFormaPago(qint32 Codigo);
    qint32 GeneraCodigoFormaPago();
    bool ExisteReferenciaCliente(qint32 Codigo);
    qint32 GeneraCodigoReferenciaCliente();
    bool ExisteRepresentante(qint32 Codigo);
    void SacaDenominacionRepresentante(qint32 Codigo, QString& Denominacion);
    qint32 GeneraCodigoRepresentante();
    bool ExisteZonaVenta(qint32 Codigo);
    qint32 GeneraCodigoZonaVenta();
    bool ExisteUsuario(qint32 Codigo);
    qint32 GeneraCodigoUsuario();
    void BuscaFormato(const QString& Codigo, QString& Encontrado);
    void BuscaColor(const QString& Codigo, QString& Encontrado);
    void BuscaCalidad(const QString& Codigo, QString& Encontrado);
    // The empty text when the row is absent.
    void SacaMatriculaVehiculo(qint32 Flota, QString& Matricula);
    void SacaDenominacionRemuneracion(const QString& Cuenta, QString& Denominacion);
    void SacaTipoIvaCuenta(const QString& Cuenta, QString& TipoIva);
    void SacaFamiliaArticulo(const QString& Articulo, QString& Familia);

private:
    // What a lookup does with a transaction of SQLAuxiliar that someone left active.
    enum class PendienteAuxiliar { Ninguno, Confirma };
    using ParametrosConsulta = std::vector<std::pair<QString, fb::Value>>;
    // Deals with a leftover transaction of SQLAuxiliar as told and starts it; with Ninguno a
    // leftover one makes the start fail, and that error reaches the caller.
    void IniciaAuxiliar(PendienteAuxiliar Pendiente);
    // A one-row lookup on SQLAuxiliar: IniciaAuxiliar, then runs the lines and rolls back on
    // every way out. True when a row came back, its first column in
    // Valor and, when asked, the whole row in Fila. A database error reaches the caller once the
    // transaction has ended.
    bool ConsultaAuxiliar(PendienteAuxiliar Pendiente, const QStringList& Lineas,
                          const ParametrosConsulta& Parametros, fb::Value& Valor,
                          std::vector<fb::Value>* Fila = nullptr);
    // The same on a statement whose transaction the caller has just started.
    static bool ConsultaUnaFila(fb::Statement& Consulta, const QStringList& Lineas,
                                const ParametrosConsulta& Parametros, fb::Value& Valor,
                                std::vector<fb::Value>* Fila = nullptr);
    // The shapes of the coded tables, each on its own lines.
    bool ExisteCodigo(const QStringList& Lineas, qint32 Codigo);
    qint32 GeneraCodigo(const QString& Linea);
    void BuscaCodigo(const QStringList& Lineas, const QString& Codigo, QString& Encontrado);

    fb::Transaction& transaccionAuxiliar_;
    fb::Statement& sqlAuxiliar_;
    ConjuntosFactu& conjuntos_;
    ModulosDatos& aplicacion_;
};
