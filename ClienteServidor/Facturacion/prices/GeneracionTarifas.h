// Rate generation without its window: the "Normal" run (one rate, or the customers' special
// prices, from an origin value by a percentage and a rounding), the run by the family
// percentages, the laboratory runs by a percentage or a fixed amount, and the article grid's
// selection and rules. The arithmetic lives in the server procedures; each run here is one
// transaction that commits at its end or changes nothing, and a failure is told to the user.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class TIBDataGet;

// The ranges that select the articles; texts compared as texts, supplier codes as integers.
struct RangosTarifas {
    QString ArticuloD, ArticuloH;
    QString FamiliaD, FamiliaH;
    QString ReferenciaD, ReferenciaH;
    qint32 ProveedorD = 0, ProveedorH = 0;
};

// What the "Normal" run takes: the origin number (1 to 8 the rates, 9 the special prices, 10 the
// last and 11 the average purchase price), the percentage, the destination rate and the decimals.
struct ParametrosGeneracion {
    RangosTarifas Rangos;
    QString Barras2D;
    QString Barras2H = QStringLiteral("zzzzzzzzzzzzzzzzzz");
    qint32 Origen = 1;
    double Tanto = 0;
    qint32 Destino = 1;
    qint32 Decimales = 2;
};

// The laboratory page: which range of codes is used (by the company's valuation of documents),
// origin and destination rates 1 to 6, a percentage or an amount (exactly one of them).
struct ParametrosLaboratorio {
    bool Productos = false;  // "Productos": product codes (Barras2); otherwise material codes
    QString MaterialD, MaterialH;
    QString ProductoD, ProductoH;
    qint32 Origen = 1;
    qint32 Destino = 1;
    double Tanto = 0;
    double Absoluto = 0;
    qint32 Decimales = 2;
};

class GeneracionTarifas {
public:
    // The upper bound an empty upper field becomes on leaving it.
    static const QString TopeTexto;  // twenty "Z"
    static constexpr qint32 TopeProveedor = 999999;
    static QString CompletaTope(const QString& texto);

    // The "Normal" run through PrGeneraTarifas. False when the database refused it (told).
    static bool Normal(const ParametrosGeneracion& p);
    // Rates 1 to 8 rebuilt from the last purchase price of the period and the family percentages
    // (PrTarifasTanto). False when the database refused it (told).
    static bool TantosTarifas(const RangosTarifas& r, const QString& periodo);

    enum class ResultadoLaboratorio { Hecho, TantoYAbsoluto, Fallo };
    // The laboratory run: by percentage (PrGeneraTarifas) or by amount (a plain update). Both or
    // neither given: "Tanto y Absoluto NO CORRECTOS ..." and nothing done.
    static ResultadoLaboratorio Laboratorio(const ParametrosLaboratorio& p);
    // The statement of the amount run for destination and origin rates 1 to 6; empty for others.
    static QStringList SentenciaAbsoluto(qint32 destino, qint32 origen, bool productos);
    // The decimals of the sales line's price picture (2 when it gives none from 0 to 6).
    static qint32 DecimalesPrecioLV();

    // ---- The article grid ("Fichas Articulos").
    // The shared article dataset prepared and opened on the selection of the ranges.
    static void AbreFichas(TIBDataGet& articulos, const RangosTarifas& r);
    static QStringList SelectFichas();
    // A rate 1 typed in a row goes to rates 2 to 8 of the row.
    static void CopiaTarifa1(TIBDataGet& articulos);
    // The row saved with the dataset's transaction retained, the dataset refreshed. A refused
    // post passes to the caller (the grid tells it and keeps the row being typed).
    static void GrabaFicha(TIBDataGet& articulos);
    // The name of a supplier; nothing when there is none. A failed read throws.
    static std::optional<QString> NombreProveedor(qint32 codigo);
};
