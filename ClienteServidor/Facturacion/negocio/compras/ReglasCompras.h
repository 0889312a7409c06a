// The rules of a purchase document that take plain values and read nothing: the numbers typed in a
// header, its dates, the VAT class and the former rates of a line, and the quantities in square
// metres, pieces, boxes and pallets. The purchases service and its tests call them; a screen reaches
// them through the service.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace ReglasCompras {

// ---- Numbers of a header

// What a typed number comes to: accepted (with the number to store, a drawn one when only the
// series was typed) or refused with the system's message.
struct TNumeroTecleado {
    bool Valido = true;
    QString Numero;
    QString Mensaje;
};

// The supplier (Codigo) of the header of the period that has a number; nothing when none has it.
using CodigoDeNumero = std::function<std::optional<qint32>(const QString& Numero)>;
// The highest number of a one-character series in the period, or the series and "00000".
using UltimoDeSerie = std::function<QString(const QString& Serie)>;

// A number whose counter (characters 2 to 6) is not 0; else only its series counts.
bool TieneContador(const QString& Numero);

// The delivery-note number typed in a header being inserted or edited (Recordado: the number it had).
TNumeroTecleado ValidaAlbaran(const QString& Valor, bool Insertando, const QString& Recordado,
                              const CodigoDeNumero& Existente, const UltimoDeSerie& Ultimo);
// The entry number typed in a header of supplier Codigo carrying the delivery note Albaran. A note
// joins an entry of its own supplier only when edited; a new header never takes an existing entry.
TNumeroTecleado ValidaEntrada(const QString& Valor, bool Insertando, const QString& Recordado, const QString& Albaran,
                              qint32 Codigo, const CodigoDeNumero& Existente, const UltimoDeSerie& Ultimo);

// ---- Which documents may change

// What decides it, read from the header, its totals row and the company.
struct TEstadoDocumentoCompras {
    QString Albaran, Entrada;
    bool ContabilidadCerrada = false;  // the period's accounting
    bool Contabilizada = false;
    bool ConPagos = false;  // the entry has payments
    bool Cerrado = false;
};
// Permite: go on. Rechaza: show Mensaje and stop. Confirma: ask Mensaje (No and OK), OK goes on.
// Reabre: ask to reopen the closed entry, go on only when it was reopened.
enum class AccionEdicion { Permite, Rechaza, Confirma, Reabre };
struct TEdicionCompras {
    AccionEdicion Accion = AccionEdicion::Permite;
    QString Mensaje;
};
// Before a header is edited; ModificaCerrada: the user's right "ModificaComprasCerrada".
TEdicionCompras EdicionCabecera(const TEstadoDocumentoCompras& e, bool ModificaCerrada);
// Before a line is added to the document.
TEdicionCompras InsercionLinea(const TEstadoDocumentoCompras& e);

// ---- Dates of a header

// FechaAlb and FechaFra completed from the typed day and month and the period, as the header is
// posted: an entry takes the invoice date, and a delivery note its own date.
struct TFechasCompras {
    QDate FechaAlb, FechaFra;
};
TFechasCompras CompletaFechas(const QString& FechaDocumento, const QString& Periodo, const QString& Albaran,
                              const QString& Entrada, const QDate& FechaAlbAnterior);

// ---- VAT of a line

// The configured class rates Iva1 to Iva5.
struct TTiposIva {
    double Iva[5] = {};
};
// The class of a rate: 8 and 18 (the former rates) are classes 1 and 2, then the configured
// rates, each test overriding the one before; 0 is exempt. Empty when no class has the rate.
QString AsignaTipoIva(double Iva, const TTiposIva& Tipos);
// A rate a line may carry: 0, a configured one or a former one.
bool IvaLineaValido(double Iva, const TTiposIva& Tipos);
// The last day of the former rates.
QDate UltimoDiaIvaAnterior();
// The article's rate on a document of invoice date FechaFra: up to 31/08/12, 21 and 10 become the
// former 18 and 8. Without an invoice date the rate stays.
double IvaAnterior(double Iva, const QDate& FechaFra);

// ---- Quantities

// The article's figures for tiles and packs.
struct TFactoresArticulo {
    double PiezasMetro = 0;
    double MetrosCaja = 0;  // also the quantity per box of the pack conversion
    double PiezasCaja = 0;
    double CajasPalet = 0;
    double Peso = 0;
    QString NombreUnidades;
};
struct TCantidadesLinea {
    QString Factor;
    double Unidades = 0;
    double TotalUnidades = 0;
    double MetrosCuadrados = 0;
    double Piezas = 0;
    double Cajas = 0;
    double Palets = 0;
    double Peso = 0;
};
// Square metres typed ("Mts."): the units, and while inserting the pieces, boxes, pallets and
// weight, each from the whole part of the quantity before it.
void ConvierteMetros(TCantidadesLinea& l, const TFactoresArticulo& a, bool Insertando);
// Pieces typed ("Pzs."): the units, and while inserting the boxes, pallets and weight.
void ConviertePiezas(TCantidadesLinea& l, const TFactoresArticulo& a, bool Insertando);
// Units typed as "Cajas" or "Palets": the units of the article's own measure; any other factor
// changes nothing.
void UnidadesEnvase(TCantidadesLinea& l, const TFactoresArticulo& a);

// The price from the currency price and the header's exchange rate (unchanged without either).
double PrecioDesdeDivisa(double Precio, double PrecioDivisa, double Cambio);
// The price from the capacity and its price per unit of capacity (unchanged without them).
double PrecioCapacidad(double Precio, double Capacidad, double PrecioCapacidad, double Unidades);

}  // namespace ReglasCompras
