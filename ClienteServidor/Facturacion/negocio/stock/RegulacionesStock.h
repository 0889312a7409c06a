// The stock counts (regularisations) and the spare-part notes list, without the window: the lines
// of a page or of one document, the stock an article holds before its count, each line saved or
// deleted in a writing transaction of its own, copy and paste of lines, the spare-part notes of the
// period, and the listing of one document. The triggers of RegulaStocks move Stocks and
// MultiAlmacen; nothing here touches them. Refusals throw fb::Error with the system's message; a
// failed read throws.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;

struct TLineaRegulacion {
    qint64 Primario = 0;  // 0: a new line
    QString Documento, Articulo, Denominacion, Explicacion;
    qint32 Almacen = 0;
    double Actuales = 0;    // stock before the count
    double Resultado = 0;   // quantity counted ("Objetivo")
    double Movimiento = 0;  // adjustment applied ("Aplicadas")
    qint32 UpUsuario = 0;
    QString FechaRegulaStocks;  // "ddmm" as typed
    QDate Fecha;
    QString Periodo;
    double AProducto = 0;
};

struct TRepuesto {
    double Documento = 0;  // the purchase header's key
    QString Albaran;
    QDate FechaAlb;
    qint32 Almacen = 0;
    QString Periodo, Repuesto, Denominacion;
};

class RegulacionesStock : public negocio::ServicioModulos<RegulacionesStock> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kCodigoNoExiste, kUsuarioNoExiste, kFechaIncorrecta, kErrorListando, kTitulo, kLineasNoValidas;

    // The lines of the period from Desde on (only document Desde when Solo); with several
    // warehouses only lines of existing warehouses; on the counts page (SoloMovimientos) the lines
    // that moved nothing are left out. Ultimas: only that many of the last lines (the last page).
    std::vector<TLineaRegulacion> Lee(const QString& Desde, bool Solo, const QString& Periodo, int NumeroAlmacenes,
                                      bool SoloMovimientos = true, int Ultimas = 0) const;
    // The stock before a count: the global figure with one warehouse (NumeroAlmacenes 0), that of
    // the warehouse otherwise; 0 without a row.
    double StockActual(const QString& Articulo, qint32 Almacen, int NumeroAlmacenes, const QString& Periodo) const;
    // The article's global stock recomputed from its documents (prStockArticulo), committed.
    void RecalculaStock(const QString& Articulo, const QString& Periodo) const;
    static void CalculaMovimiento(TLineaRegulacion& l) { l.Movimiento = l.Resultado - l.Actuales; }

    static QString Valida(const TLineaRegulacion& l);
    // A line saved: a new one takes its key and, without one, the working period.
    void Graba(TLineaRegulacion& l) const;
    void Borra(const std::vector<qint64>& Primarios) const;

    // Copy: one text per line, every stored field in field order joined by "|".
    static QStringList Copia(const std::vector<TLineaRegulacion>& Lineas);
    // Paste: each text becomes a new line with a new key and every other value as copied; all or
    // none. Texts that are no copied count lines refuse the whole paste (kLineasNoValidas).
    int Pega(const QStringList& Copiadas) const;

    // The spare-part notes of the series (SerieRepuestosCC) in the period, of the user's
    // warehouse with several warehouses.
    std::vector<TRepuesto> LeeRepuestos(const QString& Serie, const QString& Periodo, int NumeroAlmacenes,
                                        qint32 AlmacenUsuario) const;

    // The statement of the counts search: a document, article or description containing the typed
    // text (InValor1 to InValor3), of the period (four digits; anything else finds nothing).
    static QStringList SentenciaBusqueda(const QString& Periodo);
    // The chosen row of that search ("Primario|Documento|..."): the document and the line's key.
    static void LeeEleccion(const QString& Fila, QString& Documento, qint64& Primario);

    // The listing of document Documento, each line valued at the unit price of the article's most
    // recent purchase. EligeSalida picks the output (false: nothing printed).
    bool Imprime(const QString& Documento, const QString& Fecha,
                 const std::function<bool(IBQReportGet&)>& EligeSalida) const;
};
