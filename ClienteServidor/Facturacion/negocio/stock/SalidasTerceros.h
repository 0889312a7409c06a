// Goods out to third parties and back, without the screen: the documents of the working period,
// the numbers of their goods-out ("Salida") and goods-in ("Entrada") series, the names their codes
// take, the returns of a line or of a whole document, the copied-lines text and the listing of
// what has not come back. Every typed value reaches the SQL as a bound parameter.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"

class IBQReportGet;
class TDMProdu;
namespace fb {
class DataSet;
}

class SalidasTerceros {
public:
    explicit SalidasTerceros(TDMProdu& produ);

    static const QString kObligatorioSalida, kSalidaExiste, kEntradaExiste, kFechaIncorrecta, kCodigoNoCorrecto,
        kErrorLineas;

    // ---- reads of the screen
    // The documents of the period from a Salida on (empty: all), in Salida order.
    static SentenciaSQL SentenciaCabeceras(const QString& SalidaDesde, const QString& Periodo);
    // The lines of the master's document (":Documento" from the header grid's source).
    static QStringList SelectLineas();
    static void AsignaLineas(fb::DataSet& Lineas);

    // ---- numbers
    enum class Serie { Salida, Entrada };
    struct Numero {
        bool Valido = false;
        QString Valor;    // the number to write (the next one of the series when one was drawn)
        QString Mensaje;  // the refusal's text; empty: refused without message
    };
    // A typed Salida or Entrada. Blank: a Salida is refused ("Obligatorio Salida ..."), an Entrada
    // stays blank. With a number: refused when taken and new, or changed from Anterior. Only a
    // series letter (or a zero number): the next number of that series in the period.
    Numero ValidaNumero(Serie s, const QString& Valor, bool Nuevo, const QString& Anterior) const;
    // While the number is taken (by another workstation meanwhile), the next one.
    QString NumeroLibre(Serie s, const QString& Numero) const;

    // Day and month, four digits, day first.
    static QString FechaCorta(const QDate& d);
    // The full date of a header's day and month in the period; invalid when impossible.
    static QDate FechaCompleta(const QString& Fecha, const QString& Periodo);

    // ---- names; nothing when the code has none. A failed read throws.
    static std::optional<QString> NombreProveedor(qint32 Codigo);
    static std::optional<QString> NombreCliente(qint32 Codigo);
    static std::optional<QString> NombreArticulo(const QString& Codigo);
    // A wildcard article: its code or its description holds "$".
    static bool EsComodin(const QString& Articulo, const QString& Denominacion);

    // ---- keys from the generators; a failure throws
    double NuevoDocumento() const;
    double NuevaLinea() const;

    // ---- the header or line typed in the screen's grids, taken with every column, and its save in
    // one transaction of its own, keyed as it was read; a failure throws with nothing written
    negocio::FilaTecleada CabeceraTecleada(fb::DataSet& Cabeceras) const;
    negocio::FilaTecleada LineaTecleada(fb::DataSet& Lineas) const;
    static void GrabaCabecera(const negocio::FilaTecleada& Cabecera);
    static void GrabaLinea(const negocio::FilaTecleada& Linea);
    // The lines cut from the grid, all or none.
    static void BorraLineas(const std::vector<double>& Primarios);

    // ---- returns, each in one transaction: units returned = units sent, on that date
    static void EntraLinea(double Primario, const QDate& Fecha);
    static void EntraDocumento(double Documento, const QDate& Fecha);

    // ---- copied lines: the fields of the current row in the dataset's order, joined by "|"
    static QString TextoLinea(const fb::DataSet& Lineas);

    // ---- the listing of lines not fully back
    enum class Orden { Salida, Fecha, Proveedor, Cliente, Articulo };
    struct Filtro {
        QString SalidaD, SalidaH;
        QDate FechaD, FechaH;
        qint32 ProveedorD = 0, ProveedorH = 0;
        qint32 ClienteD = 0, ClienteH = 0;
        QString ArticuloD, ArticuloH;
        Orden Ordenado = Orden::Salida;
    };
    static const QString kTituloListado;  // "LISTADO SALIDAS TERCEROS"
    static SentenciaSQL SentenciaListado(const Filtro& f);
    // Prints after EligeSalida has set the output (false: cancelled, nothing printed). A failed
    // read throws.
    static void Lista(const Filtro& f, const QStringList& CondicionesA, const QStringList& CondicionesB,
                      const std::function<bool(IBQReportGet&)>& EligeSalida);

private:
    TDMProdu& produ_;
};
