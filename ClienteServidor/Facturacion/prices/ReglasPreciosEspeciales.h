// The rules of the special-prices window without its window: the list of one customer's special
// prices, the names shown for the current row, the checks of the article and the reference, the
// new row's key and customer, the copy of another customer's prices and the listing. The customer
// is the window's own, never whatever the data module last held.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
class FuenteDatos;
class TDMFactu;
class TDMProcesos;
class TIBDataGet;

class ReglasPreciosEspeciales {
public:
    enum class ResultadoCopia { Copiado, Cancelado, Fallo };

    // What the list depends on, as the window holds it.
    struct Filtro {
        qint32 Cliente = 0;
        qint32 ReferenciaFiltro = 0;  // 0: every reference
        bool Aridos = false;          // aggregates mode
        quint8 Granel = 0;            // aggregates: 1 bulk family, 0 bagged family
        quint8 OrdenReferencia = 0;   // aggregates: 1 by reference then article
        QString FamiliaGranel, FamiliaEnsacado;
    };

    ReglasPreciosEspeciales(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& precios);

    // The list's statement: the customer's rows whose article exists, with the filters as parameters.
    static SentenciaSQL Sentencia(const Filtro& f);
    // Rolls back what is unsaved and opens the list; a failure is logged and leaves it closed.
    void Carga(const Filtro& f);

    // The article's name; nothing when the code is empty or not in Articulos. A failed read
    // throws, as does the reference's below.
    std::optional<QString> Articulo(const QString& codigo);
    // The reference's name and route; nothing when it has none.
    struct DatosReferencia {
        QString Denominacion, Trayecto;
    };
    std::optional<DatosReferencia> Referencia(qint32 codigo);

    // Posts the row being typed: its article must exist ("Articulo No Existe ..." and false, nothing
    // posted); a new row takes a new key ("Error Grabando Precios Especiales ..." and false when
    // there is none) and the customer. The row is saved with commit retaining. Database errors of
    // the post pass to the caller.
    bool Graba(qint32 cliente);

    // The special prices of customer origen copied to destino (article and price), asked first
    // ("Esta Ud. Seguro de Importar Tárifa ..."), all or none. Nothing when origen is absent (the
    // search was cancelled).
    ResultadoCopia Copia(std::optional<qint32> origen, qint32 destino);

    // "LISTADO PRECIOS ESPECIALES" of the loaded list for the customer's name.
    static void PreparaListado(IBQReportGet& listado, FuenteDatos& fuente, const QString& cliente);

    // A comma-separated company list of user "sysdba" (TipoVehiculoCV, TrayectoCV), trimmed pieces;
    // empty (logged) when it cannot be read.
    static QStringList ListaConfiguracion(TDMFactu& dm, const QString& item);
    // The edit format of the price by the sales price picture's decimals ("####,##0.00").
    static QString FormatoPrecio(int decimales);

private:
    TDMFactu& dm_;
    TDMProcesos& procesos_;
    TIBDataGet& precios_;
};
