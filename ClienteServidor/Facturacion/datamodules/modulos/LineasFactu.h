// Line amounts of the document lines and the events of the main module's document datasets: the
// rules take and give plain values; the routines on datasets read a record, work it out and write
// back what changed.
#pragma once

#include <QString>
#include <functional>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/db/DataSet.h"

class ConjuntosFactu;
class NumeracionFactu;

class LineasFactu {
public:
    // Binds the line and header events to the module's datasets; the article lookups give the
    // family of an aggregates line.
    LineasFactu(ConjuntosFactu& Conjuntos, NumeracionFactu& Numeracion);
    LineasFactu(const LineasFactu&) = delete;
    LineasFactu& operator=(const LineasFactu&) = delete;

    // One document line as the amount rules see it: the values read from the line (a null column
    // reads as 0) and the values they work out. The rules take and give plain values; the
    // routines on datasets only read a record into one of these and write back what was worked out.
    struct TLineaImportes {
        double Unidades = 0;
        double Cantidades[4] = {};  // Cantidad, UnidadesA, UnidadesB, UnidadesC
        double Piezas = 0;
        double PrecioPieza = 0;
        double Precio = 0;
        double Descuento = 0;
        double DtoCascada[5] = {};
        double PrecioDivisa = 0;
        double Canon = 0;
        double PrecioPorte = 0;
        QString FamiliaArticulo;  // read only for aggregates carrying transport
        double TantoRetencion = 0;
        double Iva = 0;
        double PrecioIvaIncluido = 0;

        double TotalUnidades = 0;
        double Importe = 0;
        double ImporteDivisa = 0;
        double Retencion = 0;
        double CuotaIva = 0;
        double Total = 0;
        double PrecioConIva = 0;
        double TotalIvaIncluido = 0;
        double PrecioUnitario = 0;
        // Columns written only when their rule applies: Precio, Retencion, PrecioUnitario.
        bool PrecioDePiezas = false;
        bool ConRetencion = false;
        bool ConPrecioUnitario = false;
    };

    // The company options the amounts depend on.
    struct TAjustesLinea {
        bool Multiplica[4] = {};      // quantity switch "Si" and operation "*", as in Cantidades
        bool PrecioDePiezas = false;  // pieces and price per piece both in use
        bool Canon = false;
        bool Aridos = false;
        QString FamiliaGranel;
        bool DescuentoCascada = false;  // purchase price per unit after the cascade
        bool Cunicultor = false;
        int DecimalImporte = 2;
        int DecimalesPrecio = 2;
    };
    // From the option records as loaded: sales (also tickets and sales orders) and purchases.
    static TAjustesLinea AjustesLineaVentas();
    static TAjustesLinea AjustesLineaCompras();
    // Decimals of the sales line price by its picture: 2 to 6, 2 for anything else.
    static int DecimalesPicture(TTipoPicture picture);

    // Units after the quantities that multiply them. ceroEsUno: 0 units with a quantity count as
    // one unit (sales lines only).
    static double UnidadesLinea(double unidades, const double (&cantidades)[4], const TAjustesLinea& a,
                                bool ceroEsUno);
    static void ImportesLineaVentas(TLineaImportes& l, const TAjustesLinea& a);
    static void ImportesLineaTicket(TLineaImportes& l, const TAjustesLinea& a);
    static void ImportesLineaCompras(TLineaImportes& l, const TAjustesLinea& a);

    // Reading and writing a line record, for every line family.
    static bool LineaEditable(const fb::DataSet& DataSet);  // in edit or insert state
    static double ValorLinea(const fb::DataSet& DataSet, const char* Campo);  // null reads as 0
    static void PonValorLinea(fb::DataSet& DataSet, const char* Campo, double Valor);
    // Unidades, the four quantities, Precio, Descuento, the cascade discounts and Iva.
    static void LeeLineaComun(const fb::DataSet& DataSet, TLineaImportes& l);
    // Holds the dataset's controls while a line is worked out, and lets them go on any way out,
    // so that a form sees one change and no half-computed line.
    class TSinControles {
    public:
        explicit TSinControles(fb::DataSet& d) : d_(d) { d_.disableControls(); }
        ~TSinControles() { d_.enableControls(); }
        TSinControles(const TSinControles&) = delete;
        TSinControles& operator=(const TSinControles&) = delete;

    private:
        fb::DataSet& d_;
    };

    // The line of the current record of DataSet, in edit or insert state (else nothing happens).
    void CalculaLineaVentas(fb::DataSet& DataSet);
    void CalculaLineaTicket();  // always FTickets
    void CalculaLineaCompras(fb::DataSet& DataSet);

    // Tile measures: the article's values and the line's, with what was worked out.
    struct TMedidasArticulo {
        double PiezasMetro = 0;
        double PiezasCaja = 0;
        double CajasPalet = 0;
        double Peso = 0;  // per box
    };
    struct TMedidasLinea {
        QString Factor;  // "Mts." sold by the square metre, "Pzs." by the piece
        double MetrosCuadrados = 0;
        double Piezas = 0;
        double Cajas = 0;
        double Palets = 0;
        double Peso = 0;
        bool ConMetrosCuadrados = false;
        bool ConPiezas = false;
        bool ConCajas = false;
        bool ConPalets = false;
        bool ConPeso = false;
    };
    static void MedidasLinea(TMedidasLinea& m, const TMedidasArticulo& a);
    // The article's tile values; an unknown article gives zeros.
    TMedidasArticulo MedidasArticulo(const QString& Articulo);
    void MedidasLineaConjunto(fb::DataSet& Linea);

    // Dataset events.
    void FLinVentasBeforePost(fb::DataSet& DataSet);
    void FLinComprasBeforePost(fb::DataSet& DataSet);  // also FTemLinCompras: works on FLinCompras
    void FCabVentasAfterInsert(fb::DataSet& DataSet);
    void FCabComprasAfterInsert(fb::DataSet& DataSet);  // also FTemCabCompras: works on FCabCompras
    void FTicketsBeforePost(fb::DataSet& DataSet);
    // The warehouse a new header takes from the user's, or empty to leave it.
    static QString AlmacenCabeceraVentas(const QString& almacenUsuario, const QString& peluqueria);
    static QString AlmacenCabeceraCompras(const QString& almacenUsuario);
    // A program whose file name holds "Traspaso" keeps the header key its lines bring.
    static bool ProgramaTraspaso();

    // Display of the dates kept as short text or as dates.
    QString FCabVentasFECHADOCUMENTOGetText(const fb::Field& Sender);
    QString FCabComprasFECHADOCUMENTOGetText(const fb::Field& Sender);
    QString FLinVentasFECHAGetText(const fb::Field& Sender);
    QString FRecibosTesoreriaVENCIMIENTOGetText(const fb::Field& Sender);
    QString FCabComprasSUFECHAGetText(const fb::Field& Sender);
    // Pairs of digits joined by the date separator while browsing, bare while editing, as stored
    // while inserting.
    static QString TextoFechaPares(const QString& texto, int pares, fb::DataSetState estado);
    // "dd/MM/yy" while browsing, without the slashes in any other state; null shows empty.
    static QString TextoFechaCorta(const fb::Value& valor, fb::DataSetState estado);
    // Gives the field its display handler whenever the dataset changes state: its fields are
    // made when it opens.
    static void EnlazaTextoCampo(fb::DataSet& DataSet, const QString& Campo,
                                 std::function<QString(const fb::Field&)> Texto);

private:
    ConjuntosFactu& conjuntos_;
    NumeracionFactu& numeracion_;
    // Binds the handlers above to the module's datasets.
    void EnlazaEventos();
};
