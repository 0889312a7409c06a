// The monthly sales objectives of a customer, reference and article (table ObjetivoRef) without
// their window: the objectives list, the figures of the objectives chart against the sales of the
// working period, and the rebuild of every objective from the previous period's sales.
#pragma once

#include <QString>
#include <array>
#include <optional>

class TDMFactu;
class TIBDataGet;
struct SentenciaSQL;

class ObjetivosReferencias {
public:
    // The chart's modes: a reference, an article of a reference, the customer, an article of the
    // customer.
    enum Modo { GraficoReferencia = 0, GraficoArticuloReferencia = 1, GraficoCliente = 2, GraficoArticuloCliente = 3 };

    struct Grafico {
        std::array<double, 12> Ventas{};  // per month, January first
        std::array<double, 12> Objetivos{};
        double Total = 0;  // the sales of the twelve months
        QString Titulo;    // the reference's title line; empty outside modes 0 and 1
    };

    ObjetivosReferencias(TDMFactu& dm, TIBDataGet& objetivos);

    // The objectives of the customer (and of the reference when not 0) by reference and article,
    // on a restarted transaction; a failure is logged and leaves the list closed.
    void Carga(qint32 cliente, qint32 referencia);
    static SentenciaSQL SentenciaCarga(qint32 cliente, qint32 referencia);

    // Sales of the working period per month against the objectives, as the mode filters them.
    // Throws on a database failure.
    Grafico LeeGrafico(int modo, qint32 cliente, qint32 referencia, const QString& articulo, const QString& periodo);

    // The article's name; nothing when it does not exist.
    std::optional<QString> NombreArticulo(const QString& articulo);
    bool ExisteArticulo(const QString& articulo);

    // Every objective replaced by the sales of the period before the working one given, per article,
    // customer, reference and month, in one transaction: a failure leaves the objectives as they were
    // and is told. False after a failure.
    bool Actualiza(const QString& periodo);

    // "Enero" .. "Diciembre".
    static const std::array<QString, 12>& Meses();

private:
    TDMFactu& dm_;
    TIBDataGet& objetivos_;
};
