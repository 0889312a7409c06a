// The closing printout of a till's cash count on the counter's ticket printer: text lines written
// straight to the printer's port (or to the terminal spool file that is then relayed), or a page
// drawn on the graphic ticket printer. It prints the count as the page shows it; it neither
// recomputes nor saves it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/ArqueoCaja.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaCierre.h"

class QPaintDevice;
class ImpresoraProcesos;

namespace fb {
class Attachment;
}

// The company lines of the printout's header.
struct EmpresaCierre {
    QString Nombre, Nif, Direccion, Poblacion, Postal, Provincia;
};

// Everything the printout shows.
struct DatosCierreCaja {
    EmpresaCierre Empresa;
    bool VariosAlmacenes = false;  // NumeroAlmacenes other than 0
    QString NombreAlmacen;
    int Caja = 0;
    QDate Dia;
    QTime Hora;  // the time of printing
    FiguraArqueo Figura;
    ComidasDia Comidas;
    bool VerComidas = false;    // touch screens outside hairdressers
    bool ResumenBases = false;  // BasculaTPV starts with "Si"
    std::array<double, 5> TiposIva{};
    bool HayArticuloAbono = false;  // ArticuloAbonoLV holds an article
    std::vector<double> Vales;      // returned vouchers to hand over
    std::vector<PagoCaja> Pagos;
    bool ResumenExtra = false;                             // not a textile shop
    std::vector<std::pair<QString, double>> VentasFormas;  // the day's sales by payment method
    double Albaranes = 0;
    QString Fuente;  // NombreFuenteTPV
};

// Where the text goes, from the current printer's name and its port.
struct DestinoCierre {
    QString Salida;         // the port ("LPT1:", "COM2:") or the spool file
    bool Terminal = false;  // the spool file, relayed afterwards
};

// The printer the printout goes to, as the window finds it.
struct SalidaCierre {
    QString Impresora;       // the current printer's name
    QString Puerto;          // its port; empty: "LPT1:"
    QStringList Impresoras;  // the installed printers, in the system's order
    bool Grafica = false;    // PuertoCajonCV "USB": drawn on the "TicketeraW" printer
    bool CortePapel = false;
};

struct ResultadoCierre {
    bool Impreso = false;
    DestinoCierre Destino;
    QString ImpresoraGrafica;
    QString Error;  // why it was not printed
};

class ImpresionCierreCaja {
public:
    static constexpr char kCondensado = 15;

    // ---- rules
    // "#,###,###,##0.00" and "#,###,###,##0" in the system's separators.
    static QString Formato(double Valor, int Decimales = 2);
    // The last Ancho characters of Relleno spaces followed by the formatted number.
    static QString Derecha(double Valor, int Ancho, int Relleno = 13, int Decimales = 2);
    // A text padded with spaces and cut to Ancho.
    static QString Columna(const QString& Texto, int Ancho);
    // The shortest text of a rate, with the decimal comma.
    static QString Tipo(double Valor);
    static QString Titulo(const QDate& Dia, const QTime& Hora);
    static DestinoCierre Destino(const QString& Impresora, const QString& Puerto);

    // The lines of the text form, without line ends.
    static QStringList LineasTexto(const DatosCierreCaja& D);
    // The lines of the graphic form: a label and, when Valor is set, a value ending at the right edge.
    struct LineaGrafica {
        QString Texto;
        bool ConValor = false;
        QString Valor;
    };
    static std::vector<LineaGrafica> LineasGraficas(const DatosCierreCaja& D);

    // ---- runs
    // The text to a device or file, emptied first, with line ends; one more try when the first
    // fails. False when it could not be written.
    static bool EscribeTexto(const QStringList& Lineas, const QString& Dispositivo, QString* Error = nullptr);
    // The graphic form drawn on a device (a printer or a PDF writer).
    static void Dibuja(const DatosCierreCaja& D, QPaintDevice& Dispositivo);

    // The printout: text to the port or spool file (relayed afterwards), or the page drawn on the
    // graphic printer; the paper cut when asked. Procesos does the cut and the relay (none: skipped).
    // A failure ends the printout, logged; what was written stays.
    static ResultadoCierre Imprime(const DatosCierreCaja& D, const SalidaCierre& S, ImpresoraProcesos* Procesos);
    // The graphic printer: the last whose name holds "TicketeraW", else the current one.
    static QString ImpresoraGrafica(const QStringList& Impresoras, const QString& Actual);
    // An item of the configuration as the "SYSDBA" user keeps it.
    static QString ItemSysdba(fb::Attachment& Db, const QString& Item);

    // Reads what the printout adds to the count: the returned vouchers, the payments, the sales by
    // payment method and the delivery notes of the day and till.
    static void LeeDatosDia(fb::Attachment& Db, const ParametrosArqueo& P, int AlmacenVales, bool FiltraAlmacenResumen,
                            const QString& ArticuloAbono, DatosCierreCaja& D);
    // The company's tax number, address, town, postcode and province of the configuration.
    static EmpresaCierre CargaDatosEmpresa(fb::Attachment& Db, const QString& Nombre);
};
